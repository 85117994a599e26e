#pragma once

// How a job on a worker thread failed. Every job catches on its own thread
// and reports one of these to whoever asked for it: nothing a job throws
// reaches the thread's end (which would end the program).

#include <exception>
#include <filesystem>
#include <ios>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

namespace quenlo {

enum class JobFailure : uint8_t {
  None,
  OutOfMemory,  // an allocation failed
  Io,           // the system refused a read or a write
  DamagedFile,  // decoding met something it could not use
};

struct JobFault {
  JobFailure kind = JobFailure::None;
  std::string detail;  // what the thrown error said, for the user's one line
  explicit operator bool() const { return kind != JobFailure::None; }
};

// Runs job, turning what it throws into a fault.
template <typename Job>
JobFault RunCatching(Job&& job) noexcept {
  try {
    job();
    return {};
  } catch (const std::bad_alloc&) {
    return {JobFailure::OutOfMemory, {}};
  } catch (const std::length_error&) {
    return {JobFailure::OutOfMemory, {}};
  } catch (const std::system_error& e) {  // file systems and streams
    return {JobFailure::Io, e.what()};
  } catch (const std::exception& e) {
    return {JobFailure::DamagedFile, e.what()};
  } catch (...) {
    return {JobFailure::DamagedFile, {}};
  }
}

// One English line: "out of memory", "cannot read the file: ...".
std::string FaultText(const JobFault& fault);

}  // namespace quenlo
