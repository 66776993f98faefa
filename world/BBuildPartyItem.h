// One mercenary's row on the party-building screen: whether he takes part and the soldiers of
// his 3 by 3 formation, each cell -1 (empty) or grade * 11 + class. The screen lends it its
// sprites and font every frame and tells it which line of the list it is drawn on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/BDrawObj.h"

class BMemberItem;
class BSprFont;
class BSprite;

class BBuildPartyItem : public BDrawObj {
public:
    static constexpr int kEmpty = -1;
    static constexpr int kCells = 9;
    static constexpr int kLineHeight = 51;

    static int CellValue(int soldierClass, int grade) { return grade * 11 + soldierClass; }

    // Keeps the mercenary; not taking part, every cell empty. 1.
    int Init(BMemberItem* memberArg);
    // Queues the row in draw row 161.
    void Update();
    void Draw() override;

    int CellClass(int line, int column) const { return cells[Index(line, column)] % 11; }
    int CellGrade(int line, int column) const { return cells[Index(line, column)] / 11; }
    int IsEmpty() const;

    BSprite* sprites = nullptr;
    BSprFont* font = nullptr;
    BMemberItem* member = nullptr;
    int32_t takingPart = 0;
    int32_t position = 0;
    std::array<int32_t, kCells> cells{};

private:
    static size_t Index(int line, int column) { return static_cast<size_t>(line * 3 + column); }
};
