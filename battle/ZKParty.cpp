/*
 * Runs one squad through a battle, from binding its nine soldiers to the death of the last. A
 * start method only records an action and its target; Update, called once per frame, then deals
 * damage and fires shots at set values of actionFrames and returns the squad to idle. Deaths go
 * through the soldier's Kill and a recount, which ends the turn and clears the active flag once
 * nobody is live. Turn state lies in done, attacked and movePointsSpent, and the squad's limits
 * are worked out afresh from the soldiers still live, so losses lower them at once.
 */
#include "battle/ZKParty.h"

#include <algorithm>
#include <cmath>

#include "battle/ZKBattleField.h"
#include "battle/ZKBattleHooks.h"
#include "battle/ZKFormulas.h"
#include "data/BMemberItem.h"
#include "data/RuleTables.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/BWaveSound.h"
#include "engine/GameRandom.h"

namespace {

// These two values are written into a map cell by PlaceTrap and recognised again by TriggerTrap,
// so they must not clash with other cell values.
constexpr int kPoisonTrap = 101;
constexpr int kBlastTrap = 102;

void PlaySound(int n) { g_Sounds[static_cast<size_t>(n)].Play(0, 0); }

// A death in a charge or a cart hit: when it ends the squad, the other side's leader gains 1.
void KillAndCredit(ZKMember& m, ZKParty& owner, ZKParty* other) {
    // Noted before the kill, because Kill makes the squad recount and may end it. Comparing before
    // and after gives the point once, for the death that ended the squad, and not for later deaths
    // in the same pass.
    const bool wasActive = owner.active != 0;
    m.Kill();
    if (wasActive && !owner.active) AwardKill(other, 1);
}

// Twenty per live soldier, a random 0 to 29 and the leader's three values. A full squad without a
// leader comes to 180 to 209. The random part makes two calls differ, so the result has to be kept
// if it is needed again.
int ChargeStrength(const ZKParty& p) {
    int total = 20 * p.LiveCount() + GameRand() % 30;
    if (p.leader) total += p.leader->GetDX() + p.leader->GetDP() + p.leader->GetAP();
    return total;
}

}  // namespace

// A missing winner or leader is accepted and earns nothing, so callers need not test for either.
void AwardKill(ZKParty* winner, int points) {
    if (winner && winner->leader) winner->leader->AddExp(points);
}

// Clears the leader and the cell, so set those afterwards. Carts and castles get nine soldiers of
// one fixed class and grade; for any other kind the slots are left as they are.
void ZKParty::Init(ZKSide* owner, const std::string& squadName, int squadKind) {
    leader = nullptr;
    kind = squadKind;
    name = squadName;
    side = owner;
    cellX = cellY = 0;
    facing = 0;
    font.Init(&g_sprSFont, BSprFont::kUpper | BSprFont::kDigits | BSprFont::kSlash);
    if (kind == kCart)
        for (ZKMember& m : members) m.SetSoldier(0, 0);
    else if (kind == kCastle)
        for (ZKMember& m : members) m.SetSoldier(9, 2);
}

// Positions outside the 3x3 formation are ignored. The slot is emptied first so that nothing of
// its former soldier remains.
void ZKParty::InitMember(int row, int column, int soldierClass, int grade) {
    if (row < 0 || row > 2 || column < 0 || column > 2) return;
    ZKMember& m = MemberAt(row, column);
    m.Clear();
    m.SetSoldier(soldierClass, grade);
}

void ZKParty::ClearMember(int row, int column) {
    if (row < 0 || row > 2 || column < 0 || column > 2) return;
    MemberAt(row, column).Clear();
}

// Takes the whole slot, including its leader and squad references; a slot from another squad keeps
// pointing there until it is bound to this one.
void ZKParty::CopyMember(const ZKMember& slot, int index) {
    if (index < 0 || index > 8) return;
    members[static_cast<size_t>(index)].CopyFrom(slot);
}

// Binding comes first, because a soldier counts as live only once bound, and both the move points
// and the formation depend on live soldiers. The squad then waits: done stays 1 until SetReady(1)
// opens its turn, even though the spent points and the attack flag are cleared again below.
int ZKParty::BeginBattle() {
    for (ZKMember& m : members) m.Bind(leader, this);
    SetReady(0);
    SetAction(kIdle);
    // Closes gaps at the front and in the middle before the fight.
    CompactFormation();
    movePointsSpent = 0;
    attacked = 0;
    active = 1;
    cartDamage = 0;
    return 1;
}

