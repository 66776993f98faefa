// The game's global state set up from the data set the way a new game sets it up, so that the
// checker can run the game's own code on it: rules and step tables, the towns with their stocks,
// the clock on the start date, the company at its start, the rival companies with their types,
// the items, the roster, the contract board of ".\Data\work.jdb" and its reward table, and the
// game data connected to the world.
#pragma once

#include <string>

constexpr const char* kStartTown = "소로스 평야";

// Empty when the new game is set up; otherwise the file that did not load.
std::string StartSampleGame();
