#pragma once

// The framework draws frames that pictures/ makes: it may include the
// frames' header, not the code that makes them.
#include "pictures/FrameSheet.h"
#include "pictures/AreaReduction.h"
