#pragma once

// A whole drawing of nothing but lines, as a Jw_cad file's bytes: every
// layer shown, white paper, pen 2 unless a line says otherwise.

#include <cstdint>
#include <vector>

#include "jww/JwwUnit.h"
#include "support/JwwBuilder.h"

namespace quenlo::test {

inline std::vector<uint8_t> LineDrawing(const std::vector<TEntJwwLine>& lines) {
  TJwwData proto;
  ShowAllLayers(proto);
  proto.EntCol.resize(10);
  proto.EntCol[0].aPrtPenColor = 0xFFFFFF;  // a black one would switch the background
  JwwBuilder b(700);
  b.Header(proto).Count(static_cast<int32_t>(lines.size()));
  for (const TEntJwwLine& l : lines) b.Line(l);
  b.Count(0).BindImages({});
  return b.bytes();
}

// Enough wide strokes that drawing them takes a while even on a fast machine,
// so a test can act while a draw runs. Within 0..500 mm both ways.
inline std::vector<TEntJwwLine> ManyWideLines(int n = 6000) {
  std::vector<TEntJwwLine> lines;
  lines.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    TEntJwwLine l = MakeLine(0, i % 500, 500, 500 - i % 500, 2);
    l.att.nPenWidth = 300;  // 3 mm
    lines.push_back(l);
  }
  return lines;
}

}  // namespace quenlo::test