// ---------------------------------------------------------------- turn bookkeeping

void ZKParty::SetReady(int ready) {
    if (ready) {
        done = 0;
        movePointsSpent = 0;
        attacked = 0;
    } else {
        // Ending the turn marks all move points as spent, so tests on the points alone also see a
        // squad that cannot move.
        done = 1;
        movePointsSpent = MovePoints();
        // A cart keeps its attack flag as it is.
        if (kind != kCart) attacked = 1;
    }
}

// Works in one direction: it ends an empty squad but does not bring one back. BeginBattle is what
// sets active.
void ZKParty::Recount() {
    if (LiveCount() == 0) {
        SetReady(0);
        active = 0;
    }
}

// Nine live soldiers give 225 points before the leader's items. The figure falls as soldiers die,
// so points spent earlier can exceed it; compare with >= rather than ==.
int ZKParty::MovePoints() const { return 25 * LiveCount() + (leader ? leader->SumItemMovement() : 0); }

// Capped so that a costly last step does not push the count past the squad's points.
void ZKParty::AddSpent(int n) { movePointsSpent = std::min(movePointsSpent + n, MovePoints()); }

// Adds up the cost of every live soldier, so a larger squad pays more for the same cell, in step
// with its larger supply of points. An unknown kind of move costs 0.
int ZKParty::MoveCost(int moveKind, BPoint cell) const {
    if (moveKind < 0 || moveKind >= 5) return 0;
    const bool flying = leader && leader->HasFlyingItem();
    int s = 0;
    for (const ZKMember& m : members) {
        if (!m.IsLive()) continue;
        const int cost = m.GetMoveCost(moveKind);
        // A flying item replaces only costs of 999 or more, taking the table's value for class 7,
        // a flyer; cheaper costs stay as they are.
        s += flying && cost >= 999 ? MV_RANGE[moveKind][7] : cost;
    }
    const ZKBattleField& field = BattleField();
    int result = s;
    // Both surcharges are taken from the plain sum s, so they add up instead of compounding. If
    // the two rates were 50 and 20, a sum of 90 would become 90 + 45 + 18 = 153.
    if (field.HasFlag80(cell.x, cell.y)) result += s * WOOD_ATTR[0] / 100;
    if (field.HasFlag40(cell.x, cell.y)) result += s * WOOD_ATTR[1] / 100;
    return result;
}

int ZKParty::CanUseItem(int itemId) const {
    // The accepted numbers are the ones UseItem handles: 1 to 5 act on the soldiers, 17 and 18 lay
    // traps.
    return !done && ((itemId >= 1 && itemId <= 5) || itemId == 17 || itemId == 18) ? 1 : 0;
}

// ---------------------------------------------------------------- composition

bool ZKParty::HasLiveClass(int soldierClass) const {
    return std::any_of(members.begin(), members.end(), [&](const ZKMember& m) { return m.IsLive() && m.soldierClass == soldierClass; });
}

int ZKParty::HasShooters() const { return HasLiveClass(4) || HasLiveClass(11) ? 1 : 0; }
// A castle counts as artillery whatever its soldiers are, matching FireBombard, where all its live
// soldiers fire.
int ZKParty::HasArtillery() const { return kind == kCastle || HasLiveClass(5) ? 1 : 0; }
int ZKParty::HasGolem() const { return HasLiveClass(9) ? 1 : 0; }
int ZKParty::HasFlyers() const { return HasLiveClass(6) || HasLiveClass(7) ? 1 : 0; }

// The leader's flying item lifts the whole squad. Otherwise a single live soldier that is not a
// flyer keeps it on the ground, and a squad with nobody live is not airborne.
int ZKParty::IsAirborne() const {
    if (leader && leader->HasFlyingItem()) return 1;
    int live = 0;
    for (const ZKMember& m : members) {
        if (!m.IsLive()) continue;
        if (!IsFlyerClass(m.soldierClass)) return 0;
        ++live;
    }
    return live > 0 ? 1 : 0;
}

// The longest reach among the shooters counts, not the shortest. Without shooters the result is
// just the leader's bonus and can still be above 0, so ask HasShooters as well.
int ZKParty::VolleyRange() const {
    int range = 0;
    for (const ZKMember& m : members)
        if (m.IsLive() && IsShooterClass(m.soldierClass)) range = std::max(range, m.GetAttackRange());
    return range + (leader ? leader->SumItemLongRange() : 0);
}

