/*
 * Runs the render command. It parses the options against kRenderCommandLine into RenderArgs, then
 * loads one or two drawings through a HeadlessWindow. That window drives the same SlotController
 * and DrawJobs as the window does, waiting for each job and taking its reports on this thread. For
 * a .pdf or .svg output, the settled session and export request go to ExportView. Otherwise the
 * two drawn layers are composed into one image, encoded as PNG in memory and written to a file or
 * standard output. Argument mistakes exit 2 with the synopsis, unusable inputs and write failures
 * exit 1, and faults reported by the jobs exit 2.
 */
#include "cli/RenderCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/GuiApplication.h"
#include "cli/InputFile.h"
#include "cli/OptionTable.h"
#include "common/PathText.h"
#include "common/ShiftJis.h"
#include "compare/Compare.h"
#include "jww/FileReplace.h"
#include "jww/JwwUnit.h"
#include "session/SlotController.h"
#include "viewer/BoundNotes.h"
#include "viewer/ColorKeywords.h"
#include "viewer/Composition.h"
#include "viewer/DrawJobs.h"
#include "viewer/Session.h"
#include "viewer/SlotLoad.h"
#include "viewer/ViewExport.h"
#include "viewer/ViewWindow.h"

namespace quenlo {

namespace {

// The ids of the table's options. ParseArgs switches on them, so each CliOption's id in
// kRenderCommandLine must be one of these.
enum RenderOption {
  kOutput,
  kSize,
  kColor1,
  kColor2,
  kOpacity1,
  kOpacity2,
  kView,
  kHighlight,
  kPalette,
  kTolerance
};

}  // namespace

// The table ParseArguments reads and --help prints. The numbers in the help strings (1600x1000,
// 16384, 67108864, 0.5, 0.01) are plain text, not taken from RenderArgs or the export limits, so
// changing a default or limit leaves the help as it was.
const CliCommand kRenderCommandLine = {
    "render",
    "OLD.jww [NEW.jww] -o OUT.png|OUT.pdf|OUT.svg [options]",
    "Draws OLD (layer 1) and NEW (layer 2, on top) overlaid as the window does;\n"
    ".pdf and .svg are written as vectors, any other name as PNG.",
    {
        {kOutput,
         {"-o", "--output"},
         {"OUT"},
         "the image to write; - writes the PNG to standard\noutput"},
        {kSize,
         {"--size"},
         {"WxH"},
         "image size in pixels (default 1600x1000; each side at\nmost 16384, at most 67108864 "
         "pixels in all)"},
        {kColor1,
         {"--color1"},
         {"NAME"},
         "single colour of OLD: a colour keyword (Red, Blue, ...)\nor Null for the drawing's own "
         "pens (default Null)"},
        {kColor2, {"--color2"}, {"NAME"}, "single colour of NEW, as --color1"},
        {kOpacity1, {"--opacity1"}, {"X"}, "opacity of OLD, 0 to 1 (default 0.5)"},
        {kOpacity2, {"--opacity2"}, {"X"}, "opacity of NEW, 0 to 1 (default 0.5)"},
        {kView,
         {"--view"},
         {"fit|paper|X1,Y1,X2,Y2"},
         "fit both drawings (default), OLD's paper, or a box in mm"},
        {kHighlight,
         {"--highlight"},
         {},
         "compares OLD and NEW: unchanged items grey, removed in\nOLD's colour, added in NEW's, "
         "changed in a third, each\nchange outlined and numbered"},
        {kPalette,
         {"--palette"},
         {"standard|colour-blind"},
         "highlight colours: the slots' colours (red and blue for\nNull), or orange / blue / "
         "black (default standard)"},
        {kTolerance,
         {"--tolerance"},
         {"MM"},
         "highlight: coordinates this close are equal (default 0.01)"},
    },
    "",
};

namespace {

// Names a fault for the tests of the whole program to inject into every
// load: "load-out-of-memory" fails each load's allocation on its worker.
constexpr char kFaultVariable[] = "QUENLO_INJECT_FAULT";

// Any other value, including a fault name this function does not know, keeps the real LoadDrawing.
// The named fault makes every load throw std::bad_alloc on its worker.
DrawJobs::Loader FailingLoader(const std::string& fault) {
  if (fault != "load-out-of-memory") return LoadDrawing;
  return [](const LoadRequest&) -> LoadOutcome { throw std::bad_alloc(); };
}

// A view box beyond 1000 km, or smaller than the view's own floor of
// 0.001 mm, is no view of a drawing.
constexpr double kMaxViewCoordinate = 1e9;
// ParseBox checks every coordinate against kMaxViewCoordinate and both sides against kMinViewSide;
// for example, 0,0,0.0005,10 fails on its width.
constexpr double kMinViewSide = 0.001;
// The output name that means standard output.
constexpr char kStdout[] = "-";

// Fit and Paper are worked out from the loaded drawings in FitView; Box uses RenderArgs::box as
// given.
enum class ViewKind { Fit, Paper, Box };

// Index 0 is OLD (slot 1) and index 1 is NEW (slot 2) in color and opacity. color stays empty
// unless --color1 or --color2 is given. tolerance starts from TCompareOptions' own default.
struct RenderArgs {
  std::vector<std::string> files;
  std::string output;
  int width = 1600;
  int height = 1000;
  std::optional<uint32_t> color[2];
  double opacity[2] = {0.5, 0.5};
  ViewKind view = ViewKind::Fit;
  double box[4] = {0, 0, 0, 0};
  bool help = false;
  bool highlight = false;
  THighlightPalette palette = THighlightPalette::Standard;
  double tolerance = TCompareOptions{}.tolerance;
};

// Every failure after parsing goes through here, so CommandFail prefixes each message with this
// command's name.
int Fail(int code, const std::string& message) {
  return CommandFail(kRenderCommandLine, code, message);
}

// Splits at the first x or X: "1600x1000" gives w=1600, h=1000. "1600" has no separator and fails,
// and "1600x1000x2" fails because "1000x2" is not wholly a number. The caller checks the pixel
// total.
bool ParseSize(const std::string& s, int& w, int& h) {
  const size_t x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  return ParseOptionNumber(s.substr(0, x), w) && ParseOptionNumber(s.substr(x + 1), h) && w >= 1 &&
         h >= 1 && w <= kMaxExportSide && h <= kMaxExportSide;
}

// The first three numbers end at the next comma and the fourth runs to the end of the string, so a
// fifth field makes the fourth unparsable. box may be partly written when this fails, but the
// caller then ends parsing.
bool ParseBox(const std::string& s, double (&box)[4]) {
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t comma = i < 3 ? s.find(',', start) : s.size();
    if (comma == std::string::npos) return false;
    if (!ParseOptionNumber(s.substr(start, comma - start), box[i])) return false;
    if (std::fabs(box[i]) > kMaxViewCoordinate) return false;
    start = comma + 1;
  }
  // Corners may come in either order, because only the absolute sides are checked; for example,
  // 10,0,0,5 passes with sides 10 and 5.
  return std::fabs(box[2] - box[0]) >= kMinViewSide && std::fabs(box[3] - box[1]) >= kMinViewSide;
}

// Fills `a`; an error message when the arguments cannot be used.
std::optional<std::string> ParseArgs(const std::vector<std::string>& args, RenderArgs& a) {
  CliArguments given;
  if (auto error = ParseArguments(kRenderCommandLine, args, given)) return error;
  a.help = given.help;
  if (a.help) return std::nullopt;
  // Options are applied in the order given, so a repeated option's last good value wins. o.Value()
  // is empty for the one switch, --highlight.
  for (const CliGivenOption& o : given.options) {
    const std::string value = o.Value();
    switch (o.id) {
      case kOutput:
        a.output = value;
        break;
      case kSize:
        if (!ParseSize(value, a.width, a.height)) {
          return BadValue(o.name, "WIDTHxHEIGHT in pixels (1 to 16384 each)", value);
        }
        // Each side can pass ParseSize while the product is still too big: 16384x16384 is
        // 268435456 pixels, over the 67108864 the help states. The int64_t keeps the product from
        // overflowing int.
        if (int64_t{a.width} * a.height > kMaxExportPixels) {
          return BadValue(
              o.name, "at most " + std::to_string(kMaxExportPixels) + " pixels in all (8192x8192)",
              value);
        }
        break;
      case kColor1:
      case kColor2: {
        // Keywords are looked up as UTF-16 text. An unknown name is refused, never treated as the
        // drawing's own pens.
        const std::u16string name = Utf8ToStr(value);
        if (ColorKeywordIndex(name) < 0) {
          return BadValue(o.name, "a colour keyword such as Red, or Null", value);
        }
        a.color[o.id == kColor1 ? 0 : 1] = ColorKeywordColor(name);
        break;
      }
      case kOpacity1:
      case kOpacity2: {
        // The reference writes straight into that side's opacity. Both 0 and 1 are accepted, and
        // ParseOptionNumber's finiteness rule keeps NaN and infinity out.
        double& to = a.opacity[o.id == kOpacity1 ? 0 : 1];
        if (!ParseOptionNumber(value, to) || to < 0 || to > 1) {
          return BadValue(o.name, "a number from 0 to 1", value);
        }
        break;
      }
      case kView:
        // fit and paper must match exactly; any other text is tried as a box.
        if (value == "fit") {
          a.view = ViewKind::Fit;
        } else if (value == "paper") {
          a.view = ViewKind::Paper;
        } else if (ParseBox(value, a.box)) {
          a.view = ViewKind::Box;
        } else {
          return BadValue(o.name,
                          "fit, paper or X1,Y1,X2,Y2 in mm (within 1e9 of 0, sides of at least "
                          "0.001)",
                          value);
        }
        break;
      case kHighlight:
        a.highlight = true;
        break;
      case kPalette:
        if (value == "standard") {
          a.palette = THighlightPalette::Standard;
        } else if (value == "colour-blind" || value == "color-blind") {
          a.palette = THighlightPalette::ColourBlindSafe;
        } else {
          return BadValue(o.name, "standard or colour-blind", value);
        }
        break;
      case kTolerance:
        // Zero and negative tolerances are refused.
        if (!ParseOptionNumber(value, a.tolerance) || a.tolerance <= 0) {
          return BadValue(o.name, "a positive number of mm", value);
        }
        break;
    }
  }
  // The operands are checked only after all options, so a bad option value is reported before a
  // missing drawing.
  a.files = given.operands;
  if (a.files.empty()) return "no drawing given";
  if (a.files.size() > 2) return "at most two drawings, got " + std::to_string(a.files.size());
  if (a.output.empty()) return "no output file given (-o OUT.png)";
  // A /dev/null operand still counts as one of the two here.
  if (a.highlight && a.files.size() != 2) return "--highlight compares two drawings, OLD and NEW";
  return std::nullopt;
}

// Why a drawing cannot be used, or nothing (a partial read is warned about).
std::optional<std::string> LoadProblem(const std::string& file, SlotLoadResult r) {
  // Missing, Unreadable and NotJww end the run with exit 1 through Open. Partial only warns, and
  // the drawing is still published and drawn.
  switch (r) {
    case SlotLoadResult::Missing:
      return file + ": no such file";
    case SlotLoadResult::Unreadable:
      return file + ": cannot be read (not a file, or no permission)";
    case SlotLoadResult::NotJww:
      return file + ": not a Jw_cad drawing";
    case SlotLoadResult::Partial:
      std::fprintf(stderr,
                   "quenlo-cli render: warning: %s: the drawing stopped early; drawing what was "
                   "read\n",
                   file.c_str());
      break;
    case SlotLoadResult::Complete:
      break;
  }
  return std::nullopt;
}

// Writes the bytes to standard output for "-", to a device or a pipe in
// place, and to a file as every output is written (jww/FileReplace): a
// failure leaves what was there. Why not, when they could not all be written.
std::optional<std::string> WriteOutput(const std::string& output, const QByteArray& bytes) {
  // A path that does not exist yet, or a regular file, goes through ReplaceFileContents. Any other
  // existing path, such as a device or pipe, is opened without O_CREAT or O_TRUNC and written in
  // place. A failing stat also takes the replace path.
  const bool toStdout = output == kStdout;
  struct stat st {};
  if (!toStdout && (::stat(output.c_str(), &st) != 0 || S_ISREG(st.st_mode))) {
    std::string why;
    if (ReplaceFileContents(output, reinterpret_cast<const uint8_t*>(bytes.constData()),
                            static_cast<size_t>(bytes.size()), &why)) {
      return std::nullopt;
    }
    return "cannot write " + output + ": " + why;
  }
  const std::string name = toStdout ? std::string("standard output") : output;
  const int fd = toStdout ? STDOUT_FILENO : ::open(output.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return "cannot write " + name + ": " + std::strerror(errno);
  int err = 0;
  // write may take fewer bytes than asked, so the loop resumes from done. EINTR retries, and a
  // zero-byte write is taken as EIO so the loop cannot spin.
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t k =
        ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      err = k < 0 ? errno : EIO;
      break;
    }
    done += k;
  }
  // Standard output is never closed. A close failure counts only when no write failed first, so
  // the first error is the one reported.
  if (!toStdout && ::close(fd) != 0 && err == 0) err = errno;
  if (err == 0) return std::nullopt;
  return "cannot write " + name + ": " + std::strerror(err);
}

