#pragma once

// A TGraph drawing on a RecordingCanvas, with its own attribute set in GAtt
// and a view window set per test. Restores the globals afterwards.

#include <gtest/gtest.h>

#include <memory>

#include "attributes/UnitGraAtt.h"
#include "common/UnitVal.h"
#include "render/GraUnit.h"
#include "support/RecordingCanvas.h"

namespace quenlo {

// Lower-left corner (xmin, ymin) in mm, scale in pixels per mm, size in
// pixels; the upper-right corner follows as the viewer computes it.
inline void SetView(double xmin, double ymin, double scale, double w, double h) {
  WinXmin = xmin;
  WinYmin = ymin;
  WinScale = scale;
  ScrW = w;
  ScrH = h;
  WinXmax = xmin + w / scale;
  WinYmax = ymin + h / scale;
}

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : canvas(100, 100), g(canvas) {
    ResetUnitVal();
    GAtt = &att;
    SetView(0, 0, 1, 100, 100);
  }
  ~EngineTest() override {
    GAtt = nullptr;
    ResetUnitVal();
  }

  TgraAttribute att;
  RecordingCanvas canvas;
  TGraph g;
};

}  // namespace quenlo
