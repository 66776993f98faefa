// Telling what a data folder lacks: every file the game needs and cannot use is named once on
// standard error, with the reason, so that a bad data set is found
// without a debugger.
#pragma once

#include <string>

// "varnhest: data file PATH: REASON", once per path and reason.
void ReportDataFile(const std::string& gamePath, const std::string& reason);
// Reports the file as missing or as failing to load when loaded is 0; returns loaded.
int CheckDataFile(int loaded, const std::string& gamePath);
