// Byte-level facts about cp949 text, which every loader and text layout needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// A byte of 0x80 or more starts a two-byte character.
inline bool IsLeadByte(unsigned char c) { return c >= 0x80; }

// The longest prefix of at most maxBytes that does not end inside a two-byte character.
inline size_t Cp949Prefix(std::string_view s, size_t maxBytes) {
    size_t i = 0;
    while (i < s.size()) {
        const size_t step = IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
        if (i + step > maxBytes) break;
        i += step;
    }
    return i;
}

// Bytes of the character starting at i (1 or 2; a lone lead byte at the end counts as one).
inline size_t Cp949CharLen(std::string_view s, size_t i) {
    return IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// ASCII upper-casing of one byte; never touches bytes of 0x80 or more.
inline char AsciiUpper(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') ? static_cast<char>(u - 'a' + 'A') : c;
}
