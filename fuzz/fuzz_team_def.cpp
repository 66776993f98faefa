// Team file (.def) loader; what loads saves and loads again to the same bytes, then enters a
// battle on a small map: placed, lowered and fitted to the fame, turned, stepped and measured.
// VARNHEST_WRITE_SEEDS=DIR writes the seeds (fuzz/seeds/team_def) with the sides manager's writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSeeds.h"
#include "battle/ZKBattleField.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKRange.h"
#include "data/BMemberList.h"
#include "data/RuleTables.h"
#include "data/StepTables.h"

namespace {

// A 12 by 10 map with a blocked band, forests and a castle tile.
class FuzzField : public ZKBattleField {
public:
    int Width() const override { return 12; }
    int Height() const override { return 10; }
    // The band fills row 4 from x = 0 to 8 and leaves 9 to 11 open, so the two halves of the map
    // stay joined on the right.
    int IsBlocked(int x, int y) const override { return OnMap(x, y) && y == 4 && x < 9; }
    int HasFlag80(int x, int y) const override { return OnMap(x, y) && (x + y) % 5 == 0; }
    int HasFlag40(int x, int y) const override { return OnMap(x, y) && x == 11; }
    int CellKind(int x, int y) const override {
        if (!OnMap(x, y)) return 0;
        // The first match wins, so the order matters: cell (11, 4) carries both flags and is kind
        // 2, and (1, 4) is kind 3 although its flag 80 is set.
        return x == 6 && y == 7 ? 4 : IsBlocked(x, y) ? 3 : HasFlag40(x, y) ? 2 : HasFlag80(x, y) ? 1 : 0;
    }
    // Cells are stored row by row: (11, 9) is index 119, the last. Off the map a read gives 0 and
    // a write is dropped, which keeps the index inside the array.
    int GetCellValue(int x, int y) const override { return OnMap(x, y) ? values[y * 12 + x] : 0; }
    void SetCellValue(int x, int y, int v) override {
        if (OnMap(x, y)) values[y * 12 + x] = v;
    }
    BPoint StartPoint(int set, int i) const override { return set ? BPoint{2 + i, 8} : BPoint{3 + i, 1}; }
    int GetCastleCell(BPoint& out) const override {
        out = {6, 7};
        return 1;
    }
    int values[120] = {};
};

// The soldiers string must hold nine characters, one per slot: a dot leaves the slot empty and a
// letter gives its distance from 'a' as the type. In "aabbc.ddd" slot 4 gets type 2 and slot 5
// stays empty. The leader is the roster's first member, so the roster must be filled before this
// is called.
void AddSquad(ZKSide* side, const std::string& name, BPoint cell, const char* soldiers, int ai) {
    side->AddParty(name);
    ZKParty* p = side->squads.back().get();
    p->SetCell(cell);
    p->aiType = ai;
    p->leader = g_MemberList.GetAt(0);
    for (int i = 0; i < 9; ++i)
        if (soldiers[i] != '.') p->Member(i).SetSoldier(soldiers[i] - 'a', i % 3);
    p->itemCounts[18] = 2;
}

void WriteSeeds(const std::string& dir) {
    ZKObjectMng mng;
    mng.ResetWithPlayerSide();
    WriteSeed(dir, "player.def", mng.SaveDefBytes());
    mng.AddSide("적군", 1);
    AddSquad(mng.GetSide(1), "도적", {0, 0}, "aabbc.ddd", 0);
    AddSquad(mng.GetSide(1), "궁수대", {7, 2}, ".e.fgh...", 9);
    mng.AddSide("중립", 3);
    AddSquad(mng.GetSide(2), "늑대", {0, 0}, "kkk......", 8);
    WriteSeed(dir, "battle.def", mng.SaveDefBytes());
}

// Fills the roster and the rule tables with fixed values in place of the game's data files, so a
// result depends on the input alone.
bool Prepare() {
    for (const char* n : {"레이반", "적군", "레이반의 부하"}) {
        BMemberItem m;
        m.Set(n, 0, 60, 60, 60, 60, 50, 0, 0);
        g_MemberList.Add(m);
    }
    for (int c = 0; c < 20; ++c) {
        MAX_HP[c] = 100;
        AP[c] = 50;
        DP[c] = 20;
        DX[c] = 30;
        AT_RANGE[c] = 3;
        // Row 3 gets 999 and the others 5 + k, which makes 5, 6, 7 and 9.
        for (int k = 0; k < 5; ++k) MV_RANGE[k][c] = k == 3 ? 999 : 5 + k;
    }
    for (int g = 0; g < 3; ++g) LEVEL[g] = 100 + 20 * g;
    MEMBER_WEIGHT = 100;
    POISON = 10;
    for (int i = 0; i < 30; ++i) STEP_ENEMY_NUM_JOB[i] = 4;
    for (int i = 0; i < kStepSoldierCount; ++i) StepEJ[i] = i % 7;
    // Static because SetBattleField is given its address, which must stay valid after this
    // function returns.
    static FuzzField field;
    SetBattleField(&field);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteSeedsWhenAsked([](const std::string& dir) {
        // Has to come before the seeds are written, since their squads take a leader from the
        // roster. The process exits afterwards, so the roster is not filled a second time.
        Prepare();
        WriteSeeds(dir);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = Prepare();
    (void)prepared;
    ZKObjectMng& mng = g_ObjectMng;
    // The manager is global; the reset drops what the previous input left in it.
    mng.ResetWithPlayerSide();
    const int loaded = mng.LoadDefBytes(data, size);
    // A refused file is dropped only when no side is left; otherwise the battle runs with the
    // sides that are there.
    if (!loaded && mng.GetSideCount() == 0) return 0;
    const std::vector<uint8_t> saved = mng.SaveDefBytes();
    // A second manager takes the reload, so the sides about to fight are not replaced. The
    // comparison is made only for files that loaded in full.
    ZKObjectMng again;
    if (loaded && (!again.LoadDefBytes(saved.data(), saved.size()) || again.SaveDefBytes() != saved)) std::abort();

    mng.DowngradeEnemyUnits();
    mng.BalanceEnemyParties("field01", false);
    for (const auto& side : mng.sides) side->BeginBattle();
    // The input's length picks the placement, so both values of the argument come up.
    mng.PlaceSides(size % 2);
    // Must match the field's width and height.
    g_Range.Resize(12, 10);
    for (const auto& side : mng.sides) {
        side->BeginTurn();
        for (const auto& squad : side->squads) {
            g_Range.Compute(side.get(), squad.get());
            // The target is taken relative to the squad and not clipped: from (11, 9) it is (13,
            // 10), off the map.
            BPoint target{squad->cellX + 2, squad->cellY + 1};
            g_Range.TracePath(squad->GetCell(), target);
            squad->StartVolley({squad->cellX + 3, squad->cellY});
        }
    }
    // The sides advance together, one update each per frame, so the volleys started above play on
    // before the turn ends.
    for (int frame = 0; frame < 45; ++frame)
        for (const auto& side : mng.sides) side->Update();
    for (const auto& side : mng.sides) side->EndTurn();
    mng.ReturnSoldiersToCompany();
    return 0;
}
