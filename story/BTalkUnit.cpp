#include "story/BTalkUnit.h"

#include "engine/Cp949.h"

int BTalkUnit::GetLine(std::string& speaker, std::string& text, int n) const {
    text.clear();
    if (n < 0 || n >= GetLineCount()) return 0;
    const std::string& line = lines[static_cast<size_t>(n)];
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '[') {
            // The tag runs to the next "]" that is not the second byte of a character.
            size_t j = i + 1;
            while (j < line.size() && line[j] != ']') j += Cp949CharLen(line, j);
            if (j < line.size()) {
                speaker.assign(line, i + 1, j - i - 1);
                i = j + 1;
                continue;
            }
        }
        const size_t len = Cp949CharLen(line, i);
        text.append(line, i, len);
        i += len;
    }
    return 1;
}
