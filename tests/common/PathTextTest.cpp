#include "common/PathText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "support/TestFiles.h"

namespace quenlo {
namespace {

// "図面.jww" as Windows writes it in code page 932: not UTF-8.
const std::string kSjisName = "\x90\x7D\x96\xCA.jww";

TEST(PathText, BytesBecomeTextAndBack) {
  const struct {
    const char* name;
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"ascii", "/tmp/a b.jww", u"/tmp/a b.jww"},
      {"utf8", "/図面/あ.jww", u"/図面/あ.jww"},
      {"beyond the basic plane", "\xF0\x9F\x93\x90", u"\U0001F4D0"},
      {"shift-jis", kSjisName, u"\xDC90}\xDC96\xDCCA.jww"},
      {"overlong slash stays two bytes", "a\xC0\xAF" "b", u"a\xDCC0\xDCAF" u"b"},
      {"encoded surrogate", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},
      {"cut at the end", "x\xE3\x81", u"x\xDCE3\xDC81"},
      {"cut by ascii", "\xE3\x81/", u"\xDCE3\xDC81/"},
      {"never a lead byte", "\xFF\xFE\x80", u"\xDCFF\xDCFE\xDC80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PathBytesToStr(c.bytes), c.text);
    EXPECT_EQ(StrToPathBytes(c.text), c.bytes);
    EXPECT_EQ(PathToStr(StrToPath(c.text)), c.text);
  }
}

// Whatever the bytes, they come back as they were, and no byte below 0x80
// appears that was not there (an escape never makes a '/' or a NUL).
TEST(PathText, AnyBytesRoundTrip) {
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> len(0, 24);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 20000; ++i) {
    std::string b(static_cast<size_t>(len(rng)), '\0');
    for (char& c : b) c = static_cast<char>(byte(rng) % 2 ? byte(rng) : 0x80 + byte(rng) % 0x80);
    const std::u16string s = PathBytesToStr(b);
    ASSERT_EQ(StrToPathBytes(s), b) << i;
    const auto ascii = [](auto c) { return static_cast<uint32_t>(c) < 0x80; };
    ASSERT_EQ(std::count_if(s.begin(), s.end(), ascii),
              std::count_if(b.begin(), b.end(), [&](char c) { return ascii(uint8_t(c)); }))
        << i;
  }
}

// Text that did not come from path bytes: a lone surrogate outside the
// escapes is no byte of any name, so it becomes U+FFFD.
TEST(PathText, OtherLoneSurrogatesBecomeReplacement) {
  EXPECT_EQ(StrToPathBytes(u"a\xD800" u"b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(StrToPathBytes(u"\xDC7F"), "\xEF\xBF\xBD");
  EXPECT_EQ(StrToPathBytes(u"\xDD00"), "\xEF\xBF\xBD");
}

// A drawing whose name is Shift-JIS opens through its text form, whether the
// name came from the command line (bytes) or from a folder listing.
TEST(PathText, ShiftJisFileNameOpens) {
  test::TempFolder dir;
  ASSERT_FALSE(dir.path().empty());
  const std::filesystem::path file = dir.path() / kSjisName;
  test::WriteFileBytes(file, {'J', 'w', 'w'});
  ASSERT_TRUE(std::filesystem::exists(file));

  const std::u16string fromArgs = PathBytesToStr(file.native());
  std::u16string fromListing;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    fromListing = PathToStr(e.path());
  }
  for (const std::u16string& text : {fromArgs, fromListing}) {
    std::ifstream in(StrToPath(text), std::ios::binary);
    ASSERT_TRUE(in.is_open());
    std::string content;
    in >> content;
    EXPECT_EQ(content, "Jww");
  }
  EXPECT_EQ(fromListing, fromArgs);
}

}  // namespace
}  // namespace quenlo
