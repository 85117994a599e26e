/*
 * Turns a JobFault into the user's one line: a fixed phrase per kind, Io and DamagedFile adding ':
 * ' and the thrown text when there is one.
 */
#include "viewer/JobFault.h"

namespace quenlo {

std::string FaultText(const JobFault& fault) {
  std::string text;
  switch (fault.kind) {
    case JobFailure::None:
      return {};
    case JobFailure::OutOfMemory:
      return "out of memory";
    case JobFailure::Io:
      text = "cannot read or write a file";
      break;
    case JobFailure::DamagedFile:
      text = "the file is damaged";
      break;
  }
  return fault.detail.empty() ? text : text + ": " + fault.detail;
}

}  // namespace quenlo
