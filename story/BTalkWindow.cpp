#include "story/BTalkWindow.h"

#include "engine/Cp949.h"

namespace {

bool IsBreak(char c) { return c == '\r' || c == '\n'; }
bool EndsWord(char c) { return c == ' ' || c == '\0' || IsBreak(c); }

}  // namespace

void BTalkWindow::Layout() {
    page = 0;
    lineStarts.assign(1, 0);
    // The text ends at a zero byte, as it would in a zero-terminated buffer.
    if (const size_t zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
    const size_t n = text.size();
    int width = 0;
    size_t i = 0;
    while (i < n) {
        if (width >= kLineUnits) {
            lineStarts.push_back(static_cast<int32_t>(i));
            width = 0;
        }
        const char c = text[i];
        if (IsBreak(c)) {
            text[i++] = ' ';
            if (i < n && IsBreak(text[i])) text[i++] = ' ';
            width = kLineUnits;
        } else if (c == ' ') {
            width += kSpaceUnits;
            ++i;
        } else {
            size_t end = i;
            while (end < n && !EndsWord(text[end])) ++end;
            const int units = static_cast<int>(end - i) * kByteUnits;
            if (width + units < kLineUnits) {
                width += units;
                i = end;
            } else if (width > 0) {
                width = kLineUnits;  // the word starts the next line
            } else {
                // Alone on a line and still too long: as much of it as fits, whole characters,
                // and at least one character so that the layout always moves on.
                const size_t fit = (kLineUnits - 1) / kByteUnits;
                size_t take = Cp949Prefix(std::string_view(text).substr(i, end - i), fit);
                if (take == 0) take = Cp949CharLen(text, i);
                i += take;
                width = kLineUnits;
            }
        }
    }
    lineCount = static_cast<int32_t>(lineStarts.size());
}

int BTalkWindow::LineStart(int n) const {
    if (n >= 0 && n < lineCount && static_cast<size_t>(n) < lineStarts.size()) return lineStarts[static_cast<size_t>(n)];
    return static_cast<int>(text.size());
}
