/*
 * Runs the controller's jobs for the browser on one thread. Load reads a file at once but only
 * queues its report; Draw and Compare just record a ticket. Pump hands the reports back to the
 * controller in a fixed order: queued loads, then the comparison, then slot draws, until no job is
 * left. A draw resets the one shared WebCanvas, paints the slot's drawing into it through a
 * TGraph, and swaps the command buffer out into that slot's frame. Setters for the view and the
 * looks change state and ask for both slots to be drawn; those draws run on the next Pump.
 */
#include "web/WebViewer.h"

#include <cmath>
#include <exception>

#include "paint/PaintDrawing.h"
#include "render/GraUnit.h"
#include "session/ChangeNavigation.h"
#include "session/DrawingLoad.h"
#include "viewer/Paper.h"
#include "viewer/ViewWindow.h"

namespace quenlo {

namespace {

// The window's first start: OLD in red, NEW in blue.
constexpr std::array<uint32_t, 2> kStartColours = {0xFFFF0000, 0xFF0000FF};

// Rounds to the nearest whole pixel and clamps to at least 1, so 799.6 gives 800 and 0.3 gives 1;
// the canvas never gets a zero side, and BeginScene never refuses a frame for that reason.
int Pixels(double v) {
  const double r = std::nearbyint(v);
  return r < 1 ? 1 : static_cast<int>(r);
}

}  // namespace

// The canvas starts at 1 x 1 and Reset sizes it to the view on every render.
WebViewer::WebViewer(WebCanvas::Measure measure) : canvas_(1, 1, std::move(measure)) {
  colours_ = {kStartColours[0], kStartColours[1]};
  Resize(view_.ScrW, view_.ScrH);
}

WebLoadResult WebViewer::Open(int slot, const std::u16string& path, double fileTime) {
  openTime_ = fileTime;
  // Load overwrites this when it runs for this open; if no load reads the file, NotJww is
  // returned.
  opened_ = WebLoadResult::NotJww;
  // The first drawing fits the view wherever it goes; later ones by the
  // window's rule (when OLD is chosen).
  const bool fit = !Holds(slot == 1 ? 2 : 1);
  controller_.Open(slot, path, fit ? LoadView::Fit : LoadView::SlotRule);
  Pump();
  return opened_;
}

uint64_t WebViewer::Load(int slot, const std::u16string& path) {
  // One counter serves loads, draws and comparisons, so each ticket is unique and never 0, which
  // marks "none" in compareTicket_ and drawTickets_.
  const uint64_t ticket = ++tickets_;
  try {
    // Bound images stay in the drawing, in memory, and go with it.
    auto drawing = std::make_shared<LoadedDrawing>();
    ImportSwitches switches;
    const DrawingRead read = ReadDrawing(*drawing, path, openTime_, switches);
    // A file that is not a drawing leaves the slot as it was; a partial read still replaces it.
    if (read != DrawingRead::NotJww) {
      slots_[Index(slot)] = std::move(drawing);
      opened_ = read == DrawingRead::Complete ? WebLoadResult::Complete : WebLoadResult::Partial;
    }
  } catch (const std::exception&) {
    // out of memory: the slot keeps what it shows
  }
  // Reported once the controller has the ticket.
  pendingLoads_.push_back({slot, ticket, opened_ != WebLoadResult::NotJww});
  return ticket;
}

void WebViewer::Pump() {
  // A nested call returns at once; the running loop still picks up any ticket set meanwhile,
  // because it loops until all are clear.
  if (pumping_) return;
  pumping_ = true;
  for (;;) {
    if (!pendingLoads_.empty()) {
      const PendingLoad l = pendingLoads_.front();
      // Taken from the front, so loads are reported in the order they were run.
      pendingLoads_.erase(pendingLoads_.begin());
      controller_.Loaded(l.slot, l.ticket, l.accepted);
    } else if (compareTicket_ != 0) {
      // The ticket is cleared before the comparison runs, so a Compare asked for during the run
      // sets a fresh ticket for the next pass.
      RunCompare(std::exchange(compareTicket_, 0));
    } else if (drawTickets_[0] != 0 || drawTickets_[1] != 0) {
      for (int s = 1; s <= 2; ++s) {
        // Cleared before rendering, so a draw asked for from Drawn is kept for the next pass
        // rather than lost.
        if (const uint64_t t = std::exchange(drawTickets_[Index(s)], 0)) {
          RenderSlot(s);
          controller_.Drawn(s, t);
        }
      }
    } else {
      break;
    }
  }
  pumping_ = false;
}

uint64_t WebViewer::Draw(int slot) {
  // A second request for the same slot before Pump replaces the ticket, so a burst of view steps
  // renders once and only the newest ticket is reported.
  drawTickets_[Index(slot)] = ++tickets_;
  return drawTickets_[Index(slot)];
}

uint64_t WebViewer::Compare() {
  // Dropped at once, so draws made before the comparison runs show no classes.
  highlights_ = {};
  compareTicket_ = ++tickets_;
  return compareTicket_;
}

void WebViewer::RunCompare(uint64_t ticket) {
  std::shared_ptr<const TCompareResult> result;
  std::array<std::shared_ptr<const THighlight>, 2> highlights;
  try {
    result = std::make_shared<const TCompareResult>(
        CompareDrawings(slots_[0]->Doc, slots_[1]->Doc, TCompareOptions{}));
    highlights = {THighlight::Build(*result, 1, slots_[0]->Doc),
                  THighlight::Build(*result, 2, slots_[1]->Doc)};
  } catch (const std::exception&) {
    // Any exception reports a null result to the controller.
    result.reset();
  }
  // If the controller does not take the result, the highlights stay as they were and nothing is
  // redrawn.
  if (!controller_.Compared(ticket, result)) return;
  highlights_ = highlights;
  if (highlight_) DrawBoth();
}

bool WebViewer::Holds(int slot) const {
  const auto& s = slots_[Index(slot)];
  // A slot whose drawing is of another type counts as empty for painting and fitting.
  return s && s->JwType == kJwwDrawingType;
}

void WebViewer::DrawBoth() {
  controller_.Draw(1);
  controller_.Draw(2);
}

THighlightColours WebViewer::HighlightColoursNow() const {
  return HighlightColours(THighlightPalette::Standard, colours_[0], colours_[1]);
}

void WebViewer::RenderSlot(int slot) {
  const size_t i = Index(slot);
  canvas_.Reset(Pixels(view_.ScrW), Pixels(view_.ScrH));
  const bool marked = highlight_ && highlights_[i] != nullptr;
  TDrawContext dc;
  dc.View = view_;
  dc.Hairline = hairline_;
  std::optional<THighlightDraw> classes;
  const LoadedDrawing* drawing = slots_[i].get();
  if (drawing != nullptr) {
    dc.Att = drawing->Att;
    OntoWhitePaper(dc.Att);
    dc.TextVars = &drawing->TextVars;
    // With a colour, every pen is drawn in it; without one, the drawing's own pens are used.
    if (colours_[i]) {
      dc.Att.SetAll1Color(true, *colours_[i]);
    } else {
      dc.Att.SetAll1Color(false);
    }
    if (marked) {
      classes.emplace(*highlights_[i], HighlightColoursNow());
      // classes lives in this function, and dc.Colours points into it, so it stays valid for as
      // long as graph paints.
      dc.Colours = &*classes;
    }
  }
  TGraph graph(canvas_, dc);
  // Strokes only: the page lays both layers on one white paper, as the
  // desktop composes them.
  if (canvas_.BeginScene()) {
    // An empty slot still gets a fresh buffer with no drawing, which replaces its old frame.
    if (Holds(slot)) PaintDrawing(*drawing, graph);
    canvas_.EndScene();
  }
  // The swap gives frames_[i] the new buffer and hands the old frame's vector to the canvas for
  // reuse.
  canvas_.TakeCommands(frames_[i]);
  frameViews_[i] = view_;
  ++frameCount_;
}

TDrawBox WebViewer::FitBox() const {
  TDrawBox box;
  for (int s = 1; s <= 2; ++s) {
    if (Holds(s) && !slots_[Index(s)]->Draw.Empty()) box.Add(slots_[Index(s)]->Draw);
  }
  // With nothing to fit, a 400 x 400 box around the origin is used.
  return box.Empty() ? TDrawBox::Of(-200, -200, 200, 200) : box;
}

void WebViewer::FitView() {
  ViewFit(view_, FitBox());
  controller_.Draw(1);
  controller_.Draw(2);
}

void WebViewer::Resize(double width, double height) {
  ViewResize(view_, width, height);
  DrawBoth();
}

void WebViewer::SetColour(int slot, std::optional<uint32_t> colour) {
  colours_[Index(slot)] = colour;
  DrawBoth();
}

void WebViewer::SetHighlight(bool on) {
  highlight_ = on;
  DrawBoth();
}

void WebViewer::SetHairline(bool on) {
  hairline_ = on;
  DrawBoth();
}

void WebViewer::Swap() {
  // Only the drawings change places; colours_ stays with each slot, and a new comparison is asked
  // for.
  std::swap(slots_[0], slots_[1]);
  controller_.Compare();
  DrawBoth();
}

void WebViewer::Fit() { FitView(); }

void WebViewer::ZoomAbout(double px, double py, double factor) {
  ViewZoomAbout(view_, px, py, factor);
  DrawBoth();
}

void WebViewer::Drag(double fromX, double fromY, double toX, double toY) {
  ViewDrag(view_, fromX, fromY, toX, toY);
  DrawBoth();
}

bool WebViewer::GoToChange(int index) {
  const std::optional<TDrawBox> box = controller_.GoToChange(index);
  if (!box) return false;
  ViewShowChange(view_, *box, FitBox(), true);
  DrawBoth();
  return true;
}

}  // namespace quenlo
