/*
 * Runs the convert subcommand. It parses the options against kConvertCommandLine, reads IN keeping
 * every bound image, optionally copies and packs the images, then writes the whole drawing into
 * memory. OUT is replaced only after the write, the loss listing and the --strict check have all
 * passed, so OUT may name IN and is left untouched on every failure. Exit 2 means IN could not be
 * examined or opened, 1 means any other failure after parsing, and 0 means success.
 */
#include "cli/ConvertCommand.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/InputFile.h"
#include "cli/OptionTable.h"
#include "common/PathText.h"
#include "jww/BindImagePack.h"
#include "jww/FileReplace.h"
#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "jww/JwwWrite.h"

namespace quenlo {

namespace {

// These ids tag the option rows and Parse switches on them, so each row's id must match its case.
enum ConvertOption { kVersion, kOption, kPack, kExport, kForce, kStrict, kDropUnused };

}  // namespace

// The name, usage, description and option rows here drive both the argument parsing and the help
// text.
const CliCommand kConvertCommandLine = {
    "convert",
    "IN.jww OUT.jww [options]",
    "Reads IN and writes it to OUT (OUT may be IN: it is replaced only once\n"
    "written completely). Everything IN holds is written: every block\n"
    "definition (used by an insert or not) and every bound image (shown by\n"
    "a text or not), unless --drop-unused. What the version written cannot\n"
    "hold (SXF pens and line types before 420, pen widths before 351, text\n"
    "outside code page 932 and bound images before 700, ...) is listed on\n"
    "standard error. Exit 1, OUT untouched, when anything cannot be written.",
    {
        {kVersion, {"--version"}, {"V"}, "version to write, 220 to 700 (default: IN's)"},
        {kOption,
         {"--option"},
         {"N"},
         "writer option 0 to 15: 1 image references keep only\nthe file name, 8 bound-image "
         "references lose \"%temp%\""},
        {kPack, {"--pack-images"}, {}, "gzip-compress the bound images that are not"},
        {kExport, {"--export-images"}, {"DIR"}, "copy the bound images (decompressed) into DIR"},
        {kForce, {"--force"}, {}, "write a drawing whose read stopped early"},
        {kStrict, {"--strict"}, {}, "refuse to write what the version cannot hold"},
        {kDropUnused,
         {"--drop-unused"},
         {},
         "leave out unused block definitions and bound\nimages no text shows"},
    },
    "",
};

namespace {

struct ConvertArgs {
  std::vector<std::string> files;
  // When empty, the version IN was read with is written.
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
  return CommandFail(kConvertCommandLine, code, message);
}

// Empty when the arguments are good, else what is wrong.
std::string Parse(const std::vector<std::string>& args, ConvertArgs& out) {
  CliArguments given;
  // Help returns before any value or operand is checked, so --help needs no files.
  if (auto error = ParseArguments(kConvertCommandLine, args, given)) return *error;
  out.help = given.help;
  if (out.help) return {};
  for (const CliGivenOption& o : given.options) {
    const std::string v = o.Value();
    int n = 0;
    switch (o.id) {
      case kVersion:
        // Both non-numbers and versions outside the writable range are refused, and the message
        // names the range.
        if (!ParseOptionNumber(v, n) || n < kJwwLowestVersion || n > kJwwHighestVersion) {
          return BadValue(o.name,
                          "a version from " + std::to_string(kJwwLowestVersion) + " to " +
                              std::to_string(kJwwHighestVersion),
                          v);
        }
        out.version = n;
        break;
      case kOption:
        if (!ParseOptionNumber(v, n) || n < 0 || n > 15) {
          return BadValue(o.name, "a number from 0 to 15", v);
        }
        out.option = n;
        break;
      case kPack:
        out.pack = true;
        break;
      case kExport:
        // An empty DIR is refused, since an empty exportDir later means no export.
        if (v.empty()) return BadValue(o.name, "a folder", v);
        out.exportDir = v;
        break;
      case kForce:
        out.force = true;
        break;
      case kStrict:
        out.strict = true;
        break;
      case kDropUnused:
        out.dropUnused = true;
        break;
    }
  }
  out.files = given.operands;
  // There must be exactly two operands, IN and OUT; they may be the same file.
  if (out.files.size() != 2) return "name one drawing to read and one to write";
  return {};
}

int Convert(const ConvertArgs& a) {
  const std::string& in = a.files[0];
  const std::string& out = a.files[1];
  TJwwData doc;
  // IN is checked before reading, so a missing or unusable IN exits 2 with the reason.
  if (const std::string why = InputProblem(in); !why.empty()) return Fail(2, in + ": " + why);
  // Every bound image is kept, in memory, to be written again.
  const JwwReadReport read = ReadJwwFile(doc, PathBytesToStr(in), kKeepEveryBoundImage);
  // A failure to open exits 2 even with --force. Any other early stop exits 1 unless --force is
  // given, which goes on to write what was read.
  if (!read) {
    const JwwReadReport& r = read;
    if (r.stopReason == JwwStopReason::CannotOpen) return Fail(2, in + ": " + r.stopMessage);
    if (!a.force) {
      return Fail(1, in + ": the drawing stops early (" + r.stopMessage + ", at byte " +
                         std::to_string(r.bytesConsumed) + " of " + std::to_string(r.fileSize) +
                         "); --force writes what was read");
    }
  }
  // Data left unread at the end is only noted on standard error and does not stop the write.
  if (const std::string tail = UnreadTailNote(read); !tail.empty()) {
    std::fprintf(stderr, "quenlo-cli convert: %s: %s and are not written\n", in.c_str(), tail.c_str());
  }
  const int32_t version = a.version.value_or(doc.Enthd.jwVer);
  if (!a.exportDir.empty()) {
    std::error_code ec;
    // The creation error is ignored because is_directory decides, so a folder that already exists
    // also passes.
    std::filesystem::create_directories(std::filesystem::path(a.exportDir), ec);
    if (!std::filesystem::is_directory(std::filesystem::path(a.exportDir), ec)) {
      return Fail(1, a.exportDir + ": cannot make the folder for the images");
    }
    // The images are copied before --pack-images compresses them in doc.
    BindImageCopy(doc, PathBytesToStr(a.exportDir));
  }
  if (a.pack) BindImagePack(doc);
  JwwWriteOptions options;
  options.dropUnused = a.dropUnused;
  options.FileOutOpt = a.option;
  JwwWriteReport report;
  std::vector<uint8_t> bytes;
  // Only the buffer is written here, so a failure leaves OUT as it was.
  if (!WriteJwwBuffer(doc, version, options, bytes, report)) {
    return Fail(1, out + ": cannot write the drawing: " + report.failure);
  }
  // Losses are listed before --strict is applied, so a strict refusal still shows what the version
  // could not hold.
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
  // This is the only point where OUT changes, and it is reached only after every check above.
  if (std::string why; !ReplaceFileContents(std::filesystem::path(out), bytes.data(), bytes.size(), &why)) {
    return Fail(1, out + ": cannot write the drawing: " + why);
  }
  std::printf("%s: version %d written from %s (version %d)\n", out.c_str(), version, in.c_str(),
              doc.Enthd.jwVer);
  return 0;
}

}  // namespace

// Argument errors go to ArgumentFail, and an exception from reading or writing becomes exit 1 with
// its message.
int ConvertCommand(const std::vector<std::string>& args) {
  ConvertArgs a;
  if (std::string why = Parse(args, a); !why.empty()) return ArgumentFail(kConvertCommandLine, why);
  if (a.help) return ShowHelp(kConvertCommandLine);
  try {
    return Convert(a);
  } catch (const std::exception& e) {
    return Fail(1, e.what());
  }
}

}  // namespace quenlo
