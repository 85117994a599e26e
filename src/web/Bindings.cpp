// The functions the page's worker calls (web/src/worker.js): plain C
// symbols taking numbers and UTF-8, answering with numbers or one JSON text.

#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "common/ShiftJis.h"
#include "session/ChangeNavigation.h"
#include "viewer/ChangeOutlineGeometry.h"
#include "viewer/ColorKeywords.h"
#include "viewer/Paper.h"
#include "web/WebViewer.h"

// Measures text with the worker's OffscreenCanvas (quenloMeasureText in
// worker.js): advance, ascent, descent at the font's size.
EM_JS(void, quenlo_measure_text,
      (const char16_t* text, int n, const char16_t* family, int familyLength, float size, int style,
       float* out),
      {
        const read = (p, k) => String.fromCharCode.apply(null, HEAPU16.subarray(p >> 1, (p >> 1) + k));
        const m = globalThis.quenloMeasureText(read(text, n), read(family, familyLength), size, style);
        HEAPF32[out >> 2] = m[0];
        HEAPF32[(out >> 2) + 1] = m[1];
        HEAPF32[(out >> 2) + 2] = m[2];
      });

namespace quenlo {
namespace {

// One WebViewer for the whole module, built on the first call. Its measuring callback passes text
// and family as UTF-16 with their lengths, then reads back the three floats the worker writes into
// m.
WebViewer& Viewer() {
  static WebViewer viewer([](std::u16string_view text, const CanvasFont& font) {
    float m[3] = {0, 0, 0};
    quenlo_measure_text(text.data(), static_cast<int>(text.size()), font.family.data(),
                        static_cast<int>(font.family.size()), font.pixelSize, font.style, m);
    return CanvasTextMetrics{m[0], m[1], m[2]};
  });
  return viewer;
}

// One JSON text, kept until the next answer.
std::string answer;

// Writes a JSON string literal. Quote and backslash get a backslash, bytes below 0x20 become
// six-character u00XX escapes, and every other byte, UTF-8 ones included, is copied unchanged.
void Quote(std::string& out, const std::string& utf8) {
  out.push_back('"');
  for (const char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (u < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\u%04x", u);
      out += hex;
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

// %.17g gives enough digits for any double to read back identically in JavaScript; NaN and
// infinities, which JSON cannot hold, are sent as 0.
void Number(std::string& out, double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", std::isfinite(v) ? v : 0.0);
  out += buf;
}

void Box(std::string& out, const TDrawBox& b) {
  // An empty box is sent as null rather than as four edges.
  if (b.Empty()) {
    out += "null";
    return;
  }
  out.push_back('[');
  // The order is xmin, ymin, xmax, ymax.
  const double edges[] = {b.DrawXmin, b.DrawYmin, b.DrawXmax, b.DrawYmax};
  for (size_t i = 0; i < 4; ++i) {
    if (i > 0) out.push_back(',');
    Number(out, edges[i]);
  }
  out.push_back(']');
}

void View(std::string& out, const TViewState& v) {
  // Only the bottom-left corner is sent; the right and top edges follow from width and height
  // divided by scale.
  out += "{\"xmin\":";
  Number(out, v.WinXmin);
  out += ",\"ymin\":";
  Number(out, v.WinYmin);
  out += ",\"scale\":";
  Number(out, v.WinScale);
  out += ",\"width\":";
  Number(out, v.ScrW);
  out += ",\"height\":";
  Number(out, v.ScrH);
  out.push_back('}');
}

void Summary(std::string& out, const TCompareSummary& s) {
  const std::pair<const char*, size_t> counts[] = {
      {"unchanged", s.unchanged}, {"removed", s.removed},   {"added", s.added},
      {"moved", s.moved},         {"attributes", s.attributes}, {"text", s.text},
      {"modified", s.modified},   {"moved_changed", s.movedChanged}, {"grouped", s.grouped},
      {"exploded", s.exploded},   {"renamed", s.renamed}};
  out.push_back('{');
  for (const auto& [name, n] : counts) {
    // A comma goes before every pair but the first, which is detected by the buffer still ending
    // in the opening brace; the arrays below use the same test with the bracket.
    if (out.back() != '{') out.push_back(',');
    Quote(out, name);
    out += ":" + std::to_string(n);
  }
  out.push_back('}');
}

void Rect(std::string& out, const PixelRect& r) {
  out.push_back('[');
  for (const double v : {r.left, r.top, r.right, r.bottom}) {
    if (out.back() != '[') out.push_back(',');
    Number(out, v);
  }
  out.push_back(']');
}

void Outline(std::string& out, const ChangeOutlineShape& s) {
  out += "{\"id\":" + std::to_string(s.change->id);
  out += ",\"current\":" + std::string(s.current ? "true" : "false");
  out += ",\"pen\":";
  Number(out, s.pen);
  out += ",\"colour\":" + std::to_string(s.colour) + ",\"shown\":";
  Rect(out, s.shown);
  out += ",\"shownColour\":" + std::to_string(s.shownColour);
  // from is optional, and both from and fromColour are left out of the object when it holds
  // nothing.
  if (s.from) {
    out += ",\"from\":";
    Rect(out, *s.from);
    out += ",\"fromColour\":" + std::to_string(s.fromColour);
  }
  out += ",\"arrow\":[";
  for (const PixelLine& l : s.arrow) {
    if (out.back() != '[') out.push_back(',');
    // Each arrow line reuses Rect's four-number form, here x1, y1, x2, y2.
    Rect(out, {l.x1, l.y1, l.x2, l.y2});
  }
  out += "]}";
}

// The pointer is into the single shared answer buffer, so it stays good only until the next export
// that rewrites answer.
const char* Answer() { return answer.c_str(); }

}  // namespace
}  // namespace quenlo

using namespace quenlo;

extern "C" {

// 0 complete, 1 read in part, 2 not a drawing (the slot keeps what it had).
EMSCRIPTEN_KEEPALIVE int quenlo_open(int slot, const char* path, double fileTime) {
  // The Open result goes back as its integer enum value, the codes listed above.
  return static_cast<int>(Viewer().Open(slot, Utf8ToStr(path), fileTime));
}

EMSCRIPTEN_KEEPALIVE void quenlo_resize(double width, double height) {
  Viewer().Resize(width, height);
}

// argb, or own != 0 for the drawing's own pens.
EMSCRIPTEN_KEEPALIVE void quenlo_colour(int slot, int own, uint32_t argb) {
  // Any non-zero own wins, and argb is then ignored.
  Viewer().SetColour(slot, own != 0 ? std::nullopt : std::optional<uint32_t>(argb));
}

EMSCRIPTEN_KEEPALIVE void quenlo_highlight(int on) { Viewer().SetHighlight(on != 0); }
EMSCRIPTEN_KEEPALIVE void quenlo_hairline(int on) { Viewer().SetHairline(on != 0); }
EMSCRIPTEN_KEEPALIVE void quenlo_swap() { Viewer().Swap(); }
EMSCRIPTEN_KEEPALIVE void quenlo_fit() { Viewer().Fit(); }
EMSCRIPTEN_KEEPALIVE void quenlo_zoom(double px, double py, double factor) {
  Viewer().ZoomAbout(px, py, factor);
}
EMSCRIPTEN_KEEPALIVE void quenlo_drag(double fromX, double fromY, double toX, double toY) {
  Viewer().Drag(fromX, fromY, toX, toY);
}
// Returns 1 when GoToChange reports success, else 0.
EMSCRIPTEN_KEEPALIVE int quenlo_go(int index) { return Viewer().GoToChange(index) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void quenlo_settle() { Viewer().Settle(); }
EMSCRIPTEN_KEEPALIVE int quenlo_step(int step) { return Viewer().StepIndex(step); }

// A slot's newest draw: its words, and how many.
EMSCRIPTEN_KEEPALIVE const uint32_t* quenlo_frame(int slot) { return Viewer().Frame(slot).data(); }
// The count comes from a second call on Frame, separate from the pointer export above.
EMSCRIPTEN_KEEPALIVE int quenlo_frame_words(int slot) {
  return static_cast<int>(Viewer().Frame(slot).size());
}

// Views, serials, the status line and the highlight colours.
EMSCRIPTEN_KEEPALIVE const char* quenlo_state() {
  WebViewer& v = Viewer();
  std::string& out = answer;
  // view is the current view; frameViews holds the views FrameView reports for slot 1 and then
  // slot 2.
  out = "{\"view\":";
  View(out, v.View());
  out += ",\"frameViews\":[";
  View(out, v.FrameView(1));
  out.push_back(',');
  View(out, v.FrameView(2));
  out += "],\"frames\":" + std::to_string(v.FrameCount());
  // holds lists slot 1 and then slot 2.
  out += ",\"holds\":[" + std::string(v.Holds(1) ? "true" : "false") + "," +
         (v.Holds(2) ? "true" : "false") + "]";
  out += ",\"highlight\":" + std::string(v.Highlighting() ? "true" : "false");
  out += ",\"comparison\":" + std::to_string(v.ComparisonSerial());
  out += ",\"current\":" + std::to_string(v.CurrentChange());
  out += ",\"colours\":[";
  for (uint32_t c : v.HighlightColoursNow()) {
    if (out.back() != '[') out.push_back(',');
    out += std::to_string(c);
  }
  out += "],\"paper\":" + std::to_string(kPaperArgb);
  out += ",\"status\":";
  const TCompareResult* r = v.Comparison();
  // Without a comparison the status is null rather than a string.
  if (r != nullptr) {
    Quote(out, ChangeStatusText(*r, v.CurrentChange()));
  } else {
    out += "null";
  }
  out.push_back('}');
  return Answer();
}

// The comparison shown: counts, offset and every change; null for none.
EMSCRIPTEN_KEEPALIVE const char* quenlo_changes() {
  const TCompareResult* r = Viewer().Comparison();
  std::string& out = answer;
  if (r == nullptr) {
    out = "null";
    return Answer();
  }
  out = "{\"summary\":";
  Summary(out, r->summary);
  out += ",\"offset\":";
  // offset is [dx, dy] only when the comparison has one; otherwise it is null.
  if (r->offset) {
    out += "[";
    Number(out, r->dx);
    out += ",";
    Number(out, r->dy);
    out += "]";
  } else {
    out += "null";
  }
  out += ",\"bound\":";
  Quote(out, r->bound);
  out += ",\"changes\":[";
  for (const TChange& c : r->changes) {
    if (out.back() != '[') out.push_back(',');
    out += "{\"id\":" + std::to_string(c.id) + ",\"class\":";
    Quote(out, ChangeClassName(c.cls));
    out += ",\"box\":";
    Box(out, c.box);
    out += ",\"description\":";
    Quote(out, c.description);
    out.push_back('}');
  }
  out += "]}";
  return Answer();
}

// The change outlines over slot 1's newest draw, in paint order, as the
// window shows them: every change's in highlight mode, the current one's
// alone over the overlay (none without a comparison); and the size of
// their numbers: {"label": px, "shapes": [...]}.
EMSCRIPTEN_KEEPALIVE const char* quenlo_outlines() {
  WebViewer& v = Viewer();
  std::string& out = answer;
  out = "{\"label\":";
  Number(out, kOutlineLabelPixels);
  out += ",\"shapes\":[";
  const TCompareResult* r = v.Comparison();
  if (r != nullptr) {
    const int index = v.CurrentChange();
    // The current change is passed by id, not index: any index outside 0..size - 1 becomes id -1.
    const int current =
        index >= 0 && static_cast<size_t>(index) < r->changes.size() ? r->changes[static_cast<size_t>(index)].id : -1;
    for (const ChangeOutlineShape& s : ChangeOutlineShapes(v.FrameView(1), *r, v.HighlightColoursNow(),
                                                           current, !v.Highlighting())) {
      if (out.back() != '[') out.push_back(',');
      Outline(out, s);
    }
  }
  out += "]}";
  return Answer();
}

// Image files the last draws asked for that have no size yet: ["path", ...].
EMSCRIPTEN_KEEPALIVE const char* quenlo_wanted_images() {
  std::string& out = answer;
  out = "[";
  for (const std::u16string& path : Viewer().TakeWantedImages()) {
    if (out.back() != '[') out.push_back(',');
    // Paths are held as UTF-16 and go out as UTF-8 JSON strings.
    Quote(out, StrToUtf8(path));
  }
  out.push_back(']');
  return Answer();
}

// An image file's decoded size; 0 x 0 when the browser cannot decode it.
EMSCRIPTEN_KEEPALIVE void quenlo_image_size(const char* path, int width, int height) {
  // The path comes in as UTF-8, the form quenlo_wanted_images sent it in.
  Viewer().SetImageSize(Utf8ToStr(path), width, height);
}

EMSCRIPTEN_KEEPALIVE void quenlo_redraw() { Viewer().Redraw(); }

// The colour keywords the slots may take: [[name, argb], ...].
EMSCRIPTEN_KEEPALIVE const char* quenlo_colour_keywords() {
  std::string& out = answer;
  out = "[";
  // Every keyword from index 0 to kColorKeywordCount - 1 goes out as a two-element array of name
  // and argb number.
  for (int i = 0; i < kColorKeywordCount; ++i) {
    const ColorKeyword& k = ColorKeywordAt(i);
    if (out.back() != '[') out.push_back(',');
    out.push_back('[');
    Quote(out, StrToUtf8(std::u16string(k.name)));
    out += "," + std::to_string(k.argb) + "]";
  }
  out.push_back(']');
  return Answer();
}

}  // extern "C"
