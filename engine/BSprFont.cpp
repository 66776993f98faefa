#include "engine/BSprFont.h"

#include "engine/BSprite.h"

int BSprFont::Init(BSprite* set, uint32_t groups) {
    sprite = set;
    flags = groups;
    int next = 0;
    auto take = [&next](int frames) {
        const int start = next;
        next += frames;
        return start;
    };
    // A missing case group borrows the other case's frames.
    upperStart = (flags & kUpper) ? take(26) : (flags & kLower) ? 0 : -1;
    lowerStart = (flags & kLower) ? take(26) : (flags & kUpper) ? 0 : -1;
    digitStart = (flags & kDigits) ? take(10) : -1;
    slashStart = (flags & kSlash) ? take(2) : -1;
    commaStart = (flags & kComma) ? take(3) : -1;
    spaceWidth = set ? set->FrameWidth(0) / 2 : 0;
    return 1;
}

int BSprFont::FrameOf(unsigned char c) const {
    auto from = [](int start, int offset) { return start >= 0 ? start + offset : -1; };
    if (c >= '0' && c <= '9') return from(digitStart, c - '0');
    if (c >= 'a' && c <= 'z') return from(lowerStart, c - 'a');
    if (c >= 'A' && c <= 'Z') return from(upperStart, c - 'A');
    switch (c) {
        case ',': return from(commaStart, 0);
        case '.': return from(commaStart, 1);
        case '=': return from(commaStart, 2);
        case '/': return from(slashStart, 0);
        case '-': return from(slashStart, 1);
        default: return -1;
    }
}

namespace {

// Walks the text as DrawText lays it out, calling place(frame, offset) for every drawn
// character; returns the total advance.
template <class Place>
int Layout(const BSprFont& font, std::string_view text, Place&& place) {
    int at = 0;
    for (const char ch : text) {
        if (ch == '\0') break;
        if (ch == ' ') {
            at += font.spaceWidth;
            continue;
        }
        const int frame = font.FrameOf(static_cast<unsigned char>(ch));
        // A set with fewer frames than its flags announce: the missing characters are skipped.
        if (frame < 0 || frame >= font.sprite->frameCount) continue;
        place(frame, at);
        at += font.sprite->FrameWidth(frame) + 1;
    }
    return at;
}

}  // namespace

void BSprFont::DrawText(int x, int y, std::string_view text, int kind) const {
    if (sprite) Layout(*this, text, [&](int frame, int at) { sprite->DrawKind(x + at, y, frame, 1, kind); });
}

int BSprFont::GetTextWidth(std::string_view text) const {
    return sprite ? Layout(*this, text, [](int, int) {}) : 0;
}
