/*
 * Checks how game paths, with backslashes and any letter case, become host paths, and that reading
 * and writing go through the same mapping. Each test makes a temporary folder the data root, so
 * lookups run against real files. The screenshot folder is a separate global setting that the test
 * changing it puts back itself.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "platform/Platform.h"

namespace fs = std::filesystem;

TEST(PathResolver, GamePathsMapIntoTheDataRootWithoutRegardToCase) {
    TempDir dir;
    dir.Write("Data/Item.idb", "x");
    dir.Write("ZkmapQz7/Woodg.qz7", "x");
    ScopedDataRoot root(dir.path());
    const std::string r = dir.path();
    struct Case {
        const char* game;
        std::string host;
    } cases[] = {
        {".\\Data\\Item.idb", r + "/Data/Item.idb"},
        {".\\data\\ITEM.IDB", r + "/Data/Item.idb"},
        {"./Data/Item.idb", r + "/Data/Item.idb"},
        {".\\Zkmapqz7\\Woodg.qz7", r + "/ZkmapQz7/Woodg.qz7"},
        {".\\ZkmapQz7\\woodg.QZ7", r + "/ZkmapQz7/Woodg.qz7"},
        {"Data\\Item.idb", r + "/Data/Item.idb"},
        {".\\Data\\Missing.idb", r + "/Data/Missing.idb"},
        // ".." never climbs out of the data root.
        {"..\\..\\etc\\passwd", r + "/etc/passwd"},
        {".\\Data\\..\\..\\Data\\Item.idb", r + "/Data/Item.idb"},
    };
    // Parts that exist take their spelling from disk, while a missing last part keeps the
    // caller's. A ".." with nothing left to remove is dropped, so the path continues from the
    // root.
    for (const Case& c : cases) EXPECT_EQ(plat::ResolvePath(c.game), c.host) << c.game;
    EXPECT_TRUE(plat::FileExists(".\\DATA\\item.idb"));
    EXPECT_FALSE(plat::FileExists(".\\Data"));  // a folder is not a file
}

TEST(PathResolver, DriveCIsTheScreenshotFolderAndWritesCreateFolders) {
    TempDir dir;
    const std::string shots = dir.path() + "/shots";
    const std::string previous = plat::ScreenshotDir();
    plat::SetScreenshotDir(shots);
    ScopedDataRoot root(dir.path());
    EXPECT_EQ(plat::ResolvePath("C:\\QD00.pcx"), shots + "/QD00.pcx");
    const std::string text = "saved";
    ASSERT_TRUE(plat::WriteFileAtomic("C:\\QD00.pcx", text.data(), text.size()));
    // The Save folder does not exist yet, so the write has to create it. Reading back in lower
    // case then finds the file just made.
    ASSERT_TRUE(plat::WriteFileAtomic(".\\Save\\Data01.Sav", text.data(), text.size()));
    std::vector<uint8_t> back;
    ASSERT_TRUE(plat::ReadFile(".\\save\\data01.sav", back));
    EXPECT_EQ(std::string(back.begin(), back.end()), text);
    EXPECT_TRUE(fs::exists(shots + "/QD00.pcx"));
    // No temporary file is left beside the target.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(dir.path() + "/Save")) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    plat::SetScreenshotDir(previous);
}

TEST(PathResolver, ReadingAMissingFileFailsAndLeavesTheOutputAlone) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    // The three bytes must survive the failed read, so a caller can keep its defaults.
    std::vector<uint8_t> out = {1, 2, 3};
    EXPECT_FALSE(plat::ReadFile(".\\Data\\none.bin", out));
    EXPECT_EQ(out.size(), 3u);
}
