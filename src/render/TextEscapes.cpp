/*
 * Walks a text character by character, collecting plain characters into a held run that the sink
 * draws at the current pen point. A style or colour escape first flushes the held run in the old
 * style and advances the pen past it. Only then does it take the new style and send any pending
 * colour, so a change reaches only the text that follows. A modifier escape also flushes, then
 * draws just the next character on its own, offset from the pen and scaled.
 */
#include "render/TextEscapes.h"

#include <cmath>

#include "common/LenientParse.h"
#include "common/SjisWidth.h"

namespace quenlo {

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kHalfTurn = 3.141592653589793;

enum class Mode : uint8_t { Plain, Up, Down, Over, Narrow, Back, BackWide, Centre, Pair };

// The modifier letters in the order of Mode after Plain.
constexpr std::u16string_view kModifierLetters = u"udonbBcw";

// Letters outside kModifierLetters map to Plain; k + 1 skips Plain, so 'u' is Up and 'w' is Pair.
Mode ModeOf(char16_t c) {
  const size_t k = kModifierLetters.find(c);
  return k == std::u16string_view::npos ? Mode::Plain : static_cast<Mode>(k + 1);
}

class Walker {
 public:
  Walker(const std::u16string& s, double x1, double y1, double ang, double h, double w, double sp,
         int32_t Ftyp, TTextRunSink& sink)
      : s_(s),
        x_(x1),
        y_(y1),
        ang_(ang),
        h_(h),
        w_(w),
        sp_(sp),
        ftyp_(Ftyp),
        sink_(sink),
        style_(Ftyp),
        runStyle_(Ftyp) {
    held_.reserve(s.size());
  }

  int32_t Walk();

 private:
  // Draws what is still held; 0 when anything was drawn.
  int32_t Finish() {
    if (!held_.empty()) Count(sink_.Run(x_, y_, h_, w_, sp_, runStyle_, held_));
    return drawn_ > 0 ? 0 : 1;
  }
  void Flush();
  void Count(int32_t r) { drawn_ += r == 0 ? 1 : 0; }
  // Point at `back` along the reverse direction and `up` across it from P.
  void Offset(double back, double up, double& x, double& y) const {
    // ang_ plus a half turn points back along the text; ang_ plus a quarter turn points across it,
    // to its left.
    x = x_ + back * std::cos(ang_ + kHalfTurn) + up * std::cos(ang_ + kQuarterTurn);
    y = y_ + back * std::sin(ang_ + kHalfTurn) + up * std::sin(ang_ + kQuarterTurn);
  }
  void Advance(double d) {
    x_ += d * std::cos(ang_);
    y_ += d * std::sin(ang_);
  }
  // Draws s_[i] (and for the pair mode maybe s_[i + 1]) in the current
  // mode; returns how many characters it took.
  size_t Modifier(size_t i);

