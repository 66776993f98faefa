// Seeds an entry point writes itself: scripts/fuzz runs it once with VARNHEST_WRITE_SEEDS=DIR,
// and it writes its seed files there and exits instead of fuzzing.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

inline void WriteSeed(const std::string& dir, const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(dir + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs `write` with the folder and exits when seeds are asked for; returns otherwise.
template <class Write>
void WriteSeedsWhenAsked(Write&& write) {
    if (const char* dir = std::getenv("VARNHEST_WRITE_SEEDS")) {
        write(std::string(dir));
        std::exit(0);
    }
}
