/*
 * Builds and caches the fonts a canvas draws text with. QtFontOf turns a canvas font into a QFont
 * for QPainter's text calls. FaceOf finds or creates a face keyed on the whole canvas font,
 * holding one raw font per mapped family that is really installed. GlyphOf looks a character up in
 * those raw fonts in order and stores the answer in the face, found or not.
 */
#include "qt/QtGlyphCache.h"

#include <QString>
#include <functional>
#include <string_view>

#include "qt/FontMap.h"

namespace quenlo {

namespace {

// Zooming through many sizes would grow the cache without end; past this
// many faces it starts again.
constexpr size_t kMaxFaces = 96;

}  // namespace

QFont QtFontOf(const CanvasFont& f, int dpi) {
  QFont q;
  q.setFamilies(MapFontFamily(f.family));
  // A point size keeps fractional pixel sizes.
  q.setPointSizeF(f.pixelSize > 0 ? f.pixelSize * 72.0 / (dpi > 0 ? dpi : 96) : 1);
  q.setBold((f.style & kFontBold) != 0);
  q.setItalic((f.style & kFontItalic) != 0);
  q.setUnderline((f.style & kFontUnderline) != 0);
  q.setStrikeOut((f.style & kFontStrikeOut) != 0);
  return q;
}

size_t QtGlyphCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::u16string_view>()(k.font.family);
  h = h * 31 + std::hash<float>()(k.font.pixelSize);
  // Style is doubled so that the vertical flag takes the low bit.
  h = h * 31 + static_cast<size_t>(k.font.style) * 2 + (k.font.vertical ? 1 : 0);
  return h;
}

QtGlyphCache::Face& QtGlyphCache::FaceOf(const CanvasFont& f, int dpi) {
  // dpi is not part of the key, so a face made at one dpi is returned for any later dpi.
  Key key{f};
  const auto it = faces_.find(key);
  if (it != faces_.end()) return *it->second;
  // Clearing destroys every face, so a Face& from an earlier call is not to be used after a later
  // FaceOf that misses.
  if (faces_.size() >= kMaxFaces) faces_.clear();
  auto face = std::make_unique<Face>();
  face->font = QtFontOf(f, dpi);
  const qreal px = f.pixelSize > 0 ? f.pixelSize : 1;
  for (const QString& family : MapFontFamily(f.family)) {
    QFont one(family);
    // QFont takes a whole pixel size of at least 1; the raw font gets the fractional size
    // afterwards.
    one.setPixelSize(px >= 1 ? static_cast<int>(px) : 1);
    // Without merging, the font cannot resolve to a mix of families.
    one.setStyleStrategy(QFont::NoFontMerging);
    QRawFont raw = QRawFont::fromFont(one);
    // A missing family resolves to some other font; only the named one
    // is trusted to hold Japanese glyphs.
    if (!raw.isValid() || raw.familyName().compare(family, Qt::CaseInsensitive) != 0) continue;
    raw.setPixelSize(px);
    face->raws.push_back(raw);
  }
  if (!face->raws.empty()) {
    // Ascent and descent come from the first installed family alone.
    face->ascent = static_cast<float>(face->raws[0].ascent());
    face->descent = static_cast<float>(face->raws[0].descent());
  }
  Face& out = *face;
  faces_.emplace(std::move(key), std::move(face));
  return out;
}

const QtGlyphCache::Glyph& QtGlyphCache::GlyphOf(Face& face, char16_t c) {
  const auto it = face.glyphs.find(c);
  if (it != face.glyphs.end()) return it->second;
  Glyph g;
  const QChar qc(c);
  for (size_t i = 0; i < face.raws.size(); ++i) {
    quint32 index = 0;
    int n = 1;
    // Glyph index 0 is the missing glyph, so it counts as not found.
    if (!face.raws[i].glyphIndexesForChars(&qc, 1, &index, &n) || n != 1 || index == 0) continue;
    QPointF adv;
    face.raws[i].advancesForGlyphIndexes(&index, &adv, 1);
    g.font = static_cast<int32_t>(i);
    g.index = index;
    g.advance = static_cast<float>(adv.x());
    break;
  }
  // Misses are stored too, with font -1, so a character no family has is looked up only once.
  return face.glyphs.emplace(c, g).first->second;
}

}  // namespace quenlo