// The output names an input drawing (the same file under any name).
bool OverwritesAnInput(const RenderArgs& a) {
  // Standard output names no file, so it can overwrite nothing.
  if (a.output == kStdout) return false;
  for (const std::string& f : a.files) {
    if (NamesSameFile(f, a.output)) return true;
  }
  return false;
}

// The window's controller run headless: the same load sequence, view rule,
// jobs and composition, with the jobs waited for and their reports handed
// over on this thread. It draws once it knows what to draw: in highlight
// mode after the comparison, and never for a vector output (drawn on export).
class HeadlessWindow final : public SlotJobs, public SlotFrontEnd {
 public:
  // Each side's colour and opacity go into request.looks before any job runs. With
  // QUENLO_INJECT_FAULT set, every load goes through FailingLoader. a and session are held by
  // reference and must outlive the window.
  HeadlessWindow(const RenderArgs& a, TSession& session, bool raster)
      : a_(a), session_(session), raster_(raster) {
    for (size_t i = 0; i < 2; ++i) request.looks[i] = {a.color[i], a.opacity[i]};
    if (const char* fault = std::getenv(kFaultVariable)) jobs_.SetLoader(FailingLoader(fault));
  }

  // Loads the drawings given (index into a.files); the first failure, in
  // the order given, as the one line and exit status to end with.
  std::optional<std::pair<int, std::string>> Open(const std::vector<size_t>& given) {
    // Every given slot is opened before waiting, so the loads can run together and WaitIdle waits
    // for all of them.
    for (size_t i : given) {
      controller_.Open(static_cast<int>(i) + 1, PathBytesToStr(a_.files[i]), LoadView::Fit);
    }
    jobs_.WaitIdle();
    std::array<LoadDone, 2> done;
    // Each report is placed at TSession::Index of its slot, and the slot was opened as i+1, so
    // done[i] is read back for a.files[i].
    for (LoadDone& d : Take(loads_)) done[TSession::Index(d.slot)] = std::move(d);
    // Files are checked in the order given, each for a fault (exit 2) and then for an unusable
    // result (exit 1). Nothing is published until every given load has passed.
    for (size_t i : given) {
      if (done[i].fault) return std::pair(2, a_.files[i] + ": " + FaultText(done[i].fault));
      if (auto error = LoadProblem(a_.files[i], done[i].result)) return std::pair(1, *error);
    }
    for (size_t i : given) {
      // Every drawing is published before any Loaded call, so the controller, when told of one
      // load, finds both slots already filled.
      session_.Publish(done[i].slot, done[i].drawing);
      for (const std::string& w : BoundWarnings(*done[i].drawing)) {
        std::fprintf(stderr, "quenlo-cli render: warning: %s: %s\n", a_.files[i].c_str(),
                     w.c_str());
      }
    }
    for (size_t i : given) controller_.Loaded(done[i].slot, done[i].ticket, true);
    // With no drawing to load (only /dev/null given), no Loaded call reaches the controller, so
    // the view is fitted here to start the drawing.
    if (given.empty()) FitView();
    return Settle();
  }

