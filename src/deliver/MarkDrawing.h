#pragma once

// Revision marks added to a drawing: per numbered change a cloud around it
// and a label beside it, all on one layer, nothing else touched.

#include <string>
#include <vector>

#include "common/DrawBox.h"

namespace quenlo {

class TJwwData;

struct RevisionMark {
  int number = 0;  // the change's number, told in its label
  TDrawBox box;    // what the cloud goes around, drawing mm
};

inline constexpr char16_t kMarkLayerName[] = u"変更";
inline constexpr char16_t kDefaultRevisionLabel[] = u"△1";

// Sizes on paper, mm, as a text's size is given: the drawing's own texts tell
// how many drawing mm that is, so the marks look the same at any scale.
inline constexpr double kCloudChordPaper = 8;
inline constexpr double kLabelHeightPaper = 4;

// The label of change `number`: "△1-3".
std::u16string RevisionLabelText(const std::u16string& label, int number);

// Appends to d's main list, on layer `layer` (group * 16 + layer), per mark a
// cloud of arcs and its label at the cloud's top right; names the layer
// kMarkLayerName and makes it shown. The caller picked a layer that holds
// nothing. d must have its full layer tables (a completely read drawing).
void AddRevisionMarks(TJwwData& d, int layer, const std::vector<RevisionMark>& marks,
                      const std::u16string& label);

}  // namespace quenlo
