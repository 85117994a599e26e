#pragma once

// The pictures of a change report, drawn the way `quenlo-cli render`
// draws: the same layer requests, composition and numbered outlines.

#include <QImage>
#include <QSize>
#include <memory>

#include "compare/Compare.h"
#include "viewer/ViewExport.h"

namespace quenlo {

class TSession;
struct ReportChange;

enum class ReportView : uint8_t { Highlight, Overlay };

class ReportPictures {
 public:
  // session holds OLD in slot 1 and NEW in slot 2; result is their comparison.
  ReportPictures(const TSession& session, std::shared_ptr<const TCompareResult> result,
                 ReportView view);

  // Both drawings fitted whole, every change outlined and numbered.
  QImage Sheet(QSize size) const;
  // Around one change: slot 1 shows OLD alone, slot 2 NEW alone, with only
  // that change outlined.
  QImage Crop(const ReportChange& change, int slot, QSize size) const;

 private:
  const TSession& session_;
  ExportRequest request_;
};

}  // namespace quenlo
