// One of the talk manager's three windows: the line it shows, its state and its layout into
// lines of fewer than 600 width units (a space 8, any other byte 12) and pages of three lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BTalkWindow {
    enum State { kOpening = 0, kTyping = 1, kPageShown = 2, kClosing = 3, kLastPageHeld = 4 };
    static constexpr int kLineUnits = 600;
    static constexpr int kSpaceUnits = 8;
    static constexpr int kByteUnits = 12;
    static constexpr int kPageLines = 3;

    // Cuts the text into lines from page 0; line breaks in it become spaces. A word too long
    // for a line of its own is broken at a character boundary.
    void Layout();
    // Byte offset of the start of line n; the text's end for n at or past the line count.
    int LineStart(int n) const;
    int PageEnd() const { return LineStart(page + kPageLines); }
    // Typing, showing or holding a page: the states with a portrait and text.
    bool ShowsPage() const { return state == kTyping || state == kPageShown || state == kLastPageHeld; }
    int IsLastPage() const { return page + kPageLines >= lineCount ? 1 : 0; }

    int32_t open = 0;
    int32_t serial = 0;
    int32_t style = 0;
    std::string speaker;
    std::string text;
    int32_t portrait = 0;
    int32_t state = kOpening;
    int32_t counter = 0;
    int32_t lineCount = 0;
    int32_t page = 0;
    std::vector<int32_t> lineStarts;
};
