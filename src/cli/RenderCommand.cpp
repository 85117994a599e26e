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
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>

#include "cli/InputFile.h"
#include "common/PathText.h"
#include "common/ShiftJis.h"
#include "compare/Compare.h"
#include "jww/JwwUnit.h"
#include "viewer/BoundNotes.h"
#include "viewer/ColorKeywords.h"
#include "viewer/Composition.h"
#include "viewer/DrawJobs.h"
#include "viewer/RunFolder.h"
#include "viewer/Session.h"
#include "viewer/SlotLoad.h"
#include "viewer/ViewExport.h"
#include "viewer/ViewWindow.h"

namespace quenlo {

const char kRenderUsage[] =
    "  quenlo-cli render OLD.jww [NEW.jww] -o OUT.png|OUT.pdf|OUT.svg [options]\n"
    "      Draws OLD (layer 1) and NEW (layer 2, on top) overlaid as the window does;\n"
    "      .pdf and .svg are written as vectors, any other name as PNG.\n"
    "      -o -                writes the PNG to standard output; -- ends the options\n"
    "      --size WxH          image size in pixels (default 1600x1000; each side at\n"
    "                          most 16384, at most 67108864 pixels in all)\n"
    "      --color1 NAME       single colour of OLD: a colour keyword (Red, Blue, ...)\n"
    "      --color2 NAME       or Null for the drawing's own pens (default Null)\n"
    "      --opacity1 X        opacity of each layer, 0 to 1 (default 0.5)\n"
    "      --opacity2 X\n"
    "      --view fit|paper|X1,Y1,X2,Y2\n"
    "                          fit both drawings (default), OLD's paper, or a box in mm\n"
    "      --highlight         compares OLD and NEW: unchanged items grey, removed in\n"
    "                          OLD's colour, added in NEW's, changed in a third, each\n"
    "                          change outlined and numbered\n"
    "      --palette standard|colour-blind\n"
    "                          highlight colours: the slots' colours (red and blue for\n"
    "                          Null), or orange / blue / black (default standard)\n"
    "      --tolerance MM      highlight: coordinates this close are equal (default 0.01)\n";

namespace {

// Names a fault for the tests of the whole program to inject into every
// load: "load-out-of-memory" fails each load's allocation on its worker.
constexpr char kFaultVariable[] = "QUENLO_INJECT_FAULT";

DrawJobs::Loader FailingLoader(const std::string& fault) {
  if (fault != "load-out-of-memory") return LoadDrawing;
  return [](const LoadRequest&) -> LoadOutcome { throw std::bad_alloc(); };
}

constexpr int kMaxSide = 16384;
// Three images of this many pixels (two layers and their composition) take
// 768 MiB; more is refused rather than left to fail half-way.
constexpr int64_t kMaxPixels = int64_t{8192} * 8192;
// A view box beyond 1000 km, or smaller than the view's own floor of
// 0.001 mm, is no view of a drawing.
constexpr double kMaxViewCoordinate = 1e9;
constexpr double kMinViewSide = 0.001;
// The output name that means standard output.
constexpr char kStdout[] = "-";

enum class ViewKind { Fit, Paper, Box };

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

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "quenlo-cli render: %s\n", message.c_str());
  return code;
}

template <typename T>
bool ParseNumber(const std::string& s, T& v) {
  const char* end = s.data() + s.size();
  const auto r = std::from_chars(s.data(), end, v);
  return r.ec == std::errc() && r.ptr == end;
}

bool ParseFinite(const std::string& s, double& v) { return ParseNumber(s, v) && std::isfinite(v); }

bool ParseSize(const std::string& s, int& w, int& h) {
  const size_t x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  return ParseNumber(s.substr(0, x), w) && ParseNumber(s.substr(x + 1), h) && w >= 1 && h >= 1 &&
         w <= kMaxSide && h <= kMaxSide;
}

bool ParseBox(const std::string& s, double (&box)[4]) {
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t comma = i < 3 ? s.find(',', start) : s.size();
    if (comma == std::string::npos) return false;
    if (!ParseFinite(s.substr(start, comma - start), box[i])) return false;
    if (std::fabs(box[i]) > kMaxViewCoordinate) return false;
    start = comma + 1;
  }
  return std::fabs(box[2] - box[0]) >= kMinViewSide && std::fabs(box[3] - box[1]) >= kMinViewSide;
}

