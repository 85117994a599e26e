#include "jww/JwwReadReport.h"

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
    case JwwStopReason::OutOfMemory:
      return "out_of_memory";
  }
  return "unknown";
}

}  // namespace quenlo
