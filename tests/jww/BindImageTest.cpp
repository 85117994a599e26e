#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "jww/BindImageTestSupport.h"
#include "jww/BindImageUse.h"
#include "jww/JwwRead.h"
#include "jww/JwwStream.h"
#include "jww/JwwUnit.h"
#include "support/AdversarialDrawings.h"
#include "support/JwwBuilder.h"

namespace quenlo {
namespace {

using test::Bytes;
using test::BytesOf;
using test::GzipOptions;
using test::ImageFolder;
using test::JwwBuilder;
using test::MakeGzip;
using Images = std::vector<std::pair<std::string, Bytes>>;

Bytes Pattern(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 31 + 7);
  return b;
}

class BindImageReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.BindImageFolder = folder.Folder();
    doc.BindImageExp = true;
    doc.BindImageExr = true;
  }

  // Reads the section from `bytes`; returns the result and leaves the read
  // position in `consumed`.
  bool ReadSection(const Bytes& bytes) {
    JwwStream s(bytes);
    const bool ok = doc.BindImageRead(s);
    consumed = s.Pos();
    return ok;
  }

  // The section holding `images`; the document gets a text showing each.
  Bytes Section(const Images& images, const Bytes& after = BytesOf("TAIL")) {
    for (const auto& [name, data] : images) Show(name);
    JwwBuilder b;
    b.BindImages(images).Raw(after);
    return b.bytes();
  }

  void Show(const std::string& name) {
    if (name.empty()) return;
    doc.entities.moji.push_back(test::BoundImageText(name));
  }

  ImageFolder folder;
  TJwwData doc;
  size_t consumed = 0;
};

TEST_F(BindImageReadTest, WritesEveryImageAndListsEveryEntry) {
  const Bytes a = Pattern(4096), gz = Pattern(4097);
  const Bytes bytes = Section({{"a.png", a}, {"", {}}, {"none.png", {}}, {"b.png.gz", gz}});

  ASSERT_TRUE(ReadSection(bytes));

  EXPECT_EQ(consumed, bytes.size() - 4);  // up to the bytes after the section
  ASSERT_EQ(doc.BindImageN, 4);
  ASSERT_EQ(doc.BindImage.size(), 4u);
  EXPECT_EQ(doc.BindImage[0].Fname, u"a.png");
  EXPECT_EQ(doc.BindImage[0].Fsize, 4096);
  EXPECT_EQ(doc.BindImage[1].Fname, u"");
  EXPECT_EQ(doc.BindImage[2].Fname, u"none.png");
  EXPECT_EQ(doc.BindImage[3].Fsize, 4097);
  for (const auto& e : doc.BindImage) EXPECT_FALSE(e.exf);
  EXPECT_EQ(folder.Files(), (std::set<std::string>{"a.png", "b.png.gz"}));
  EXPECT_EQ(folder.Read("a.png"), a);
  EXPECT_EQ(folder.Read("b.png.gz"), gz);
}

TEST_F(BindImageReadTest, FlagsDecideWhetherTheListIsReadAndFilesWritten) {
  const Bytes bytes = Section({{"a.png", Pattern(10)}, {"b.png", Pattern(3000)}});
  struct Case {
    bool exp, exr;
    int32_t listed;
    size_t consumed;
    bool written;
  };
  for (const Case c :
       {Case{false, true, 2, bytes.size() - 4, false}, Case{false, false, 0, 0, false},
        Case{true, false, 2, bytes.size() - 4, true}}) {
    SCOPED_TRACE(testing::Message() << "exp " << c.exp << " exr " << c.exr);
    std::filesystem::remove_all(folder.dir());
    std::filesystem::create_directory(folder.dir());
    doc.BindImageExp = c.exp;
    doc.BindImageExr = c.exr;
    doc.BindImage.assign(3, {u"stale", 1, true});
    doc.BindImageN = 3;

    EXPECT_TRUE(ReadSection(bytes));

    EXPECT_EQ(doc.BindImageN, c.listed);
    EXPECT_EQ(doc.BindImage.size(), static_cast<size_t>(c.listed));
    EXPECT_EQ(consumed, c.consumed);
    EXPECT_EQ(folder.Files().size(), c.written ? 2u : 0u);
  }
}

