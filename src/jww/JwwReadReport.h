#pragma once

// Where and why the last read of a drawing ended.

#include <cstddef>
#include <cstdint>
#include <string>

#include "jww/BindImageUse.h"
#include "jww/BlockTree.h"

namespace quenlo {

enum class JwwStopReason {
  None,            // read to the end
  CannotOpen,      // the file cannot be opened or read
  HeaderMagic,     // no "JwwData." at the start
  HeaderVersion,   // a version outside the accepted range
  HeaderCut,       // the file ends inside the header
  StreamCut,       // a count, tag or definition head delivered nothing
  UnknownClass,    // a class declaration names none of the entity classes
  CountTooLarge,   // a count the rest of the file cannot hold
  DamagedTag,      // a tag selects no class and no record follows within the search window
  OutOfMemory,     // memory ran out while reading or building the block tree
  Failure,         // any other fault while reading (the message names it)
};

// A stable identifier of the reason, for tools ("header_cut", ...).
const char* JwwStopReasonName(JwwStopReason r);

// What one read did; true (as a condition) when it read to the end.
struct JwwReadReport {
  size_t fileSize = 0;
  size_t bytesConsumed = 0;  // stream position when the read ended
  bool complete = false;
  JwwStopReason stopReason = JwwStopReason::None;
  std::string stopMessage;     // the reason with where it happened; empty after a complete read
  int32_t droppedObjects = 0;  // objects whose record could not be read whole (dropped)
  size_t skippedBytes = 0;     // bytes passed over after damaged tags, looking for a record
  // The bound that cut the tree (the read itself may be complete).
  BlockTreeCut blockTreeCut = BlockTreeCut::None;
  // The bounds the kept bound images were read within, and their use.
  BindImageBudget images;

  explicit operator bool() const { return complete; }
};

// After a complete read that left bytes of the file unread: what to tell
// (they are no part of the drawing, and a writer does not keep them).
// Empty otherwise.
std::string UnreadTailNote(const JwwReadReport& r);

// Inside a catch handler: notes the exception being handled as the reason
// the read stopped, saying what it was; `during` tells where ("" or " while ...").
void NoteReadException(JwwReadReport& r, const char* during);

}  // namespace quenlo