  ExportRequest request;
  std::array<LayerDone, 2> layers;

 private:
  template <typename T>
  std::vector<T> Take(std::vector<T>& reports) {
    std::lock_guard lock(m_);
    return std::exchange(reports, {});
  }

  // Hands reports to the controller until it asks for nothing more.
  std::optional<std::pair<int, std::string>> Settle() {
    // WaitIdle lets the running jobs finish, then comparisons are handled before drawings.
    // Highlight queues new draws, and the next turn of the loop waits for them. A report the
    // controller no longer accepts is dropped.
    while (controller_.Busy()) {
      jobs_.WaitIdle();
      for (CompareDone& d : Take(compares_)) {
        if (d.fault) return std::pair(2, "comparing failed: " + FaultText(d.fault));
        if (controller_.Compared(d.ticket, d.result)) Highlight(d);
      }
      for (LayerDone& d : Take(drawn_)) {
        if (d.fault) return std::pair(2, "drawing failed: " + FaultText(d.fault));
        if (controller_.Drawn(d.slot, d.ticket)) layers[TSession::Index(d.slot)] = std::move(d);
      }
    }
    return std::nullopt;
  }

  // request.highlight is filled before the redraw is asked for, so Draw, which returns 0 in
  // highlight mode until then, now starts real jobs for both slots.
  void Highlight(const CompareDone& d) {
    ExportHighlight& h = request.highlight.emplace();
    h.slot = d.highlight;
    h.colours = HighlightColours(a_.palette, a_.color[0], a_.color[1]);
    request.outlines = OutlinedChanges{d.result, h.colours};
    controller_.Draw(1);
    controller_.Draw(2);
  }

