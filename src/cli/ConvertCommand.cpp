#include "cli/ConvertCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli/InputFile.h"
#include "common/PathText.h"
#include "jww/FileReplace.h"
#include "jww/JwwUnit.h"
#include "jww/JwwWrite.h"
#include "viewer/RunFolder.h"

namespace quenlo {

const char kConvertUsage[] =
    "  quenlo-cli convert IN.jww OUT.jww [options]\n"
    "      Reads IN and writes it to OUT (OUT may be IN: it is replaced only once\n"
    "      written completely). Everything IN holds is written: every block\n"
    "      definition (used by an insert or not) and every bound image (shown by\n"
    "      a text or not), unless --drop-unused. What the version written cannot\n"
    "      hold (SXF pens and line types before 420, pen widths before 351, text\n"
    "      outside code page 932 and bound images before 700, ...) is listed on\n"
    "      standard error. Exit 1, OUT untouched, when anything cannot be written.\n"
    "      --version V         version to write, 220 to 700 (default: IN's)\n"
    "      --option N          writer option 0 to 15: 1 image references keep only\n"
    "                          the file name, 8 bound-image references lose \"%temp%\"\n"
    "      --pack-images       gzip-compress the bound images that are not\n"
    "      --export-images DIR copy the bound images (decompressed) into DIR\n"
    "      --force             write a drawing whose read stopped early\n"
    "      --strict            refuse to write what the version cannot hold\n"
    "      --drop-unused       leave out unused block definitions and bound\n"
    "                          images no text shows\n";

namespace {

struct ConvertArgs {
  std::vector<std::string> files;
  std::optional<int32_t> version;
  int32_t option = 0;
  bool pack = false;
  std::string exportDir;
  bool force = false;
  bool strict = false;
  bool dropUnused = false;
  bool help = false;
};

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "quenlo-cli convert: %s\n", message.c_str());
  return code;
}

std::optional<int32_t> Int(const std::string& s) {
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Empty when the arguments are good, else what is wrong.
std::string Parse(const std::vector<std::string>& args, ConvertArgs& out) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* {
      return i + 1 < args.size() ? &args[++i] : nullptr;
    };
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--version") {
      const std::string* v = value();
      if (!v) return "--version needs a version";
      out.version = Int(*v);
      if (!out.version || *out.version < kJwwLowestVersion || *out.version > kJwwHighestVersion) {
        return "unknown version " + *v + " (versions " + std::to_string(kJwwLowestVersion) +
               " to " + std::to_string(kJwwHighestVersion) + " can be written)";
      }
    } else if (a == "--option") {
      const std::string* v = value();
      const auto n = v ? Int(*v) : std::nullopt;
      if (!n || *n < 0 || *n > 15) return "--option needs a number from 0 to 15";
      out.option = *n;
    } else if (a == "--pack-images") {
      out.pack = true;
    } else if (a == "--export-images") {
      const std::string* v = value();
      if (!v || v->empty()) return "--export-images needs a folder";
      out.exportDir = *v;
    } else if (a == "--force") {
      out.force = true;
    } else if (a == "--strict") {
      out.strict = true;
    } else if (a == "--drop-unused") {
      out.dropUnused = true;
    } else if (a.size() > 1 && a[0] == '-') {
      return "unknown option " + a;
    } else {
      out.files.push_back(a);
    }
  }
  if (!out.help && out.files.size() != 2) return "name one drawing to read and one to write";
  return {};
}

int Convert(const ConvertArgs& a) {
  const std::string& in = a.files[0];
  const std::string& out = a.files[1];
  TJwwData doc;
  if (const std::string why = InputProblem(in); !why.empty()) return Fail(2, in + ": " + why);
  // Removed with its images when convert ends, by a signal too.
  const RunFolder images;
  if (images.path().empty()) return Fail(1, "cannot make a folder for the bound images");
  doc.BindImageFolder = PathToStr(images.path()) + u"/";
  doc.BindImageExp = true;
  doc.BindImageExr = true;
  doc.BindImageAll = true;
  if (!doc.FileIn(PathBytesToStr(in))) {
    const JwwReadReport& r = doc.LastRead;
    if (r.stopReason == JwwStopReason::CannotOpen) return Fail(2, in + ": " + r.stopMessage);
    if (!a.force) {
      return Fail(1, in + ": the drawing stops early (" + r.stopMessage + ", at byte " +
                         std::to_string(r.bytesConsumed) + " of " + std::to_string(r.fileSize) +
                         "); --force writes what was read");
    }
  }
  if (const std::string tail = UnreadTailNote(doc.LastRead); !tail.empty()) {
    std::fprintf(stderr, "quenlo-cli convert: %s: %s and are not written\n", in.c_str(), tail.c_str());
  }
  const int32_t version = a.version.value_or(doc.Enthd.jwVer);
  doc.SetFileOutOption(a.option);
  if (!a.exportDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(a.exportDir), ec);
    if (!std::filesystem::is_directory(std::filesystem::path(a.exportDir), ec)) {
      return Fail(1, a.exportDir + ": cannot make the folder for the images");
    }
    doc.BindImageExplode();
    doc.BindImageCopy(PathBytesToStr(a.exportDir));
  }
  if (a.pack) doc.BindImagePack();
  JwwWriteOptions options;
  options.dropUnused = a.dropUnused;
  JwwWriteReport report;
  std::vector<uint8_t> bytes;
  if (!WriteJwwBuffer(doc, version, options, bytes, report)) {
    return Fail(1, out + ": cannot write the drawing: " + report.failure);
  }
  for (const std::string& line : report.losses.Lines(version)) {
    std::fprintf(stderr, "quenlo-cli convert: %s: %s\n", out.c_str(), line.c_str());
  }
  if (a.strict && report.losses.Any()) {
    return Fail(1, out + ": not written (--strict): version " + std::to_string(version) +
                       " cannot hold all of " + in);
  }
  if (report.droppedDefinitions > 0 || report.droppedImages > 0) {
    std::fprintf(stderr, "quenlo-cli convert: %s: left out (--drop-unused): %d block definitions, %d bound images\n",
                 out.c_str(), report.droppedDefinitions, report.droppedImages);
  }
  if (std::string why; !ReplaceFileContents(std::filesystem::path(out), bytes.data(), bytes.size(), &why)) {
    return Fail(1, out + ": cannot write the drawing: " + why);
  }
  std::printf("%s: version %d written from %s (version %d)\n", out.c_str(), version, in.c_str(),
              doc.Enthd.jwVer);
  return 0;
}

}  // namespace

int ConvertCommand(const std::vector<std::string>& args) {
  ConvertArgs a;
  if (std::string why = Parse(args, a); !why.empty()) {
    std::fprintf(stderr, "quenlo-cli convert: %s\n%s", why.c_str(), kConvertUsage);
    return 2;
  }
  if (a.help) {
    std::fputs(kConvertUsage, stdout);
    return 0;
  }
  try {
    return Convert(a);
  } catch (const std::exception& e) {
    return Fail(1, e.what());
  }
}

}  // namespace quenlo
