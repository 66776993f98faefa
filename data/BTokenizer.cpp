/*
 * Splits a text into tokens, one per NextToken call, and keeps the place in pos. SetText comes
 * first, then AddKeyword for the words to recognise, then NextToken until it gives EndOfText, with
 * SkipLine to drop the rest of a line. A failed call returns 0 and records code and position, from
 * which ErrorText and ErrorLineNumber make a message.
 */
#include "data/BTokenizer.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/Cp949.h"

namespace {

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }
bool IsLineEndChar(unsigned char c) { return c == '\r' || c == '\n'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// strchr also finds the closing zero of its list, so a zero byte has to be ruled out first.
bool IsPunctuation(unsigned char c) { return c != 0 && std::strchr("+-*^/%=;(),><#@${}[]", c) != nullptr; }
// Ends a number or an identifier. A line feed does not: the files use CR LF.
bool IsSeparator(unsigned char c) {
    return c == '\t' || c == '\r' || (c != 0 && std::strchr(";,+-<>/*%^=() ", c) != nullptr);
}

}  // namespace

std::string TokenUpper(std::string_view s) {
    std::string out(s);
    // Steps by whole characters, because the second byte of a Korean character can have the value
    // of an ASCII letter and must not change.
    for (size_t i = 0; i < out.size(); i += Cp949CharLen(out, i)) out[i] = AsciiUpper(out[i]);
    return out;
}

int TokenToInt(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsBlank(static_cast<unsigned char>(s[i]))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && IsDigit(static_cast<unsigned char>(s[i])); ++i) {
        v = v * 10 + (s[i] - '0');
        // Stops at the limit, so 3000000000 gives 2147483647 and its negative gives -2147483647.
        // Text without leading digits gives 0, and "12ab" gives 12.
        if (v > INT_MAX) {
            v = INT_MAX;
            break;
        }
    }
    return static_cast<int>(negative ? -v : v);
}

void BTokenizer::SetText(std::string_view source) {
    const size_t zero = source.find('\0');
    text.assign(source.substr(0, zero));
    // Positions are ints, so the text may not be longer than an int can count.
    if (text.size() > static_cast<size_t>(INT_MAX)) text.resize(INT_MAX);
    length = static_cast<int>(text.size());
    pos = 0;
    line = 0;
    // Keywords belong to one text and must be added again after each SetText.
    keywords.clear();
}

void BTokenizer::AddKeyword(std::string_view name, int id) { keywords.push_back({TokenUpper(name), id}); }

int BTokenizer::FindKeyword(std::string_view name) const {
    const std::string upper = TokenUpper(name);
    for (const BTokenizerKeyword& k : keywords)
        if (k.name == upper) return k.id;
    // 0 means no keyword, so a word registered with id 0 would come out as an identifier.
    return 0;
}

std::string BTokenizer::ErrorText() const {
    switch (errorCode) {
        case UnterminatedString: return "unterminated string";
        case BadCharacter: return "character outside a string or remark";
        case BadNumber: return "bad number";
        default: return {};
    }
}

// Counts breaks in the text itself, because NextToken raises line for CR and again for LF. Here CR
// LF counts once, and a lone CR or LF also counts as one.
int BTokenizer::ErrorLineNumber() const {
    int number = 1;
    const int end = std::min(errorPos, static_cast<int>(text.size()));
    for (int i = 0; i < end; ++i) {
        const char c = text[static_cast<size_t>(i)];
        if (c == '\n' || (c == '\r' && (i + 1 >= end || text[static_cast<size_t>(i) + 1] != '\n'))) ++number;
    }
    return number;
}

int BTokenizer::Fail(int code) {
    errorCode = code;
    errorPos = pos;
    errorLine = line;
    return 0;
}

int BTokenizer::NextToken(BToken& token) {
    token = BToken();
    auto at = [this](int i) { return static_cast<unsigned char>(text[static_cast<size_t>(i)]); };
    // Also serves the end of the text, where the token text stays empty and pos still moves on;
    // later calls give EndOfText again because the tests use >=.
    auto single = [&](int sub) {
        token.kind = BToken::Delimiter;
        token.sub = sub;
        if (pos < length) token.text.assign(1, text[static_cast<size_t>(pos)]);
        ++pos;
        token.end = pos;
        return 1;
    };

    // A ";" before any blank starts a comment; after blanks it is plain punctuation.
    if (pos >= length) return single(BToken::EndOfText);
    // Only the ";" is consumed; the remark behind it stays in the text until SkipLine passes over
    // it.
    if (at(pos) == ';') return single(BToken::CommentStart);
    while (pos < length && IsBlank(at(pos))) ++pos;
    if (pos >= length) return single(BToken::EndOfText);

    const unsigned char c = at(pos);
    if (IsLineEndChar(c)) {
        ++line;
        return single(BToken::LineEnd);
    }
    // Signs are tokens of their own, so "-5" comes out as "-" and then the number 5.
    if (IsPunctuation(c)) return single(BToken::Plain);

    if (c == '"') {
        const int start = pos + 1;
        int i = start;
        while (i < length && at(i) != '"' && !IsLineEndChar(at(i))) ++i;
        if (i >= length || at(i) != '"') {
            pos = i;
            // Fail runs before line is raised, so errorLine belongs to the line the string began
            // on.
            Fail(UnterminatedString);
            if (i < length || start == length) ++line;
            return 0;
        }
        token.kind = BToken::String;
        token.text.assign(text, static_cast<size_t>(start), static_cast<size_t>(i - start));
        pos = i + 1;
    } else if (IsLeadByte(c)) {
        // pos stays on the character, so another call fails at the same place until SkipLine moves
        // past it.
        return Fail(BadCharacter);
    } else if (IsDigit(c)) {
        int i = pos;
        while (i < length && IsDigit(at(i))) ++i;
        // "12ab" and "3.5" fail here, with pos on the "a" or the point.
        if (i < length && !IsSeparator(at(i))) {
            pos = i;
            return Fail(BadNumber);
        }
        token.kind = BToken::Number;
        token.text.assign(text, static_cast<size_t>(pos), static_cast<size_t>(i - pos));
        pos = i;
    } else if (IsLetter(c)) {
        int i = pos;
        while (i < length && !IsSeparator(at(i))) ++i;
        token.text = TokenUpper(std::string_view(text).substr(static_cast<size_t>(pos), static_cast<size_t>(i - pos)));
        // The word is already in upper case, so keywords match in any case.
        token.sub = FindKeyword(token.text);
        token.kind = token.sub ? BToken::Keyword : BToken::Identifier;
        pos = i;
    } else {
        return Fail(BadCharacter);
    }
    token.end = pos;
    return 1;
}

int BTokenizer::SkipLine() {
    if (pos >= length) return 1;
    while (pos < length && !IsLineEndChar(static_cast<unsigned char>(text[static_cast<size_t>(pos)]))) ++pos;
    if (pos < length) {
        ++pos;
        // Takes the LF of a CR LF pair along, so the pair counts as one line here.
        if (pos < length && IsLineEndChar(static_cast<unsigned char>(text[static_cast<size_t>(pos)]))) ++pos;
        ++line;
    }
    return 1;
}
