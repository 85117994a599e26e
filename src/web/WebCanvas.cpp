/*
 * Records drawing calls as a flat list of 32-bit words for the page to replay. Each command is an
 * opcode followed by its operands: colours and counts as plain words, coordinates as float bit
 * patterns, and text as its length followed by one word per UTF-16 unit. The current transform
 * lives only here and is sent as a Transform command just before the first command that follows a
 * change. Consecutive lines of one pen merge into runs, text metrics come from the measuring
 * callback cached per text, and an image becomes an id into opened_ once its size is known; Reset
 * starts each new frame.
 */
#include "web/WebCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "render/FontFamilies.h"

namespace quenlo {

WebCanvas::WebCanvas(int32_t width, int32_t height, Measure measure)
    : width_(width), height_(height), measure_(std::move(measure)) {}

void WebCanvas::Reset(int32_t width, int32_t height) {
  width_ = width;
  height_ = height;
  out_.clear();
  runCount_ = kNoRun;
  // Both are set to the same default, so no Transform is sent until the drawing changes the
  // matrix; kNoRun makes the next line open a new run.
  matrix_ = sent_ = CanvasMatrix{};
  saved_.clear();
  opened_.clear();
}

void WebCanvas::Op(WebOp op) {
  // Any other command ends the current line run, so a later line can never join a run painted
  // before that command.
  runCount_ = kNoRun;
  if (!(matrix_ == sent_)) {
    Word(static_cast<uint32_t>(WebOp::Transform));
    for (double v : {matrix_.m11, matrix_.m12, matrix_.m21, matrix_.m22, matrix_.dx, matrix_.dy}) {
      Number(v);
    }
    sent_ = matrix_;
  }
  Word(static_cast<uint32_t>(op));
}

void WebCanvas::Number(double v) {
  // Doubles are narrowed to float, and non-finite values are sent as 0.
  const float f = static_cast<float>(std::isfinite(v) ? v : 0);
  uint32_t w = 0;
  std::memcpy(&w, &f, sizeof w);
  Word(w);
}

void WebCanvas::Stroke(const CanvasStroke& s) {
  Word(s.color);
  Number(s.thickness);
  Word(static_cast<uint32_t>(s.dash));
}

const std::u16string& WebCanvas::CssFamilies(const std::u16string& family) {
  auto it = cssFamilies_.find(family);
  if (it == cssFamilies_.end()) {
    const FontFamilies f = FamiliesFor(family);
    std::u16string css;
    for (const std::u16string_view name : f.standIns) {
      css.append(u"\"").append(name).append(u"\", ");
    }
    css.append(u"\"").append(f.windows).append(u"\", ").append(f.generic);
    it = cssFamilies_.emplace(family, std::move(css)).first;
  }
  return it->second;
}

void WebCanvas::Font(const CanvasFont& f) {
  Text(CssFamilies(f.family));
  Number(f.pixelSize);
  Word(static_cast<uint32_t>(f.style));
}

void WebCanvas::Text(std::u16string_view s) {
  Word(static_cast<uint32_t>(s.size()));
  for (char16_t c : s) Word(c);
}

void WebCanvas::Points(const CanvasPoint* pts, size_t n) {
  Word(static_cast<uint32_t>(n));
  for (size_t i = 0; i < n; ++i) {
    Number(pts[i].x);
    Number(pts[i].y);
  }
}

void WebCanvas::Clear(uint32_t argb) {
  // Clearing ignores the transform, so it needs none sent.
  runCount_ = kNoRun;
  Word(static_cast<uint32_t>(WebOp::Clear));
  Word(argb);
}

// Lines of one pen in a row (most of a drawing) share one command: the page
// strokes them as one path, and the buffer holds each pen once. A line
// that starts where the last ended (a wall's next stretch) adds one point;
// not in a dashed pen, whose pattern starts anew with each line.
void WebCanvas::DrawLine(CanvasPoint a, CanvasPoint b, const CanvasStroke& stroke) {
  // A new run writes the Lines opcode and the stroke, then a word at runCount_ counting its
  // chains; a changed transform also forces a new run, since Op must send the transform first.
  // Each chain is a point-count word followed by x, y pairs: a first line writes count 2 and two
  // points, and a line starting exactly at chainEnd_ raises that count to 3 and adds one point.
  if (runCount_ == kNoRun || !(matrix_ == sent_) || !(stroke == runStroke_)) {
    Op(WebOp::Lines);
    Stroke(stroke);
    runStroke_ = stroke;
    runCount_ = out_.size();
    Word(0);
  } else if (stroke.dash == DashStyle::Solid && a.x == chainEnd_.x && a.y == chainEnd_.y) {
    ++out_[chainCount_];
    Number(b.x);
    Number(b.y);
    chainEnd_ = b;
    return;
  }
  ++out_[runCount_];
  chainCount_ = out_.size();
  Word(2);
  for (float v : {a.x, a.y, b.x, b.y}) Number(v);
  chainEnd_ = b;
}

void WebCanvas::DrawPolyline(const CanvasPoint* pts, size_t n, const CanvasStroke& stroke) {
  if (pts == nullptr || n < 2) return;
  Op(WebOp::Polyline);
  Stroke(stroke);
  Points(pts, n);
}

void WebCanvas::DrawRect(const CanvasRect& r, float rx, float ry, const CanvasStroke& stroke) {
  Op(WebOp::Rect);
  Stroke(stroke);
  for (float v : {r.left, r.top, r.right, r.bottom, rx, ry}) Number(v);
}

void WebCanvas::DrawEllipse(const CanvasRect& r, const CanvasStroke& stroke) {
  Op(WebOp::Ellipse);
  Stroke(stroke);
  for (float v : {r.left, r.top, r.right, r.bottom}) Number(v);
}

void WebCanvas::DrawArc(CanvasPoint c, float rx, float ry, float startDeg, float sweepDeg,
                        const CanvasStroke& stroke) {
  Op(WebOp::Arc);
  Stroke(stroke);
  for (float v : {c.x, c.y, rx, ry, startDeg, sweepDeg}) Number(v);
}

bool WebCanvas::DrawCurve(const CanvasCurve& k, const CanvasStroke& stroke) {
  Op(WebOp::Curve);
  Stroke(stroke);
  for (float v : {k.c.x, k.c.y, k.u.x, k.u.y, k.v.x, k.v.y, k.start, k.sweep}) Number(v);
  return true;
}

void WebCanvas::FillPolygon(const CanvasPoint* pts, size_t n, uint32_t argb) {
  if (pts == nullptr || n < 3) return;
  Op(WebOp::FillPolygon);
  Word(argb);
  Points(pts, n);
}

void WebCanvas::DrawText(const CanvasRect& r, std::u16string_view text, const CanvasFont& font,
                         uint32_t argb) {
  if (text.empty()) return;
  Op(WebOp::Text);
  Font(font);
  Word(argb);
  for (float v : {r.left, r.top, r.right, r.bottom}) Number(v);
  Text(text);
}

CanvasTextMetrics WebCanvas::MeasureText(std::u16string_view text, const CanvasFont& font) {
  // Without a callback, or for empty text, all metrics are zero.
  if (!measure_ || text.empty()) return {};
  // Metrics grow with the size: one measure at a reference size serves all.
  constexpr float kReference = 100;
  std::u16string key = font.family;
  // The cache key is the family, then the style as one unit, then a newline separator, then the
  // text.
  key.push_back(static_cast<char16_t>(font.style));
  key.push_back(u'\n');
  key.append(text);
  auto it = measured_.find(key);
  if (it == measured_.end()) {
    CanvasFont reference = font;
    // The text is measured with the same CSS family list the page draws with.
    reference.family = CssFamilies(font.family);
    reference.pixelSize = kReference;
    it = measured_.emplace(std::move(key), measure_(text, reference)).first;
  }
  const float k = font.pixelSize / kReference;
  // A 12 px font scales the cached 100 px metrics by 0.12.
  return {it->second.advance * k, it->second.ascent * k, it->second.descent * k};
}

void WebCanvas::DrawGlyphRun(const CanvasGlyph* glyphs, size_t n, const CanvasFont& font,
                             uint32_t argb) {
  if (glyphs == nullptr || n == 0) return;
  Op(WebOp::GlyphRun);
  Font(font);
  Word(argb);
  Word(static_cast<uint32_t>(n));
  for (size_t i = 0; i < n; ++i) {
    const CanvasGlyph& g = glyphs[i];
    // Each glyph is sent as its code unit, its cell edges, then its own six-number matrix.
    Word(g.ch);
    for (float v : {g.cell.left, g.cell.top, g.cell.right, g.cell.bottom}) Number(v);
    for (double v : {g.m.m11, g.m.m12, g.m.m21, g.m.m22, g.m.dx, g.m.dy}) Number(v);
  }
}

void WebCanvas::MultiplyTransform(const CanvasMatrix& m) {
  matrix_ = CanvasMatrix::Compose(m, matrix_);
}

void WebCanvas::RestoreTransform() {
  // A restore with nothing saved is ignored.
  if (saved_.empty()) return;
  matrix_ = saved_.back();
  saved_.pop_back();
}

CanvasImage WebCanvas::OpenImage(const std::u16string& path) {
  const auto known = imageSizes_.find(path);
  if (known == imageSizes_.end()) {
    // An unsized path is queued once for the page and this draw gets an empty image; once
    // SetImageSize records the path, later draws find it.
    if (std::find(wanted_.begin(), wanted_.end(), path) == wanted_.end()) wanted_.push_back(path);
    return {};
  }
  // A recorded size of zero or less, which is what the page reports for an undecodable image,
  // gives an empty image, and the path is not queued again.
  if (known->second.width <= 0 || known->second.height <= 0) return {};
  opened_.push_back(path);
  // The id is the image's index in opened_, which Reset clears, so an id holds only within one
  // frame.
  return {static_cast<int32_t>(opened_.size() - 1), known->second.width, known->second.height};
}

CanvasImage WebCanvas::OpenHeldImage(const std::shared_ptr<const HeldImage>& image) {
  if (image == nullptr) return {};
  // First drops held entries whose image has expired: each one's file is deleted and its size
  // forgotten.
  for (auto it = held_.begin(); it != held_.end();) {
    if (!it->second.expired()) {
      ++it;
      continue;
    }
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(it->first), ec);
    imageSizes_.erase(it->first);
    it = held_.erase(it);
  }
  const std::string file = "/held/" + std::to_string(image->Serial());
  const std::u16string path(file.begin(), file.end());
  // The bytes are written only once per serial; a serial already held keeps its file.
  if (held_.try_emplace(path, image).second) {
    std::error_code ec;
    std::filesystem::create_directories("/held", ec);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(image->Bytes().data()),
               static_cast<std::streamsize>(image->Bytes().size()));
  }
  // A newly written file has no size yet, so this first call queues its path and returns an empty
  // image.
  return OpenImage(path);
}

bool WebCanvas::DrawImage(const CanvasImage& img, const CanvasRect& src, const CanvasRect& dst,
                          float opacity) {
  // Ids outside opened_, such as an empty image's or one from an earlier frame, draw nothing and
  // return false.
  if (img.id < 0 || static_cast<size_t>(img.id) >= opened_.size()) return false;
  Op(WebOp::Image);
  Text(opened_[static_cast<size_t>(img.id)]);
  for (const float v : {src.left, src.top, src.right, src.bottom, dst.left, dst.top, dst.right,
                        dst.bottom, opacity}) {
    Number(v);
  }
  return true;
}

void WebCanvas::SetImageSize(const std::u16string& path, int32_t width, int32_t height) {
  imageSizes_[path] = {width, height};
}

// Hands over the queue and leaves it empty.
std::vector<std::u16string> WebCanvas::TakeWantedImages() { return std::exchange(wanted_, {}); }

}  // namespace quenlo
