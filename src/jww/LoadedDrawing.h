#pragma once

// A drawing as one load leaves it: the document (plain data, with the block
// tree the reader builds) and what is derived from it once (the read's
// report; the extents; the draw index, built on the first view showing part
// of the drawing), the attribute set it is drawn with and its text-variable
// sources. Nothing changes it after the
// load that built it, so it is shared as std::shared_ptr<const
// LoadedDrawing>: draws, the comparison and exports on any thread read it
// without waiting for one another, and the last of them to let go frees it.

#include "attributes/UnitGraAtt.h"
#include "common/DrawBox.h"
#include "common/Types.h"
#include "jww/DrawIndex.h"
#include "jww/JwwRead.h"
#include "jww/JwwReadReport.h"
#include "jww/JwwUnit.h"

namespace quenlo {

// The drawing type a slot holds once a drawing passed the format check.
inline constexpr int kJwwDrawingType = 3;

struct LoadedDrawing {
  LoadedDrawing() = default;
  LoadedDrawing(const LoadedDrawing&) = delete;
  LoadedDrawing& operator=(const LoadedDrawing&) = delete;

  // Once the document is read: extents, and the index deferred to its first
  // use. Call last, before sharing.
  void Derive();

  // How a load reads a drawing: it keeps the bound images its texts show,
  // in memory.
  static constexpr JwwReadOptions kReadOptions{.BindImageExp = true, .BindImageExr = true};

  TJwwData Doc;
  JwwReadReport Read;        // how the read of Doc went
  TgraAttribute Att;         // the pens, line types and layers Doc is drawn with
  TTextVarSources TextVars;  // Doc's file and the reference list read for it
  int JwType = 0;            // kJwwDrawingType once a drawing was accepted
  TDrawBox Draw;             // Doc's extents; empty before a load and for an empty drawing
  TDrawIndex DrawIndex;      // of Doc, built by the first view showing part of it
};


}  // namespace quenlo
