#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/ShiftJis.h"
#include "render/TextEscapes.h"

namespace quenlo {
namespace {

constexpr double kPi = 3.141592653589793;

// Lists what the interpreter asked for, one line per run or colour change,
// positions rounded to 1e-9 so the expectations read as plain numbers.
class ListSink : public TTextRunSink {
 public:
  int32_t Run(double x, double y, double h, double w, double sp, int32_t style,
              std::u16string_view s) override {
    std::ostringstream o;
    o << "run '" << StrToUtf8(std::u16string(s)) << "' at " << R(x) << "," << R(y) << " h" << h
      << " w" << w << " sp" << sp << " st" << style;
    lines.push_back(o.str());
    return s.find(u' ') == std::u16string_view::npos ? 0 : 2;
  }
  void Colour(int32_t pen) override { lines.push_back("colour " + std::to_string(pen)); }
  static double R(double v) {
    const double r = std::round(v * 1e9) / 1e9;
    return r == 0 ? 0 : r;
  }
  std::vector<std::string> lines;
};

struct EscapeCase {
  const char* name;
  const char16_t* s;
  std::vector<std::string> expected;
};

// h = 4, w = 4, sp = 0, base line from the origin along +x, style 0: a
// half-width character advances 2 mm, a full-width one 4 mm.
TEST(TextEscapes, SequencesAndTheirFailureForms) {
  const EscapeCase cases[] = {
      {"bold then back",
       u"^!AB^#CD",
       {"run 'AB' at 0,0 h4 w4 sp0 st1", "run 'CD' at 4,0 h4 w4 sp0 st0"}},
      {"styles add up",
       u"^/A^_^-B",
       {"run 'A' at 0,0 h4 w4 sp0 st2", "run 'B' at 2,0 h4 w4 sp0 st14"}},
      {"colour",
       u"X^$3YZ",
       {"run 'X' at 0,0 h4 w4 sp0 st0", "colour 3", "run 'YZ' at 2,0 h4 w4 sp0 st0"}},
      {"colour 0 is text", u"X^$0Y", {"run 'X^$0Y' at 0,0 h4 w4 sp0 st0"}},
      {"colour non-digit is text", u"X^$aY", {"run 'X^$aY' at 0,0 h4 w4 sp0 st0"}},
      {"colour at the end", u"X^$", {"run 'X^$' at 0,0 h4 w4 sp0 st0"}},
      {"lone caret at the end", u"AB^", {"run 'AB^' at 0,0 h4 w4 sp0 st0"}},
      {"unknown escape", u"A^zB", {"run 'A^zB' at 0,0 h4 w4 sp0 st0"}},
      {"escapes off until ^^",
       u"^*^!A^^^!B",
       {"run '^!A' at 0,0 h4 w4 sp0 st0", "run 'B' at 6,0 h4 w4 sp0 st1"}},
      {"down: half height on the base line",
       u"H^d2O",
       {"run 'H' at 0,0 h4 w4 sp0 st0", "run '2' at 2,0 h2 w4 sp0 st0",
        "run 'O' at 4,0 h4 w4 sp0 st0"}},
      {"up on a full-width character",
       u"漢^u字",
       {"run '漢' at 0,0 h4 w4 sp0 st0", "run '字' at 4,2 h2 w2 sp0 st0"}},
      {"centre", u"A^cB", {"run 'A' at 0,0 h4 w4 sp0 st0", "run 'B' at 2,1 h2 w4 sp0 st0"}},
      {"modifier with nothing after", u"A^u", {"run 'A^u' at 0,0 h4 w4 sp0 st0"}},
      {"modifier before a caret", u"A^u^!", {"run 'A^u' at 0,0 h4 w4 sp0 st0"}},
      // over: back to the previous cell's centre (D = 1) plus w/8, a quarter up.
      {"over a half-width letter",
       u"A^oB",
       {"run 'A' at 0,0 h4 w4 sp0 st0", "run 'B' at 0.5,1 h2 w2 sp0 st0"}},
      {"over a full-width character",
       u"漢^o字",
       {"run '漢' at 0,0 h4 w4 sp0 st0", "run '字' at 1,1 h2 w2 sp0 st0"}},
      {"narrow", u"A^nB", {"run 'A' at 0,0 h4 w4 sp0 st0", "run 'B' at 0,0 h4 w4 sp0 st0"}},
      {"back", u"A^bB", {"run 'A' at 0,0 h4 w4 sp0 st0", "run 'B' at 0.5,0 h4 w4 sp0 st0"}},
      {"back wide",
       u"漢^B字",
       {"run '漢' at 0,0 h4 w4 sp0 st0", "run '字' at 0.8,0 h4 w4 sp0 st0"}},
      // pair: two half-width letters in one run, back by D + 2 w / 8.
      {"pair takes two",
       u"A^wBCD",
       {"run 'A' at 0,0 h4 w4 sp0 st0", "run 'BC' at 0,1 h2 w2 sp0 st0",
        "run 'D' at 2,0 h4 w4 sp0 st0"}},
      {"pair before full-width is text",
       u"A^w漢",
       {"run 'A' at 0,0 h4 w4 sp0 st0", "run '^w漢' at 2,0 h4 w4 sp0 st0"}},
  };
  for (const EscapeCase& c : cases) {
    ListSink sink;
    InterpretEscapes(c.s, 0, 0, 0, 4, 4, 0, 0, sink);
    EXPECT_EQ(sink.lines, c.expected) << c.name;
  }
}

TEST(TextEscapes, RunsFollowTheDirectionAndResultTellsWhetherAnythingShowed) {
  ListSink sink;
  // Upward text: "back" is down the page, "up" is to the left.
  EXPECT_EQ(InterpretEscapes(u"AB^uC", 10, 10, kPi / 2, 4, 4, 2, 0, sink), 0);
  const std::vector<std::string> expected = {"run 'AB' at 10,10 h4 w4 sp2 st0",
                                             "run 'C' at 8,16 h2 w4 sp2 st0"};
  EXPECT_EQ(sink.lines, expected);
  ListSink blank;
  EXPECT_EQ(InterpretEscapes(u"  ^!  ", 0, 0, 0, 4, 4, 0, 0, blank), 1);
}

}  // namespace
}  // namespace quenlo
