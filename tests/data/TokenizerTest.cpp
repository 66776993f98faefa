/*
 * Drives BTokenizer over short texts and checks what comes out. Most cases go through a table:
 * each text is scanned to its end or first error, the tokens are written into one string, and that
 * string and the final line count are compared with the expected ones. The later tests call the
 * tokenizer step by step, since positions, line skipping, keyword lookup and rewinding don't show
 * in the string.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/BTokenizer.h"

namespace {

// Every token up to the end of the text or the first error, in a short notation.
std::string Scan(BTokenizer& s) {
    std::string out;
    BToken t;
    // The bound keeps a tokenizer that stops advancing from hanging the test: after 100 tokens the
    // result ends in "..." and matches no case.
    for (int guard = 0; guard < 100; ++guard) {
        if (!out.empty()) out += ' ';
        if (!s.NextToken(t)) {
            return out + "err" + std::to_string(s.errorCode) + "@" + std::to_string(s.errorPos) + "," +
                   std::to_string(s.errorLine);
        }
        switch (t.kind) {
            case BToken::Delimiter:
                if (t.sub == BToken::EndOfText) return out + "eot";
                // CR and LF arrive as separate tokens of the same sub-kind, so only the text tells
                // them apart.
                if (t.sub == BToken::LineEnd) out += t.text == "\r" ? "cr" : "lf";
                else out += "'" + t.text + (t.sub == BToken::CommentStart ? "'c" : "'");
                break;
            case BToken::Identifier: out += "id(" + t.text + ")"; break;
            case BToken::Number: out += "n(" + t.text + ")"; break;
            // For a keyword, sub carries the number it was registered with, hence "kw(AP,49)".
            case BToken::Keyword: out += "kw(" + t.text + "," + std::to_string(t.sub) + ")"; break;
            case BToken::String: out += "s(" + t.text + ")"; break;
            default: out += "?"; break;
        }
    }
    return out + "...";
}

struct ScanCase {
    std::string_view text;
    bool keywordAP;  // AP registered as 49
    const char* tokens;
    // Counted from 0. CR and LF each add one when scanned as tokens, so a single "\r\n" gives 2.
    int lineAfter;
};

const ScanCase kCases[] = {
    {"AP = 12, 3\r\n", true, "kw(AP,49) '=' n(12) ',' n(3) cr lf eot", 2},
    {"AP = 12, 3\r\n", false, "id(AP) '=' n(12) ',' n(3) cr lf eot", 2},
    {"ap", true, "kw(AP,49) eot", 0},
    // A ";" directly after a token starts a comment; after blanks it is punctuation.
    {"AP;x y", false, "id(AP) ';'c id(X) id(Y) eot", 0},
    {"AP  ;x", false, "id(AP) ';' id(X) eot", 0},
    {";", false, "';'c eot", 0},
    {"12AB", false, "err3@2,0", 0},
    {"12\n", false, "err3@2,0", 0},
    {"12]", false, "err3@2,0", 0},
    {"-5", false, "'-' n(5) eot", 0},
    {"\"abc\r\n", false, "err1@4,0", 1},
    {"\"", false, "err1@1,0", 1},
    {"\"ab", false, "err1@3,0", 0},
    {"\"\"", false, "s() eot", 0},
    {"\"한글 ;\"", false, "s(한글 ;) eot", 0},
    {"한", false, "err2@0,0", 0},
    {"x 한", false, "id(X) err2@2,0", 0},
    {"!", false, "err2@0,0", 0},
    {"_a", false, "err2@0,0", 0},
    // An identifier runs to the next separator; line feeds, quotes and brackets included.
    {"a_b\"c]\nd,e", false, "id(A_B\"C]\nD) ',' id(E) eot", 0},
    // Upper-casing leaves two-byte characters whole: the trail byte of "똠" is 'c'.
    {"x똠", false, "id(X똠) eot", 0},
    {"x   ", false, "id(X) eot", 0},
    {"", false, "eot", 0},
    {"x\ty(z)", false, "id(X) id(Y) '(' id(Z) ')' eot", 0},
    {"#@${}[]", false, "'#' '@' '$' '{' '}' '[' ']' eot", 0},
    {std::string_view("a\0b", 3), false, "id(A) eot", 0},
};

TEST(Tokenizer, ScanCases) {
    for (const ScanCase& c : kCases) {
        BTokenizer s;
        s.SetText(c.text);
        // Must follow SetText, which clears the keyword table.
        if (c.keywordAP) s.AddKeyword("AP", 49);
        EXPECT_EQ(Scan(s), c.tokens) << c.text;
        EXPECT_EQ(s.line, c.lineAfter) << c.text;
    }
}

TEST(Tokenizer, TokenPositionsAndEnd) {
    BTokenizer s;
    s.SetText("  AB, 7");
    BToken t;
    ASSERT_TRUE(s.NextToken(t));
    // end is one past the token's last byte: two blanks and "AB" give 4, and the blank after the
    // comma isn't part of the comma's token.
    EXPECT_EQ(t.end, 4);
    ASSERT_TRUE(s.NextToken(t));
    EXPECT_EQ(t.end, 5);
    ASSERT_TRUE(s.NextToken(t));
    EXPECT_EQ(t.end, 7);
    EXPECT_TRUE(s.AtEnd());
}

TEST(Tokenizer, ErrorLeavesPositionOnTheOffendingCharacter) {
    BTokenizer s;
    s.SetText("12AB");
    BToken t;
    EXPECT_EQ(s.NextToken(t), 0);
    EXPECT_EQ(s.pos, 2);
    // A failed call still resets the token, so nothing of the rejected "12" remains in it.
    EXPECT_EQ(t.kind, BToken::None);
}

TEST(Tokenizer, SkipLineStepsOverOneLineEndPair) {
    BTokenizer s;
    s.SetText("; 한글 주석\r\nAP\r\n\r\n");
    BToken t;
    ASSERT_TRUE(s.NextToken(t));
    ASSERT_TRUE(t.IsCommentStart());
    s.SkipLine();
    // Skipping counts the CR LF pair as one line, unlike scanning it token by token.
    EXPECT_EQ(s.line, 1);
    ASSERT_TRUE(s.NextToken(t));
    EXPECT_EQ(t.text, "AP");
    s.SkipLine();
    EXPECT_EQ(s.line, 2);
    // Hangul takes two bytes here: the first line is 11 bytes plus its pair, so "AP" starts at 13
    // and its pair ends at 17.
    EXPECT_EQ(s.pos, 17);  // one CR LF pair only: the second stays
    s.SetText("abc");
    s.pos = 3;
    s.SkipLine();
    // SetText put the count back to 0, and skipping at the end of the text adds no line.
    EXPECT_EQ(s.line, 0);
}

TEST(Tokenizer, KeywordsAreUpperCasedAndClearedBySetText) {
    BTokenizer s;
    s.SetText("x");
    s.AddKeyword("step1", 50);
    s.AddKeyword("STEP1", 51);
    // The first registration wins over a later duplicate, and case is ignored on both sides.
    EXPECT_EQ(s.FindKeyword("Step1"), 50);
    // 0 means not found.
    EXPECT_EQ(s.FindKeyword("STEP2"), 0);
    s.SetText("y");
    EXPECT_EQ(s.FindKeyword("STEP1"), 0);
}

TEST(Tokenizer, RewindScansAgain) {
    BTokenizer s;
    s.SetText("A\r\nB");
    BToken t;
    while (s.NextToken(t) && !(t.kind == BToken::Delimiter && t.sub == BToken::EndOfText)) {
    }
    EXPECT_EQ(s.line, 2);
    s.Rewind();
    EXPECT_EQ(s.line, 0);
    ASSERT_TRUE(s.NextToken(t));
    EXPECT_EQ(t.text, "A");
}

TEST(Tokenizer, TokenToIntIsTheStandardConversion) {
    EXPECT_EQ(TokenToInt("123"), 123);
    // Conversion stops at the first non-digit, although the tokenizer itself rejects "12AB".
    EXPECT_EQ(TokenToInt("12AB"), 12);
    EXPECT_EQ(TokenToInt(" -7"), -7);
    EXPECT_EQ(TokenToInt("AP"), 0);
    EXPECT_EQ(TokenToInt(""), 0);
    // Too large a value is clamped to the int maximum instead of wrapping.
    EXPECT_EQ(TokenToInt("99999999999"), 2147483647);
}

}  // namespace
