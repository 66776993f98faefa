// A battle map drawn as text for the squads, sides and range grid, and rule tables with round
// numbers. Map characters: '.' plain, '#' blocked, 'f' forest (flag 0x80), 'w' flag 0x40,
// 'c' castle tile.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "battle/ZKBattleField.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKRange.h"
#include "data/BItemDB.h"
#include "data/BMemberList.h"
#include "data/RuleTables.h"
#include "data/StepTables.h"
#include "engine/GameRandom.h"
#include "world/WFPlayer.h"

class TextField : public ZKBattleField {
public:
    explicit TextField(std::vector<std::string> text = {"....."}) : rows(std::move(text)) {}

    int Width() const override { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
    int Height() const override { return static_cast<int>(rows.size()); }
    int IsBlocked(int x, int y) const override { return At(x, y) == '#' ? 1 : 0; }
    int HasFlag80(int x, int y) const override { return At(x, y) == 'f' ? 1 : 0; }
    int HasFlag40(int x, int y) const override { return At(x, y) == 'w' ? 1 : 0; }
    int CellKind(int x, int y) const override {
        switch (At(x, y)) {
            case 'c': return 4;
            case '#': return 3;
            case 'w': return 2;
            case 'f': return 1;
            default: return 0;
        }
    }
    int GetCellValue(int x, int y) const override { return OnMap(x, y) ? values[Index(x, y)] : 0; }
    void SetCellValue(int x, int y, int value) override {
        if (OnMap(x, y)) values[Index(x, y)] = value;
    }
    BPoint StartPoint(int set, int i) const override { return starts[set][i]; }
    BPoint CellToWorld(int x, int y) const override { return {x * 68 - y * 68, x * 34 + y * 34}; }
    BPoint CellToScreen(int x, int y) const override { return CellToWorld(x, y); }
    int GetCastleCell(BPoint& out) const override {
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                if (At(x, y) == 'c') {
                    out = {x, y};
                    return 1;
                }
        return 0;
    }

    std::vector<std::string> rows;
    std::vector<int> values = std::vector<int>(static_cast<size_t>(std::max(1, Width() * Height())), 0);
    BPoint starts[2][5] = {{{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, {{3, 3}, {3, 3}, {3, 3}, {3, 3}, {3, 3}}};

private:
    char At(int x, int y) const { return OnMap(x, y) ? rows[static_cast<size_t>(y)][static_cast<size_t>(x)] : '\0'; }
    size_t Index(int x, int y) const { return static_cast<size_t>(y * Width() + x); }
};

// Every class: 100 hit points (dragons 200), attack 50, defence 20, dexterity 30; a plain cell
// costs 5 a soldier, a forest 10, a flag-0x40 cell 8; blocked and castle cells 999 (flyers 5
// everywhere). Archers and elves shoot 3 cells, cannons 4.
inline void SetRoundRules() {
    for (int c = 0; c < 20; ++c) {
        MAX_HP[c] = c == 7 ? 200 : 100;
        AP[c] = 50;
        DP[c] = 20;
        DX[c] = 30;
        AT_RANGE[c] = c == 4 || c == 11 ? 3 : c == 5 ? 4 : 1;
        const int costs[5] = {5, 10, 8, 999, 999};
        for (int k = 0; k < 5; ++k) MV_RANGE[k][c] = c == 6 || c == 7 ? 5 : costs[k];
    }
    LEVEL[0] = 100;
    LEVEL[1] = 120;
    LEVEL[2] = 150;
    MEMBER_WEIGHT = 100;
    LEVEL_UP = 100;
    LEVEL_UP_PARAMETER = 0;
    POISON = 10;
    const int wood[4] = {50, 20, 7, 5};
    std::memcpy(WOOD_ATTR, wood, sizeof wood);
    const int cannon[4] = {5, 10, 20, 30};
    std::memcpy(HIT_CANNON, cannon, sizeof cannon);
    FAME_STEP = 10;
    std::fill(std::begin(StepEJ), std::end(StepEJ), 0);
    std::fill(std::begin(STEP_ENEMY_NUM_AUTO), std::end(STEP_ENEMY_NUM_AUTO), 0);
    std::fill(std::begin(STEP_ENEMY_NUM_JOB), std::end(STEP_ENEMY_NUM_JOB), 0);
}

// Rules, an empty sides manager, a roster of three leaders whose values add no bonus, and the
// text map of each test.
class UnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetRoundRules();
        GameSrand(7);
        g_ObjectMng.RemoveAllSides();
        g_MemberList.RemoveAll();
        g_ItemDB.RemoveAll();
        for (const char* n : {"레이반", "적군", "레이반의 부하", "적대장"}) {
            BMemberItem m;
            m.Set(n, 0, 60, 60, 60, 60, 50, 0, 0);
            g_MemberList.Add(m);
        }
        g_Player.stress = 0;
        g_Player.fame = 0;
        SetBattleField(&field);
    }
    void TearDown() override {
        SetBattleField(nullptr);
        g_ObjectMng.RemoveAllSides();
        g_MemberList.RemoveAll();
    }

    void UseMap(std::vector<std::string> rows) {
        field.rows = std::move(rows);
        field.values.assign(static_cast<size_t>(field.Width() * field.Height()), 0);
    }

    // A squad on a new or existing side; soldiers written as nine characters: '.' empty, a
    // digit or letter a class (0-9, then a b c for 10-12).
    ZKParty* Squad(const std::string& sideName, int value, const std::string& name, BPoint cell,
                   const std::string& soldiers = "000000000") {
        g_ObjectMng.AddSide(sideName, value);
        ZKSide* side = g_ObjectMng.FindSide(sideName);
        if (!side || !side->AddParty(name)) return nullptr;
        ZKParty* p = side->squads.back().get();
        p->leader = g_MemberList.GetAt(0);
        p->SetCell(cell);
        for (int i = 0; i < 9; ++i) {
            const char ch = soldiers[static_cast<size_t>(i)];
            if (ch == '.') continue;
            p->Member(i).SetSoldier(ch >= 'a' ? 10 + ch - 'a' : ch - '0', 0);
        }
        return p;
    }

    // Every side enters the battle.
    void Begin() {
        for (const auto& s : g_ObjectMng.sides) s->BeginBattle();
    }

    static std::string Formation(const ZKParty& p) {
        std::string out;
        for (int i = 0; i < 9; ++i) {
            const ZKMember& m = p.Member(i);
            out += !m.IsLive() ? '.' : m.soldierClass >= 10 ? static_cast<char>('a' + m.soldierClass - 10) : static_cast<char>('0' + m.soldierClass);
        }
        return out;
    }

    TextField field;
};
