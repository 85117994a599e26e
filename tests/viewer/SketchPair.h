#pragma once

// Two small drawings written as files, loaded into a session's slots as the
// window loads them, and compared; the view 0..200 mm square at one pixel
// per mm.

#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <cstdlib>
#include <memory>

#include "compare/Compare.h"
#include "compare/Sketch.h"
#include "support/TestFiles.h"
#include "viewer/Highlight.h"
#include "viewer/Session.h"
#include "viewer/SlotLoad.h"

namespace quenlo::test {

struct SketchPair {
  TempFolder temp;
  std::unique_ptr<TSession> session;
  TCompareResult result;
  std::array<std::shared_ptr<const THighlight>, 2> highlight;

  SketchPair(const Sketch& oldS, const Sketch& newS) {
    session = std::make_unique<TSession>(200, 200);
    TJwwData shown;
    ShowAllLayers(shown);
    shown.EntCol.resize(10);
    shown.EntCol[0].aPrtPenColor = 0xFFFFFF;  // white paper: the background stays white
    const Sketch* sketches[] = {&oldS, &newS};
    for (int slot = 1; slot <= 2; ++slot) {
      const auto file = temp.path() / (slot == 1 ? "old.jww" : "new.jww");
      WriteFileBytes(file, SketchBytes(*sketches[slot - 1], &shown));
      ImportSwitches sw;
      EXPECT_FALSE(LoadRefused(LoadSlot(*session, slot, file.u16string(), sw)));
    }
    TViewState& v = session->View;
    v.ScrW = v.ScrH = 200;
    v.WinScale = 1;
    v.WinXmin = v.WinYmin = 0;
    v.WinXmax = v.WinYmax = 200;
    result = CompareDrawings(session->Slot(1).Doc, session->Slot(2).Doc);
    for (int slot = 1; slot <= 2; ++slot) {
      highlight[slot - 1] = THighlight::Build(result, slot, session->Slot(slot).Doc);
    }
  }
};

// The darkest pixel of img within r mm of (x, y) mm, at one pixel per mm
// with y 0 at the bottom row: where a line lies, its full colour.
inline QRgb Darkest(const QImage& img, double x, double y, double r) {
  QRgb best = 0xFFFFFFFF;
  const double h = img.height();
  for (int py = static_cast<int>(h - y - r); py <= static_cast<int>(h - y + r); ++py) {
    for (int px = static_cast<int>(x - r); px <= static_cast<int>(x + r); ++px) {
      if (!img.valid(px, py)) continue;
      const QRgb c = img.pixel(px, py);
      if (qRed(c) + qGreen(c) + qBlue(c) < qRed(best) + qGreen(best) + qBlue(best)) best = c;
    }
  }
  return best;
}

// Each channel within tol.
inline bool NearColour(QRgb a, uint32_t b, int tol) {
  return std::abs(qRed(a) - qRed(b)) <= tol && std::abs(qGreen(a) - qGreen(b)) <= tol &&
         std::abs(qBlue(a) - qBlue(b)) <= tol;
}

}  // namespace quenlo::test
