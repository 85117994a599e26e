#pragma once

// The view both slots are shown through (WinXmin .. WinYmax, WinScale) and
// how navigation changes it. Every function keeps WinXmax - WinXmin =
// ScrW / WinScale and WinYmax - WinYmin = ScrH / WinScale; the caller measures
// ScrW / ScrH first where the view size may have changed. None of them draws.

#include <string>

#include "common/DrawBox.h"
#include "common/Types.h"
#include "render/ViewState.h"

namespace quenlo {

// Drawing point under a pixel of the drawing area (pixel y grows downwards).
TGraph_Point PixelToDrawing(const TViewState& v, double px, double py);

// Fits the extents ext so that they fill 90 % of the tighter direction; px,
// py shift the result by that many pixels, bai scales it.
void ViewFit(TViewState& v, const TDrawBox& ext, double px = 0, double py = 0, double bai = 1);

// Zooms so that the box (any two opposite corners, drawing mm) fills the view.
void ViewZoomBox(TViewState& v, double x1, double y1, double x2, double y2);

// Shows twice the current width and height, centred on the box's centre.
void ViewZoomOut(TViewState& v, double x1, double y1, double x2, double y2);

// Paper width and height in mm for a drawing's paper size code nZumen.
TGraph_Point PaperSize(int nZumen);

// Fits the paper of a loaded drawing (centred on the origin) with a 5 %
// margin; with no drawing loaded (loaded false) fits the extents the same way.
void ViewFitPaper(TViewState& v, const TDrawBox& ext, bool loaded, int nZumen);

// Re-centres on (x, y) at the same scale.
void ViewMove(TViewState& v, double x, double y);

// Multiplies the scale by r keeping the drawing point under pixel (px, py).
void ViewZoomAbout(TViewState& v, double px, double py, double r);

// Centres on the centre of the extents at the same scale.
void ViewCentreOnExtents(TViewState& v, const TDrawBox& ext);

enum class ArrowKey { Left, Right, Up, Down };
// Pans by half the view (a tenth with Shift) in the arrow's direction.
void ViewPanKey(TViewState& v, ArrowKey key, bool shift);

// Moves the view so that the drawing follows the mouse from pixel
// (fromX, fromY) to (toX, toY).
void ViewDrag(TViewState& v, double fromX, double fromY, double toX, double toY);

// A resized drawing area keeps the top-left drawing point and the scale.
void ViewResize(TViewState& v, double newScrW, double newScrH);

// Zoom factor of a wheel step or Page key: zoomIn for a wheel turned up or
// Page Down. mwheel1 non-zero keeps the usual direction; mwheel2 is the step.
double WheelFactor(bool zoomIn, int mwheel1, double mwheel2);

// What a right-button band does, chosen by its direction.
enum class BandAction { Move, ZoomIn, ZoomOut, Fit, Paper };

// The band as shown while dragging: pixel corners, y down. Thin bands (5
// pixels or less either way) re-centre.
BandAction BandActionOfPixels(double x1, double y1, double x2, double y2);

// The band when the button goes up: start (x1, y1) and end (x2, y2) in
// drawing mm, y up; bands thinner than 5 pixels at the given scale re-centre.
BandAction BandActionOfDrawing(double x1, double y1, double x2, double y2, double scale);

// A coordinate of the readout: magnitude rounded half-up to 4 decimals,
// shortest decimal form, never "-0".
std::u16string FormatCoordinate(double v);



}  // namespace quenlo
