// Writes the tables of TextTables.cpp as a C++ source by asking the ICU-backed
// functions (and ICU's "japanese" calendar) the question for every input:
// make_text_tables OUT.cpp

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/DateParts.h"
#include "common/ShiftJis.h"
#include "common/tables/TextTableData.h"

namespace quenlo {
namespace {

[[noreturn]] void Die(const std::string& why) {
  std::fprintf(stderr, "make_text_tables: %s\n", why.c_str());
  std::exit(1);
}

// Writes values as rows of comma-separated numbers.
template <typename T>
void WriteNumbers(std::ostream& os, const std::vector<T>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    os << static_cast<long long>(values[i]) << (i % 16 == 15 ? ",\n" : ",");
  }
  os << "\n";
}

std::u16string Decode(std::initializer_list<uint8_t> bytes) {
  const std::vector<uint8_t> b(bytes);
  return SjisBytesToStr(b.data(), b.size());
}

void WriteSjis(std::ostream& os) {
  std::vector<uint16_t> encode(0x10000);
  for (uint32_t c = 0; c < 0x10000; ++c) {
    const std::vector<uint8_t> b = StrToSjisBytes(std::u16string(1, static_cast<char16_t>(c)));
    if (b.empty()) {
      encode[c] = text_tables::kNoBytes;
    } else if (b.size() == 1) {
      encode[c] = b[0];
    } else if (b.size() == 2) {
      encode[c] = static_cast<uint16_t>(b[0] << 8 | b[1]);
    } else {
      Die("U+" + std::to_string(c) + " encodes to " + std::to_string(b.size()) + " bytes");
    }
  }
  const std::vector<uint8_t> pair = StrToSjisBytes(u"\U0001F600");
  if (pair.size() != 1) Die("a surrogate pair does not encode to one byte");

  std::vector<uint16_t> single(256);
  for (uint32_t b = 1; b < 256; ++b) {
    const std::u16string s = Decode({static_cast<uint8_t>(b)});
    if (s.size() != 1) Die("byte " + std::to_string(b) + " alone decodes to " +
                           std::to_string(s.size()) + " units");
    single[b] = s[0];
  }
  std::vector<int16_t> leadRow(256, -1);
  std::vector<uint32_t> pairs;
  for (uint32_t lead = 1; lead < 256; ++lead) {
    std::vector<uint32_t> row(256, single[lead]);
    bool leads = false;
    for (uint32_t trail = 1; trail < 256; ++trail) {
      const std::u16string s = Decode({static_cast<uint8_t>(lead), static_cast<uint8_t>(trail)});
      if (s.size() == 1) {
        row[trail] = text_tables::kPairBoth | s[0];
        leads = true;
      } else if (s.size() == 2 && s[1] == single[trail]) {
        row[trail] = s[0];
        leads = leads || s[0] != single[lead];
      } else {
        Die("bytes " + std::to_string(lead) + " " + std::to_string(trail) + " decode oddly");
      }
    }
    if (!leads) continue;
    leadRow[lead] = static_cast<int16_t>(pairs.size() / 256);
    pairs.insert(pairs.end(), row.begin(), row.end());
  }
  os << "const uint16_t kSjisEncode[0x10000] = {\n";
  WriteNumbers(os, encode);
  os << "};\nconst uint8_t kSjisPairByte = " << int{pair[0]} << ";\n";
  os << "const uint16_t kSjisSingle[256] = {\n";
  WriteNumbers(os, single);
  os << "};\nconst int16_t kSjisLeadRow[256] = {\n";
  WriteNumbers(os, leadRow);
  os << "};\nconst uint32_t kSjisPairs[] = {\n";
  WriteNumbers(os, pairs);
  os << "};\n";
}

std::u16string CodePointText(uint32_t cp) {
  std::u16string s;
  if (cp < 0x10000) {
    s.push_back(static_cast<char16_t>(cp));
  } else {
    s.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
    s.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
  }
  return s;
}

void WriteCase(std::ostream& os) {
  std::vector<uint16_t> pool;
  for (const auto& [name, map] : {std::pair{"kUpper", &UpperStr}, std::pair{"kLower", &LowerStr}}) {
    os << "const CaseEntry " << name << "[] = {\n";
    size_t count = 0;
    for (uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
      if (cp >= 0xD800 && cp <= 0xDFFF) continue;
      const std::u16string s = CodePointText(cp);
      const std::u16string m = map(s);
      if (m == s) continue;
      os << "{" << cp << "," << pool.size() << "," << m.size() << "},\n";
      pool.insert(pool.end(), m.begin(), m.end());
      ++count;
    }
    os << "};\nconst size_t " << name << "Count = " << count << ";\n";
  }
  os << "const char16_t kCasePool[] = {\n";
  WriteNumbers(os, pool);
  os << "};\n";
}

// The years the era tables cover: from the first era to far beyond today.
constexpr int32_t kFirstYear = 645;
constexpr int32_t kEndYear = 3000;

void WriteEras(std::ostream& os) {
  UErrorCode err = U_ZERO_ERROR;
  const icu::Locale loc("ja_JP@calendar=japanese");
  std::unique_ptr<icu::Calendar> cal(
      icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), loc, err));
  if (U_FAILURE(err) || !cal) Die("no japanese calendar");
  icu::DateFormatSymbols syms(loc, cal->getType(), err);
  int32_t nameCount = 0;
  const icu::UnicodeString* names = syms.getEraNames(nameCount);
  if (U_FAILURE(err) || names == nullptr) Die("no era names");

  os << "const EraSpan kEras[] = {\n";
  size_t count = 0;
  int32_t lastName = -2, lastOffset = 0;
  for (int32_t y = kFirstYear; y < kEndYear; ++y) {
    const int64_t first = DaysFromCivil(y, 1, 1);
    const int64_t next = DaysFromCivil(y + 1, 1, 1);
    for (int64_t d = first; d < next; ++d) {
      cal->setTime(static_cast<double>(d) * 86400000.0 + 12 * 3600000.0, err);
      const int32_t era = cal->get(UCAL_ERA, err);
      const int32_t year = cal->get(UCAL_YEAR, err);
      if (U_FAILURE(err)) Die("the calendar failed on day " + std::to_string(d));
      const int32_t name = era >= 0 && era < nameCount ? era : -1;
      const int32_t offset = year - y;
      if (name == lastName && offset == lastOffset) continue;
      os << "{" << d << "," << name << "," << offset << "},\n";
      lastName = name;
      lastOffset = offset;
      ++count;
    }
  }
  os << "};\nconst size_t kEraCount = " << count << ";\n";
  os << "const int64_t kEraEnd = " << DaysFromCivil(kEndYear, 1, 1) << ";\n";
  os << "const char16_t* const kEraNames[] = {\n";
  for (int32_t i = 0; i < nameCount; ++i) {
    os << "u\"";
    for (int32_t k = 0; k < names[i].length(); ++k) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(names[i].charAt(k)));
      os << hex;
    }
    os << "\",\n";
  }
  os << "};\n";
}

}  // namespace
}  // namespace quenlo

int main(int argc, char** argv) {
  if (argc != 2) quenlo::Die("usage: make_text_tables OUT.cpp");
  std::ostringstream os;
  os << "// Generated by make_text_tables from ICU " << U_ICU_VERSION << "; do not edit.\n"
     << "#include \"common/tables/TextTableData.h\"\n\nnamespace quenlo::text_tables {\n\n";
  quenlo::WriteSjis(os);
  quenlo::WriteCase(os);
  quenlo::WriteEras(os);
  os << "\n}  // namespace quenlo::text_tables\n";
  // Written whole or not at all, so a failed run leaves no half table behind.
  const std::string tmp = std::string(argv[1]) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary);
    out << os.str();
    if (!out) quenlo::Die("cannot write " + tmp);
  }
  if (std::rename(tmp.c_str(), argv[1]) != 0) quenlo::Die(std::string("cannot write ") + argv[1]);
  return 0;
}
