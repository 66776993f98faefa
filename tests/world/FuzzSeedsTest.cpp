// The fuzz entry points' seed files are made by the world's writers and must stay loadable.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "TestSupport.h"
#include "WorldFixture.h"
#include "world/SItemFile.h"

namespace {

// Reads each file of one seed folder whole, as raw bytes. The order of a directory listing is
// unspecified, so callers may rely on the number of seeds but not on their positions.
std::vector<std::vector<uint8_t>> Seeds(const std::string& name) {
    std::vector<std::vector<uint8_t>> out;
    // Beside this file's folder: tests/world/ -> fuzz/seeds/.
    const std::filesystem::path dir = std::filesystem::path(SourceDir()) / "fuzz" / "seeds" / name;
    // With an error code a missing folder yields no entries instead of an exception, and the
    // callers' size checks report it.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        std::ifstream f(e.path(), std::ios::binary);
        out.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    return out;
}

using WorldSeeds = WorldTest;

TEST_F(WorldSeeds, AllLoad) {
    // The counts come first because a loop over an empty folder would pass without loading
    // anything.
    ASSERT_EQ(Seeds("town_file").size(), 2u);
    for (const auto& s : Seeds("town_file")) EXPECT_EQ(g_WorldMap.LoadTownBytes(s.data(), s.size()), 1);
    ASSERT_FALSE(Seeds("company").empty());
    for (const auto& s : Seeds("company")) EXPECT_EQ(WFPlayer().LoadBytes(s.data(), s.size()), 1);
    ASSERT_FALSE(Seeds("world_clock").empty());
    for (const auto& s : Seeds("world_clock")) EXPECT_EQ(WFGameMng().LoadBytes(s.data(), s.size()), 1);
    ASSERT_EQ(Seeds("team_file").size(), 2u);
    for (const auto& s : Seeds("team_file")) EXPECT_EQ(WFTeamMng().LoadBytes(s.data(), s.size()), 1);
    // Two boards and a reward table.
    int boards = 0, tables = 0;
    for (const auto& s : Seeds("job_db")) {
        BJobDB db;
        boards += db.LoadBytes(s.data(), s.size());
        // Each seed goes through both readers, and the table counts only if its fourth entry is
        // 3000, so text that merely parses is not taken for the reward table.
        tables += db.LoadIniText(std::string_view(reinterpret_cast<const char*>(s.data()), s.size())) && db.payTable[3] == 3000;
    }
    EXPECT_EQ(boards, 2);
    EXPECT_EQ(tables, 1);
}

}  // namespace

namespace {

TEST_F(WorldSeeds, SlotHeadersLoad) {
    const auto seeds = Seeds("slot_header");
    ASSERT_EQ(seeds.size(), 2u);
    for (const auto& s : seeds) {
        BDate date;
        std::string place, text;
        EXPECT_EQ(SItemFile::ParseHeader(s.data(), s.size(), date, place, text), 1);
        EXPECT_FALSE(place.empty());
    }
}

}  // namespace
