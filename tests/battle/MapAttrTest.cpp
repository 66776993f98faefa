// The tile attribute file: tile lines, the optional flag and value, comments, errors.
#include <gtest/gtest.h>

#include "battle/ZKMapAttr.h"
#include "platform/Headless.h"
#include "TestSupport.h"

namespace {

// Counts log lines that begin with "msgbox": rfind with start 0 can match only at position 0. The
// log is shared by the whole process, so a test clears it before relying on the count.
int MessageBoxes() {
    int n = 0;
    for (const std::string& line : plat::headless::Log())
        if (line.rfind("msgbox", 0) == 0) ++n;
    return n;
}

// Each match overwrites the previous one, so the newest box wins. The result is empty when no box
// was logged.
std::string LastMessage() {
    std::string last;
    for (const std::string& line : plat::headless::Log())
        if (line.rfind("msgbox", 0) == 0) last = line;
    return last;
}

}  // namespace

TEST(MapAttr, TileLinesWithAndWithoutFlagAndValue) {
    plat::headless::ClearLog();
    ZKMapAttr a;
    // Ten lines for ten tiles, deliberately out of order: the number in the name picks the slot,
    // not the position in the text.
    ASSERT_EQ(a.LoadText("TILENUM = 10\r\n"
                         "TILE7 = 0\r\n"
                         "TILE3 = 1, 1, 130\r\n"
                         "TILE4 = 2, 0, 5\r\n"
                         "TILE0 = 1\r\n"
                         "TILE1 = 300\r\n"
                         "TILE2 = 1\r\n"
                         "TILE5 = 1\r\n"
                         "TILE6 = 1\r\n"
                         "TILE8 = 1\r\n"
                         "TILE9 = 1, 7, 127\r\n"),
              1);
    EXPECT_EQ(MessageBoxes(), 0);
    EXPECT_EQ(a.IsLoaded(), 1);
    EXPECT_EQ(a.count, 10);
    EXPECT_EQ(a.IsBlocked(7), 1);
    EXPECT_EQ(a.GetFlag(7), 0);
    EXPECT_EQ(a.GetValue(7), 0);
    EXPECT_EQ(a.IsBlocked(3), 0);
    EXPECT_EQ(a.GetFlag(3), 1);
    EXPECT_EQ(a.GetValue(3), 2);  // 130 mod 128
    // The three numbers of the line share one word; the passability 1 sits in the low byte.
    EXPECT_EQ(a.Word(3), 0x800201u);
    // The value does not depend on the flag: with flag 0 the 5 is still stored.
    EXPECT_EQ(a.GetFlag(4), 0);
    EXPECT_EQ(a.GetValue(4), 5);
    // 300 is 0x12C, so 0x2C (44) remains. With no flag or value on the line, the other bits are
    // zero.
    EXPECT_EQ(a.Word(1), 300u & 0xFF);  // the low byte of the passability
    // The 7 in the file reads back as 1, and 127 is the largest value that the mod 128 leaves
    // unchanged.
    EXPECT_EQ(a.GetFlag(9), 1);
    EXPECT_EQ(a.GetValue(9), 127);
    // Outside the table: a zero word.
    EXPECT_EQ(a.IsBlocked(10), 1);
    // Passability 0 means blocked, so the zero word for a bad index makes the cell impassable.
    EXPECT_EQ(a.IsBlocked(-1), 1);
    EXPECT_EQ(a.GetFlag(99), 0);
}

TEST(MapAttr, CommentsAreSkippedAndDoNotCount) {
    plat::headless::ClearLog();
    ZKMapAttr a;
    // Three tile lines are due. If the grass comment and ;TILE1 used up places, reading would end
    // before TILE1 = 1 and tile 1 would stay blocked.
    a.LoadText("; tiles of the plain\r\n"
               "TILENUM = 3\r\n"
               "; the grass\r\n"
               "TILE0 = 1\r\n"
               ";TILE1 = 0 stays open\r\n"
               "TILE1 = 1\r\n"
               "TILE2 = 0\r\n");
    EXPECT_EQ(MessageBoxes(), 0);
    EXPECT_EQ(a.IsBlocked(0), 0);
    EXPECT_EQ(a.IsBlocked(1), 0);
    EXPECT_EQ(a.IsBlocked(2), 1);
}

TEST(MapAttr, SecondLineForATileReplacesTheFirst) {
    ZKMapAttr a;
    // The second line rewrites the whole word: the flag 1 and value 9 go back to 0 although the
    // new line does not mention them.
    a.LoadText("TILENUM = 2\r\nTILE1 = 1, 1, 9\r\nTILE1 = 0\r\n");
    EXPECT_EQ(a.IsBlocked(1), 1);
    EXPECT_EQ(a.GetFlag(1), 0);
    EXPECT_EQ(a.GetValue(1), 0);
}

