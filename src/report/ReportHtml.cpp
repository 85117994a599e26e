#include "report/ReportHtml.h"

#include <QBuffer>
#include <QImage>
#include <string>

#include "report/ReportLines.h"
#include "report/ReportModel.h"
#include "report/ReportPictures.h"

namespace quenlo {

namespace {

constexpr char kStyle[] =
    "body{font-family:'IPAGothic','Noto Sans CJK JP',sans-serif;margin:2em;color:#111}"
    "img{max-width:100%;border:1px solid #aaa}"
    ".pair{display:flex;gap:1em}.pair figure{flex:1;margin:0}"
    "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:.2em .5em;"
    "vertical-align:top;text-align:left}section{margin-top:2em}";

std::string Escape(const std::string& s) {
  std::string out;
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

std::string Image(const QImage& image, const std::string& alt) {
  QByteArray png;
  QBuffer buffer(&png);
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
    return "<p>" + Escape(alt) + "</p>";
  }
  return "<img alt=\"" + Escape(alt) + "\" src=\"data:image/png;base64," +
         png.toBase64().toStdString() + "\">";
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "<p>" + Escape(line) + "</p>\n";
  return out;
}

}  // namespace

QByteArray ReportHtml(const ReportModel& m, const ReportPictures& pictures, ReportLang lang) {
  const ReportTexts& t = TextsOf(lang);
  std::string h = "<!DOCTYPE html>\n<html lang=\"";
  h += lang == ReportLang::Ja ? "ja" : "en";
  h += "\"><head><meta charset=\"utf-8\"><title>" + Escape(t.title) + "</title><style>" + kStyle +
       "</style></head><body>\n<h1>" + Escape(t.title) + "</h1>\n";
  h += Lines(ReportFacts(m, lang));
  h += "<p><b>" + Escape(t.counts) + ":</b> " + Escape(CountsLine(m, lang)) + "</p>\n";
  h += Image(pictures.Sheet(QSize(kHtmlSheetWidth, kHtmlSheetHeight)), t.title) + "\n";
  for (size_t i = 0; i < m.pagedChanges; ++i) {
    const ReportChange& c = m.changes[i];
    h += "<section id=\"change-" + std::to_string(c.id) + "\"><h2>" +
         Escape(ChangeHeading(c, lang)) + "</h2>\n<p>" + Escape(c.description) + "</p>\n";
    h += Lines(FieldLines(c));
    h += "<div class=\"pair\">";
    const char* captions[] = {t.oldDrawing, t.newDrawing};
    for (int slot = 1; slot <= 2; ++slot) {
      const char* caption = captions[slot - 1];
      h += "<figure><figcaption>" + Escape(caption) + "</figcaption>" +
           Image(pictures.Crop(c, slot, QSize(kHtmlCropSide, kHtmlCropSide)), caption) +
           "</figure>";
    }
    h += "</div></section>\n";
  }
  if (!m.changes.empty()) {
    h += "<section><h2>" + Escape(t.allChanges) + "</h2>\n<table><tr><th>" + Escape(t.change) +
         "</th><th>" + Escape(t.changeClass) + "</th><th>" + Escape(t.description) + "</th><th>" +
         Escape(t.oldValue) + " \u2192 " + Escape(t.newValue) + "</th></tr>\n";
    for (const ReportChange& c : m.changes) {
      std::string fields;
      for (const std::string& line : FieldLines(c)) {
        fields += (fields.empty() ? "" : "<br>") + Escape(line);
      }
      h += "<tr><td>" + std::to_string(c.id) + "</td><td>" + Escape(ClassLabel(lang, c.cls)) +
           "</td><td>" + Escape(c.description) + "</td><td>" + fields + "</td></tr>\n";
    }
    h += "</table></section>\n";
  }
  h += "</body></html>\n";
  return QByteArray::fromStdString(h);
}

}  // namespace quenlo
