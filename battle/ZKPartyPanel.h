// A squad panel: one squad at a glance. The leader's face, five bars for the leader's attack,
// defence, agility, knowledge and level, the nine soldiers as class and grade icons with
// hit-point bars, and the leader's name written downward.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/BDrawObj.h"

class BMemberItem;
class ZKMember;
class ZKParty;

class ZKPartyPanel : public BDrawObj {
public:
    static constexpr int kBarColours[5] = {34, 151, 56, 104, 183};
    static constexpr int kBlinkColour = 103;
    static constexpr int kHpColour = 103;

    void SetPlace(int drawRow, int px, int py) {
        row = drawRow;
        x = px;
        y = py;
    }
    // The squad's slots, kind and leader; a cart shows the coachman "마부", a castle its lord
    // "성주" when the roster has them. Null hides the panel.
    void SetParty(ZKParty* squad);
    void SetCell(int r, int c, ZKMember* slot) { cells[static_cast<size_t>(r * 3 + c)] = slot; }
    void SetLeader(BMemberItem* m) {
        leader = m;
        special = 0;
    }
    BMemberItem* GetLeader() const { return leader; }
    // Queued in its row while a leader is set.
    void Queue();
    void Draw() override;

    // The five bar values of a leader: attack, defence, agility, knowledge, level, items included.
    static std::array<int, 5> BarValues(const BMemberItem& m);
    // The bar's width in pixels (0 when nothing is drawn) and whether it is overfull.
    static int BarWidth(int value) { return value <= 0 ? 0 : 39 * (value > 100 ? 100 : value) / 100; }

    std::array<ZKMember*, 9> cells{};
    BMemberItem* leader = nullptr;
    int32_t row = 173;
    int32_t x = 0, y = 0;
    int32_t blinkCounter = 0;
    int32_t special = 0;
    int32_t kind = 0;

    struct NameLine {
        int y;
        std::string text;
    };
    // The name one character a line from top down; spaces take no line, and a character whose
    // line would pass the bottom ends it.
    static std::vector<NameLine> NameLayout(const std::string& text, int top, int bottom, int lineHeight);
    static int LineHeight();

private:
    void DrawName(const std::string& text);
};