  const std::u16string& s_;
  double x_, y_;
  const double ang_, h_, w_, sp_;
  const int32_t ftyp_;
  TTextRunSink& sink_;
  int32_t style_, runStyle_;
  int32_t colour_ = 0;  // 0: none pending
  Mode mode_ = Mode::Plain;
  // Width of the last character taken, 1 for half-width and 2 for full-width; the modifiers use it
  // to reach back over that character.
  int32_t prev_ = 0;
  bool escapes_ = true;
  std::u16string held_;
  int32_t drawn_ = 0;
};

void Walker::Flush() {
  if (!held_.empty()) {
    Count(sink_.Run(x_, y_, h_, w_, sp_, runStyle_, held_));
    // The pen moves by half-width units times half the full-width pitch: 3 units with w 4 and sp 1
    // move it 7.5.
    Advance(HalfWidthUnits(held_) * (w_ + sp_) / 2);
    held_.clear();
  }
  runStyle_ = style_;
  if (colour_ != 0) {
    sink_.Colour(colour_);
    colour_ = 0;
  }
}

size_t Walker::Modifier(size_t i) {
  const char16_t c = s_[i];
  const bool full = IsFullWidthChar(c);
  const double ah = std::fabs(h_);
  // D grows with the previous character's width: with prev_ 2, sp 1 and w 4 it is 1 + 2 = 3, and a
  // half-width predecessor gives 1.5.
  const double D = prev_ * sp_ / 2 + prev_ * w_ / 4;
  const std::u16string_view one(&s_[i], 1);
  double x = x_, y = y_;
  double adv = 0;
  switch (mode_) {
    case Mode::Up:
    case Mode::Down:
    case Mode::Centre:
      // Up lifts the half-height glyph by half the text height, Centre by a quarter, and Down
      // leaves it on the base line; these three then advance half a pitch.
      Offset(0, mode_ == Mode::Up ? ah / 2 : mode_ == Mode::Centre ? ah / 4 : 0, x, y);
      Count(sink_.Run(x, y, h_ / 2, full ? w_ / 2 : w_, sp_, runStyle_, one));
      adv = (w_ + sp_) / 2;
      break;
    // Over, Narrow and the two Back modes draw back over the previous character and leave the pen
    // where it was, since adv stays 0.
    case Mode::Over:
      Offset(D + (full ? w_ / 4 : w_ / 8), ah / 4, x, y);
      Count(sink_.Run(x, y, h_ / 2, w_ / 2, sp_, runStyle_, one));
      break;
    case Mode::Narrow:
      Offset(D + (full ? w_ / 2 : w_ / 4), 0, x, y);
      Count(sink_.Run(x, y, h_, w_, sp_, runStyle_, one));
      break;
    case Mode::Back:
      Offset(D + (full ? 0.25 : 0.125) * w_, 0, x, y);
      Count(sink_.Run(x, y, h_, w_, sp_, runStyle_, one));
      break;
    case Mode::BackWide:
      Offset(D + (full ? 0.3 : 0.15) * w_, 0, x, y);
      Count(sink_.Run(x, y, h_, w_, sp_, runStyle_, one));
      break;
    case Mode::Pair: {
      // Pair also takes the next character only when there is one and it is half-width; both are
      // drawn at half size with no spacing.
      const bool two = i + 1 < s_.size() && !IsFullWidthChar(s_[i + 1]);
      const size_t m = two ? 2 : 1;
      Offset(D + static_cast<double>(m) * w_ / 8, ah / 4, x, y);
      Count(sink_.Run(x, y, h_ / 2, w_ / 2, 0, runStyle_, std::u16string_view(&s_[i], m)));
      return m;
    }
    case Mode::Plain:
      break;
  }
  Advance(adv);
  return 1;
}

int32_t Walker::Walk() {
  const size_t n = s_.size();
  for (size_t i = 0; i < n; ++i) {
    char16_t c = s_[i];
    if (c != u'^') {
      const bool full = IsFullWidthChar(c);
      if (mode_ == Mode::Plain) {
        held_.push_back(c);
      } else if (full && mode_ == Mode::Pair) {
        // A full-width character after '^w' is held as plain text, with the two escape characters
        // in front of it.
        held_ += u"^w";
        held_.push_back(c);
      } else {
        i += Modifier(i) - 1;
      }
      mode_ = Mode::Plain;
      prev_ = full ? 2 : 1;
      continue;
    }
    if (++i >= n) {
      held_.push_back(u'^');
      break;
    }
    c = s_[i];
    // With escapes off, only '^^' is special: it flushes and turns escapes back on. Any other '^x'
    // is held as its two characters.
    if (!escapes_) {
      if (c == u'^') {
        Flush();
        escapes_ = true;
      } else {
        held_.push_back(u'^');
        held_.push_back(c);
        prev_ = 1;
      }
      continue;
    }
    bool flushAfter = true;
    mode_ = Mode::Plain;
    switch (c) {
      case u'!':
        style_ |= 1;
        break;
      case u'/':
        style_ |= 2;
        break;
      case u'_':
        style_ |= 4;
        break;
      case u'-':
        style_ |= 8;
        break;
      case u'#':
        style_ = ftyp_;
        break;
      case u'*':
        escapes_ = false;
        break;
      case u'$': {
        if (++i >= n) {
          held_ += u"^$";
          return Finish();
        }
        // Only one following character is read, so '^$12' sets pen 1 and leaves '2' as text.
        const int32_t d = StrToIntZ(std::u16string(1, s_[i]));
        if (d >= 1 && d <= 9) {
          colour_ = d;
        } else {
          held_ += u"^$";
          held_.push_back(s_[i]);
          prev_ = 1;
          flushAfter = false;
        }
        break;
      }
      default:
        // Unknown letters, and modifiers with nothing to modify, are text.
        if (ModeOf(c) == Mode::Plain || i + 1 >= n || s_[i + 1] == u'^') {
          held_.push_back(u'^');
          held_.push_back(c);
          prev_ = 1;
          flushAfter = false;
        } else {
          mode_ = ModeOf(c);
        }
    }
    if (flushAfter) Flush();
  }
  return Finish();
}

}  // namespace

int32_t InterpretEscapes(const std::u16string& s, double x1, double y1, double ang, double h,
                         double w, double sp, int32_t Ftyp, TTextRunSink& sink) {
  Walker walker(s, x1, y1, ang, h, w, sp, Ftyp, sink);
  return walker.Walk();
}

}  // namespace quenlo
