#pragma once

// The report as one HTML file that needs nothing else: its pictures are
// inlined PNGs (data: URIs), its style is in the page, and it asks no
// server for anything.

#include <QByteArray>

#include "report/ReportTexts.h"

namespace quenlo {

struct ReportModel;
class ReportPictures;

// Pictures are drawn at these pixel sizes; a browser scales them to fit.
inline constexpr int kHtmlSheetWidth = 1600, kHtmlSheetHeight = 1000;
inline constexpr int kHtmlCropSide = 640;

QByteArray ReportHtml(const ReportModel& model, const ReportPictures& pictures, ReportLang lang);

}  // namespace quenlo
