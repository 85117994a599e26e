#pragma once

// The page's front end of the controller, run in the page's worker: the two
// slots, the view, the looks and the mode, with every job the controller
// asks for run at once on this one thread (a browser worker has no others)
// and its report handed back before the call returns.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jww/LoadedDrawing.h"
#include "render/ViewState.h"
#include "session/SlotController.h"
#include "viewer/Highlight.h"
#include "web/WebCanvas.h"

namespace quenlo {

// What became of the last drawing opened.
enum class WebLoadResult : uint8_t { Complete, Partial, NotJww };

class WebViewer final : SlotJobs, SlotFrontEnd {
 public:
  explicit WebViewer(WebCanvas::Measure measure);

  // Reads path (in the module's file system) into slot 1 or 2; the slot
  // keeps its drawing when this one cannot be read. fileTime: the file's
  // time as local days since 1899-12-30.
  WebLoadResult Open(int slot, const std::u16string& path, double fileTime);
  void Resize(double width, double height);
  // Single colour of a slot's overlay; none: the drawing's own pens.
  void SetColour(int slot, std::optional<uint32_t> colour);
  void SetHighlight(bool on);
  void SetHairline(bool on);
  void Swap();
  // The page decoded an image file (0 x 0: it is not one); Redraw shows it.
  void SetImageSize(const std::u16string& path, int32_t width, int32_t height) {
    canvas_.SetImageSize(path, width, height);
  }
  std::vector<std::u16string> TakeWantedImages() { return canvas_.TakeWantedImages(); }
  void Redraw() { DrawBoth(); }

  // The calls below only ask for draws; Settle runs them (and anything
  // else asked for), so a burst of view steps is drawn once.
  void Settle() { Pump(); }
  void Fit();
  void ZoomAbout(double px, double py, double factor);
  void Drag(double fromX, double fromY, double toX, double toY);
  // Goes to change index (zooming to it); false when there is none.
  bool GoToChange(int index);
  int StepIndex(int step) const { return controller_.StepIndex(step); }

  // The newest draw of a slot and the view it was drawn through.
  const std::vector<uint32_t>& Frame(int slot) const { return frames_[Index(slot)]; }
  const TViewState& FrameView(int slot) const { return frameViews_[Index(slot)]; }
  // Bumped by every draw of either slot.
  uint64_t FrameCount() const { return frameCount_; }

  const TViewState& View() const { return view_; }
  bool Holds(int slot) const override;
  bool Highlighting() const { return highlight_; }
  const TCompareResult* Comparison() const { return controller_.Comparison().get(); }
  int CurrentChange() const { return controller_.CurrentChange(); }
  THighlightColours HighlightColoursNow() const;
  // Bumped whenever the comparison shown changes (asked for, arrived, let go).
  uint64_t ComparisonSerial() const { return comparisonSerial_; }

 private:
  static size_t Index(int slot) { return slot == 2 ? 1 : 0; }

  uint64_t Load(int slot, const std::u16string& path) override;
  uint64_t Draw(int slot) override;
  uint64_t Compare() override;
  void FitView() override;
  void LoadsSettled() override {}
  void ComparisonChanged() override { ++comparisonSerial_; }

  // Hands the controller the reports of the jobs run, until it asks for
  // nothing more: loads first, then the comparison, then the draws, so a
  // draw asked for before a comparison arrives shows its classes.
  void Pump();
  void RunCompare(uint64_t ticket);
  void DrawBoth();
  void RenderSlot(int slot);
  TDrawBox FitBox() const;

  struct PendingLoad {
    int slot;
    uint64_t ticket;
    bool accepted;
  };
  std::vector<PendingLoad> pendingLoads_;
  uint64_t compareTicket_ = 0;
  std::array<uint64_t, 2> drawTickets_{};
  bool pumping_ = false;

  SlotController controller_{*this, *this};
  WebCanvas canvas_;
  TViewState view_;
  std::array<std::shared_ptr<const LoadedDrawing>, 2> slots_;
  std::array<std::optional<uint32_t>, 2> colours_;
  std::array<std::shared_ptr<const THighlight>, 2> highlights_;
  bool highlight_ = true;
  bool hairline_ = false;
  uint64_t tickets_ = 0;
  // The open being run: its file time, and what became of it.
  double openTime_ = 0;
  WebLoadResult opened_ = WebLoadResult::NotJww;
  std::array<std::vector<uint32_t>, 2> frames_;
  std::array<TViewState, 2> frameViews_;
  uint64_t frameCount_ = 0;
  uint64_t comparisonSerial_ = 0;
};

}  // namespace quenlo