TEST(MapAttr, EveryIdentifierCounts) {
    ZKMapAttr a;
    // GRASS uses one of the two places though it names no tile. TILE1 takes the other, and TILE0
    // is left at its zero word.
    a.LoadText("TILENUM = 2\r\nGRASS\r\nTILE1 = 1\r\nTILE0 = 1\r\n");
    EXPECT_EQ(a.IsBlocked(1), 0);
    EXPECT_EQ(a.IsBlocked(0), 1);  // the second identifier was the last one read
}

TEST(MapAttr, NoTileCountLeavesTheTableEmpty) {
    plat::headless::ClearLog();
    ZKMapAttr a;
    // Gives the object a table before the load, to show that a text without TILENUM does not leave
    // the old one in place. That load still returns 1 and shows no box.
    a.Allocate(4);
    EXPECT_EQ(a.LoadText("TILE0 = 1\r\n"), 1);
    EXPECT_EQ(a.IsLoaded(), 0);
    EXPECT_EQ(MessageBoxes(), 0);
    a.LoadText("TILENUM = 0\r\n");
    EXPECT_EQ(a.IsLoaded(), 0);
}

TEST(MapAttr, ShortFileShowsTheErrorAndKeepsWhatWasRead) {
    plat::headless::ClearLog();
    ZKMapAttr a;
    std::string text = "TILENUM = 10\r\n";
    // Nine lines for ten tiles, so the text ends while a tenth is due. The load reports it in a
    // box but returns 1, and tile 9 keeps its zero word.
    for (int k = 0; k < 9; ++k) text += "TILE" + std::to_string(k) + " = 1\r\n";
    EXPECT_EQ(a.LoadText(text), 1);
    EXPECT_EQ(MessageBoxes(), 1);
    EXPECT_NE(LastMessage().find("Line: "), std::string::npos);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(a.IsBlocked(k), 0) << k;
    EXPECT_EQ(a.IsBlocked(9), 1);
}

TEST(MapAttr, ErrorsShowTheScannersLine) {
    const struct {
        const char* text;
        int tilesKept;  // tiles 0.. open
    } cases[] = {
        {"TILENUM = 3\r\nTILE0 = 1\r\nTILE3 = 1\r\nTILE1 = 1\r\n", 1},  // tile number at n
        {"TILENUM = 3\r\nTILE0 = 1\r\nTILE1 = \"open\r\nTILE2 = 1\r\n", 1},  // scanner rejects the string
        {"TILENUM = 3\r\nTILE0 = 1\r\nTILE1 = 1, 1\r\n", 1},  // text ends inside the line
        {"TILENUM = 99999999\r\nTILE0 = 1\r\n", 0},  // more tiles than a cell can name
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the count of one box below belongs to that case alone.
        plat::headless::ClearLog();
        ZKMapAttr a;
        EXPECT_EQ(a.LoadText(c.text), 1) << c.text;
        EXPECT_EQ(MessageBoxes(), 1) << c.text;
        for (int k = 0; k < c.tilesKept; ++k) EXPECT_EQ(a.IsBlocked(k), 0) << c.text;
    }
    // The line is the scanner's, kept from one load to the next.
    plat::headless::ClearLog();
    ZKMapAttr a;
    a.LoadText("TILENUM = 2\r\nTILE0 = 1\r\nTILE1 = 5x\r\n");
    const std::string first = LastMessage();
    EXPECT_NE(first.find(std::to_string(a.scanner.errorLine) + " Line"), std::string::npos) << first;
    EXPECT_GT(a.scanner.errorLine, 0);
    // One tile line short, so this load fails too, but not on a token the scanner rejects.
    // errorLine still holds the line from the 5x text, which is why the messages are equal.
    a.LoadText("TILENUM = 2\r\nTILE0 = 1\r\n");
    EXPECT_EQ(LastMessage(), first);
}

TEST(MapAttr, LoadFromFile) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    dir.Write("ZkmapQz7/ZKMap002.MAS", std::string("TILENUM = 2\r\nTILE0 = 1\r\nTILE1 = 0\r\n"));
    ZKMapAttr a;
    EXPECT_EQ(a.Load(".\\ZkmapQz7\\ZKMap002.MAS"), 1);
    EXPECT_EQ(a.IsBlocked(1), 1);
    // Only the missing file gives 0; errors in the text give 1. The table of the earlier load
    // stays usable.
    EXPECT_EQ(a.Load(".\\ZkmapQz7\\none.MAS"), 0);
    EXPECT_EQ(a.IsLoaded(), 1);
}
