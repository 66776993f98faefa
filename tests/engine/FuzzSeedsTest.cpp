// The fuzz entry points' seed files are made by the writers and must stay loadable.
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/BColorLut.h"
#include "engine/BImgSet.h"
#include "engine/BOverlapTbl.h"
#include "engine/BPcxImage.h"
#include "engine/BSprite.h"

namespace {

// Reads every entry of one seed folder whole, as bytes. The error_code overload gives an empty
// range when the folder cannot be opened, so a missing folder comes back as an empty list instead
// of an exception.
std::vector<std::vector<uint8_t>> Seeds(const std::string& name) {
    std::vector<std::vector<uint8_t>> out;
    // Beside this file's folder: tests/engine/ -> fuzz/seeds/.
    const std::filesystem::path dir = std::filesystem::path(SourceDir()) / "fuzz" / "seeds" / name;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        std::ifstream f(e.path(), std::ios::binary);
        out.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    return out;
}

TEST(FuzzSeeds, AllLoad) {
    // A loop over an empty list checks nothing, so this stops the test when no seeds are found
    // under the source folder.
    ASSERT_FALSE(Seeds("qz7").empty());
    for (const auto& s : Seeds("qz7")) EXPECT_EQ(BSprite().LoadFromMemory(s.data(), s.size()), 1);
    for (const auto& s : Seeds("img")) EXPECT_EQ(BImgSet().LoadFromMemory(s.data(), s.size()), 1);
    for (const auto& s : Seeds("pcx")) EXPECT_EQ(BPcxImage().LoadFromMemory(s.data(), s.size()), 1);
    for (const auto& s : Seeds("tbl")) EXPECT_EQ(BColorLut().LoadFromMemory(s.data(), s.size()), 1);
    for (const auto& s : Seeds("ovrlp")) EXPECT_EQ(std::make_unique<BOverlapTbl>()->LoadFromMemory(s.data(), s.size()), 1);
    // Palettes are checked by length alone: 256 colours of three bytes make 768.
    for (const auto& s : Seeds("pal")) EXPECT_GE(s.size(), 768u);
}

}  // namespace
