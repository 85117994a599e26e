#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <functional>
#include <random>

#include "jww/BindImageTestSupport.h"
#include "jww/GzipMember.h"
#include "jww/JwwUnit.h"

namespace quenlo {
namespace {

using test::Bytes;
using test::BytesOf;
using test::GzipOptions;
using test::ImageFolder;
using test::MakeGzip;
using test::WriteFileBytes;

Bytes Noise(size_t n, uint32_t seed = 7) {
  std::mt19937 gen(seed);
  Bytes b(n);
  for (auto& c : b) c = static_cast<uint8_t>(gen() % 7);  // compressible, not trivial
  return b;
}

GzipStatus Inflate(const Bytes& gz, Bytes& out, GzipMemberInfo& info,
                   uint64_t limit = kGzipMaxInflated) {
  out.clear();
  return InflateGzipMember(
      gz.data(), gz.size(), limit,
      [&out](const uint8_t* p, size_t k) {
        out.insert(out.end(), p, p + k);
        return true;
      },
      info);
}

TEST(GzipMember, ReadsEveryOptionalHeaderField) {
  const Bytes data = Noise(300'000);  // several output chunks
  GzipOptions o;
  o.hasName = true;
  o.name = "orig.png";
  o.mtime = 1'700'000'000;
  o.extra = "XYZW";
  o.comment = "made by hand";
  o.headerCrc = true;
  Bytes out;
  GzipMemberInfo info;

  ASSERT_EQ(Inflate(MakeGzip(data, o), out, info), GzipStatus::Ok);

  EXPECT_EQ(out, data);
  EXPECT_TRUE(info.hasName);
  EXPECT_EQ(info.name, BytesOf("orig.png"));
  EXPECT_EQ(info.mtime, 1'700'000'000u);
}

TEST(GzipMember, EmptyContentAndEmptyStoredName) {
  GzipOptions o;
  o.hasName = true;
  Bytes out;
  GzipMemberInfo info;
  ASSERT_EQ(Inflate(MakeGzip({}, o), out, info), GzipStatus::Ok);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(info.hasName);
  EXPECT_TRUE(info.name.empty());
}

struct Damage {
  const char* label;
  std::function<void(Bytes&)> apply;  // on a member without optional fields
  GzipStatus expected;
};

class GzipMemberDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(GzipMemberDamage, IsRejected) {
  Bytes gz = MakeGzip(Noise(5000));
  GetParam().apply(gz);
  Bytes out;
  GzipMemberInfo info;
  EXPECT_EQ(Inflate(gz, out, info), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Members, GzipMemberDamage,
    ::testing::Values(
        Damage{"bad_magic", [](Bytes& b) { b[1] = 0x8C; }, GzipStatus::BadHeader},
        Damage{"not_deflate", [](Bytes& b) { b[2] = 7; }, GzipStatus::BadHeader},
        Damage{"unknown_flag", [](Bytes& b) { b[3] = 32; }, GzipStatus::BadHeader},
        Damage{"cut_in_fixed_header", [](Bytes& b) { b.resize(9); }, GzipStatus::BadHeader},
        Damage{"name_without_end",
               [](Bytes& b) {
                 b[3] = 0x08;
                 b.resize(10);
                 b.insert(b.end(), {'a', 'b'});
               },
               GzipStatus::BadHeader},
        Damage{"extra_longer_than_file",
               [](Bytes& b) {
                 b[3] = 0x04;
                 b.resize(12);
                 b[10] = 0xFF;
                 b[11] = 0xFF;
               },
               GzipStatus::BadHeader},
        Damage{"invalid_block_type", [](Bytes& b) { b[10] = 0xFF; }, GzipStatus::BadData},
        Damage{"cut_in_data", [](Bytes& b) { b.resize(b.size() / 2); }, GzipStatus::BadData},
        Damage{"cut_in_trailer", [](Bytes& b) { b.resize(b.size() - 3); }, GzipStatus::BadData},
        Damage{"wrong_crc", [](Bytes& b) { b[b.size() - 8] ^= 1; }, GzipStatus::BadCrc},
        Damage{"wrong_length", [](Bytes& b) { b[b.size() - 4] ^= 1; }, GzipStatus::BadLength}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(GzipMember, OutputIsBoundedByTheLimit) {
  const Bytes data(100'000, 0);  // a miniature bomb: compresses to a few hundred bytes
  const Bytes gz = MakeGzip(data);
  Bytes out;
  GzipMemberInfo info;
  EXPECT_EQ(Inflate(gz, out, info, data.size() - 1), GzipStatus::TooLarge);
  EXPECT_LT(out.size(), data.size());
  EXPECT_EQ(Inflate(gz, out, info, data.size()), GzipStatus::Ok);
}

TEST(GzipMember, ARefusingSinkStopsInflation) {
  GzipMemberInfo info;
  const Bytes gz = MakeGzip(Noise(1000));
  EXPECT_EQ(InflateGzipMember(
                gz.data(), gz.size(), kGzipMaxInflated,
                [](const uint8_t*, size_t) { return false; }, info),
            GzipStatus::SinkFailed);
}

// Explode: the document's list names the files that reading wrote.
class BindImageExplodeTest : public ::testing::Test {
 protected:
  void List(const std::vector<std::u16string>& names) {
    doc.BindImageFolder = folder.Folder();
    doc.BindImage.clear();
    for (const auto& n : names) doc.BindImage.push_back({n, 1, false});
    doc.BindImageN = static_cast<int32_t>(doc.BindImage.size());
  }

  ImageFolder folder;
  TJwwData doc;
};

TEST_F(BindImageExplodeTest, CompressedEntriesGetDecompressedCopies) {
  const Bytes photo = Noise(10'000, 1), plain = Noise(50, 2);
  folder.Write("Photo.BMP.GZ", MakeGzip(photo));
  folder.Write("plain.png", plain);
  List({u"Photo.BMP.GZ", u"plain.png", u"absent.png.gz"});

  doc.BindImageExplode();

  EXPECT_EQ(folder.Files(), (std::set<std::string>{"Photo.BMP", "Photo.BMP.GZ", "plain.png"}));
  EXPECT_EQ(folder.Read("Photo.BMP"), photo);
  EXPECT_EQ(folder.Read("plain.png"), plain);
}

TEST_F(BindImageExplodeTest, StoredNameAndTimeAreApplied) {
  const Bytes img = Noise(2000);
  GzipOptions o;
  o.hasName = true;
  o.name = "orig.png";
  o.mtime = 1'700'000'000;
  folder.Write("a.png.gz", MakeGzip(img, o));
  List({u"a.png.gz"});

  doc.BindImageExplode();

  EXPECT_EQ(folder.Files(), (std::set<std::string>{"a.png.gz", "orig.png"}));
  EXPECT_EQ(folder.Read("orig.png"), img);
  // The stored clock reading is the file's local time.
  time_t t = o.mtime;
  struct tm wall {};
  gmtime_r(&t, &wall);
  wall.tm_isdst = -1;
  struct stat st {};
  ASSERT_EQ(stat((folder.dir() / "orig.png").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, mktime(&wall));
}

struct StoredName {
  const char* label;
  std::string stored;
  std::string expectedFile;  // where the decompressed copy ends up
};

class BindImageStoredName : public BindImageExplodeTest,
                            public ::testing::WithParamInterface<StoredName> {};

TEST_P(BindImageStoredName, NeverLeavesTheFolder) {
  const Bytes img = Noise(700);
  GzipOptions o;
  o.hasName = true;
  o.name = GetParam().stored;
  folder.Write("a.png.gz", MakeGzip(img, o));
  folder.Write("listed.png", BytesOf("keep"));
  List({u"a.png.gz", u"listed.png"});

  doc.BindImageExplode();

  EXPECT_EQ(folder.Files(),
            (std::set<std::string>{"a.png.gz", "listed.png", GetParam().expectedFile}));
  EXPECT_EQ(folder.Read(GetParam().expectedFile), img);
  EXPECT_EQ(folder.Read("listed.png"), BytesOf("keep"));
  EXPECT_EQ(folder.RootEntries(), std::set<std::string>{"TEMP1"});
}

INSTANTIATE_TEST_SUITE_P(
    Names, BindImageStoredName,
    ::testing::Values(StoredName{"parent_path", "../../evil.png", "evil.png"},
                      StoredName{"absolute", "/tmp/abs.png", "abs.png"},
                      StoredName{"drive", "C:\\img\\y.png", "y.png"},
                      StoredName{"drive_only", "C:z.png", "z.png"},
                      StoredName{"dot_dot", "..", "a.png"},
                      StoredName{"folder_only", "dir/", "a.png"}, StoredName{"empty", "", "a.png"},
                      StoredName{"same_as_copy", "a.png", "a.png"},
                      // Must not replace an image of the drawing that is still to be used.
                      StoredName{"another_listed_file", "listed.png", "a.png"}),
    [](const auto& info) { return std::string(info.param.label); });

struct BadMember {
  const char* label;
  std::function<void(Bytes&)> apply;
};

class BindImageBadMember : public BindImageExplodeTest,
                           public ::testing::WithParamInterface<BadMember> {};

TEST_P(BindImageBadMember, IsSkippedAndTheNextImageStillDecompressed) {
  Bytes bad = MakeGzip(Noise(3000, 3));
  GetParam().apply(bad);
  const Bytes good = Noise(3000, 4);
  folder.Write("bad.png.gz", bad);
  folder.Write("good.png.gz", MakeGzip(good));
  List({u"bad.png.gz", u"good.png.gz"});

  doc.BindImageExplode();

  EXPECT_EQ(folder.Files(), (std::set<std::string>{"bad.png.gz", "good.png", "good.png.gz"}));
  EXPECT_EQ(folder.Read("good.png"), good);
  EXPECT_EQ(folder.Read("bad.png.gz"), bad);
}

INSTANTIATE_TEST_SUITE_P(
    Members, BindImageBadMember,
    ::testing::Values(BadMember{"wrong_crc", [](Bytes& b) { b[b.size() - 7] ^= 0x10; }},
                      BadMember{"wrong_length", [](Bytes& b) { b[b.size() - 1] = 0x7F; }},
                      BadMember{"truncated", [](Bytes& b) { b.resize(b.size() - 20); }},
                      BadMember{"not_gzip", [](Bytes& b) { b = BytesOf("PNG, not gzip"); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(BindImageExplodeTest, ADecompressionBombIsSkipped) {
  folder.Write("bomb.bmp.gz", test::MakeZerosGzip(kGzipMaxInflated + 1));
  folder.Write("small.bmp.gz", test::MakeZerosGzip(1000));
  List({u"bomb.bmp.gz", u"small.bmp.gz"});

  doc.BindImageExplode();

  EXPECT_EQ(folder.Files(), (std::set<std::string>{"bomb.bmp.gz", "small.bmp", "small.bmp.gz"}));
  EXPECT_EQ(folder.Read("small.bmp"), Bytes(1000, 0));
}

// Members that inflate far past what a drawing may hold: the budget bounds
// the inflating itself, refused members included, and an image listed
// several times is inflated once.
TEST_F(BindImageExplodeTest, InflatingStopsAtTheBudgetAndEachImageIsInflatedOnce) {
  doc.ImageBudget.maxBytes = 1 << 20;
  for (const char* name : {"b1.bmp.gz", "b2.bmp.gz", "b3.bmp.gz"}) {
    folder.Write(name, test::MakeZerosGzip(uint64_t{4} << 20));
  }
  List({u"b1.bmp.gz", u"b2.bmp.gz", u"b3.bmp.gz"});
  doc.BindImageExplode();
  // The first member used the budget up (and a chunk past it); the others were never inflated.
  EXPECT_LE(doc.ImageBudget.bytes, (1u << 20) + (64u << 10));
  EXPECT_EQ(doc.ImageBudget.refused, 3);
  EXPECT_EQ(folder.Files(), (std::set<std::string>{"b1.bmp.gz", "b2.bmp.gz", "b3.bmp.gz"}));

  doc.ImageBudget.Restart();
  folder.Write("small.bmp.gz", test::MakeZerosGzip(1000));
  List({u"small.bmp.gz", u"small.bmp.gz", u"small.bmp.gz"});
  doc.BindImageExplode();
  EXPECT_EQ(doc.ImageBudget.files, 1);
  EXPECT_EQ(doc.ImageBudget.bytes, 1000u);
}

TEST_F(BindImageExplodeTest, ListedNamesOutsideTheFolderAreNotOpened) {
  // A valid member next to the folder, named through the parent.
  const Bytes gz = MakeGzip(Noise(100));
  WriteFileBytes(folder.root() / "victim.png.gz", gz);
  const std::string abs = (folder.root() / "victim.png.gz").string();
  List({u"../victim.png.gz", std::u16string(abs.begin(), abs.end())});

  doc.BindImageExplode();

  EXPECT_EQ(folder.RootEntries(), (std::set<std::string>{"TEMP1", "victim.png.gz"}));
  EXPECT_TRUE(folder.Files().empty());
}

}  // namespace
}  // namespace quenlo
