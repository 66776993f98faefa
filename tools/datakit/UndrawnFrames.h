// The frames of the sample set's sprite sets that no screen shows, so they may stay blank.
#pragma once

#include <span>

#include "tools/datakit/Checker.h"

std::span<const UndrawnFrames> UndrawnFrameTable();
