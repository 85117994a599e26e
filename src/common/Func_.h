#pragma once

// The shared helpers in one include.
#include "common/ClipUnit.h"
#include "common/ImageText.h"
#include "common/LenientParse.h"
#include "common/Numeric.h"
#include "common/ShiftJis.h"
#include "common/TextClean.h"
#include "common/Types.h"
