// One paragraph of a talk set: its lines as written in the talk script, each with its speaker
// in square brackets.
#pragma once

#include <string>
#include <vector>

class BTalkUnit {
public:
    void AddLine(const std::string& text) { lines.push_back(text); }
    int GetLineCount() const { return static_cast<int>(lines.size()); }
    // Splits line n into its text and, when it has a "[speaker]" tag, its speaker (the last tag
    // wins); without a tag the speaker is left as it was. A "[" without its "]" is plain text.
    // 0 when there is no line n.
    int GetLine(std::string& speaker, std::string& text, int n) const;

    std::vector<std::string> lines;
};
