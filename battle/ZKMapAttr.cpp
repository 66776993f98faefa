/*
 * Turns the text of a tile set into one packed word per tile. Load reads the file and passes it to
 * LoadText, which resets the scanner and the table before Parse goes over the text twice: once for
 * the tile count that sizes the table, once to fill it. Both the count's value and the tile lines
 * are read through Next, which drops comments. LoadText returns 1 even after a parse error, so its
 * result does not tell whether the table is complete.
 */
#include "battle/ZKMapAttr.h"

#include "engine/GameWindow.h"
#include "engine/Utility.h"
#include "platform/Platform.h"

int ZKMapAttr::Allocate(int n) {
    Clear();
    if (n <= 0) return 0;
    words.assign(static_cast<size_t>(n), 0);
    count = n;
    return 1;
}

void ZKMapAttr::Clear() {
    words.clear();
    count = 0;
}

int ZKMapAttr::Next(BToken& token) {
    // Loops because several comment lines can follow one another.
    for (;;) {
        if (!scanner.NextToken(token)) return -1;
        if (token.kind == BToken::Delimiter && token.sub == BToken::EndOfText) return 0;
        if (!token.IsCommentStart()) return 1;
        scanner.SkipLine();
    }
}

int ZKMapAttr::Parse() {
    BToken t;
    // Pass 1: the tile count. Without one the table stays empty.
    int n = 0;
    for (;;) {
        if (!scanner.NextToken(t)) return 0;
        if (t.kind == BToken::Delimiter && t.sub == BToken::EndOfText) return 1;
        if (t.IsCommentStart()) {
            scanner.SkipLine();
            continue;
        }
        if (t.kind == BToken::Keyword && t.text == "TILENUM") break;
    }
    // The first call passes the equals sign, the second lands on the number.
    if (Next(t) <= 0 || Next(t) <= 0) return 0;
    n = TokenToInt(t.text);
    if (n > kMaxTiles) return 0;
    Allocate(n);

    // Pass 2: every identifier counts toward n, a tile line or not.
    scanner.Rewind();
    for (int i = 0; i < n;) {
        if (Next(t) <= 0) return 0;
        // TILENUM was registered as a keyword, so it is not counted here.
        if (t.kind != BToken::Identifier) continue;
        ++i;
        if (t.text.compare(0, 4, "TILE") != 0) continue;
        const int k = TokenToInt(std::string_view(t.text).substr(4));
        if (k < 0 || k >= n) return 0;
        if (Next(t) <= 0 || Next(t) <= 0) return 0;
        const int p = TokenToInt(t.text);
        int flag = 0, v = 0;
        // The token after p ends the line or brings the flag and the value.
        const int after = Next(t);
        // 0 is no error: the text may end right after the last tile's p.
        if (after < 0) return 0;
        if (after > 0 && t.kind == BToken::Delimiter && t.text == ",") {
            if (Next(t) <= 0) return 0;
            flag = TokenToInt(t.text) != 0 ? 1 : 0;
            if (Next(t) <= 0 || Next(t) <= 0) return 0;
            v = TokenToInt(t.text);
        }
        // p = 1, f = 1, v = 5 gives 0x800501. Larger numbers are cut to their field: p = 256
        // stores 0 and blocks the tile, v = 130 stores 2.
        words[static_cast<size_t>(k)] = (static_cast<uint32_t>(p) & 0xFFu) | ((static_cast<uint32_t>(v) & 0x7Fu) << 8) |
                                        (flag ? kFlagBit : 0u);
    }
    return 1;
}

int ZKMapAttr::LoadText(std::string_view text) {
    scanner.SetText(text);
    scanner.ClearKeywords();
    scanner.AddKeyword("TILENUM", kKeywordTileNum);
    Clear();
    if (!Parse())
        plat::MessageBox(std::to_string(scanner.errorLine) + " Line: 에러 발생, 확인해보세요.", kAppTitle, plat::MB_OK);
    return 1;
}

int ZKMapAttr::Load(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(path, bytes)) return 0;
    return LoadText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
