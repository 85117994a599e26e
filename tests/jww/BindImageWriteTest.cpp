// Bound images on the way out: the section of a version-700 file, packing
// images into gzip members, and exporting them; all from the bytes the
// drawing holds.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "jww/BindImagePack.h"
#include "jww/BindImageSource.h"
#include "jww/BindImageTestSupport.h"
#include "jww/BlockTree.h"
#include "jww/GzipMember.h"
#include "jww/JwwRead.h"
#include "jww/JwwReadSamples.h"
#include "jww/JwwUnit.h"
#include "jww/JwwWrite.h"
#include "support/TestFiles.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;
using namespace quenlo::test;
using Bytes = std::vector<uint8_t>;

class BindImageWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    doc_.Enthd.jwVer = 700;
  }
  // An entry of the list; its bytes held unless the reader did not keep them.
  void Image(const std::string& name, const Bytes& bytes, bool kept = true) {
    TBindImageType e;
    e.Fname = Utf8ToU16(name);
    e.Fsize = static_cast<int32_t>(bytes.size());
    if (kept) e.Data = std::make_shared<const Bytes>(bytes);
    doc_.BindImage.push_back(e);
    doc_.BindImageN = static_cast<int32_t>(doc_.BindImage.size());
  }
  static std::u16string Utf8ToU16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
  void Text(EntityLists& lists, const std::u16string& s) {
    TEntJwwMoji m = SampleMoji();
    m.str = s;
    AppendEntity(lists, m);
  }
  void Finish() {
    doc_.Enthd.n1 = static_cast<int32_t>(doc_.entities.order.size());
    doc_.EntBlockDefN = static_cast<int32_t>(doc_.EntBlockDef.size());
    BuildBlockTree(doc_);
  }

  TempFolder temp_{"quenlo_bindwrite"};
  TJwwData doc_;
};

