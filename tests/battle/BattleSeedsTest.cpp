// The battle loaders' fuzz seeds stay loadable.
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "battle/ZKBattleInfo.h"
#include "battle/ZKMapAttr.h"
#include "battle/ZKMapInfo.h"
#include "platform/Headless.h"

namespace {

// Reads every file of one seed folder in the source tree into byte buffers, which the tests hand
// to the matching battle loader, expecting each to be accepted. The folder's order is not fixed,
// so no test relies on which seed comes first.
std::vector<std::vector<uint8_t>> Seeds(const std::string& name) {
    std::vector<std::vector<uint8_t>> out;
    const std::filesystem::path dir =
        std::filesystem::path(SourceDir()) / "fuzz" / "seeds" / name;
    // With an error code the iterator does not throw on a missing folder; the list just stays
    // empty.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        std::ifstream f(e.path(), std::ios::binary);
        out.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    return out;
}

}  // namespace

TEST(BattleSeeds, MapsLoad) {
    const auto seeds = Seeds("battle_map");
    // The exact count makes an empty or missing folder fail here, where the loop alone would pass
    // without checking anything.
    ASSERT_EQ(seeds.size(), 2u);
    for (const auto& s : seeds) EXPECT_EQ(ZKMapInfo().LoadBytes(s.data(), s.size()), 1);
}

TEST(BattleSeeds, AttributesLoad) {
    const auto seeds = Seeds("map_attr");
    ASSERT_EQ(seeds.size(), 2u);
    int loaded = 0;
    for (const auto& s : seeds) {
        ZKMapAttr a;
        a.LoadText(std::string_view(reinterpret_cast<const char*>(s.data()), s.size()));
        // Success is read back through IsLoaded, which adds 1 for each seed.
        loaded += a.IsLoaded();
    }
    EXPECT_EQ(loaded, 2);
}

TEST(BattleSeeds, BattleFilesLoad) {
    const auto seeds = Seeds("battle_file");
    ASSERT_EQ(seeds.size(), 2u);
    for (const auto& s : seeds) EXPECT_EQ(ZKBattleInfo().LoadBytes(s.data(), s.size()), 1);
}
