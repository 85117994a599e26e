#include "viewer/ChangeListCsv.h"

#include "compare/ChangeText.h"

namespace quenlo {

namespace {

// A field quoted when it holds a separator, a quote or a line break.
std::string Field(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string ChangeListCsv(const TCompareResult& result) {
  std::string csv = "\xEF\xBB\xBFid,class,description,xmin,ymin,xmax,ymax,items\r\n";
  for (const TChange& c : result.changes) {
    csv += std::to_string(c.id) + "," + ChangeClassName(c.cls) + "," + Field(c.description) + "," +
           FormatNumber(c.box.DrawXmin) + "," + FormatNumber(c.box.DrawYmin) + "," + FormatNumber(c.box.DrawXmax) +
           "," + FormatNumber(c.box.DrawYmax) + "," + std::to_string(c.items.size()) + "\r\n";
  }
  return csv;
}

}  // namespace quenlo