TEST_F(BindImageReadTest, CountsAndSizesThatCarryNoData) {
  struct Case {
    const char* label;
    Bytes bytes;
    bool ok;
    int32_t listed;
    size_t consumed;
  };
  const Case cases[] = {
      {"no_count_bytes", {}, true, 0, 0},
      {"zero_count", JwwBuilder().I32(0).bytes(), true, 0, 4},
      {"negative_count", JwwBuilder().I32(-3).bytes(), true, 0, 4},
      // More entries than the rest of the file could hold: not allocated.
      {"count_beyond_file", JwwBuilder().I32(0x7FFFFFFF).I32(0).bytes(), false, 0, 4},
      {"negative_size", JwwBuilder().I32(1).StrBytes("a.png").I32(-5).U32(0xDEADBEEF).bytes(), true,
       1, 14},
      // An unnamed entry's data is skipped like any refused entry's.
      {"unnamed_with_data",
       JwwBuilder().I32(2).StrBytes("").I32(6).StrBytes("M").I32(0).StrBytes("x").I32(0).bytes(),
       true, 2, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ReadSection(c.bytes), c.ok);
    EXPECT_EQ(doc.BindImageN, c.listed);
    EXPECT_EQ(consumed, c.consumed);
    EXPECT_TRUE(folder.Files().empty());
    for (const auto& e : doc.BindImage) EXPECT_NE(e.Fname, u"M");
  }
}

TEST_F(BindImageReadTest, ACutImageKeepsWhatTheFileHolds) {
  const Bytes img = Pattern(5000);
  Bytes bytes = Section({{"cut.png", img}}, {});
  bytes.resize(bytes.size() - 1000);

  EXPECT_TRUE(ReadSection(bytes));

  EXPECT_EQ(folder.Read("cut.png"), Bytes(img.begin(), img.begin() + 4000));
}

TEST_F(BindImageReadTest, AFileThatCannotBeCreatedIsSkipped) {
  doc.BindImageFolder = folder.Folder() + u"missing/";
  const Bytes bytes = Section({{"a.png", Pattern(100)}, {"b.png", Pattern(200)}});

  EXPECT_TRUE(ReadSection(bytes));

  EXPECT_EQ(doc.BindImageN, 2);
  EXPECT_EQ(doc.BindImage[1].Fname, u"b.png");
  EXPECT_EQ(consumed, bytes.size() - 4);
}

TEST_F(BindImageReadTest, NoFolderMeansNoFiles) {
  doc.BindImageFolder.clear();
  const std::string probe = "quenlo-no-folder-probe.png";
  std::filesystem::remove(probe);

  EXPECT_TRUE(ReadSection(Section({{probe, Pattern(10)}})));

  EXPECT_EQ(doc.BindImageN, 1);
  EXPECT_FALSE(std::filesystem::exists(probe));
}

// Names from the drawing that point elsewhere: the bytes are read past, and
// no operation touches anything outside the folder.
class BindImageHostileName : public BindImageReadTest,
                             public ::testing::WithParamInterface<std::string> {};

