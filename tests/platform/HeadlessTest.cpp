/*
 * Checks the headless script parser, which turns lines of a time, a verb and arguments into
 * entries sorted by time, or fails with an error naming the bad line.
 */
#include <gtest/gtest.h>

#include "platform/Headless.h"

TEST(HeadlessScript, ParsesEveryVerbAndSortsByTime) {
    std::vector<plat::headless::ScriptLine> lines;
    std::string error;
    // The shot is written first but is due at 500, so it lands at index 3; the comment and the
    // empty line give no entry.
    ASSERT_TRUE(plat::headless::ParseScript("500 shot title\r\n100 key 27\n# comment\n\n200 ldown 10 20\n300 answer 6\n900 quit\n",
                                            lines, error))
        << error;
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].verb, "key");
    EXPECT_EQ(lines[0].a, 27);
    EXPECT_EQ(lines[1].verb, "ldown");
    EXPECT_EQ(lines[1].b, 20);
    EXPECT_EQ(lines[3].name, "title");
}

TEST(HeadlessScript, RejectsBadLinesWithTheirNumber) {
    std::vector<plat::headless::ScriptLine> lines;
    std::string error;
    const char* bad[] = {"10 jump 3", "x key 3", "10 move 5", "10 shot ../escape", "-4 quit"};
    for (const char* text : bad) {
        EXPECT_FALSE(plat::headless::ParseScript(std::string("0 quit\n") + text, lines, error)) << text;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}
