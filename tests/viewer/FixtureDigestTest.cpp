#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "jww/JwwUnit.h"
#include "paint/PaintDrawing.h"
#include "render/GraUnit.h"
#include "support/RecordingCanvas.h"
#include "support/TestFiles.h"
#include "viewer/Session.h"
#include "viewer/SlotLoad.h"
#include "viewer/ViewWindow.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;

// What each real drawing hands the canvas when loaded and fitted into a
// 1000 x 800 view, reduced to a count and a digest. Any change in what a
// fixture draws shows here; when the change is meant, replace the row with
// the one the failure prints.
struct Golden {
  size_t calls;
  uint64_t digest;
};

const std::map<std::string, Golden> kGolden = {
    {"Test1.jww", {2449, 0x388b0b9865d139f2ull}},
    {"Test2.jww", {830, 0xa88c0199d4bd6edaull}},
    {"Test3.jww", {920, 0x2e92452f046f096aull}},
    {"Test4.jww", {323, 0xd30098ef6b8190cbull}},
    {"Test5.jww", {406, 0x36069e215811f3f4ull}},
    {"Test6.jww", {859, 0x34ff215f0637c239ull}},
    {"Test7.jww", {4963, 0xd101eb1fa6201a2aull}},
    {"blocks-2blocks.jww", {4, 0x213c02f229698603ull}},
    {"blocks-3blocks.jww", {6, 0xe44f2ad7bbae65efull}},
    {"blocks-out1_in2.jww", {3, 0xa3e3bc2a20bc711dull}},
    {"blocks-sqr-circle-blocks.jww", {6, 0x9eb9e6d6b5bde8f3ull}},
};

class Digest {
 public:
  void Add(uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h_ ^= (v >> (8 * i)) & 0xFF;
      h_ *= 1099511628211ull;
    }
  }
  // Pixel coordinates to a hundredth, so the last bits of a float never decide.
  void AddCoord(double v) { Add(static_cast<uint64_t>(std::llround(v * 100))); }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ull;
};

uint64_t DigestOf(const RecordingCanvas& canvas) {
  Digest d;
  for (const CanvasCall& c : canvas.calls) {
    d.Add(static_cast<uint64_t>(c.kind));
    d.Add(c.color);
    d.AddCoord(c.width);
    d.Add(static_cast<uint64_t>(c.dash));
    d.Add(c.points.size());
    for (const CanvasPoint& p : c.points) {
      d.AddCoord(p.x);
      d.AddCoord(p.y);
    }
    for (const float v : {c.rect.left, c.rect.top, c.rect.right, c.rect.bottom, c.rx, c.ry,
                          c.startDeg, c.sweepDeg}) {
      d.AddCoord(v);
    }
    for (const char16_t ch : c.text) d.Add(ch);
    // Where each glyph of a run lands, and in which font.
    for (const CanvasGlyph& gl : c.glyphs) {
      for (const double v :
           {static_cast<double>(gl.cell.left), static_cast<double>(gl.cell.top),
            static_cast<double>(gl.cell.right), static_cast<double>(gl.cell.bottom), gl.m.m11,
            gl.m.m12, gl.m.m21, gl.m.m22, gl.m.dx, gl.m.dy}) {
        d.AddCoord(v);
      }
    }
    if (!c.glyphs.empty()) {
      for (const char16_t ch : c.font.family) d.Add(ch);
      d.AddCoord(c.font.pixelSize);
      d.Add(static_cast<uint64_t>(c.font.style) * 2 + (c.font.vertical ? 1 : 0));
    }
  }
  return d.Value();
}

TEST(FixtureDigest, EachFixtureDrawsWhatItDrewBefore) {
  const std::vector<fs::path> files = test::FixtureDrawings();
  if (files.empty()) GTEST_SKIP() << "no fixtures";
  for (const fs::path& f : files) {
    const std::string name = f.filename().string();
    SCOPED_TRACE(name);
    TSession session(1000, 800);
    ImportSwitches sw;
    ASSERT_FALSE(LoadRefused(LoadSlot(session, 1, f.u16string(), sw)));
    ViewFit(session.View, session.Slot(1).Draw);
    const TSlot& slot = session.Slot(1);
    TDrawContext dc = DrawContextOf(slot, session.View);
    dc.CurveTolerance = 0;  // the exact form; the screen-sized one is compared to it apart
    RecordingCanvas canvas(1000, 800);
    TGraph g(canvas, dc);
    PaintDrawing(slot, g);

    const Golden got{canvas.calls.size(), DigestOf(canvas)};
    const auto want = kGolden.find(name);
    const bool same = want != kGolden.end() && want->second.calls == got.calls &&
                      want->second.digest == got.digest;
    EXPECT_TRUE(same) << "what this drawing draws changed; if that is intended, the row is\n"
                      << "    {\"" << name << "\", {" << got.calls << ", 0x" << std::hex
                      << got.digest << std::dec << "ull}},";
  }
}

}  // namespace
}  // namespace quenlo
