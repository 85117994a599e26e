#include <QGlyphRun>
#include <cmath>

#include "qt/QtCanvas.h"
#include "qt/QtConvert.h"

// Text of the canvas. Glyph runs are the hot path of a drawing full of
// texts: glyphs come from raw fonts cached per face, and consecutive glyphs
// that share a matrix's linear part go to QPainter in one run, so Qt's glyph
// cache serves them instead of laying text out per character.

namespace quenlo {

namespace {

bool SameLinear(const CanvasMatrix& a, const CanvasMatrix& b) {
  return a.m11 == b.m11 && a.m12 == b.m12 && a.m21 == b.m21 && a.m22 == b.m22;
}

double Det(const CanvasMatrix& m) { return m.m11 * m.m22 - m.m12 * m.m21; }

// Styles a raw font cannot show (synthetic bold and slant, lines) take
// QPainter's text path.
constexpr int32_t kRawStyles = 0;

}  // namespace

CanvasTextMetrics QtCanvas::MeasureText(std::u16string_view text, const CanvasFont& font) {
  CanvasTextMetrics m;
  if (!FontsAvailable()) return m;
  QtGlyphCache::Face& face = glyphCache_.FaceOf(font, Dpi());
  m.ascent = face.ascent;
  m.descent = face.descent;
  for (char16_t c : text) {
    const QtGlyphCache::Glyph& g = glyphCache_.GlyphOf(face, c);
    if (g.font >= 0) {
      m.advance += g.advance;
    } else {
      m.advance += static_cast<float>(QFontMetricsF(face.font).horizontalAdvance(QChar(c)));
    }
  }
  return m;
}

void QtCanvas::FlushGlyphs(QPainter& p, const QRawFont& raw, const CanvasMatrix& m) {
  if (runGlyphs_.isEmpty()) return;
  p.setTransform(ToQ(CanvasMatrix{m.m11, m.m12, m.m21, m.m22, 0, 0}) * Placed());
  QGlyphRun run;
  run.setRawFont(raw);
  run.setGlyphIndexes(runGlyphs_);
  run.setPositions(runPositions_);
  p.drawGlyphRun(QPointF(0, 0), run);
  runGlyphs_.clear();
  runPositions_.clear();
}

void QtCanvas::DrawGlyphText(QPainter& p, const CanvasGlyph& g, const CanvasFont& font) {
  UseFont(p, font);
  p.setTransform(ToQ(g.m) * Placed());
  const QChar c(g.ch);
  p.drawText(ToQ(g.cell), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, QString(&c, 1));
}

void QtCanvas::DrawGlyphRun(const CanvasGlyph* glyphs, size_t n, const CanvasFont& font,
                            uint32_t argb) {
  QPainter* p = Painter();
  if (p == nullptr || glyphs == nullptr || n == 0 || !FontsAvailable()) return;
  UseTextColor(*p, argb);
  QtGlyphCache::Face& face = glyphCache_.FaceOf(font, Dpi());
  const bool raw = (font.style & ~kRawStyles) == 0 && !face.raws.empty();
  int32_t runFont = -1;
  CanvasMatrix runMatrix;
  for (size_t i = 0; i < n; ++i) {
    const CanvasGlyph& g = glyphs[i];
    const double det = Det(g.m);
    if (!std::isfinite(det) || std::fabs(det) < 1e-12 || !std::isfinite(g.m.dx) ||
        !std::isfinite(g.m.dy)) {
      continue;
    }
    const QtGlyphCache::Glyph& gl = glyphCache_.GlyphOf(face, g.ch);
    if (!raw || gl.font < 0) {
      if (runFont >= 0) FlushGlyphs(*p, face.raws[static_cast<size_t>(runFont)], runMatrix);
      runFont = -1;
      DrawGlyphText(*p, g, font);
      continue;
    }
    if (runFont != gl.font || !SameLinear(runMatrix, g.m)) {
      if (runFont >= 0) FlushGlyphs(*p, face.raws[static_cast<size_t>(runFont)], runMatrix);
      runFont = gl.font;
      runMatrix = g.m;
    }
    // Centred in the cell as QPainter centres a line: the advance across,
    // ascent plus descent down.
    const double cw = g.cell.right - g.cell.left;
    const double ch = g.cell.bottom - g.cell.top;
    const double x = g.cell.left + (cw - gl.advance) / 2;
    const double y = g.cell.top + (ch - (face.ascent + face.descent)) / 2 + face.ascent;
    // The glyph's own translation, moved inside the run's shared linear part.
    const double ux = (g.m.m22 * g.m.dx - g.m.m21 * g.m.dy) / det;
    const double uy = (g.m.m11 * g.m.dy - g.m.m12 * g.m.dx) / det;
    runGlyphs_.append(gl.index);
    runPositions_.append(QPointF(x + ux, y + uy));
  }
  if (runFont >= 0) FlushGlyphs(*p, face.raws[static_cast<size_t>(runFont)], runMatrix);
  p->setTransform(Placed());
}

}  // namespace quenlo
