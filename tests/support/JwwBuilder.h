#pragma once

// Writes synthetic Jw_cad drawings byte by byte: the header for a chosen
// version, object lists with class declarations and back-references on the
// file's shared index counter, every record kind, block definitions and the
// bound-image section. Tests use it to show exactly the bytes that matter.
// Records and the header go through the same descriptions as the reader and
// the writer, without the writer's repairs: what a test gives is written.
//
//   JwwBuilder b(700);
//   b.Header().Count(2).Line(l1).Line(l2).Count(0).BindImages({});
//   ReadJwwBuffer(doc, b.data(), b.size());

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "jww/EntityLists.h"
#include "jww/JwwEncoder.h"
#include "jww/JwwRead.h"

namespace quenlo {
struct TJwwData;
}

namespace quenlo::test {

class JwwBuilder {
 public:
  explicit JwwBuilder(int32_t version = 700) : enc_(version) {}

  int32_t version() const { return enc_.Version(); }
  const std::vector<uint8_t>& bytes() const { return enc_.Out(); }
  const uint8_t* data() const { return enc_.Out().data(); }
  size_t size() const { return enc_.Out().size(); }
  // The value the shared index counter has now (the index the next class
  // declaration takes).
  uint32_t counter() const { return enc_.Counter(); }

  // Raw little-endian values.
  JwwBuilder& U8(uint8_t v);
  JwwBuilder& U16(uint16_t v);
  JwwBuilder& U32(uint32_t v);
  JwwBuilder& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
  JwwBuilder& F64(double v);
  JwwBuilder& Raw(const std::vector<uint8_t>& b);
  JwwBuilder& Zeros(size_t n) { return Raw(std::vector<uint8_t>(n, 0)); }
  // Length-prefixed text from raw bytes (0xFF + uint16 from 255 bytes on).
  JwwBuilder& StrBytes(const std::string& b);
  // Length-prefixed text in code page 932, or in the UTF-16 form (0xFF,
  // 0xFFFE, length in code units) once UnicodeStrings(true) is set.
  JwwBuilder& Str(const std::u16string& s);
  JwwBuilder& WStr(const std::u16string& s);
  JwwBuilder& UnicodeStrings(bool on) {
    enc_.SetUnicodeStrings(on);
    return *this;
  }

  // The whole header, items in file order with the version's conditions,
  // taken from doc (its header and whatever tables it has; missing rows are
  // written as zeros). nPrtDpi and nPrtDispOnlyNonDraw are combined.
  JwwBuilder& Header(const TJwwData& doc);
  // A header of a new document's defaults (empty memo, zero tables).
  JwwBuilder& Header();

  // List count: uint16, or 0xFFFF and an int32 from 0xFFFF on.
  JwwBuilder& Count(int32_t n);

  // Object tag for a class: its declaration the first time the builder sees
  // the name, then a back-reference to the index it took.
  JwwBuilder& Tag(const std::string& className);
  // A declaration regardless of earlier ones (takes the next index).
  JwwBuilder& Declare(const std::string& className, uint16_t schema = 1);
  // A back-reference to `index`: 0x8000 + index, or 0x7FFF and a uint32 with
  // bit 31 set when the index does not fit in 15 bits (or `big` is set).
  JwwBuilder& BackRef(uint32_t index, bool big = false);
  // Advances the shared counter as the reader does after each object.
  JwwBuilder& Advance(uint32_t n = 1) {
    enc_.Advance(n);
    return *this;
  }
  // Index a class took when declared; 0 when not declared.
  uint32_t ClassIndex(const std::string& className) const;

  // Record images (attribute block of 15 bytes from version 351, else 13).
  JwwBuilder& Attr(const TEntJwwAttr& a);
  JwwBuilder& LineImage(const TEntJwwLine& l);
  JwwBuilder& EnkoImage(const TEntJwwEnko& e);
  // Point image and, when att.nPenStyle is 100, the marker fields.
  JwwBuilder& TenImage(const TEntJwwTen& t);
  JwwBuilder& MojiImage(const TEntJwwMoji& m);    // fixed part and both strings
  JwwBuilder& SunpoImage(const TEntJwwSunpo& s);  // the version-420 part only from 420
  JwwBuilder& SolidImage(const TEntJwwSolid& s);  // Color only when nPenColor is 10
  JwwBuilder& BlockImage(const TEntJwwBlock& b);

  // Whole objects: tag, image, and the counter advance.
  JwwBuilder& Line(const TEntJwwLine& l) { return Tag("CDataSen").LineImage(l).Advance(); }
  JwwBuilder& Enko(const TEntJwwEnko& e) { return Tag("CDataEnko").EnkoImage(e).Advance(); }
  JwwBuilder& Ten(const TEntJwwTen& t) { return Tag("CDataTen").TenImage(t).Advance(); }
  JwwBuilder& Moji(const TEntJwwMoji& m) { return Tag("CDataMoji").MojiImage(m).Advance(); }
  JwwBuilder& Sunpo(const TEntJwwSunpo& s) { return Tag("CDataSunpou").SunpoImage(s).Advance(); }
  JwwBuilder& Solid(const TEntJwwSolid& s) { return Tag("CDataSolid").SolidImage(s).Advance(); }
  JwwBuilder& Block(const TEntJwwBlock& b) { return Tag("CDataBlock").BlockImage(b).Advance(); }

  // A block definition's head: tag (class "CDataList"), fixed part, the 8
  // extra bytes when dtime has its top bit set, the name, then the counter
  // advance. Its own list (Count and objects) follows from the caller.
  JwwBuilder& BlockDefHead(const TEntJwwBlockDef& d);

  // The bound-image section: count, then name, size and data per entry.
  JwwBuilder& BindImages(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& images);

 private:
  JwwEncoder enc_;
  std::map<std::string, uint32_t> classes_;
};

// Handy records.
TEntJwwAttr MakeAttr(uint8_t style = 1, uint16_t color = 1, uint16_t layer = 0, uint16_t group = 0);
TEntJwwLine MakeLine(double x1, double y1, double x2, double y2, uint16_t color = 1);
// A text s from (x, y) toward (x + 10, y), size x size mm, in "ＭＳ ゴシック".
TEntJwwMoji MakeMoji(const std::u16string& s, double x, double y, double size, uint16_t pen = 1);

// Sizes the 16 layer groups and 256 layers and shows them all (state 2),
// every group at scale 1 : `scale`.
void ShowAllLayers(TJwwData& d, double scale = 1);

}  // namespace quenlo::test
