#pragma once

// The report as one HTML file that needs nothing else: its pictures are
// inlined PNGs (data: URIs), its style is in the page, and it asks no
// server for anything.

#include <QByteArray>
#include <string>

#include "report/ReportTexts.h"

namespace quenlo {

struct ReportModel;
class ReportPictures;

// Pictures are drawn at these pixel sizes; a browser scales them to fit.
inline constexpr int kHtmlSheetWidth = 1600, kHtmlSheetHeight = 1000;
inline constexpr int kHtmlCropSide = 640;

QByteArray ReportHtml(const ReportModel& model, const ReportPictures& pictures, ReportLang lang);

// A whole page around body.
std::string ReportHtmlPage(const std::string& title, const std::string& body, ReportLang lang);

// One drawing's report (page one, changes, table) as part of a page: its
// heading gets id, and its changes' ids begin with it, when given.
std::string ReportHtmlSection(const ReportModel& model, const ReportPictures& pictures,
                              ReportLang lang, const std::string& id, const std::string& heading);

// s with &, <, > and " written as HTML entities.
std::string HtmlEscape(const std::string& s);

}  // namespace quenlo
