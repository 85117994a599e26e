/*
 * Chainable wrappers over JwwEncoder, each appending to the encoder's buffer and returning the
 * builder. Class tags are tracked in classes_, which maps each class name to the counter value it
 * took at declaration. Tag declares a class the first time and back-references it afterwards, and
 * the whole-object helpers then advance the counter as the reader does. The free functions build
 * handy records and layer tables.
 */
#include "support/JwwBuilder.h"

#include "jww/JwwRecordFields.h"
#include "jww/JwwRepair.h"
#include "jww/JwwUnit.h"

namespace quenlo::test {

namespace f = jwwfields;

JwwBuilder& JwwBuilder::U8(uint8_t v) {
  enc_.U8(v);
  return *this;
}

JwwBuilder& JwwBuilder::U16(uint16_t v) {
  enc_.U16(v);
  return *this;
}

JwwBuilder& JwwBuilder::U32(uint32_t v) {
  enc_.U32(v);
  return *this;
}

JwwBuilder& JwwBuilder::F64(double v) {
  enc_.F64(v);
  return *this;
}

JwwBuilder& JwwBuilder::Raw(const std::vector<uint8_t>& b) {
  enc_.Raw(b.data(), b.size());
  return *this;
}

JwwBuilder& JwwBuilder::StrBytes(const std::string& b) {
  enc_.StrBytes(reinterpret_cast<const uint8_t*>(b.data()), b.size());
  return *this;
}

JwwBuilder& JwwBuilder::WStr(const std::u16string& s) {
  enc_.StrUtf16(s);
  return *this;
}

JwwBuilder& JwwBuilder::Str(const std::u16string& s) {
  enc_.String(s);
  return *this;
}

JwwBuilder& JwwBuilder::Header() {
  const TJwwData defaults;
  return Header(defaults);
}

JwwBuilder& JwwBuilder::Header(const TJwwData& doc) {
  // The header image is written as HeaderImageOf gives it, with no RepairHeaderImage step, so what
  // a test sets reaches the bytes.
  const JwwHeaderImage img = HeaderImageOf(doc);
  f::Header(enc_, img);
  return *this;
}

JwwBuilder& JwwBuilder::Count(int32_t n) {
  enc_.Count(n);
  return *this;
}

JwwBuilder& JwwBuilder::Declare(const std::string& className, uint16_t schema) {
  // The counter is read before the encoder declares, so the stored index is the one this
  // declaration takes. Declaring a name again overwrites its entry, and later Tags refer to the
  // newer index.
  classes_[className] = enc_.Counter();
  enc_.Declare(className, schema);
  return *this;
}

JwwBuilder& JwwBuilder::BackRef(uint32_t index, bool big) {
  enc_.BackRef(index, big);
  return *this;
}

JwwBuilder& JwwBuilder::Tag(const std::string& className) {
  auto it = classes_.find(className);
  // A first sighting declares the class with the default schema 1.
  if (it == classes_.end()) return Declare(className);
  return BackRef(it->second);
}

uint32_t JwwBuilder::ClassIndex(const std::string& className) const {
  auto it = classes_.find(className);
  return it == classes_.end() ? 0 : it->second;
}

JwwBuilder& JwwBuilder::Attr(const TEntJwwAttr& a) {
  enc_.Attr(a, kJwwNone);
  return *this;
}

JwwBuilder& JwwBuilder::LineImage(const TEntJwwLine& l) {
  f::LineRecord(enc_, l);
  return *this;
}

JwwBuilder& JwwBuilder::EnkoImage(const TEntJwwEnko& e) {
  f::EnkoRecord(enc_, e);
  return *this;
}

JwwBuilder& JwwBuilder::TenImage(const TEntJwwTen& t) {
  f::TenRecord(enc_, t);
  return *this;
}

JwwBuilder& JwwBuilder::MojiImage(const TEntJwwMoji& m) {
  f::MojiRecord(enc_, m);
  return *this;
}

JwwBuilder& JwwBuilder::SunpoImage(const TEntJwwSunpo& s) {
  f::SunpoRecord(enc_, s);
  return *this;
}

JwwBuilder& JwwBuilder::SolidImage(const TEntJwwSolid& s) {
  f::SolidRecord(enc_, s);
  return *this;
}

JwwBuilder& JwwBuilder::BlockImage(const TEntJwwBlock& b) {
  f::BlockRecord(enc_, b);
  return *this;
}

JwwBuilder& JwwBuilder::BlockDefHead(const TEntJwwBlockDef& d) {
  // The head is an object of class "CDataList"; the caller writes the definition's Count and
  // objects after it.
  Tag("CDataList");
  f::BlockDefHead(enc_, d);
  return Advance();
}

JwwBuilder& JwwBuilder::BindImages(
    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& images) {
  // Each entry writes its name and its size. Data bytes follow only when both name and data are
  // non-empty, so an empty-named entry keeps its size but carries no bytes.
  I32(static_cast<int32_t>(images.size()));
  for (const auto& [name, data] : images) {
    StrBytes(name).I32(static_cast<int32_t>(data.size()));
    if (!name.empty() && !data.empty()) Raw(data);
  }
  return *this;
}

TEntJwwAttr MakeAttr(uint8_t style, uint16_t color, uint16_t layer, uint16_t group) {
  TEntJwwAttr a;
  a.nPenStyle = style;
  a.nPenColor = color;
  a.nLayer = layer;
  a.nGLayer = group;
  return a;
}

TEntJwwLine MakeLine(double x1, double y1, double x2, double y2, uint16_t color) {
  TEntJwwLine l;
  l.att = MakeAttr(1, color);
  l.start_x = x1;
  l.start_y = y1;
  l.end_x = x2;
  l.end_y = y2;
  return l;
}

TEntJwwMoji MakeMoji(const std::u16string& s, double x, double y, double size, uint16_t pen) {
  TEntJwwMoji m;
  m.att = MakeAttr(1, pen);
  m.start_x = x;
  m.start_y = y;
  m.end_x = x + 10;
  m.end_y = y;
  m.dSizeX = size;
  m.dSizeY = size;
  // The font name in full-width characters, as the header comment of MakeMoji quotes it.
  m.strFontName = u"ＭＳ ゴシック";
  m.str = s;
  return m;
}

void ShowAllLayers(TJwwData& d, double scale) {
  // Resizing keeps any existing rows but overwrites their state and scale below.
  d.EntLgrp.resize(16);
  d.EntLay.resize(256);
  for (auto& g : d.EntLgrp) {
    g.anGLay = 2;
    g.adScale = scale;
  }
  for (auto& l : d.EntLay) l.aanLay = 2;
}

}  // namespace quenlo::test
