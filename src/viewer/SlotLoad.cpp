/*
 * Loads one drawing into a newly made slot object and, through LoadSlot, hands it to a session.
 * LoadDrawing first rules out paths that are missing, are not regular files or do not open, then
 * wrong names when the request asks for ".jww", then lets ReadDrawing parse the file along with
 * its last-write time as local days since 1899-12-30. Only Complete and Partial reads yield a
 * drawing. The caller's switches and slot change only for those two results.
 */
#include "viewer/SlotLoad.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>

#include "common/PathText.h"
#include "common/ShiftJis.h"
#include "session/DrawingLoad.h"
#include "viewer/Session.h"

namespace quenlo {

namespace {

// Why a path cannot be a drawing before its bytes are looked at; nullopt
// when it is a file that opens for reading.
std::optional<SlotLoadResult> FileProblem(const std::filesystem::path& p) {
  // The error_code overload does not throw; not_found is tested before ec, so a missing file reads
  // as Missing rather than Unreadable.
  std::error_code ec;
  const auto st = std::filesystem::status(p, ec);
  if (st.type() == std::filesystem::file_type::not_found) return SlotLoadResult::Missing;
  if (ec || st.type() != std::filesystem::file_type::regular) return SlotLoadResult::Unreadable;
  // Opening a stream is the actual read test: a regular file without read permission is caught
  // here.
  if (!std::ifstream(p, std::ios::binary)) return SlotLoadResult::Unreadable;
  return std::nullopt;
}

// Days from 1899-12-30 to 1970-01-01.
constexpr double kUnixEpochDays = 25569.0;

}  // namespace

// The dot must come after the last '/', so "dir.jww/name" has no extension; "a/b.JwW" is true and
// "x.jww.bak" is false.
bool HasJwwExtension(const std::u16string& fn) {
  const size_t slash = fn.find_last_of(u'/');
  const size_t nameStart = slash == std::u16string::npos ? 0 : slash + 1;
  const size_t dot = fn.find_last_of(u'.');
  if (dot == std::u16string::npos || dot < nameStart) return false;
  return UpperStr(fn.substr(dot)) == u".JWW";
}

double LocalDateTime(std::time_t t, bool evenSeconds) {
  std::tm local{};
  // A time localtime_r cannot convert gives 0.
  if (localtime_r(&t, &local) == nullptr) return 0;
  // With evenSeconds, 37 seconds becomes 36 and 36 stays 36.
  if (evenSeconds) local.tm_sec -= local.tm_sec % 2;
  // The local wall-clock time counted as if it were UTC gives local days.
  local.tm_isdst = 0;
  // Local midnight on 1970-01-01 gives timegm 0, so 25569.0; local noon on 1970-01-02 gives (86400
  // + 43200) / 86400 + 25569 = 25570.5.
  return kUnixEpochDays + static_cast<double>(timegm(&local)) / 86400.0;
}

double DosFileDateTime(const std::filesystem::path& file) {
  std::error_code ec;
  const auto ft = std::filesystem::last_write_time(file, ec);
  if (ec) return 0;
  // The time is floored to whole seconds before to_time_t, so a fraction can never round the
  // second up.
  const auto sys = std::chrono::file_clock::to_sys(ft);
  return LocalDateTime(
      std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(sys)), true);
}

LoadOutcome LoadDrawing(const LoadRequest& request) {
  LoadOutcome out;
  out.switches = request.switches;
  const std::u16string& fn = request.path;
  if (const auto problem = FileProblem(StrToPath(fn))) {
    out.result = *problem;
    return out;
  }
  auto s = std::make_shared<TSlot>();
  // The name is checked only after the file checks, so a missing "x.txt" reports Missing, not
  // NotJww.
  if (request.requireJwwName && !HasJwwExtension(fn)) {
    out.result = SlotLoadResult::NotJww;
    return out;
  }
  // ReadDrawing works on out.switches, a copy, so the request's switches stay as they were; on
  // NotJww out.drawing stays null.
  switch (ReadDrawing(*s, fn, DosFileDateTime(StrToPath(fn)), out.switches,
                      request.rereadTextVariables)) {
    case DrawingRead::NotJww:
      out.result = SlotLoadResult::NotJww;
      return out;
    case DrawingRead::Complete:
      out.result = SlotLoadResult::Complete;
      break;
    case DrawingRead::Partial:
      out.result = SlotLoadResult::Partial;
      break;
  }
  out.drawing = std::move(s);
  return out;
}

SlotLoadResult LoadSlot(TSession& session, int slot, const std::u16string& fn, ImportSwitches& sw,
                        const std::function<void(TTextVarSources&)>& rereadTextVariables) {
  LoadOutcome out = LoadDrawing({fn, sw, rereadTextVariables});
  // On a refused load neither sw nor the session's slot is touched.
  if (!LoadRefused(out.result)) {
    sw = out.switches;
    session.Publish(slot, std::move(out.drawing));
  }
  return out.result;
}

}  // namespace quenlo