// Fills `a`; an error message when the arguments cannot be used.
std::optional<std::string> ParseArgs(const std::vector<std::string>& args, RenderArgs& a) {
  bool options = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options && arg == "--") {
      options = false;
      continue;
    }
    if (options && (arg == "-h" || arg == "--help")) {
      a.help = true;
      return std::nullopt;
    }
    if (!options || arg.empty() || arg[0] != '-' || arg == "-") {
      a.files.push_back(arg);
      continue;
    }
    if (arg == "--highlight") {
      a.highlight = true;
      continue;
    }
    if (i + 1 >= args.size()) return arg + " needs a value";
    const std::string& value = args[++i];
    if (arg == "-o" || arg == "--output") {
      a.output = value;
    } else if (arg == "--size") {
      if (!ParseSize(value, a.width, a.height)) {
        return "--size wants WIDTHxHEIGHT in pixels (1 to 16384 each), not \"" + value + "\"";
      }
      if (int64_t{a.width} * a.height > kMaxPixels) {
        return "--size " + value + " is " + std::to_string(int64_t{a.width} * a.height) +
               " pixels; at most " + std::to_string(kMaxPixels) + " (8192x8192) are drawn";
      }
    } else if (arg == "--color1" || arg == "--color2") {
      const int slot = arg.back() - '1';
      const std::u16string name = Utf8ToStr(value);
      if (ColorKeywordIndex(name) < 0) {
        return arg + ": unknown colour \"" + value + "\" (a colour keyword such as Red, or Null)";
      }
      a.color[slot] = ColorKeywordColor(name);
    } else if (arg == "--opacity1" || arg == "--opacity2") {
      double o = 0;
      if (!ParseFinite(value, o) || o < 0 || o > 1) {
        return arg + " wants a number from 0 to 1, not \"" + value + "\"";
      }
      a.opacity[arg.back() - '1'] = o;
    } else if (arg == "--palette") {
      if (value == "standard") {
        a.palette = THighlightPalette::Standard;
      } else if (value == "colour-blind" || value == "color-blind") {
        a.palette = THighlightPalette::ColourBlindSafe;
      } else {
        return "--palette wants standard or colour-blind, not \"" + value + "\"";
      }
    } else if (arg == "--tolerance") {
      if (!ParseFinite(value, a.tolerance) || a.tolerance <= 0) {
        return "--tolerance wants a positive number of mm, not \"" + value + "\"";
      }
    } else if (arg == "--view") {
      if (value == "fit") {
        a.view = ViewKind::Fit;
      } else if (value == "paper") {
        a.view = ViewKind::Paper;
      } else if (ParseBox(value, a.box)) {
        a.view = ViewKind::Box;
      } else {
        return "--view wants fit, paper or X1,Y1,X2,Y2 in mm (within 1e9 of 0, sides of at "
               "least 0.001), not \"" +
               value + "\"";
      }
    } else {
      return "unknown option " + arg;
    }
  }
  if (a.files.empty()) return "no drawing given (quenlo-cli render OLD.jww [NEW.jww] -o OUT.png)";
  if (a.files.size() > 2) return "at most two drawings, got " + std::to_string(a.files.size());
  if (a.output.empty()) return "no output file given (-o OUT.png)";
  if (a.highlight && a.files.size() != 2) return "--highlight compares two drawings, OLD and NEW";
  return std::nullopt;
}

// Qt's notes about the environment (no runtime folder, no screen) are not
// the user's business; real failures are reported by the command itself.
void QuietQtNotes(QtMsgType type, const QMessageLogContext&, const QString& msg) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::fprintf(stderr, "quenlo-cli render: %s\n", msg.toLocal8Bit().constData());
  }
}

