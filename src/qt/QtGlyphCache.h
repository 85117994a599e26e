#pragma once

// Fonts and glyphs of the text a canvas draws, cached per family, style and
// pixel size: a face keeps the raw fonts of its families in order of
// preference, and each character's glyph index and advance once looked up.
// A character no family has is marked so (font -1); it is then left to
// QPainter's own font fallback.

#include <QFont>
#include <QRawFont>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "render/CanvasTypes.h"

namespace quenlo {

class QtGlyphCache {
 public:
  struct Glyph {
    int32_t font = -1;  // index into Face::raws; -1: no family has the character
    quint32 index = 0;
    float advance = 0;
  };
  struct Face {
    QFont font;                  // for QPainter's text calls and metrics
    std::vector<QRawFont> raws;  // the mapped families that are installed
    float ascent = 0;
    float descent = 0;
    std::unordered_map<char16_t, Glyph> glyphs;
  };

  // dpi: the logical dots per inch of the surface the face draws on.
  Face& FaceOf(const CanvasFont& f, int dpi);
  const Glyph& GlyphOf(Face& face, char16_t c);
  size_t FaceCount() const { return faces_.size(); }

 private:
  struct Key {
    CanvasFont font;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  std::unordered_map<Key, std::unique_ptr<Face>, KeyHash> faces_;
};

// The QFont a canvas font stands for: mapped families, fractional pixel
// size on a surface of dpi dots per inch, style bits.
QFont QtFontOf(const CanvasFont& f, int dpi);

}  // namespace quenlo
