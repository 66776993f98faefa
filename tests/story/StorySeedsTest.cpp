// The story fuzz entry points' seed files must stay loadable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "StoryTestSupport.h"
#include "TestSupport.h"

namespace {

// Reads every file of one seed folder as raw bytes. With the error code a missing folder gives an
// empty list instead of an exception, so callers must check that the list is not empty.
std::vector<std::vector<uint8_t>> Seeds(const std::string& name) {
    std::vector<std::vector<uint8_t>> out;
    const std::filesystem::path dir = std::filesystem::path(SourceDir()) / "fuzz" / "seeds" / name;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        std::ifstream f(e.path(), std::ios::binary);
        out.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    return out;
}

}  // namespace

TEST_F(StoryTest, FuzzSeedsLoad) {
    ASSERT_FALSE(Seeds("ecb").empty());
    // Each seed is loaded into a new manager, so none leans on flags from the one before.
    for (const auto& s : Seeds("ecb")) EXPECT_EQ(BEventMng().LoadChecksBytes(s.data(), s.size()), 1);
    ASSERT_FALSE(Seeds("talk_script").empty());
    for (const auto& s : Seeds("talk_script")) {
        // Emptied for each seed, so the two sets counted below are its own.
        g_TalkMng.sets.clear();
        EXPECT_EQ(g_TalkMng.LoadScriptText(std::string_view(reinterpret_cast<const char*>(s.data()), s.size())), 1);
        EXPECT_EQ(g_TalkMng.sets.size(), 2u);
    }
}
