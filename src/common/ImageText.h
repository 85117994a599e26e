#pragma once

#include <string>

namespace quenlo {

// Splits an image reference "^@BMname,w,h[,drx[,dry[,drr[,dan]]]]".
// True for a simple reference (at most w and h given).
bool ParseImageText(const std::u16string& text, std::u16string& name, double& w, double& h,
                    double& drx, double& dry, double& drr, double& dan);

}  // namespace quenlo