TEST_P(BindImageHostileName, NeverReachesOutsideTheFolder) {
  const std::filesystem::path root = folder.root();
  std::string name = GetParam();
  if (name.rfind("{root}", 0) == 0) name = root.string() + name.substr(6);
  for (const char* v : {"victim.png", "victim.png.gz"}) {
    std::ofstream(root / v) << "untouched";
  }
  const Bytes ok = Pattern(64);
  const Bytes bytes = Section({{name, MakeGzip(Pattern(32))}, {"ok.png", ok}});

  ASSERT_TRUE(ReadSection(bytes));
  EXPECT_EQ(consumed, bytes.size() - 4);
  EXPECT_EQ(folder.Files(), std::set<std::string>{"ok.png"});
  EXPECT_EQ(folder.Read("ok.png"), ok);

  doc.BindImageExplode();
  doc.BindImageDeleteGzFile();
  doc.BindImageDeleteNonGzFile();
  doc.BindImageDeleteFile();

  EXPECT_TRUE(folder.Files().empty());
  EXPECT_EQ(folder.RootEntries(), (std::set<std::string>{"TEMP1", "victim.png", "victim.png.gz"}));
  for (const char* v : {"victim.png", "victim.png.gz"}) {
    std::ifstream f(root / v);
    std::string s;
    f >> s;
    EXPECT_EQ(s, "untouched") << v;
  }
}

INSTANTIATE_TEST_SUITE_P(Names, BindImageHostileName,
                         ::testing::Values("../victim.png", "../victim.png.gz", "{root}/victim.png",
                                           "{root}/victim.png.gz", "..\\victim.png",
                                           "C:\\victim.png", "C:victim.png", "a\\..\\b.png",
                                           "sub/x.png", ".", "..", "/"));

