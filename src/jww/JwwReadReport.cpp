/*
 * Turns the outcome of a read into text: a stable name for each stop reason, a note about bytes
 * left after a complete read, and the reason an exception stopped a read.
 */
#include "jww/JwwReadReport.h"

#include <exception>
#include <new>

namespace quenlo {

const char* JwwStopReasonName(JwwStopReason r) {
  switch (r) {
    case JwwStopReason::None:
      return "none";
    case JwwStopReason::CannotOpen:
      return "cannot_open";
    case JwwStopReason::HeaderMagic:
      return "header_magic";
    case JwwStopReason::HeaderVersion:
      return "header_version";
    case JwwStopReason::HeaderCut:
      return "header_cut";
    case JwwStopReason::StreamCut:
      return "stream_cut";
    case JwwStopReason::UnknownClass:
      return "unknown_class";
    case JwwStopReason::CountTooLarge:
      return "count_too_large";
    case JwwStopReason::DamagedTag:
      return "damaged_tag";
    case JwwStopReason::OutOfMemory:
      return "out_of_memory";
    case JwwStopReason::Failure:
      return "failure";
  }
  // Reached only for a value that is none of the enumerators.
  return "unknown";
}

std::string UnreadTailNote(const JwwReadReport& r) {
  // For a 1000-byte file with 960 consumed this gives "40 bytes after the end of the drawing (from
  // byte 960) are no part of it".
  if (!r.complete || r.bytesConsumed >= r.fileSize) return {};
  return std::to_string(r.fileSize - r.bytesConsumed) + " bytes after the end of the drawing (from byte " +
         std::to_string(r.bytesConsumed) + ") are no part of it";
}

void NoteReadException(JwwReadReport& r, const char* during) {
  try {
    // Rethrows the exception being handled so it can be sorted by type; outside a handler this
    // throw would call std::terminate.
    throw;
  } catch (const std::bad_alloc&) {
    r.stopReason = JwwStopReason::OutOfMemory;
    r.stopMessage = std::string("out of memory") + during;
  } catch (const std::exception& e) {
    r.stopReason = JwwStopReason::Failure;
    r.stopMessage = std::string("unexpected error") + during + ": " + e.what();
  } catch (...) {
    r.stopReason = JwwStopReason::Failure;
    r.stopMessage = std::string("unexpected error of an unknown kind") + during;
  }
}

}  // namespace quenlo