// Fonts need a GUI application; a command line has no screen of its own.
std::unique_ptr<QGuiApplication> EnsureGuiApplication() {
  qInstallMessageHandler(QuietQtNotes);
  if (QCoreApplication::instance() != nullptr) return nullptr;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "quenlo-cli";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

// Why a drawing cannot be used, or nothing (a partial read is warned about).
std::optional<std::string> LoadProblem(const std::string& file, SlotLoadResult r) {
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

// Writes the bytes to the output file, or to standard output for "-"; why
// not, when they could not all be written (a partial file is removed).
std::optional<std::string> WriteOutput(const std::string& output, const QByteArray& bytes) {
  const bool toStdout = output == kStdout;
  const std::string name = toStdout ? std::string("standard output") : output;
  const int fd = toStdout ? STDOUT_FILENO
                          : ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return "cannot write " + name + ": " + std::strerror(errno);
  int err = 0;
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
  if (!toStdout && ::close(fd) != 0 && err == 0) err = errno;
  if (err == 0) return std::nullopt;
  struct stat st {};
  if (!toStdout && ::stat(output.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    ::unlink(output.c_str());
  return "cannot write " + name + ": " + std::strerror(err);
}

// The output names an input drawing (the same file under any name).
bool OverwritesAnInput(const RenderArgs& a) {
  if (a.output == kStdout) return false;
  for (const std::string& f : a.files) {
    std::error_code ec;
    if (std::filesystem::equivalent(std::filesystem::path(a.output), std::filesystem::path(f),
                                    ec)) {
      return true;
    }
  }
  return false;
}

int Render(const RenderArgs& a) {
  if (OverwritesAnInput(a)) return Fail(2, a.output + " would overwrite an input drawing");
  auto app = EnsureGuiApplication();
  const RunFolder temp;
  if (temp.path().empty()) return Fail(1, "cannot create a temporary folder for bound images");
  TSession session(a.width, a.height, temp.path());

  // The window's drawing jobs, waited for: both slots load side by side,
  // then both draw side by side.
  std::array<LoadDone, 2> loaded;
  std::array<LayerDone, 2> drawn;
  DrawJobs jobs({[&](LoadDone d) { loaded[d.slot - 1] = std::move(d); },
                 [&](LayerDone d) { drawn[d.slot - 1] = std::move(d); }});
  if (const char* fault = std::getenv(kFaultVariable)) jobs.SetLoader(FailingLoader(fault));
  // The slots with a drawing to load; one named /dev/null stays empty.
  std::vector<size_t> given;
  for (size_t i = 0; i < a.files.size(); ++i) {
    if (a.files[i] != kNoDrawingPath) given.push_back(i);
  }
  for (size_t i : given) {
    const std::string& f = a.files[i];
    if (const std::string why = InputProblem(f); !why.empty()) return Fail(1, f + ": " + why);
  }
  for (size_t i : given) {
    const int slot = static_cast<int>(i) + 1;
    LoadRequest request{PathBytesToStr(a.files[i]), ImportSwitches{}, {},
                        session.NextImageFolder(slot)};
    request.requireJwwName = false;
    jobs.Load(slot, std::move(request));
  }
  jobs.WaitIdle();
  for (size_t i : given) {
    if (loaded[i].fault) return Fail(2, a.files[i] + ": " + FaultText(loaded[i].fault));
    if (auto error = LoadProblem(a.files[i], loaded[i].result)) return Fail(1, *error);
    const int slot = static_cast<int>(i) + 1;
    session.Publish(slot, loaded[i].drawing);
    for (const std::string& w : BoundWarnings(session.Slot(slot).Doc)) {
      std::fprintf(stderr, "quenlo-cli render: warning: %s: %s\n", a.files[i].c_str(), w.c_str());
    }
  }

  const TSlotFacts first = session.Fact(1);
  switch (a.view) {
    case ViewKind::Fit:
      ViewFit(session.View, session.FitBox());
      break;
    case ViewKind::Paper:
      ViewFitPaper(session.View, session.FitBox(), first.JwType == kJwwDrawingType, first.nZumen);
      break;
    case ViewKind::Box:
      ViewZoomBox(session.View, a.box[0], a.box[1], a.box[2], a.box[3]);
      break;
  }

  ExportRequest request;
  for (size_t i = 0; i < 2; ++i) request.looks[i] = {a.color[i], a.opacity[i]};
  if (a.highlight) {
    auto result = std::make_shared<const TCompareResult>(
        CompareDrawings(session.Slot(1).Doc, session.Slot(2).Doc, TCompareOptions{a.tolerance}));
    ExportHighlight& h = request.highlight.emplace();
    for (int slot = 1; slot <= 2; ++slot) {
      h.slot[slot - 1] = THighlight::Build(*result, slot, session.Slot(slot).Doc);
    }
    h.colours = HighlightColours(a.palette, a.color[0], a.color[1]);
    request.outlines = OutlinedChanges{std::move(result), h.colours};
  }
  const QString output = QFile::decodeName(a.output.c_str());
  const std::optional<ExportFormat> format =
      a.output == kStdout ? std::nullopt : ExportFormatOf(output);
  if (format == ExportFormat::Pdf || format == ExportFormat::Svg) {
    const ExportResult written = ExportView(session, request, output, QSize(a.width, a.height));
    return written.ok ? 0 : Fail(1, written.error);
  }

  for (int slot = 1; slot <= 2; ++slot) {
    jobs.Draw(slot, session.Shared(slot), ExportLayerRequest(request, slot, session.View));
  }
  jobs.WaitIdle();
  for (size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i].fault) return Fail(2, "drawing failed: " + FaultText(drawn[i].fault));
  }
  for (size_t i = 0; i < a.files.size(); ++i) {
    if (drawn[i].report.workCut) {
      std::fprintf(stderr,
                   "quenlo-cli render: warning: %s: drawing stopped after %lld entities, the "
                   "most drawing work one view may take; the rest is not shown\n",
                   a.files[i].c_str(), static_cast<long long>(drawn[i].report.drawn));
    }
  }
  const QImage out = ComposeView(request, session.View, drawn[0].image, drawn[1].image);
  if (out.isNull()) return Fail(1, "not enough memory for the image");
  // Encoded in memory first: a device that fails says so in our one line.
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !out.save(&buffer, "PNG")) {
    return Fail(1, "cannot encode the image as PNG");
  }
  if (auto error = WriteOutput(a.output, png)) return Fail(1, *error);
  return 0;
}

}  // namespace

int RenderCommand(const std::vector<std::string>& args) {
  RenderArgs a;
  if (auto error = ParseArgs(args, a)) return Fail(2, *error);
  if (a.help) {
    std::fputs("usage:\n", stdout);
    std::fputs(kRenderUsage, stdout);
    return 0;
  }
  try {
    return Render(a);
  } catch (const std::exception& e) {
    return Fail(1, e.what());
  }
}

}  // namespace quenlo
