// The roster of every named mercenary; it also owns the scanner the rules file is read with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/BMemberItem.h"
#include "data/BTokenizer.h"

class BMemberList {
public:
    static constexpr size_t kHeaderSize = 128;
    static constexpr size_t kSecondNameField = 64;
    static constexpr size_t kRecordReserved = 40;

    void RemoveAll() { members.clear(); }
    // A .mdb roster. A file that does not open or does not parse leaves the roster as it was (0).
    // Records with an empty or used name are dropped; "마부" and "호위인물" are added when missing.
    int Load(const std::string& path);
    // Writes hired and extra as 0 or 1, and keeps them so in memory.
    int Save(const std::string& path);
    int LoadBytes(const uint8_t* data, size_t size);
    std::vector<uint8_t> SaveBytes() const;
    // The text listing the mercenary tool writes beside a saved roster.
    int DumpText(const std::string& path) const;
    // .\Data\Member.mdb with every member's progress cleared and the four starting heroes hired.
    void ResetForNewGame();
    // The rules file into the rule tables.
    int LoadRules(const std::string& path);

    // 0 for an empty or used name; otherwise appends a copy.
    int Add(const BMemberItem& member);
    int RemoveAt(int index);
    int SetAt(int index, const BMemberItem& member);
    // Matches a member's name or second name.
    int Contains(const std::string& text) const { return IndexOf(text) >= 0 ? 1 : 0; }
    int IndexOf(const std::string& text) const;
    BMemberItem* Find(const std::string& text) const { return GetAt(IndexOf(text)); }
    // Null outside the roster.
    BMemberItem* GetAt(int index) const;
    int GetSize() const { return static_cast<int>(members.size()); }
    int CountHired() const;
    // The named member's hired value; 0 when there is none.
    int IsHired(const std::string& memberName) const;

    BTokenizer scanner;

private:
    std::vector<std::unique_ptr<BMemberItem>> members;
};

extern BMemberList g_MemberList;