int ZKParty::BombardRange() const {
    // Fixed for a castle; the leader's long-range bonus is not added.
    if (kind == kCastle) return 5;
    int range = 0;
    for (const ZKMember& m : members)
        if (m.IsLive() && m.soldierClass == 5) range = std::max(range, m.GetAttackRange());
    return range + (leader ? leader->SumItemLongRange() : 0);
}

int ZKParty::LiveCount() const {
    return static_cast<int>(std::count_if(members.begin(), members.end(), [](const ZKMember& m) { return m.IsLive(); }));
}

// Adds the plain table values of the live soldiers and does not go through GetMaxHp. Dead soldiers
// drop out of this sum as they do from SumHp, so the two compare the survivors only.
int ZKParty::SumMaxHp() const {
    int sum = 0;
    for (const ZKMember& m : members)
        if (m.IsLive()) sum += MAX_HP[m.soldierClass];
    return sum;
}

int ZKParty::SumHp() const {
    int sum = 0;
    for (const ZKMember& m : members)
        if (m.IsLive()) sum += m.GetHp();
    return sum;
}

// Picks the axis with the larger distance, and x when they are equal. From (5, 5), the cell (7, 2)
// is 2 away in x and 3 in y with a smaller y, so the facing is 0; (7, 7) is a tie and gives 3. The
// squad's own cell gives 1.
int ZKParty::FacingToCell(BPoint cell) const {
    if (cell.x == cellX || std::abs(cell.x - cellX) < std::abs(cell.y - cellY)) return cell.y >= cellY ? 1 : 0;
    return cell.x >= cellX ? 3 : 2;
}

// ---------------------------------------------------------------- actions

void ZKParty::StartCharge(int breaks, BPoint opponentCell, ZKParty* other) {
    SetAction(kCharge);
    breaksThrough = breaks;
    otherCellX = opponentCell.x;
    otherCellY = opponentCell.y;
    opponent = other;
    // Both strengths are rolled once here and kept as a ratio, so the odds stay the same through
    // all frames of the charge. Own 200 against 100 gives 0.5, which halves this squad's losses
    // and doubles the other's. Without an opponent the ratio is 1.
    const int own = ChargeStrength(*this);
    const int theirs = other ? ChargeStrength(*other) : own;
    // A squad whose strength adds up to nothing (leaders with negative values) fights evenly
    // rather than dividing by zero.
    strengthRatio = own > 0 && theirs > 0 ? static_cast<double>(theirs) / own : 1.0;
}

// The damage is only stored; Update shares it out when the action ends, so the blow falls after
// the animation.
void ZKParty::HitByCartAttack(ZKParty* attacker, int damage) {
    SetAction(kHitByCart);
    opponent = attacker;
    cartDamage = damage;
}

// Keeps the cell, not the squad on it. Whoever stands there when the shot is fired becomes the
// target, and the cell may be empty by then.
void ZKParty::StartBombard(BPoint cell) {
    SetAction(kBombard);
    targetCellX = cell.x;
    targetCellY = cell.y;
}

void ZKParty::StartVolley(BPoint cell) {
    SetAction(kVolley);
    targetCellX = cell.x;
    targetCellY = cell.y;
}

// One action for both weapons: the shells leave first and the two volleys follow, within the
// length of a volley.
void ZKParty::StartBombardAndVolley(BPoint cell) {
    SetAction(kBombardAndVolley);
    targetCellX = cell.x;
    targetCellY = cell.y;
}

void ZKParty::UseItem(int itemId) {
    // Traps are not laid here; the item is remembered and PlaceTrap puts it on a cell.
    if (itemId == 17 || itemId == 18) {
        SetAction(kLayTrap);
        trapItem = itemId;
        return;
    }
    SetAction(kUseItem);
    bool glow = true;
    for (ZKMember& m : members) {
        if (!m.IsLive()) continue;
        // Whole-number arithmetic drops the fraction: a soldier with 90 points at most gets 90 *
        // 35 / 100 = 31.
        if (itemId == 1 || itemId == 3)
            m.AddHp(m.GetMaxHp() * 35 / 100);
        else if (itemId == 2 || itemId == 4)
            m.AddHp(m.GetMaxHp());
        else if (itemId == 5)
            m.CurePoison();
    }
    // Unknown items still run the action but show no effect.
    if (itemId < 1 || itemId > 5) glow = false;
    if (glow) {
        const BPoint w = BattleField().CellToWorld(cellX, cellY);
        BattleStartEffect(8, {w.x + 68, w.y + 68}, itemId);
    }
}