  // Ticket from DrawJobs; the outcome comes back through the loads_ list and is read in Open.
  uint64_t Load(int slot, const std::u16string& path) override {
    LoadRequest r{path, ImportSwitches{}, {}};
    r.requireJwwName = false;  // the content decides
    return jobs_.Load(slot, std::move(r));
  }
  uint64_t Draw(int slot) override {
    // Ticket 0 means no job was started. Each layer is drawn with the session's current View, so
    // FitView and Highlight both lead to fresh draws.
    if (!raster_ || (a_.highlight && !request.highlight)) return 0;
    return jobs_.Draw(slot, session_.Shared(slot),
                      ExportLayerRequest(request, slot, session_.View));
  }
  uint64_t Compare() override {
    // Without --highlight no comparison runs. With it, only the tolerance is set and the rest of
    // TCompareOptions keeps its defaults.
    if (!a_.highlight) return 0;
    return jobs_.Compare(session_.Shared(1), session_.Shared(2), TCompareOptions{a_.tolerance});
  }
  // Highlight mode compares even with a side empty: all of the other is
  // then added or removed.
  bool Holds(int slot) const override {
    return a_.highlight || session_.Slot(slot).JwType == kJwwDrawingType;
  }
  void FitView() override {
    // The paper view follows slot 1 only, OLD. It is told whether OLD is a Jw_cad drawing and is
    // given OLD's nZumen.
    const TSlotFacts first = session_.Fact(1);
    switch (a_.view) {
      case ViewKind::Fit:
        ViewFit(session_.View, session_.FitBox());
        break;
      case ViewKind::Paper:
        ViewFitPaper(session_.View, session_.FitBox(), first.JwType == kJwwDrawingType,
                     first.nZumen);
        break;
      case ViewKind::Box:
        ViewZoomBox(session_.View, a_.box[0], a_.box[1], a_.box[2], a_.box[3]);
        break;
    }
    // Any view change asks for both layers again.
    controller_.Draw(1);
    controller_.Draw(2);
  }
  // No-ops: the command reads results in Open and Settle rather than reacting to these.
  void LoadsSettled() override {}
  void ComparisonChanged() override {}