// Which files each delete operation removes, after a read and an explode
// whose one member moves its copy to its stored name.
TEST_F(BindImageReadTest, DeleteOperationsRemoveTheirFiles) {
  GzipOptions stored;
  stored.hasName = true;
  stored.name = "kept.png";
  const Images images = {{"plain.png", Pattern(20)},
                         {"Photo.BMP.GZ", MakeGzip(Pattern(30))},
                         {"moved.png.gz", MakeGzip(Pattern(40), stored)}};
  struct Case {
    const char* label;
    void (TJwwData::*op)();
    std::set<std::string> left;
  };
  const Case cases[] = {
      {"gz", &TJwwData::BindImageDeleteGzFile, {"plain.png", "Photo.BMP", "kept.png"}},
      {"non_gz", &TJwwData::BindImageDeleteNonGzFile, {"Photo.BMP.GZ", "moved.png.gz", "kept.png"}},
      {"listed", &TJwwData::BindImageDeleteFile, {"Photo.BMP", "kept.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(ReadSection(Section(images)));
    doc.BindImageExplode();
    ASSERT_EQ(folder.Files().size(), 5u);

    (doc.*c.op)();

    EXPECT_EQ(folder.Files(), c.left);
    for (const auto& f : folder.Files()) std::filesystem::remove(folder.dir() / f);
  }
}

TEST_F(BindImageReadTest, DrawingFromVersion700CarriesItsImages) {
  const Bytes img = Pattern(1234);
  for (int32_t ver : {699, 700}) {
    SCOPED_TRACE(ver);
    JwwBuilder b(ver);
    b.Header().Count(1).Moji(test::BoundImageText("img1.png")).Count(0);
    b.BindImages({{"img1.png.gz", MakeGzip(img)}});

    ReadJwwBuffer(doc, b.data(), b.size());
    doc.BindImageExplode();

    EXPECT_EQ(doc.BindImageN, ver >= 700 ? 1 : 0);
    EXPECT_EQ(folder.Files().size(), ver >= 700 ? 2u : 0u);
    if (ver >= 700) {
      EXPECT_EQ(folder.Read("img1.png"), img);
    }
  }
}

// A drawing writes only the images its texts show: the name in the text,
// upper-cased, begins the stored name (a.bmp shows the stored A.BMP.gz).
TEST_F(BindImageReadTest, OnlyShownImagesAreWritten) {
  Show("photo.bmp");
  Show("sub/plan.png");  // not plain: never written
  doc.entities.moji.push_back(test::BoundImageText("nocomma.png"));
  doc.entities.moji.back().str.resize(doc.entities.moji.back().str.find(u','));
  TEntJwwBlockDef def;
  def.entities.moji.push_back(test::BoundImageText("inner.png"));
  doc.EntBlockDef.push_back(def);
  doc.EntBlockDefN = 1;
  JwwBuilder b;
  b.BindImages({{"Photo.BMP.GZ", MakeGzip(Pattern(30))},
                {"unused.png", Pattern(50)},
                {"nocomma.png", Pattern(5)},
                {"inner.png", Pattern(7)},
                {"photo.bmp.old", Pattern(9)}});

  ASSERT_TRUE(ReadSection(b.bytes()));
  doc.BindImageExplode();

  EXPECT_EQ(consumed, b.size());
  EXPECT_EQ(doc.BindImageN, 5);
  EXPECT_EQ(folder.Files(),
            (std::set<std::string>{"Photo.BMP.GZ", "Photo.BMP", "inner.png", "photo.bmp.old"}));
  EXPECT_EQ(doc.ImageBudget.refused, 0);
}

// Many tiny images, or a few that inflate to a lot: what is written stays
// within the file and byte bounds, checked before each write, and the
// images left out are counted.
TEST_F(BindImageReadTest, WritesStayWithinTheFolderBounds) {
  struct Case {
    const char* label;
    int32_t maxFiles;
    uint64_t maxBytes;
    Images images;
    size_t filesLeft;
    int32_t refused;
  };
  Images tiny;
  for (int i = 0; i < 40; ++i) tiny.push_back({"t" + std::to_string(i) + ".png", {1}});
  const Bytes bomb = test::MakeZerosGzip(4000);
  const Case cases[] = {
      {"file_count", 25, kBindImageMaxBytes, tiny, 25, 15},
      // Stored files of 3000 bytes: two fit in 7000, the third would pass it.
      {"stored_bytes", 100, 7000,
       {{"a.png", Pattern(3000)}, {"b.png", Pattern(3000)}, {"c.png", Pattern(3000)}}, 2, 1},
      // Each member is small; its copy of 4000 bytes is counted as it inflates.
      {"inflated_bytes", 100, 6000,
       {{"a.png.gz", bomb}, {"b.png.gz", bomb}, {"c.png.gz", bomb}}, 4, 2},
      // The decompressed copy is a file of its own.
      {"copies_count_as_files", 3, kBindImageMaxBytes,
       {{"a.png.gz", bomb}, {"b.png.gz", bomb}}, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    doc.entities.moji.clear();
    doc.ImageBudget.maxFiles = c.maxFiles;
    doc.ImageBudget.maxBytes = c.maxBytes;
    const Bytes bytes = Section(c.images);

    ASSERT_TRUE(ReadSection(bytes));
    doc.BindImageExplode();

    EXPECT_EQ(consumed, bytes.size() - 4);
    EXPECT_EQ(folder.Files().size(), c.filesLeft);
    EXPECT_EQ(doc.ImageBudget.refused, c.refused);
    EXPECT_LE(doc.ImageBudget.bytes, c.maxBytes);
    doc.BindImageDeleteGzFile();
    doc.BindImageDeleteNonGzFile();
    EXPECT_TRUE(folder.Files().empty());
  }
}

// A drawing of a few megabytes whose twenty members each inflate to 256 MiB,
// and one of half a million one-byte images: none is shown, so nothing is
// written however much the section claims.
TEST_F(BindImageReadTest, ImagesNoTextShowsTakeNoDisk) {
  test::Adversary bombs, tiny;
  bombs.images = 20;
  bombs.imageData = test::MakeZerosGzip(uint64_t{256} << 20);
  bombs.imageSuffix = ".png.gz";
  tiny.images = 500000;
  for (const test::Adversary& a : {bombs, tiny}) {
    const Bytes bytes = test::AdversarialDrawing(a);

    EXPECT_TRUE(ReadJwwBuffer(doc, bytes.data(), bytes.size()));
    doc.BindImageExplode();

    EXPECT_EQ(doc.BindImageN, a.images);
    EXPECT_TRUE(folder.Files().empty());
  }
}

}  // namespace
}  // namespace quenlo
