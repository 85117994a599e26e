#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "jww/BindImageSource.h"
#include "jww/BindImageTestSupport.h"
#include "jww/BindImageUse.h"
#include "jww/JwwRead.h"
#include "jww/JwwReadSteps.h"
#include "jww/JwwStream.h"
#include "jww/JwwUnit.h"
#include "support/AdversarialDrawings.h"
#include "support/JwwBuilder.h"

namespace quenlo {
namespace {

using test::Bytes;
using test::BytesOf;
using test::GzipOptions;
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
  // Reads the section from `bytes`; returns the result and leaves the read
  // position in `consumed`.
  bool ReadSection(const Bytes& bytes) {
    JwwStream s(bytes);
    report = JwwReadReport{};
    const bool ok = ReadBindImages(doc, s, options, report);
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

  // The bytes a draw gets for the image of that name; nothing when none.
  std::optional<Bytes> Held(const std::string& name) const {
    const auto image = doc.BoundImages ? doc.BoundImages->Find(Utf8(name)) : nullptr;
    if (!image) return std::nullopt;
    return image->Bytes();
  }
  static std::u16string Utf8(const std::string& s) { return std::u16string(s.begin(), s.end()); }
  // Entries whose bytes were kept.
  std::set<std::string> Kept() const {
    std::set<std::string> names;
    for (const auto& e : doc.BindImage) {
      if (e.Data) names.insert(std::string(e.Fname.begin(), e.Fname.end()));
    }
    return names;
  }

  // As a slot loads a drawing.
  JwwReadOptions options{.BindImageExp = true, .BindImageExr = true};
  JwwReadReport report;
  TJwwData doc;
  size_t consumed = 0;
};

TEST_F(BindImageReadTest, KeepsEveryImageAndListsEveryEntry) {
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
  EXPECT_EQ(Kept(), (std::set<std::string>{"a.png", "b.png.gz"}));
  EXPECT_EQ(*doc.BindImage[0].Data, a);
  EXPECT_EQ(*doc.BindImage[3].Data, gz);
  EXPECT_EQ(Held("a.png"), a);
}

TEST_F(BindImageReadTest, FlagsDecideWhetherTheListIsReadAndImagesKept) {
  const Bytes bytes = Section({{"a.png", Pattern(10)}, {"b.png", Pattern(3000)}});
  struct Case {
    bool exp, exr;
    int32_t listed;
    size_t consumed;
    bool kept;
  };
  for (const Case c :
       {Case{false, true, 2, bytes.size() - 4, false}, Case{false, false, 0, 0, false},
        Case{true, false, 2, bytes.size() - 4, true}}) {
    SCOPED_TRACE(testing::Message() << "exp " << c.exp << " exr " << c.exr);
    options.BindImageExp = c.exp;
    options.BindImageExr = c.exr;
    doc.BindImage.assign(3, {u"stale", 1, true, nullptr});
    doc.BindImageN = 3;

    EXPECT_TRUE(ReadSection(bytes));

    EXPECT_EQ(doc.BindImageN, c.listed);
    EXPECT_EQ(doc.BindImage.size(), static_cast<size_t>(c.listed));
    EXPECT_EQ(consumed, c.consumed);
    EXPECT_EQ(Kept().size(), c.kept ? 2u : 0u);
    EXPECT_EQ(Held("b.png").has_value(), c.kept);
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
    EXPECT_TRUE(Kept().empty());
    for (const auto& e : doc.BindImage) EXPECT_NE(e.Fname, u"M");
  }
}

TEST_F(BindImageReadTest, ACutImageKeepsWhatTheFileHolds) {
  const Bytes img = Pattern(5000);
  Bytes bytes = Section({{"cut.png", img}}, {});
  bytes.resize(bytes.size() - 1000);

  EXPECT_TRUE(ReadSection(bytes));

  EXPECT_EQ(Held("cut.png"), Bytes(img.begin(), img.begin() + 4000));
}

// Names from the drawing that point elsewhere: their bytes are read past,
// not kept, and nothing outside the drawing is touched.
class BindImageHostileName : public BindImageReadTest,
                             public ::testing::WithParamInterface<std::string> {};

TEST_P(BindImageHostileName, IsNeitherKeptNorFollowed) {
  const test::TempFolder folder{"quenlo-img"};
  const std::filesystem::path root = folder.path();
  std::string name = GetParam();
  if (name.rfind("{root}", 0) == 0) name = root.string() + name.substr(6);
  std::ofstream(root / "victim.png") << "untouched";
  const Bytes ok = Pattern(64);
  const Bytes bytes = Section({{name, MakeGzip(Pattern(32))}, {"ok.png", ok}});

  ASSERT_TRUE(ReadSection(bytes));

  EXPECT_EQ(consumed, bytes.size() - 4);
  EXPECT_EQ(Kept(), std::set<std::string>{"ok.png"});
  EXPECT_EQ(Held("ok.png"), ok);
  EXPECT_FALSE(Held("victim.png").has_value());
  EXPECT_FALSE(Held(name.substr(0, name.size() - 3)).has_value());
  EXPECT_EQ(test::FolderNames(root), std::set<std::string>{"victim.png"});
  EXPECT_EQ(test::ReadFileBytes(root / "victim.png"), BytesOf("untouched"));
}

INSTANTIATE_TEST_SUITE_P(Names, BindImageHostileName,
                         ::testing::Values("../victim.png", "../victim.png.gz", "{root}/victim.png",
                                           "{root}/victim.png.gz", "..\\victim.png",
                                           "C:\\victim.png", "C:victim.png", "a\\..\\b.png",
                                           "sub/x.png", ".", "..", "/"));

// The names draws find images under: stored ones by their own, compressed
// ones inflated, by their name without ".gz" or the name stored in the
// member; the member itself is not an image to show.
TEST_F(BindImageReadTest, ImagesAreFoundByTheNamesTheyInflateTo) {
  GzipOptions stored;
  stored.hasName = true;
  stored.name = "kept.png";
  ASSERT_TRUE(ReadSection(Section({{"plain.png", Pattern(20)},
                                   {"Photo.BMP.GZ", MakeGzip(Pattern(30))},
                                   {"moved.png.gz", MakeGzip(Pattern(40), stored)}})));
  const struct {
    const char* name;
    std::optional<Bytes> bytes;
  } cases[] = {
      {"plain.png", Pattern(20)}, {"Photo.BMP", Pattern(30)}, {"kept.png", Pattern(40)},
      {"moved.png", std::nullopt}, {"photo.bmp", std::nullopt}, {"Photo.BMP.GZ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Held(c.name), c.bytes) << c.name;
  // Inflated once: every draw shares the same image.
  EXPECT_EQ(doc.BoundImages->Find(u"Photo.BMP"), doc.BoundImages->Find(u"Photo.BMP"));
}

TEST_F(BindImageReadTest, DrawingFromVersion700CarriesItsImages) {
  const Bytes img = Pattern(1234);
  for (int32_t ver : {699, 700}) {
    SCOPED_TRACE(ver);
    JwwBuilder b(ver);
    b.Header().Count(1).Moji(test::BoundImageText("img1.png")).Count(0);
    b.BindImages({{"img1.png.gz", MakeGzip(img)}});

    ReadJwwBuffer(doc, b.data(), b.size(), options);

    EXPECT_EQ(doc.BindImageN, ver >= 700 ? 1 : 0);
    EXPECT_EQ(Held("img1.png"), ver >= 700 ? std::optional<Bytes>(img) : std::nullopt);
  }
}

// A drawing keeps only the images its texts show: the name in the text,
// upper-cased, begins the stored name (a.bmp shows the stored A.BMP.gz).
TEST_F(BindImageReadTest, OnlyShownImagesAreKept) {
  Show("photo.bmp");
  Show("sub/plan.png");  // not plain: never kept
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

  EXPECT_EQ(consumed, b.size());
  EXPECT_EQ(doc.BindImageN, 5);
  EXPECT_EQ(Kept(), (std::set<std::string>{"Photo.BMP.GZ", "inner.png", "photo.bmp.old"}));
  EXPECT_EQ(report.images.refused, 0);
}

// Many tiny images, or a few that inflate to a lot: what is kept and what
// may be inflated stays within the image and byte bounds, decided before
// anything is inflated, and the images left out are counted.
TEST_F(BindImageReadTest, KeptImagesStayWithinTheBounds) {
  struct Case {
    const char* label;
    int32_t maxFiles;
    uint64_t maxBytes;
    Images images;
    size_t shown;  // images a draw finds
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
      // Each member is small; the 4000 bytes it inflates to are counted first.
      {"inflated_bytes", 100, 6000,
       {{"a.png.gz", bomb}, {"b.png.gz", bomb}, {"c.png.gz", bomb}}, 1, 2},
      // What a member inflates to counts as an image of its own.
      {"inflated_counts_as_an_image", 3, kBindImageMaxBytes,
       {{"a.png.gz", bomb}, {"b.png.gz", bomb}}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    doc.entities.moji.clear();
    options.imageMaxFiles = c.maxFiles;
    options.imageMaxBytes = c.maxBytes;
    const Bytes bytes = Section(c.images);

    ASSERT_TRUE(ReadSection(bytes));

    EXPECT_EQ(consumed, bytes.size() - 4);
    EXPECT_EQ(report.images.refused, c.refused);
    EXPECT_LE(report.images.bytes, c.maxBytes);
    EXPECT_LE(report.images.files, c.maxFiles);
    size_t shown = 0;
    for (const auto& [name, data] : c.images) {
      const bool packed = name.ends_with(".gz");
      shown += Held(packed ? name.substr(0, name.size() - 3) : name).has_value();
    }
    EXPECT_EQ(shown, c.shown);
  }
}

// A drawing of a few megabytes whose twenty members each inflate to 256 MiB,
// and one of half a million one-byte images: none is shown, so nothing is
// kept however much the section claims.
TEST_F(BindImageReadTest, ImagesNoTextShowsAreNotKept) {
  test::Adversary bombs, tiny;
  bombs.images = 20;
  bombs.imageData = test::MakeZerosGzip(uint64_t{256} << 20);
  bombs.imageSuffix = ".png.gz";
  tiny.images = 500000;
  for (const test::Adversary& a : {bombs, tiny}) {
    const Bytes bytes = test::AdversarialDrawing(a);

    report = ReadJwwBuffer(doc, bytes.data(), bytes.size(), options);

    EXPECT_TRUE(report);
    EXPECT_EQ(doc.BindImageN, a.images);
    EXPECT_TRUE(Kept().empty());
    EXPECT_EQ(report.images.bytes, 0u);
  }
}

}  // namespace
}  // namespace quenlo
