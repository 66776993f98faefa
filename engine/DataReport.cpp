/*
 * Prints data file problems and remembers each path and reason pair in a static set, so a loader
 * that retries adds no line, while a file first missing and later damaged gets two.
 */
#include "engine/DataReport.h"

#include <cstdio>
#include <set>
#include <utility>

#include "platform/Platform.h"

void ReportDataFile(const std::string& gamePath, const std::string& reason) {
    static std::set<std::pair<std::string, std::string>> told;
    if (!told.emplace(gamePath, reason).second) return;
    const std::string line = "varnhest: data file " + gamePath + ": " + reason;
    std::fprintf(stderr, "%s\n", plat::Cp949ToUtf8(line).c_str());
}

int CheckDataFile(int loaded, const std::string& gamePath) {
    if (!loaded) ReportDataFile(gamePath, plat::FileExists(gamePath) ? "damaged, does not load" : "missing");
    return loaded;
}
