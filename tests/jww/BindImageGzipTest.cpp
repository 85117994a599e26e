/*
 * Tests gzip member inflation and the lookup of a drawing's bound images built on it.
 * InflateGzipMember is fed whole members, with optional header fields, deliberate damage, an
 * output limit or a sink that refuses, and must return the matching GzipStatus. The fixture then
 * fills a document's BindImage list and calls HoldBoundImages with a BindImageBudget. Images are
 * found by name with ".gz" dropped, bad members turn up missing, and the budget counts bytes,
 * files and refusals. The budget lives in the fixture across Hold calls, so the last test resets
 * it between phases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "jww/BindImageSource.h"
#include "jww/BindImageUse.h"
#include "jww/BindImageTestSupport.h"
#include "jww/GzipMember.h"
#include "jww/JwwUnit.h"

namespace quenlo {
namespace {

using test::Bytes;
using test::BytesOf;
using test::GzipOptions;
using test::MakeGzip;

Bytes Noise(size_t n, uint32_t seed = 7) {
  std::mt19937 gen(seed);
  Bytes b(n);
  // Byte values 0..6 from a fixed seed: the same data on every run, repetitive enough to compress.
  for (auto& c : b) c = static_cast<uint8_t>(gen() % 7);  // compressible, not trivial
  return b;
}

// The sink appends each chunk and accepts it. The output is cleared first so a reused buffer holds
// one member only.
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
  // Every optional field is set, header CRC included, so each must be parsed past for the content
  // to come back.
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
  // A name flag with an empty stored name still reports a name, one that is empty.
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

// The damage follows the gzip layout. Bytes 0–1 are the magic, byte 2 the method, byte 3 the flags
// (32 is a reserved bit), the fixed header is 10 bytes, and the member ends with the CRC-32 and
// then the length, 4 bytes each, low byte first.
INSTANTIATE_TEST_SUITE_P(
    Members, GzipMemberDamage,
    ::testing::Values(
        Damage{"bad_magic", [](Bytes& b) { b[1] = 0x8C; }, GzipStatus::BadHeader},
        Damage{"not_deflate", [](Bytes& b) { b[2] = 7; }, GzipStatus::BadHeader},
        Damage{"unknown_flag", [](Bytes& b) { b[3] = 32; }, GzipStatus::BadHeader},
        Damage{"cut_in_fixed_header", [](Bytes& b) { b.resize(9); }, GzipStatus::BadHeader},
        Damage{"name_without_end",
               [](Bytes& b) {
                 // The name flag is set and the name's two bytes never end with a zero.
                 b[3] = 0x08;
                 b.resize(10);
                 b.insert(b.end(), {'a', 'b'});
               },
               GzipStatus::BadHeader},
        Damage{"extra_longer_than_file",
               [](Bytes& b) {
                 // The extra flag is set with a length of 0xFFFF, far more than the 12 bytes left.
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
  // One byte short of the content is too large, and what was passed to the sink stays shorter than
  // the content. The exact size is allowed.
  EXPECT_EQ(Inflate(gz, out, info, data.size() - 1), GzipStatus::TooLarge);
  EXPECT_LT(out.size(), data.size());
  EXPECT_EQ(Inflate(gz, out, info, data.size()), GzipStatus::Ok);
}

TEST(GzipMember, ARefusingSinkStopsInflation) {
  GzipMemberInfo info;
  const Bytes gz = MakeGzip(Noise(1000));
  // A sink returning false ends inflation with SinkFailed instead of a data error.
  EXPECT_EQ(InflateGzipMember(
                gz.data(), gz.size(), kGzipMaxInflated,
                [](const uint8_t*, size_t) { return false; }, info),
            GzipStatus::SinkFailed);
}

// The images a drawing holds, as draws find them, built from its kept
// entries (name, bytes).
class BoundImagesTest : public ::testing::Test {
 protected:
  // Replaces the document's images, with Fsize and BindImageN set to match, then rebuilds the
  // lookup with the fixture's budget, which keeps its counts from earlier calls.
  void Hold(const std::vector<std::pair<std::u16string, Bytes>>& entries) {
    doc.BindImage.clear();
    for (const auto& [name, bytes] : entries) {
      TBindImageType e;
      e.Fname = name;
      e.Fsize = static_cast<int32_t>(bytes.size());
      e.Data = std::make_shared<const Bytes>(bytes);
      doc.BindImage.push_back(e);
    }
    doc.BindImageN = static_cast<int32_t>(doc.BindImage.size());
    images = HoldBoundImages(doc, budget);
  }
  std::optional<Bytes> Held(const std::u16string& name) const {
    const auto image = images->Find(name);
    // Not found gives nullopt, so a test can tell a missing image from an empty one.
    if (!image) return std::nullopt;
    return image->Bytes();
  }

  TJwwData doc;
  BindImageBudget budget;
  std::shared_ptr<const BindImageSource> images;
};

TEST_F(BoundImagesTest, CompressedEntriesAreFoundInflated) {
  const Bytes photo = Noise(10'000, 1), plain = Noise(50, 2);
  Hold({{u"Photo.BMP.GZ", MakeGzip(photo)}, {u"plain.png", plain}});

  // The ".GZ" suffix is dropped whatever its case, and an entry without it is found under its own
  // name.
  EXPECT_EQ(Held(u"Photo.BMP"), photo);
  EXPECT_EQ(Held(u"plain.png"), plain);
  EXPECT_EQ(Held(u"absent.png"), std::nullopt);
  // Only the inflated photo counts against the budget; the plain entry does not.
  EXPECT_EQ(budget.bytes, photo.size());  // set aside for inflating
}

struct StoredName {
  const char* label;
  std::string stored;
  std::u16string shownAs;  // the name the inflated image is found under
};

class BoundImageStoredName : public BoundImagesTest,
                             public ::testing::WithParamInterface<StoredName> {};

TEST_P(BoundImageStoredName, IsAPlainNameThatReplacesNoListedImage) {
  const Bytes img = Noise(700);
  GzipOptions o;
  o.hasName = true;
  o.name = GetParam().stored;
  Hold({{u"a.png.gz", MakeGzip(img, o)}, {u"listed.png", BytesOf("keep")}});

  // Only the last path part of a stored name is kept. A stored name with no plain file part, or
  // one naming another listed image, falls back to the entry's name without ".gz", and the listed
  // image keeps its own bytes.
  EXPECT_EQ(Held(GetParam().shownAs), img);
  EXPECT_EQ(Held(u"listed.png"), BytesOf("keep"));
}

INSTANTIATE_TEST_SUITE_P(
    Names, BoundImageStoredName,
    ::testing::Values(StoredName{"parent_path", "../../evil.png", u"evil.png"},
                      StoredName{"absolute", "/tmp/abs.png", u"abs.png"},
                      StoredName{"drive", "C:\\img\\y.png", u"y.png"},
                      StoredName{"drive_only", "C:z.png", u"z.png"},
                      StoredName{"dot_dot", "..", u"a.png"},
                      StoredName{"folder_only", "dir/", u"a.png"}, StoredName{"empty", "", u"a.png"},
                      StoredName{"same_as_copy", "a.png", u"a.png"},
                      StoredName{"another_listed_file", "listed.png", u"a.png"}),
    [](const auto& info) { return std::string(info.param.label); });

struct BadMember {
  const char* label;
  std::function<void(Bytes&)> apply;
};

class BoundImageBadMember : public BoundImagesTest,
                            public ::testing::WithParamInterface<BadMember> {};

TEST_P(BoundImageBadMember, IsMissingAndTheNextImageStillShown) {
  Bytes bad = MakeGzip(Noise(3000, 3));
  GetParam().apply(bad);
  const Bytes good = Noise(3000, 4);
  Hold({{u"bad.png.gz", bad}, {u"good.png.gz", MakeGzip(good)}});

  EXPECT_EQ(Held(u"bad.png"), std::nullopt);
  EXPECT_EQ(Held(u"good.png"), good);
  // The document still holds the damaged member unchanged.
  EXPECT_EQ(*doc.BindImage[0].Data, bad);  // kept as stored, to be written again
}

INSTANTIATE_TEST_SUITE_P(
    Members, BoundImageBadMember,
    ::testing::Values(BadMember{"wrong_crc", [](Bytes& b) { b[b.size() - 7] ^= 0x10; }},
                      // Claims less than it holds: inflating stops at the claim.
                      BadMember{"claims_less", [](Bytes& b) { b[b.size() - 4] = 0x10, b[b.size() - 3] = 0; }},
                      BadMember{"claims_more", [](Bytes& b) { b[b.size() - 1] = 0x01; }},
                      BadMember{"truncated", [](Bytes& b) { b.resize(b.size() - 20); }},
                      BadMember{"not_gzip", [](Bytes& b) { b = BytesOf("PNG, not gzip"); }}),
    [](const auto& info) { return std::string(info.param.label); });

// Members that claim more than a drawing may hold: refused before anything
// is inflated, counted, and the budget is never passed; an image listed
// several times is set aside and inflated once.
TEST_F(BoundImagesTest, InflatingStaysWithinTheBudgetAndHappensOnce) {
  // Claims one byte more than kGzipMaxInflated, so it is refused and counted, while the small
  // member beside it still inflates.
  const Bytes bomb = test::MakeZerosGzip(kGzipMaxInflated + 1);
  Hold({{u"bomb.bmp.gz", bomb}, {u"small.bmp.gz", test::MakeZerosGzip(1000)}});
  EXPECT_EQ(Held(u"bomb.bmp"), std::nullopt);
  EXPECT_EQ(Held(u"small.bmp"), Bytes(1000, 0));
  EXPECT_EQ(budget.refused, 1);

  budget = BindImageBudget{};
  // With a 1 MiB budget, each 4 MiB member is refused, three in all, and nothing is inflated.
  budget.maxBytes = 1 << 20;
  const Bytes big = test::MakeZerosGzip(uint64_t{4} << 20);
  Hold({{u"b1.bmp.gz", big}, {u"b2.bmp.gz", big}, {u"b3.bmp.gz", big}});
  EXPECT_EQ(budget.refused, 3);
  EXPECT_EQ(budget.bytes, 0u);
  EXPECT_EQ(Held(u"b1.bmp"), std::nullopt);

  budget.Restart();
  const Bytes small = test::MakeZerosGzip(1000);
  // After Restart, three entries with the same name count as one file of 1000 bytes. Both lookups
  // return the same held image.
  Hold({{u"small.bmp.gz", small}, {u"small.bmp.gz", small}, {u"small.bmp.gz", small}});
  EXPECT_EQ(budget.files, 1);
  EXPECT_EQ(budget.bytes, 1000u);
  EXPECT_EQ(images->Find(u"small.bmp"), images->Find(u"small.bmp"));
}

}  // namespace
}  // namespace quenlo
