/*
 * Small helpers for the dialogs: message boxes under the application's title, conversions between
 * edit texts and numbers, and the file name part of a path. The number parsers do not report
 * errors; they stop at the first character that does not fit.
 */
#include "editors/EditorCommon.h"

#include <cstdint>

#include "engine/Cp949.h"
#include "engine/GameWindow.h"
#include "platform/Platform.h"

namespace editors {

void Message(const std::string& text) { plat::MessageBox(text, kAppTitle, plat::MB_OK); }

int Ask(const std::string& text, bool withCancel) {
    return plat::MessageBox(text, kAppTitle, withCancel ? plat::MB_YESNOCANCEL : plat::MB_YESNO);
}

// Leading blanks and tabs are skipped, so " -12a" gives -12. The limit applies before the sign, so
// the lowest result is -2147483647.
int Decimal(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > 0x7FFFFFFFLL) v = 0x7FFFFFFFLL;  // a long number stops at the largest value
    }
    return static_cast<int>(negative ? -v : v);
}

std::string Number(int value) { return std::to_string(value); }

// Takes no sign or leading blank: "-5" gives 0. Values above 2147483647 come out negative,
// 4294967295 as -1, and UnsignedText turns them back.
int Unsigned(const std::string& text) {
    unsigned long long v = 0;
    for (size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + static_cast<unsigned>(text[i] - '0');
        if (v > 0xFFFFFFFFULL) v = 0xFFFFFFFFULL;
    }
    return static_cast<int>(static_cast<uint32_t>(v));
}

std::string UnsignedText(int value) { return std::to_string(static_cast<uint32_t>(value)); }

std::string FileName(const std::string& path) {
    // By characters: the second byte of a Korean character may be the byte of "\".
    size_t start = 0;
    for (size_t i = 0; i < path.size(); i += Cp949CharLen(path, i))
        if (path[i] == '\\' || path[i] == '/') start = i + 1;
    return path.substr(start);
}

}  // namespace editors
