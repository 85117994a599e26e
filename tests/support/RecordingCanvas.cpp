/*
 * Records each Canvas call as a CanvasCall in `calls`, stamping it with the transform in force at
 * that moment, and answers test queries over that list. Drawing methods record through Add, or
 * through AddStroked when they take a stroke, which also copies its colour, thickness and dash.
 * Transform methods update transform_ before recording, so a recorded transform call carries the
 * matrix it produced. Images open only for paths registered with AddBitmap: OpenImage hands out an
 * id indexing opened_, and DrawImage records the path behind that id.
 */
#include "support/RecordingCanvas.h"

#include <cmath>
#include <sstream>

namespace quenlo {

// A value outside the listed enumerators falls through the switch to "?".
const char* CallKindName(CallKind k) {
  switch (k) {
    case CallKind::BeginScene:
      return "BeginScene";
    case CallKind::EndScene:
      return "EndScene";
    case CallKind::Clear:
      return "Clear";
    case CallKind::Line:
      return "Line";
    case CallKind::Polyline:
      return "Polyline";
    case CallKind::Rect:
      return "Rect";
    case CallKind::Ellipse:
      return "Ellipse";
    case CallKind::Arc:
      return "Arc";
    case CallKind::FillPolygon:
      return "FillPolygon";
    case CallKind::Text:
      return "Text";
    case CallKind::SetTransform:
      return "SetTransform";
    case CallKind::MultiplyTransform:
      return "MultiplyTransform";
    case CallKind::Bitmap:
      return "Bitmap";
    case CallKind::GlyphRun:
      return "GlyphRun";
    case CallKind::SaveTransform:
      return "SaveTransform";
    case CallKind::RestoreTransform:
      return "RestoreTransform";
  }
  return "?";
}

// Needs width exactly 1, the same y, and the second point one pixel to the right within 1e-3; for
// example (10,5) to (11,5) counts, while (11,5) to (10,5) does not.
bool CanvasCall::IsDot() const {
  return kind == CallKind::Line && points.size() == 2 && width == 1 &&
         std::fabs(points[1].x - points[0].x - 1) < 1e-3f && points[1].y == points[0].y;
}

// The pointers point into `calls`, so a later recorded call may move the elements and Reset drops
// them; use the result before drawing more.
std::vector<const CanvasCall*> RecordingCanvas::Of(CallKind k) const {
  std::vector<const CanvasCall*> out;
  for (const CanvasCall& c : calls) {
    if (c.kind == k) out.push_back(&c);
  }
  return out;
}

size_t RecordingCanvas::Count(CallKind k) const {
  size_t n = 0;
  for (const CanvasCall& c : calls) n += (c.kind == k) ? 1 : 0;
  return n;
}

// Colour is printed in hex and everything else in decimal; the rect appears only for the kinds
// that fill it, and Arc shows only its centre point.
std::string RecordingCanvas::Dump() const {
  std::ostringstream o;
  for (const CanvasCall& c : calls) {
    o << CallKindName(c.kind) << " color=" << std::hex << c.color << std::dec
      << " width=" << c.width;
    for (const CanvasPoint& p : c.points) o << " (" << p.x << "," << p.y << ")";
    if (c.kind == CallKind::Rect || c.kind == CallKind::Ellipse || c.kind == CallKind::Text ||
        c.kind == CallKind::Bitmap) {
      o << " rect=[" << c.rect.left << "," << c.rect.top << "," << c.rect.right << ","
        << c.rect.bottom << "]";
    }
    o << "\n";
  }
  return o.str();
}

// The returned reference is into `calls` and holds only until the next Add, which may reallocate
// the vector.
CanvasCall& RecordingCanvas::Add(CallKind k) {
  CanvasCall& c = calls.emplace_back();
  c.kind = k;
  c.matrix = transform_;
  return c;
}

CanvasCall& RecordingCanvas::AddStroked(CallKind k, const CanvasStroke& s) {
  CanvasCall& c = Add(k);
  c.color = s.color;
  c.width = s.thickness;
  c.dash = s.dash;
  return c;
}

bool RecordingCanvas::BeginScene() {
  Add(CallKind::BeginScene);
  return true;
}

void RecordingCanvas::EndScene() { Add(CallKind::EndScene); }

void RecordingCanvas::Clear(uint32_t argb) { Add(CallKind::Clear).color = argb; }

void RecordingCanvas::DrawLine(CanvasPoint a, CanvasPoint b, const CanvasStroke& stroke) {
  AddStroked(CallKind::Line, stroke).points = {a, b};
}

void RecordingCanvas::DrawPolyline(const CanvasPoint* pts, size_t n, const CanvasStroke& stroke) {
  AddStroked(CallKind::Polyline, stroke).points.assign(pts, pts + n);
}

void RecordingCanvas::DrawRect(const CanvasRect& r, float rx, float ry,
                               const CanvasStroke& stroke) {
  CanvasCall& c = AddStroked(CallKind::Rect, stroke);
  c.rect = r;
  c.rx = rx;
  c.ry = ry;
}

void RecordingCanvas::DrawEllipse(const CanvasRect& r, const CanvasStroke& stroke) {
  AddStroked(CallKind::Ellipse, stroke).rect = r;
}

void RecordingCanvas::DrawArc(CanvasPoint centre, float rx, float ry, float startDeg,
                              float sweepDeg, const CanvasStroke& stroke) {
  CanvasCall& c = AddStroked(CallKind::Arc, stroke);
  c.points = {centre};
  c.rx = rx;
  c.ry = ry;
  c.startDeg = startDeg;
  c.sweepDeg = sweepDeg;
}

void RecordingCanvas::FillPolygon(const CanvasPoint* pts, size_t n, uint32_t argb) {
  CanvasCall& c = Add(CallKind::FillPolygon);
  c.points.assign(pts, pts + n);
  c.color = argb;
}

void RecordingCanvas::DrawText(const CanvasRect& r, std::u16string_view text,
                               const CanvasFont& font, uint32_t argb) {
  CanvasCall& c = Add(CallKind::Text);
  c.rect = r;
  c.text = text;
  c.font = font;
  c.color = argb;
}

void RecordingCanvas::SetTransform(const CanvasMatrix& m) {
  transform_ = m;
  Add(CallKind::SetTransform);
}

void RecordingCanvas::MultiplyTransform(const CanvasMatrix& m) {
  transform_ = CanvasMatrix::Compose(m, transform_);
  Add(CallKind::MultiplyTransform);
}

// Each save pushes a copy of the current transform; RestoreTransform pops them in last-in,
// first-out order.
void RecordingCanvas::SaveTransform() {
  saved_.push_back(transform_);
  Add(CallKind::SaveTransform);
}

void RecordingCanvas::RestoreTransform() {
  // Restoring with nothing saved keeps the current transform but still records the call, so
  // unbalanced pairs stay visible in `calls`.
  if (!saved_.empty()) {
    transform_ = saved_.back();
    saved_.pop_back();
  }
  Add(CallKind::RestoreTransform);
}

CanvasTextMetrics RecordingCanvas::MeasureText(std::u16string_view text, const CanvasFont& font) {
  CanvasTextMetrics m;
  // With pixelSize 20, u"A漢" advances 10 for 'A' and 20 for '漢', giving 30.
  for (char16_t c : text) m.advance += c > 0xFF ? font.pixelSize : font.pixelSize / 2;
  m.ascent = font.pixelSize * 0.88f;
  m.descent = font.pixelSize * 0.12f;
  return m;
}

void RecordingCanvas::DrawGlyphRun(const CanvasGlyph* glyphs, size_t n, const CanvasFont& font,
                                   uint32_t argb) {
  CanvasCall& c = Add(CallKind::GlyphRun);
  c.glyphs.assign(glyphs, glyphs + n);
  c.font = font;
  c.color = argb;
  // Copies each glyph's character into text, so a GlyphRun can be checked as a string like a Text
  // call.
  for (size_t i = 0; i < n; ++i) c.text.push_back(glyphs[i].ch);
}

std::vector<RecordingCanvas::DrawnGlyph> RecordingCanvas::Glyphs() const {
  std::vector<DrawnGlyph> out;
  for (const CanvasCall& c : calls) {
    if (c.kind != CallKind::GlyphRun) continue;
    for (const CanvasGlyph& g : c.glyphs) out.push_back({g, c.font, c.color});
  }
  return out;
}

std::u16string RecordingCanvas::GlyphText() const {
  std::u16string out;
  for (const DrawnGlyph& g : Glyphs()) out.push_back(g.glyph.ch);
  return out;
}

// A held image opens only if its HeldPath was registered with AddBitmap; a null pointer returns a
// default CanvasImage without recording anything.
CanvasImage RecordingCanvas::OpenHeldImage(const std::shared_ptr<const HeldImage>& image) {
  if (image == nullptr) return {};
  return OpenImage(HeldPath(std::string(image->Bytes().begin(), image->Bytes().end())));
}

CanvasImage RecordingCanvas::OpenImage(const std::u16string& path) {
  const auto it = bitmaps_.find(path);
  if (it == bitmaps_.end()) return {};
  // Each successful open appends the path, so opening the same path twice yields two ids.
  opened_.push_back(path);
  // The id is the new index in opened_: the first open gets 0, the second 1, with the registered
  // width and height.
  return {static_cast<int32_t>(opened_.size() - 1), it->second.first, it->second.second};
}

bool RecordingCanvas::DrawImage(const CanvasImage& img, const CanvasRect& src,
                                const CanvasRect& dst, float opacity) {
  // A negative or out-of-range id records nothing and returns false.
  if (img.id < 0 || static_cast<size_t>(img.id) >= opened_.size()) return false;
  CanvasCall& c = Add(CallKind::Bitmap);
  c.path = opened_[static_cast<size_t>(img.id)];
  c.src = src;
  c.rect = dst;
  c.opacity = opacity;
  return true;
}

}  // namespace quenlo
