// The names of the soldier classes 0 to 12 and the mercenary jobs 13 to 15, as the editors,
// the guild rows and the roster listing show them.
#pragma once

constexpr int kJobCount = 16;

// "" outside 0 to 15.
const char* JobName(int job);
