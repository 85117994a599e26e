#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "jww/JwwUnit.h"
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
    {"Test1.jww", {2409, 0x18cd6fe2ea62c57ull}},
    {"Test2.jww", {807, 0x29baa1eb52ed6b2eull}},
    {"Test3.jww", {864, 0x72529df78a454329ull}},
    {"Test4.jww", {302, 0xc0995560bff13fa4ull}},
    {"Test5.jww", {46, 0x4aee1e72e0d59661ull}},
    {"Test6.jww", {854, 0x8645ac174558e233ull}},
    {"Test7.jww", {4223, 0x64a86376eca8c88ull}},
    {"blocks-2blocks.jww", {4, 0x8f47b5397943ac32ull}},
    {"blocks-3blocks.jww", {6, 0x9f12c227f6a19422ull}},
    {"blocks-out1_in2.jww", {3, 0xdb3b972b6b24334aull}},
    {"blocks-sqr-circle-blocks.jww", {6, 0xc7ad590cd756cb1eull}},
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
  }
  return d.Value();
}

TEST(FixtureDigest, EachFixtureDrawsWhatItDrewBefore) {
  const std::vector<fs::path> files = test::FixtureDrawings();
  if (files.empty()) GTEST_SKIP() << "no fixtures";
  for (const fs::path& f : files) {
    const std::string name = f.filename().string();
    SCOPED_TRACE(name);
    test::TempFolder temp;
    TSession session(1000, 800, temp.path());
    ImportSwitches sw;
    ASSERT_FALSE(LoadRefused(LoadSlot(session, 1, f.u16string(), sw)));
    ViewFit(session.View, session.Slot(1).Draw);
    const TSlot& slot = session.Slot(1);
    TDrawContext dc;
    dc.View = session.View;
    dc.Att = slot.Att;
    dc.TextVars = &slot.TextVars;
    RecordingCanvas canvas(1000, 800);
    TGraph g(canvas, dc);
    slot.Doc.GLDrawALL(g);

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