void ZKParty::StartDash(ZKParty* target) {
    SetAction(kDash);
    opponent = target;
    // The target's cell is copied so that the drawing row can take it into account during the
    // dash.
    if (target) {
        otherCellX = target->cellX;
        otherCellY = target->cellY;
    }
}

// Turns the item kept by UseItem into the cell's value; with any other item the cell is left
// alone.
void ZKParty::PlaceTrap(BPoint cell) {
    if (trapItem == 17)
        BattleField().SetCellValue(cell.x, cell.y, kPoisonTrap);
    else if (trapItem == 18)
        BattleField().SetCellValue(cell.x, cell.y, kBlastTrap);
}

// Values that are not traps are ignored, so any cell value can be passed in.
void ZKParty::TriggerTrap(int value) {
    if (value != kPoisonTrap && value != kBlastTrap) return;
    const int t = leader ? leader->SumItemTrapDefence() : 0;
    // The leader's trap defence t lowers both losses: at t = 40 a poison trap costs 50 - 20 = 30
    // and a blast trap 100 - 40 = 60. The floor of 0 stops a defence above 100 from turning the
    // loss into healing.
    const int loss = std::max(0, value == kPoisonTrap ? 50 + (t * -50 / 100) : 100 - t);
    for (ZKMember& m : members) {
        if (!m.IsLive()) continue;
        m.AddHp(-loss);
        // Poison takes hold even when the defence has reduced the loss to 0.
        if (value == kPoisonTrap) m.SetPoisoned();
        PlaySound(kTrapHitSound);
    }
    // Removal waits until everyone is hit. No squad earns a point for these deaths.
    KillFallen();
}

// Healing by the leader's items comes before the poison, so it can carry a weak soldier through.
// The poison takes its percentage from the class table, while the healing uses GetMaxHp.
void ZKParty::EndTurnEffects() {
    const int hpPercent = leader ? leader->SumItemHP() : 0;
    for (ZKMember& m : members) {
        if (!m.IsLive()) continue;
        m.AddHp(m.GetMaxHp() * hpPercent / 100);
        if (m.poisoned) {
            m.AddHp(-(MAX_HP[m.soldierClass] * POISON / 100));
            if (m.GetHp() == 0) m.Kill();
        }
    }
}

// One pass from front to back, in which an empty row takes over the row behind it, so a row moves
// up by one at most. A lone soldier in slot 8 goes to slot 5 and then to the middle, slot 4, not
// to the front. The last row is not centred.
void ZKParty::CompactFormation() {
    auto move = [this](int from, int to) {
        members[static_cast<size_t>(to)].CopyFrom(members[static_cast<size_t>(from)]);
        members[static_cast<size_t>(from)].Clear();
    };
    for (int r = 0; r < 2; ++r) {
        const int row = r * 3;
        if (!Member(row).IsLive() && !Member(row + 1).IsLive() && !Member(row + 2).IsLive())
            for (int c = 0; c < 3; ++c) move(row + 3 + c, row + c);
        // A soldier alone at the side of a row steps into the middle. With both sides filled the
        // gap stays, and the first move cannot set off the second, as the left slot is empty then.
        if (!Member(row + 1).IsLive()) {
            if (!Member(row).IsLive() && Member(row + 2).IsLive()) move(row + 2, row + 1);
            if (!Member(row + 2).IsLive() && Member(row).IsLive()) move(row, row + 1);
        }
    }
}

// Sweeps up soldiers without hit points whatever took them, and gives no credit for it. Deaths
// that should earn a point must therefore be handled before Update comes round to this.
void ZKParty::KillFallen() {
    for (ZKMember& m : members)
        if (m.IsLive() && m.GetHp() <= 0) m.Kill();
}

