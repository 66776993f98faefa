// The frames of the sample set's sprite sets that may stay blank: those no screen draws.
#pragma once

#include <span>

#include "tools/datakit/Checker.h"

std::span<const UndrawnFrames> UndrawnFrameTable();
