#include "report/ReportPictures.h"

#include <algorithm>
#include <utility>

#include "report/ReportModel.h"
#include "viewer/Session.h"
#include "viewer/ViewWindow.h"

namespace quenlo {

namespace {

// A crop shows the change with its surroundings: this much of its size on
// each side, and at least this share of the whole sheet across, so a point
// or a short line is seen in place.
constexpr double kCropMargin = 0.6;
constexpr double kMinCropShare = 0.03;

TViewState ViewOfSize(const TSession& session, QSize size) {
  TViewState v = session.View;
  v.ScrW = size.width();
  v.ScrH = size.height();
  return v;
}

}  // namespace

ReportPictures::ReportPictures(const TSession& session,
                               std::shared_ptr<const TCompareResult> result, ReportView view)
    : session_(session) {
  const THighlightColours colours =
      HighlightColours(THighlightPalette::Standard, std::nullopt, std::nullopt);
  if (view == ReportView::Highlight) {
    ExportHighlight& h = request_.highlight.emplace();
    h.colours = colours;
    for (int slot = 1; slot <= 2; ++slot) {
      h.slot[TSession::Index(slot)] = THighlight::Build(*result, slot, session.Slot(slot).Doc);
    }
  }
  request_.outlines = OutlinedChanges{std::move(result), colours};
}

QImage ReportPictures::Sheet(QSize size) const {
  TViewState v = ViewOfSize(session_, size);
  ViewFit(v, session_.FitBox());
  return RenderView(session_, request_, v);
}

QImage ReportPictures::Crop(const ReportChange& change, int slot, QSize size) const {
  TViewState v = ViewOfSize(session_, size);
  const TDrawBox& b = change.box;
  if (b.Empty()) {
    ViewFit(v, session_.FitBox());
  } else {
    const TDrawBox all = session_.FitBox();
    const double minSide =
        kMinCropShare * std::max(all.DrawXmax - all.DrawXmin, all.DrawYmax - all.DrawYmin);
    const double cx = (b.DrawXmin + b.DrawXmax) / 2, cy = (b.DrawYmin + b.DrawYmax) / 2;
    const double w = std::max((b.DrawXmax - b.DrawXmin) * (1 + 2 * kCropMargin), minSide);
    const double h = std::max((b.DrawYmax - b.DrawYmin) * (1 + 2 * kCropMargin), minSide);
    ViewZoomBox(v, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
  }
  ExportRequest r = request_;
  const size_t shown = TSession::Index(slot);
  for (size_t i = 0; i < r.looks.size(); ++i) {
    r.looks[i].shown = i == shown;
    r.looks[i].opacity = 1;
  }
  r.outlines.current = change.id;
  r.outlines.onlyCurrent = true;
  // The hidden side is not drawn at all: a crop costs one layer, not two.
  const QImage layer = RenderLayer(session_.Slot(slot), ExportLayerRequest(r, slot, v));
  return ComposeView(r, v, slot == 1 ? layer : QImage(), slot == 2 ? layer : QImage());
}

}  // namespace quenlo