// The charging squad works out the losses of both squads, a small part each frame, so the opponent
// must not run the same charge or the losses would double. After frame 30 it shows the closing
// effects and goes idle.
void ZKParty::ChargeStep() {
    if (actionFrames > 30) {
        const BPoint own = BattleField().CellToWorld(cellX, cellY);
        BattleStartEffect(5, {own.x + 68, own.y + 68});
        if (opponent) {
            const BPoint other = BattleField().CellToWorld(opponent->cellX, opponent->cellY);
            BattleStartEffect(5, {other.x + 68, other.y + 68});
        }
        SetAction(kIdle);
        // Anyone left without hit points is removed here with credit, before KillFallen would do
        // it without.
        for (ZKMember& m : members)
            if (m.IsLive() && m.GetHp() <= 0) KillAndCredit(m, *this, opponent);
        if (opponent)
            for (ZKMember& m : opponent->members)
                if (m.IsLive() && m.GetHp() <= 0) KillAndCredit(m, *opponent, this);
        return;
    }
    const double ratio = strengthRatio > 0 ? strengthRatio : 1.0;
    for (int i = 0; i < 9; ++i) {
        ZKMember& own = Member(i);
        if (own.IsLive()) {
            // Each frame costs a sixtieth of the maximum, times the ratio for this squad and
            // divided by it for the other. With 130 points and a ratio of 0.5, own soldiers lose
            // 65 / 60, cut to 1, and the opponent's 260 / 60, cut to 4. A product below 60 costs
            // nothing.
            own.AddHp(static_cast<int>(own.GetMaxHp() * ratio * (-1.0 / 60)));
            if (own.GetHp() == 0) KillAndCredit(own, *this, opponent);
        }
        if (!opponent) continue;
        ZKMember& theirs = opponent->Member(i);
        if (theirs.IsLive()) {
            theirs.AddHp(static_cast<int>(theirs.GetMaxHp() / ratio * (-1.0 / 60)));
            if (theirs.GetHp() == 0) KillAndCredit(theirs, *opponent, this);
        }
    }
}

// The target is looked up now, not when the order was given. Over an empty cell the arrows still
// fly, with no squad and no damage.
void ZKParty::FireVolley() {
    PlaySound(kVolleySound);
    ZKParty* target = BattlePartyAt({targetCellX, targetCellY});
    const ZKBattleField& field = BattleField();
    const BPoint from = field.CellToWorld(cellX, cellY);
    const BPoint to = field.CellToWorld(targetCellX, targetCellY);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // The loop runs over places as drawn; SlotAtLayout finds the soldier standing there
            // for the current facing, so the arrow leaves from where he is seen.
            ZKMember& shooter = Member(SlotAtLayout(r, c));
            // In a castle every live soldier shoots, whatever his class.
            if (!shooter.IsLive() || (kind != kCastle && !IsShooterClass(shooter.soldierClass))) continue;
            // Each arrow picks its own place in the target's formation, so several may strike one
            // soldier and others hit an empty slot for 0.
            const int tr = GameRand() % 3;
            const int tc = GameRand() % 3;
            const int slot = target ? target->SlotAtLayout(tr, tc) : tr * 3 + tc;
            int damage = 0;
            // Worked out at launch and sent along with the slot, so it rests on the soldiers'
            // state at this moment.
            if (target && target->Member(slot).IsLive()) damage = ComputeDamage(shooter, target->Member(slot));
            const BPoint a = LayoutOffset(r, c), b = LayoutOffset(tr, tc);
            BattleLaunchArrow({from.x + a.x, from.y + a.y}, {to.x + b.x, to.y + b.y}, this, target, slot / 3, slot % 3, damage);
        }
}

// Runs like a volley, but a shell carries neither slot nor damage: only the squad found on the
// cell goes with it, and the random place serves as the point of impact.
void ZKParty::FireBombard() {
    PlaySound(kBombardSound);
    ZKParty* target = BattlePartyAt({targetCellX, targetCellY});
    const ZKBattleField& field = BattleField();
    const BPoint from = field.CellToWorld(cellX, cellY);
    const BPoint to = field.CellToWorld(targetCellX, targetCellY);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const ZKMember& gunner = Member(SlotAtLayout(r, c));
            if (!gunner.IsLive() || (kind != kCastle && gunner.soldierClass != 5)) continue;
            const BPoint a = LayoutOffset(r, c);
            const BPoint b = LayoutOffset(GameRand() % 3, GameRand() % 3);
            BattleLaunchShell({from.x + a.x, from.y + a.y}, {to.x + b.x, to.y + b.y}, this, target);
            // Shown for a castle in a plain bombardment, not in the combined action.
            if (action == kBombard && kind == kCastle) BattleStartEffect(6, {from.x + a.x, from.y + a.y});
        }
}

