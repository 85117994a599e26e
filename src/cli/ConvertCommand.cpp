#include "cli/ConvertCommand.h"

#include <stdlib.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/PathText.h"
#include "jww/JwwUnit.h"

namespace quenlo {

const char kConvertUsage[] =
    "  quenlo-cli convert IN.jww OUT.jww [options]\n"
    "      Reads IN and writes it to OUT (OUT may be IN: it is replaced only once\n"
    "      written completely). Bound images of IN are carried over.\n"
    "      --version V         version to write, 220 to 700 (default: IN's)\n"
    "      --option N          writer option 0 to 15: 1 image references keep only\n"
    "                          the file name, 8 bound-image references lose \"%temp%\"\n"
    "      --pack-images       gzip-compress the bound images that are not\n"
    "      --export-images DIR copy the bound images (decompressed) into DIR\n"
    "      --force             write a drawing whose read stopped early\n";

namespace {

struct ConvertArgs {
  std::vector<std::string> files;
  std::optional<int32_t> version;
  int32_t option = 0;
  bool pack = false;
  std::string exportDir;
  bool force = false;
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
    } else if (a.size() > 1 && a[0] == '-') {
      return "unknown option " + a;
    } else {
      out.files.push_back(a);
    }
  }
  if (!out.help && out.files.size() != 2) return "name one drawing to read and one to write";
  return {};
}

// A folder of its own for the input's bound images, removed with them.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    std::string tmpl = (std::filesystem::temp_directory_path(ec) / "quenlo-convert-XXXXXX").string();
    if (!ec && mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

int Convert(const ConvertArgs& a) {
  const std::string& in = a.files[0];
  const std::string& out = a.files[1];
  TJwwData doc;
  if (!doc.FileCheck(PathBytesToStr(in))) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(in), ec)) {
      return Fail(2, in + ": cannot open the file");
    }
    return Fail(2, in + ": not a JWW drawing of a version from " +
                       std::to_string(kJwwLowestVersion) + " to " +
                       std::to_string(kJwwHighestVersion));
  }
  ScratchFolder images;
  if (images.path().empty()) return Fail(1, "cannot make a folder for the bound images");
  doc.BindImageFolder = PathToStr(images.path()) + u"/";
  doc.BindImageExp = true;
  doc.BindImageExr = true;
  if (!doc.FileIn(PathBytesToStr(in))) {
    const JwwReadReport& r = doc.LastRead;
    if (r.stopReason == JwwStopReason::CannotOpen) return Fail(2, in + ": cannot open the file");
    if (!a.force) {
      return Fail(1, in + ": the drawing stops early (" + r.stopMessage + ", at byte " +
                         std::to_string(r.bytesConsumed) + " of " + std::to_string(r.fileSize) +
                         "); --force writes what was read");
    }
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
  if (!doc.FileOut(PathBytesToStr(out), version)) return Fail(1, out + ": cannot write the drawing");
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
