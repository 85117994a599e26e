#pragma once

// Small drawings spelled out entity by entity and read back through the file
// format, for comparing one against another.

#include <memory>
#include <string>
#include <vector>

#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "support/JwwBuilder.h"
#include "support/Records.h"

namespace quenlo::test {

struct SketchDef {
  TEntJwwBlockDef head;  // number and name
  std::vector<TEntJwwLine> lines;
  std::vector<TEntJwwMoji> texts;
  std::vector<TEntJwwBlock> inserts;
};

struct Sketch {
  std::vector<TEntJwwLine> lines;
  std::vector<TEntJwwEnko> arcs;
  std::vector<TEntJwwTen> points;
  std::vector<TEntJwwMoji> texts;
  std::vector<TEntJwwSunpo> dims;
  std::vector<TEntJwwSolid> solids;
  std::vector<TEntJwwBlock> inserts;
  std::vector<SketchDef> defs;
};

// The header is a new document's, or headerOf's (its layer tables, scales).
inline std::vector<uint8_t> SketchBytes(const Sketch& s, const TJwwData* headerOf = nullptr) {
  JwwBuilder b(700);
  if (headerOf != nullptr) {
    b.Header(*headerOf);
  } else {
    b.Header();
  }
  b.Count(static_cast<int32_t>(s.lines.size() + s.arcs.size() + s.points.size() +
                                        s.texts.size() + s.dims.size() + s.solids.size() +
                                        s.inserts.size()));
  for (const auto& e : s.lines) b.Line(e);
  for (const auto& e : s.arcs) b.Enko(e);
  for (const auto& e : s.points) b.Ten(e);
  for (const auto& e : s.texts) b.Moji(e);
  for (const auto& e : s.dims) b.Sunpo(e);
  for (const auto& e : s.solids) b.Solid(e);
  for (const auto& e : s.inserts) b.Block(e);
  b.Count(static_cast<int32_t>(s.defs.size()));
  for (const SketchDef& d : s.defs) {
    b.BlockDefHead(d.head).Count(
        static_cast<int32_t>(d.lines.size() + d.texts.size() + d.inserts.size()));
    for (const auto& e : d.lines) b.Line(e);
    for (const auto& e : d.texts) b.Moji(e);
    for (const auto& e : d.inserts) b.Block(e);
  }
  b.BindImages({});
  return b.bytes();
}

// The sketch as the reader makes it of its bytes (block tree built).
inline std::unique_ptr<TJwwData> ReadSketch(const Sketch& s) {
  auto d = std::make_unique<TJwwData>();
  const std::vector<uint8_t> bytes = SketchBytes(s);
  ReadJwwBuffer(*d, bytes.data(), bytes.size());
  return d;
}

}  // namespace quenlo::test