// The order counts: the fallen are removed, then the squad is recounted, and an ended squad stops
// here without acting or being drawn. The action runs next, before the frame counter grows, so the
// frame numbers below are the values before the increase.
void ZKParty::Update() {
    KillFallen();
    Recount();
    if (!active) return;
    // Actions end in the frame in which actionFrames, before it grows, exceeds their length.
    auto endAfter = [this](int n) {
        if (actionFrames > n) SetAction(kIdle);
    };
    switch (action) {
        case kAttackPose: endAfter(30); break;
        case kCharge: ChargeStep(); break;
        case kHitByCart:
            if (actionFrames > 30) {
                for (ZKMember& m : members) {
                    if (!m.IsLive()) continue;
                    // The damage is split over nine slots, filled or not: 90 costs each live
                    // soldier 10, and the share of empty slots is lost.
                    m.AddHp(cartDamage / -9);
                    if (m.GetHp() == 0) KillAndCredit(m, *this, opponent);
                }
                SetAction(kIdle);
            }
            break;
        case kBombard:
            // An exact match, so the guns fire once, early in the action, and the rest of it is
            // animation.
            if (actionFrames == 2) FireBombard();
            endAfter(20);
            break;
        case kVolley:
        case kBombardAndVolley:
            if (action == kBombardAndVolley && actionFrames == 2) FireBombard();
            // True at frames 9 and 24, since 15 and 30 divide by 15; frame 39 is kept out by the
            // limit of 30. A volley action thus fires twice.
            if (actionFrames < 30 && (actionFrames + 6) % 15 == 0) FireVolley();
            endAfter(40);
            break;
        case kUseItem: endAfter(40); break;
        case kDash: endAfter(30); break;
        default: break;
    }
    QueueForDrawing();
    ++actionFrames;
    // Below half of its points a castle shows one more effect at a random place each frame.
    // Doubling the left side avoids the rounding a division would bring.
    if (kind == kCastle && SumHp() * 2 < SumMaxHp()) {
        const BPoint w = BattleField().CellToWorld(cellX, cellY);
        const BPoint a = LayoutOffset(GameRand() % 3, GameRand() % 3);
        BattleStartEffect(7, {w.x + a.x, w.y + a.y});
    }
    // Closes the turn by itself once the squad has attacked and has no points left. Losses lower
    // MovePoints, so this can come true without another step.
    if (!done && attacked && movePointsSpent >= MovePoints()) SetReady(0);
}

void ZKParty::QueueForDrawing() {
    // In a charge or dash the squad is drawn between two cells, so it takes the row after the
    // nearer one: from (3, 4) to (4, 4) the rows are 8 and 9, and it gets 10.
    int row = cellX + cellY + 1;
    if (action == kCharge || action == kDash) row = std::max(row, otherCellX + otherCellY + 1) + 1;
    g_CurScreen->Add(row, this);
    // Queued a second time at a fixed row, apart from its depth on the map.
    g_CurScreen->Add(110, this);
}

// Turns a drawn place into a formation slot by quarter and half turns. The upper place (0, 0)
// shows slot 0, 8, 2 or 6 for facings 0 to 3. For each facing the nine places map to nine
// different slots, so a loop over the layout meets every soldier once.
int ZKParty::SlotAtLayout(int r, int c) const {
    switch (facing) {
        case 1: return (2 - r) * 3 + (2 - c);
        case 2: return c * 3 + (2 - r);
        case 3: return (2 - c) * 3 + r;
        default: return r * 3 + c;
    }
}

// Pixel offsets of the slanted 3x3 grid from the cell's corner: a column adds (20, 10), a row adds
// (-20, 10). Row 1, column 2 is 68 + 40 - 20 = 88 across and 24 + 20 + 10 = 54 down. Places
// outside the grid are pulled to its edge.
BPoint ZKParty::LayoutOffset(int r, int c) {
    static const int kX[9] = {68, 88, 108, 48, 68, 88, 28, 48, 68};
    static const int kY[9] = {24, 34, 44, 34, 44, 54, 44, 54, 64};
    const int i = std::clamp(r, 0, 2) * 3 + std::clamp(c, 0, 2);
    return {kX[i], kY[i]};
}
