/*
 * Builds the HTML report as one self-contained string. ReportHtmlSection writes a drawing's
 * heading, facts and counts, the whole-sheet picture, a section with OLD and NEW crops for each
 * paged change, then a table of every change. ReportHtmlPage wraps such a body in a full document
 * with the style inline, and ReportHtml joins the two for a single drawing. Image turns each
 * picture into a base64 PNG data URI. All model text passes through HtmlEscape before it enters
 * markup, and the wording comes from ReportLines, so the PDF and the HTML say the same things.
 */
#include "report/ReportHtml.h"

#include <QBuffer>
#include <QImage>
#include <string>

#include "report/ReportLines.h"
#include "report/ReportModel.h"
#include "report/ReportPictures.h"

namespace quenlo {

namespace {

// Japanese font families are tried before the generic sans-serif. The .pair flex row gives each of
// a change's two figures an equal share of the width.
constexpr char kStyle[] =
    "body{font-family:'IPAGothic','Noto Sans CJK JP',sans-serif;margin:2em;color:#111}"
    "img{max-width:100%;border:1px solid #aaa}"
    ".pair{display:flex;gap:1em}.pair figure{flex:1;margin:0}"
    "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:.2em .5em;"
    "vertical-align:top;text-align:left}section{margin-top:2em}";

}  // namespace

// Works byte by byte. UTF-8 multibyte sequences pass through unchanged, because none of their
// bytes equals these ASCII characters. The single quote is left as it is, so attribute values here
// must always be wrapped in double quotes.
std::string HtmlEscape(const std::string& s) {
  std::string out;
  // Escaping only ever lengthens the string, so the input size is a lower bound.
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

namespace {

// Encodes the image as PNG into an in-memory buffer. If the image is null, the buffer will not
// open or the save fails, the escaped alt text is written as a paragraph instead, so the page
// still reads.
std::string Image(const QImage& image, const std::string& alt) {
  QByteArray png;
  QBuffer buffer(&png);
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
    return "<p>" + HtmlEscape(alt) + "</p>";
  }
  return "<img alt=\"" + HtmlEscape(alt) + "\" src=\"data:image/png;base64," +
         png.toBase64().toStdString() + "\">";
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "<p>" + HtmlEscape(line) + "</p>\n";
  return out;
}

}  // namespace

std::string ReportHtmlPage(const std::string& title, const std::string& body, ReportLang lang) {
  std::string h = "<!DOCTYPE html>\n<html lang=\"";
  h += lang == ReportLang::Ja ? "ja" : "en";
  // The title is escaped, but body goes in as it is. It must already be markup, such as
  // ReportHtmlSection returns.
  h += "\"><head><meta charset=\"utf-8\"><title>" + HtmlEscape(title) + "</title><style>" +
       kStyle + "</style></head><body>\n" + body + "</body></html>\n";
  return h;
}

std::string ReportHtmlSection(const ReportModel& m, const ReportPictures& pictures,
                              ReportLang lang, const std::string& id, const std::string& heading) {
  const ReportTexts& t = TextsOf(lang);
  // With a heading the title reads "title: heading"; without one it is the plain report title.
  const std::string title = heading.empty() ? t.title : std::string(t.title) + ": " + heading;
  // id is written unescaped into the attribute, so callers must pass an id without quotes or
  // markup.
  std::string h = "<h1" + (id.empty() ? std::string() : " id=\"" + id + "\"") + ">" +
                  HtmlEscape(title) + "</h1>\n";
  h += Lines(ReportFacts(m, lang));
  h += "<p><b>" + HtmlEscape(t.counts) + ":</b> " + HtmlEscape(CountsLine(m, lang)) + "</p>\n";
  h += Image(pictures.Sheet(QSize(kHtmlSheetWidth, kHtmlSheetHeight)), t.title) + "\n";
  // With id "d2", change 5 gets the anchor "d2-change-5"; without an id it gets "change-5". This
  // keeps anchors distinct when several sections share a page.
  const std::string changeId = (id.empty() ? std::string() : id + "-") + "change-";
  // Only the first pagedChanges changes get a section with pictures; the rest appear only in the
  // table below. BuildReportModel keeps pagedChanges within changes.size().
  for (size_t i = 0; i < m.pagedChanges; ++i) {
    const ReportChange& c = m.changes[i];
    h += "<section id=\"" + changeId + std::to_string(c.id) + "\"><h2>" +
         HtmlEscape(ChangeHeading(c, lang)) + "</h2>\n<p>" + HtmlEscape(c.description) + "</p>\n";
    h += Lines(FieldLines(c));
    h += "<div class=\"pair\">";
    const char* captions[] = {t.oldDrawing, t.newDrawing};
    // Slot 1 is OLD and slot 2 is NEW, the numbering Crop takes; the caption array is indexed by
    // slot minus one.
    for (int slot = 1; slot <= 2; ++slot) {
      const char* caption = captions[slot - 1];
      h += "<figure><figcaption>" + HtmlEscape(caption) + "</figcaption>" +
           Image(pictures.Crop(c, slot, QSize(kHtmlCropSide, kHtmlCropSide)), caption) +
           "</figure>";
    }
    h += "</div></section>\n";
  }
  // The table lists every change, paged ones included, and is left out when there are none.
  if (!m.changes.empty()) {
    h += "<section><h2>" + HtmlEscape(t.allChanges) + "</h2>\n<table><tr><th>" +
         HtmlEscape(t.change) + "</th><th>" + HtmlEscape(t.changeClass) + "</th><th>" +
         HtmlEscape(t.description) + "</th><th>" + HtmlEscape(t.oldValue) + " \u2192 " +
         HtmlEscape(t.newValue) + "</th></tr>\n";
    for (const ReportChange& c : m.changes) {
      std::string fields;
      for (const std::string& line : FieldLines(c)) {
        // Each field line is escaped on its own, so the joining <br> stays markup.
        fields += (fields.empty() ? "" : "<br>") + HtmlEscape(line);
      }
      h += "<tr><td>" + std::to_string(c.id) + "</td><td>" + HtmlEscape(ClassLabel(lang, c.cls)) +
           "</td><td>" + HtmlEscape(c.description) + "</td><td>" + fields + "</td></tr>\n";
    }
    h += "</table></section>\n";
  }
  return h;
}

// A single-drawing page has no id and no heading, so its title is plain and its anchors are
// "change-N".
QByteArray ReportHtml(const ReportModel& m, const ReportPictures& pictures, ReportLang lang) {
  return QByteArray::fromStdString(
      ReportHtmlPage(TextsOf(lang).title, ReportHtmlSection(m, pictures, lang, {}, {}), lang));
}

}  // namespace quenlo