TEST_F(BindImageWrite, SectionHoldsEveryImageOrThoseTheDrawingUses) {
  const Bytes a(5000, 1), b(10, 2), c(300, 3);
  Image("a.bmp", a);
  Image("b.png", b);     // no text names it
  Image("c.bmp.gz", c);  // named "C.BMP": its compressed file
  Text(doc_.entities, u"^@BM%temp%a.bmp,100,50");
  Text(doc_.entities, u"^@BM%temp%b.png");  // no comma
  doc_.EntBlockDef.resize(1);
  TEntJwwBlockDef& def = doc_.EntBlockDef[0];  // not inserted anywhere: its texts still count
  Text(def.entities, u"^@BM%temp%C.BMP,1,1");
  Finish();

  const struct {
    bool dropUnused;
    std::vector<std::u16string> names;
  } cases[] = {
      {false, {u"a.bmp", u"b.png", u"c.bmp.gz"}},
      {true, {u"a.bmp", u"c.bmp.gz"}},
  };
  for (const auto& c : cases) {
    Bytes out;
    JwwWriteReport report;
    ASSERT_TRUE(WriteJwwBuffer(doc_, 700, JwwWriteOptions{c.dropUnused}, out, report))
        << report.failure;
    EXPECT_EQ(doc_.BindImage[1].exf, !c.dropUnused);
    EXPECT_EQ(report.droppedImages, c.dropUnused ? 1 : 0);
    TJwwData back;
    const JwwReadReport read = ReadJwwBuffer(back, out.data(), out.size(), JwwReadOptions{.BindImageExr = true});
    ASSERT_TRUE(read);
    EXPECT_EQ(read.bytesConsumed, out.size());
    ASSERT_EQ(back.BindImageN, static_cast<int32_t>(c.names.size()));
    for (size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(back.BindImage[i].Fname, c.names[i]);
    EXPECT_EQ(back.BindImage[0].Fsize, 5000);
  }

  // Before 700 there is no section: the images are a loss the report counts.
  Bytes out;
  JwwWriteReport report;
  ASSERT_TRUE(WriteJwwBuffer(doc_, 699, JwwWriteOptions{}, out, report));
  EXPECT_EQ(report.losses.boundImages, 3);
  // A drawing read without its image list writes none.
  ASSERT_TRUE(WriteJwwBuffer(doc_, 700, out));
  TJwwData unlisted;
  ASSERT_TRUE(ReadJwwBuffer(unlisted, out.data(), out.size()));
  ASSERT_TRUE(WriteJwwBuffer(unlisted, 700, out));
  TJwwData back;
  ASSERT_TRUE(ReadJwwBuffer(back, out.data(), out.size(), JwwReadOptions{.BindImageExr = true}));
  EXPECT_EQ(back.BindImageN, 0);
}

// An image whose data was not kept fails the write: it is never left out
// without a word. An entry that carries no data is written as it is.
TEST_F(BindImageWrite, AnImageThatWasNotKeptFailsTheWrite) {
  Image("a.bmp", Bytes(50, 1));
  Image("empty.bmp", {}, false);
  Image("missing.bmp", Bytes(7, 1), false);
  Text(doc_.entities, u"^@BM%temp%a.bmp,100,50");
  Finish();
  for (const bool dropUnused : {false, true}) {
    Bytes out;
    JwwWriteReport report;
    // Shown by no text, the missing image is only dropped when asked.
    EXPECT_EQ(WriteJwwBuffer(doc_, 700, JwwWriteOptions{dropUnused}, out, report), dropUnused);
    EXPECT_EQ(report.failure.find("missing.bmp") != std::string::npos, !dropUnused) << report.failure;
    EXPECT_EQ(report.failure.find("empty.bmp"), std::string::npos);
    EXPECT_EQ(report.reason, dropUnused ? JwwWriteFailure::None : JwwWriteFailure::BoundImage);
  }
  Text(doc_.entities, u"^@BM%temp%missing.bmp,1,1");
  Finish();
  Bytes out;
  JwwWriteReport report;
  EXPECT_FALSE(WriteJwwBuffer(doc_, 700, JwwWriteOptions{true}, out, report));
  EXPECT_TRUE(out.empty());
}

TEST_F(BindImageWrite, PackMakesOneGzipMemberPerImage) {
  Bytes a(20000);
  for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<uint8_t>(i * 7 % 13);
  Image("a.bmp", a);
  Image("b.gif.gz", {9, 9, 9});
  Image("gone.png", Bytes(4, 1), false);
  const uint32_t before = static_cast<uint32_t>(std::time(nullptr));
  BindImagePack(doc_);
  const uint32_t after = static_cast<uint32_t>(std::time(nullptr));
  EXPECT_EQ(doc_.BindImage[0].Fname, u"a.bmp.gz");
  EXPECT_EQ(doc_.BindImage[1].Fname, u"b.gif.gz");
  EXPECT_EQ(doc_.BindImage[2].Fname, u"gone.png");  // nothing to pack
  EXPECT_EQ(*doc_.BindImage[1].Data, (Bytes{9, 9, 9}));
  ASSERT_TRUE(doc_.BindImage[0].Data);
  const Bytes& gz = *doc_.BindImage[0].Data;
  ASSERT_GT(gz.size(), 18u);
  EXPECT_LT(gz.size(), a.size());
  EXPECT_EQ(Bytes(gz.begin(), gz.begin() + 4), (Bytes{0x1F, 0x8B, 0x08, 0x00}));
  EXPECT_EQ(gz[8], 0);  // extra flags
  EXPECT_EQ(gz[9], 0);  // system
  Bytes inflated;
  GzipMemberInfo info;
  ASSERT_EQ(InflateGzipMember(
                gz.data(), gz.size(), kGzipMaxInflated,
                [&](const uint8_t* p, size_t n) {
                  inflated.insert(inflated.end(), p, p + n);
                  return true;
                },
                info),
            GzipStatus::Ok);
  EXPECT_TRUE(inflated == a);
  EXPECT_FALSE(info.hasName);
  EXPECT_GE(info.mtime, before);
  EXPECT_LE(info.mtime, after);
}

TEST_F(BindImageWrite, ExportTakesTheDecompressedImages) {
  Image("a.bmp.gz", MakeGzip({1, 2, 3}));
  Image("b.png", {4, 5});
  Image("c.gif.gz", {6});  // not a gzip member: nothing to export
  BindImageBudget budget;
  doc_.BoundImages = HoldBoundImages(doc_, budget);
  const fs::path dst = temp_.path() / "out";
  fs::create_directory(dst);
  WriteFileBytes(dst / "b.png", {0});
  BindImageCopy(doc_, dst.u16string());  // no trailing delimiter
  EXPECT_TRUE(ReadFileBytes(dst / "a.bmp") == (Bytes{1, 2, 3}));
  EXPECT_TRUE(ReadFileBytes(dst / "b.png") == (Bytes{4, 5}));
  EXPECT_FALSE(fs::exists(dst / "c.gif"));
  EXPECT_FALSE(fs::exists(dst / "a.bmp.gz"));
}

}  // namespace
}  // namespace quenlo