  const RenderArgs& a_;
  TSession& session_;
  const bool raster_;
  // Locked both by Post on the worker threads and by Take on this thread.
  std::mutex m_;  // the reports, handed over by the workers
  std::vector<LoadDone> loads_;
  std::vector<LayerDone> drawn_;
  std::vector<CompareDone> compares_;
  // Given this window as both SlotJobs and SlotFrontEnd, so the controller's requests come back to
  // Load, Draw, Compare and FitView above.
  SlotController controller_{*this, *this};
  // jobs_ is destroyed first, so its workers stop before the lists and mutex their callbacks post
  // into go away.
  DrawJobs jobs_{{[this](LoadDone d) { Post(loads_, std::move(d)); },
                  [this](LayerDone d) { Post(drawn_, std::move(d)); },
                  [this](CompareDone d) { Post(compares_, std::move(d)); }}};  // last: ends first

  template <typename T>
  void Post(std::vector<T>& reports, T d) {
    std::lock_guard lock(m_);
    reports.push_back(std::move(d));
  }
};

// The overwrite check runs before the GUI is set up and before any load, so an input is never
// replaced by the output.
int Render(const RenderArgs& a) {
  if (OverwritesAnInput(a)) return Fail(2, a.output + " would overwrite an input drawing");
  auto app = EnsureGuiApplication("render");
  TSession session(a.width, a.height);

  // The slots with a drawing to load; one named /dev/null stays empty.
  std::vector<size_t> given;
  // A kNoDrawingPath operand keeps its index in a.files for the warnings and layers below, but
  // nothing is loaded into its slot.
  for (size_t i = 0; i < a.files.size(); ++i) {
    if (a.files[i] != kNoDrawingPath) given.push_back(i);
  }
  for (size_t i : given) {
    const std::string& f = a.files[i];
    // Every file is checked before the window starts any load; the first problem ends the run with
    // exit 1.
    if (const std::string why = InputProblem(f); !why.empty()) return Fail(1, f + ": " + why);
  }
  const QString output = QFile::decodeName(a.output.c_str());
  const std::optional<ExportFormat> format =
      a.output == kStdout ? std::nullopt : ExportFormatOf(output);
  const bool vector = format == ExportFormat::Pdf || format == ExportFormat::Svg;
  HeadlessWindow window(a, session, !vector);
  if (auto failed = window.Open(given)) return Fail(failed->first, failed->second);
  const ExportRequest& request = window.request;
  if (vector) {
    // The vector export uses the same pixel size as the session for its page.
    const ExportResult written = ExportView(session, request, output, QSize(a.width, a.height));
    return written.ok ? 0 : Fail(1, ExportErrorText(written));
  }

  const std::array<LayerDone, 2>& drawn = window.layers;
  // Only the slots named by the operands are looked at. workCut marks a layer whose drawing
  // stopped at the work limit.
  for (size_t i = 0; i < a.files.size(); ++i) {
    if (drawn[i].report.workCut) {
      std::fprintf(stderr,
                   "quenlo-cli render: warning: %s: drawing stopped after %lld entities, the "
                   "most drawing work one view may take; the rest is not shown\n",
                   a.files[i].c_str(), static_cast<long long>(drawn[i].report.drawn));
    }
  }
  // Layer 2 is composed over layer 1; a null image is taken to mean the allocation failed.
  const QImage out = ComposeView(request, session.View, drawn[0].image, drawn[1].image);
  if (out.isNull()) return Fail(1, "not enough memory for the image");
  // Encoded in memory first: a device that fails says so in our one line.
  QByteArray png;
  // The QBuffer writes into png, which keeps the encoded bytes after the buffer is gone.
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !out.save(&buffer, "PNG")) {
    return Fail(1, "cannot encode the image as PNG");
  }
  if (auto error = WriteOutput(a.output, png)) return Fail(1, *error);
  return 0;
}

}  // namespace

// Parse errors exit 2 through ArgumentFail, outside the try. Any std::exception escaping Render,
// such as std::bad_alloc, ends as exit 1 with its what() text.
int RenderCommand(const std::vector<std::string>& args) {
  RenderArgs a;
  if (auto error = ParseArgs(args, a)) return ArgumentFail(kRenderCommandLine, *error);
  if (a.help) return ShowHelp(kRenderCommandLine);
  try {
    return Render(a);
  } catch (const std::exception& e) {
    return Fail(1, e.what());
  }
}

}  // namespace quenlo
