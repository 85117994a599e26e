#pragma once

// A TGraph drawing on a RecordingCanvas through a drawing context of its own
// (attribute set and view), with the view window set per test.

#include <gtest/gtest.h>

#include "attributes/UnitGraAtt.h"
#include "render/DrawContext.h"
#include "render/GraUnit.h"
#include "support/RecordingCanvas.h"

namespace quenlo {

// Lower-left corner (xmin, ymin) in mm, scale in pixels per mm, size in
// pixels; the upper-right corner follows as the viewer computes it.
inline void SetView(TViewState& v, double xmin, double ymin, double scale, double w, double h) {
  v.WinXmin = xmin;
  v.WinYmin = ymin;
  v.WinScale = scale;
  v.ScrW = w;
  v.ScrH = h;
  v.WinXmax = xmin + w / scale;
  v.WinYmax = ymin + h / scale;
}

class EngineTest : public ::testing::Test {
 protected:
  // The engine's exact form: every curve in its full 72 chords. What the
  // screen-sized chords change is tested against this form on its own.
  EngineTest() : canvas(100, 100), g(canvas, dc) {
    SetView(0, 0, 1, 100, 100);
    dc.CurveTolerance = 0;
  }

  void SetView(double xmin, double ymin, double scale, double w, double h) {
    quenlo::SetView(dc.View, xmin, ymin, scale, w, h);
  }

  TDrawContext dc;
  TgraAttribute& att = dc.Att;
  RecordingCanvas canvas;
  TGraph g;
};

}  // namespace quenlo
