// The scanner every text data file of the game is read with: punctuation, line ends,
// comment starts, numbers, upper-cased identifiers, registered keywords and quoted strings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct BToken {
    enum Kind { None = 0, Delimiter = 1, Identifier = 2, Number = 3, Keyword = 4, String = 5 };
    enum Sub { Plain = 0, CommentStart = 1, EndOfText = 2, LineEnd = 3 };

    int kind = None;
    std::string text;
    int end = 0;  // text position just after the token
    int sub = 0;  // delimiters: Sub; keywords: the keyword's id

    bool IsLineEnd() const { return kind == Delimiter && sub == LineEnd; }
    bool IsCommentStart() const { return kind == Delimiter && sub == CommentStart; }
};

struct BTokenizerKeyword {
    std::string name;  // upper-cased
    int id = 0;
};

class BTokenizer {
public:
    enum Error { NoError = 0, UnterminatedString = 1, BadCharacter = 2, BadNumber = 3 };

    // The text ends at its first zero byte, as the files are read into zero-terminated buffers.
    // Keywords are deleted, so clients register theirs afterwards; the error fields stay.
    void SetText(std::string_view source);
    void ClearKeywords() { keywords.clear(); }
    void AddKeyword(std::string_view name, int id);
    int FindKeyword(std::string_view name) const;
    // 1 with the next token, 0 on an error (code, position and line kept in the error fields).
    int NextToken(BToken& token);
    int SkipLine();
    void Rewind() { pos = line = 0; }
    int AtEnd() const { return pos >= length ? 1 : 0; }
    // The last error in words ("unterminated string", ...); empty without one.
    std::string ErrorText() const;
    // The line of the last error as an editor counts it, from 1 ("\r\n" ends one line).
    int ErrorLineNumber() const;

    std::string text;
    int pos = 0;
    int line = 0;  // line ends passed
    int length = 0;
    int errorCode = NoError;
    int errorPos = 0;
    int errorLine = 0;
    std::vector<BTokenizerKeyword> keywords;

private:
    int Fail(int code);
};

// Upper-cases ASCII letters only; two-byte cp949 characters pass whole, trail byte included.
std::string TokenUpper(std::string_view s);

// The standard decimal conversion of a token's text: optional blanks and sign, then the leading
// digits; 0 when there are none. Values beyond the int range saturate.
int TokenToInt(std::string_view s);
