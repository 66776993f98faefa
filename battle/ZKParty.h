// A squad: nine soldier slots in a 3 by 3 formation on one battle-map cell, led by a mercenary
// and belonging to one side. It keeps its turn bookkeeping (ready, done, move points,
// attacked), plays its actions out on the map frame by frame and applies their damage, heals
// and poisons at the end of its side's turn, and closes up its formation.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "battle/ZKMember.h"
#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"
#include "engine/BSprFont.h"

class BMemberItem;
class BSprite;
class ZKSide;

class ZKParty : public BDrawObj {
public:
    enum Kind { kTroop = 0, kCart = 1, kCastle = 2 };
    enum Action {
        kIdle = 0,
        kAttackPose = 1,
        kCharge = 2,
        kHitByCart = 3,
        kBombard = 4,
        kVolley = 5,
        kBombardAndVolley = 6,
        kUseItem = 7,
        kLayTrap = 8,
        kDash = 9,
    };
    static constexpr int kItemCounts = 30;

    ZKParty() = default;
    ZKParty(const ZKParty&) = delete;
    ZKParty& operator=(const ZKParty&) = delete;

    // Kind, name and side; no leader, cell (0, 0), facing 0. A cart gets nine grade-0 fighters,
    // a castle nine grade-2 golems, a troop squad keeps its slots.
    void Init(ZKSide* owner, const std::string& squadName, int squadKind);
    void InitMember(int row, int column, int soldierClass, int grade);
    void ClearMember(int row, int column);
    void CopyMember(const ZKMember& slot, int index);
    ZKMember& MemberAt(int row, int column) { return members[static_cast<size_t>(row * 3 + column)]; }
    ZKMember& Member(int index) { return members[static_cast<size_t>(index)]; }
    const ZKMember& Member(int index) const { return members[static_cast<size_t>(index)]; }

    BPoint GetCell() const { return {cellX, cellY}; }
    void SetCell(BPoint cell) {
        cellX = cell.x;
        cellY = cell.y;
    }
    void SetFacing(int f) { facing = f; }
    const std::string& GetName() const { return name; }
    ZKSide* GetSide() const { return side; }

    int BeginBattle();

    // Turn bookkeeping.
    void SetReady(int ready);
    bool IsReady() const { return active && !done; }
    void Recount();
    int MovePoints() const;
    void AddSpent(int n);
    void SetSpent(int n) { movePointsSpent = n; }
    int MoveCost(int moveKind, BPoint cell) const;
    int CanAct() const { return !done && !attacked; }
    int CanCharge() const { return CanAct(); }
    int CanVolley() const { return CanAct() && HasShooters(); }
    int CanBombard() const { return CanAct() && HasArtillery(); }
    int CanUseItem(int itemId) const;

    // Composition, over live soldiers.
    int HasShooters() const;
    int HasArtillery() const;
    int HasGolem() const;
    int HasFlyers() const;
    int IsAirborne() const;
    int VolleyRange() const;
    int BombardRange() const;
    int LiveCount() const;
    int SumMaxHp() const;
    int SumHp() const;

    void FaceCell(BPoint cell) { facing = FacingToCell(cell); }
    void FaceParty(const ZKParty& other) { facing = FacingToward(other); }
    int FacingToward(const ZKParty& other) const { return FacingToCell(other.GetCell()); }
    int FacingToCell(BPoint cell) const;

    // Actions, played out by Update.
    void StartAttackPose() { SetAction(kAttackPose); }
    void StartCharge(int breaks, BPoint opponentCell, ZKParty* other);
    void HitByCartAttack(ZKParty* attacker, int damage);
    void StartBombard(BPoint cell);
    void StartVolley(BPoint cell);
    void StartBombardAndVolley(BPoint cell);
    void UseItem(int itemId);
    void StartDash(ZKParty* target);
    void PlaceTrap(BPoint cell);
    void TriggerTrap(int value);
    void EndTurnEffects();
    void CompactFormation();
    void Update();
    void Draw() override;

    // The slot index a drawn layout position shows under the current facing.
    int SlotAtLayout(int row, int column) const;
    // The screen position of the soldier drawn at a layout position (the cell's tile box plus
    // the in-cell offset); the world position likewise.
    static BPoint LayoutOffset(int row, int column);

    BSprFont font;
    int32_t kind = kTroop;
    std::string name;
    std::array<ZKMember, 9> members;
    BMemberItem* leader = nullptr;
    ZKSide* side = nullptr;
    int32_t aiType = 0;
    int32_t active = 0;
    int32_t cellX = 0, cellY = 0;
    int32_t facing = 0;
    int32_t done = 0;
    int32_t action = kIdle;
    int32_t actionFrames = 0;
    int32_t breaksThrough = 0;
    int32_t otherCellX = 0, otherCellY = 0;
    ZKParty* opponent = nullptr;
    double strengthRatio = 1.0;
    int32_t cartDamage = 0;
    int32_t trapItem = 0;
    int32_t attacked = 0;
    int32_t movePointsSpent = 0;
    int32_t targetCellX = 0, targetCellY = 0;
    BSprite* soldierSprites = nullptr;
    std::array<int32_t, kItemCounts> itemCounts{};

private:
    void SetAction(int a) {
        action = a;
        actionFrames = 0;
    }
    bool HasLiveClass(int soldierClass) const;
    void ChargeStep();
    void FireVolley();
    void FireBombard();
    void KillFallen();
    void QueueForDrawing();
    void DrawSoldiers(int x, int y);
    void DrawCart(int x, int y);
    void DrawDust();
    void DrawBanner(int x, int y);
    int SoldierFrame(int slot) const;
};

// Experience for the leader of a squad whose opponent was just wiped out.
void AwardKill(ZKParty* winner, int points);
