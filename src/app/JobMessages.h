#pragma once

#include <QString>

#include "viewer/JobFault.h"

namespace quenlo {

// "OLD" for slot 1, "NEW" for slot 2.
QString SideName(int slot);

// A job's failure as the window says it: what went wrong, and that the
// window goes on.
QString FaultMessage(const JobFault& fault);

}  // namespace quenlo
