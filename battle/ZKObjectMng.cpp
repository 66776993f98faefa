/*
 * Keeps the battle's sides and changes them on the way into and out of a fight. Team bytes are
 * parsed into a separate manager and swapped in afterwards; squads are then added, lowered, copied
 * or removed to suit the player's fame, and finally given cells around a start point. Sides own
 * their squads through unique pointers, so a squad pointer stays good while others are added, but
 * not once its squad or side is erased or the list is replaced by a load. Cell (0, 0) is the
 * shared mark for "not placed yet": team files and carts leave it and placement looks for it. The
 * hooks at the end let the world, camera and story code reach the one global manager.
 */
#include "battle/ZKObjectMng.h"

#include <algorithm>
#include <cstring>

#include "battle/BQTCamera.h"
#include "battle/ZKBattleField.h"
#include "battle/ZKBattleInfo.h"
#include "battle/ZKMapInfo.h"
#include "battle/ZKRange.h"
#include "data/BMemberList.h"
#include "data/RuleTables.h"
#include "data/StepTables.h"
#include "engine/BScreen.h"
#include "engine/ByteReader.h"
#include "engine/GameRandom.h"
#include "platform/Platform.h"
#include "story/StoryHooks.h"
#include "world/WFGameMng.h"
#include "world/WFPlayer.h"
#include "world/WorldHooks.h"

// The player's side is found by this exact name throughout, not by its value, so a side with value
// kPlayer under another name is not taken for it. The name carries the prefix that makes AddSide
// force the value to kPlayer.
const char* const ZKObjectMng::kPlayerSide = "플레이어1";

namespace {

// Compares bytes, which is enough for the Korean prefixes as long as the names and these literals
// share one encoding.
bool StartsWith(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    return text.size() >= n && text.compare(0, n, prefix) == 0;
}

// The smallest side record (empty name, no squads) and squad record (empty name).
constexpr size_t kMinSide = 4 + 4 + 4 + ZKObjectMng::kSideReserved;
// Four integers, the reserve and nine soldiers: 16 + 32 + 9 * 24 = 264 bytes. With the 4 bytes of
// an empty name a squad takes at least 268, which is what the loader divides by.
constexpr size_t kSquadBody = 4 * 4 + ZKObjectMng::kSquadReserved + 9 * (8 + ZKObjectMng::kSoldierReserved);
constexpr size_t kItemBlock = 4 * ZKParty::kItemCounts;

// The leader named in a team file, swapped for the stand-in of the side's kind: the enemy's
// men never lead the company's squads, nor the company's hero an enemy's.
BMemberItem* TeamLeader(int index, int sideValue) {
    // An index outside the member list falls back to entry 0. That includes the -1 written for a
    // squad without a leader, so such a squad comes back from a file led by entry 0.
    if (index < 0 || index >= g_MemberList.GetSize()) index = 0;
    BMemberItem* m = g_MemberList.GetAt(index);
    // Even entry 0 can be missing, so a loaded squad may have no leader; users of the pointer test
    // it.
    if (!m) return nullptr;
    const char* replacement = nullptr;
    if ((sideValue == ZKSide::kPlayer || sideValue == ZKSide::kAlly) && StartsWith(m->name, "적")) replacement = "레이반의 부하";
    if (sideValue == ZKSide::kEnemy && StartsWith(m->name, "레이반")) replacement = "적군";
    if (replacement)
        if (BMemberItem* r = g_MemberList.Find(replacement)) return r;
    return m;
}

}  // namespace

// With the list just emptied the name cannot be taken, so this returns 1. Pointers to earlier
// sides and squads are dead afterwards.
int ZKObjectMng::ResetWithPlayerSide() {
    RemoveAllSides();
    return AddSide(kPlayerSide, ZKSide::kPlayer);
}

// Works in two stages: get hold of the side, then rebuild its squads from the orders. The return
// value tells only whether the side was there; what became of a single order is in its placed
// flag.
int ZKObjectMng::SetPlayerSquads(std::vector<SquadOrder>& orders) {
    ZKSide* side = FindSide(kPlayerSide);
    if (!side && AddSide(kPlayerSide, ZKSide::kPlayer)) side = FindSide(kPlayerSide);
    // Cleared before the side is tested, so that no order still claims a place from an earlier
    // call when the function gives up with 0.
    for (SquadOrder& order : orders) order.placed = false;
    if (!side) return 0;
    // The old squads are destroyed here, before the names are tried, so an order may reuse the
    // name of a squad from the previous call.
    side->squads.clear();
    for (SquadOrder& order : orders) {
        // Squads are named after their leaders, so a second order with the same leader name fails
        // in AddParty and is passed over.
        if (!order.leader || !side->AddParty(order.leader->name)) continue;
        ZKParty* squad = side->FindParty(order.leader->name);
        squad->leader = order.leader;
        for (int k = 0; k < static_cast<int>(order.cells.size()); ++k) {
            // A cell packs class + 11 * grade: 27 gives class 27 % 11 = 5 and grade 27 / 11 = 2.
            // The packing has room for classes 0 to 10 only.
            const int v = order.cells[static_cast<size_t>(k)];
            if (v < 0)
                squad->ClearMember(k / 3, k % 3);
            else
                squad->InitMember(k / 3, k % 3, v % 11, v / 11);
        }
        order.placed = true;
    }
    // Also returned when some orders, or even all of them, were left out.
    return 1;
}

// Appends at the end, and the loader relies on that when it takes sides.back() as the side just
// added. The value stored can differ from the one passed in because of the name prefix, so read it
// from the side afterwards.
int ZKObjectMng::AddSide(const std::string& sideName, int sideValue) {
    if (HasSide(sideName)) return 0;
    if (StartsWith(sideName, "플레이어")) sideValue = ZKSide::kPlayer;
    auto side = std::make_unique<ZKSide>();
    side->Init(sideName, sideValue);
    sides.push_back(std::move(side));
    return 1;
}

// Sides behind the removed one move down by one, so indexes kept from before the call no longer
// match.
int ZKObjectMng::RemoveSide(const std::string& sideName) {
    const int i = IndexOfSide(sideName);
    if (i < 0) return 0;
    sides.erase(sides.begin() + i);
    return 1;
}

// The -1 for an unknown name is passed straight to GetSide by FindSide, whose range test turns it
// into a null side.
int ZKObjectMng::IndexOfSide(const std::string& sideName) const {
    for (size_t i = 0; i < sides.size(); ++i)
        if (sides[i]->name == sideName) return static_cast<int>(i);
    return -1;
}

ZKSide* ZKObjectMng::GetSide(int index) const {
    return index >= 0 && index < GetSideCount() ? sides[static_cast<size_t>(index)].get() : nullptr;
}

// Sides and squads share one set of names here, although AddSide compares a new name with the side
// names alone.
int ZKObjectMng::IsNameFree(const std::string& text) const {
    return HasSide(text) || HasPartyAnywhere(text) ? 0 : 1;
}

int ZKObjectMng::HasPartyAnywhere(const std::string& squadName) const {
    for (const auto& s : sides)
        if (s->HasParty(squadName)) return 1;
    return 0;
}

// Squads that are not active are passed over, so a beaten squad does not hold its last cell.
ZKParty* ZKObjectMng::PartyAt(BPoint cell) const {
    for (const auto& s : sides)
        for (const auto& p : s->squads)
            if (p->active && p->cellX == cell.x && p->cellY == cell.y) return p.get();
    return nullptr;
}

// ---------------------------------------------------------------- team files

int ZKObjectMng::LoadDef(const std::string& path) {
    std::vector<uint8_t> bytes;
    // A file that cannot be read ends the load before the sides are touched.
    if (!plat::ReadFile(path, bytes)) return 0;
    return LoadDefBytes(bytes.data(), bytes.size());
}

// The bytes are complete before the file is written, and the write is atomic, so a failed save
// does not leave half a team file.
int ZKObjectMng::SaveDef(const std::string& path) const {
    const std::vector<uint8_t> bytes = SaveDefBytes();
    return plat::WriteFileAtomic(path, bytes.data(), bytes.size()) ? 1 : 0;
}

// The layout is a 128-byte header beginning with the side count, then the sides with their squads
// nested inside, then a version number and the item counts of the squads in the same order. Two
// kinds of failure differ: a plain return drops what was read and keeps the old sides, while a
// repeated name clears the complete flag and still replaces them.
int ZKObjectMng::LoadDefBytes(const uint8_t* data, size_t size) {
    BByteReader in(data, size);
    int32_t sideCount = 0;
    if (!in.I32(sideCount) || sideCount < 0 || !in.Seek(kHeaderSize)) return 0;
    // Dividing the bytes left, rather than multiplying the count, cannot overflow. With 320 bytes
    // left and 32 per smallest side, a count above 10 is refused before any side is made.
    if (static_cast<size_t>(sideCount) > in.left() / kMinSide) return 0;

    // Read into a list of its own, so that a file cut short leaves the sides as they were.
    ZKObjectMng read;
    // Turns false at a repeated side or squad name and ends both loops.
    bool complete = true;
    for (int32_t i = 0; i < sideCount && complete; ++i) {
        std::string sideName;
        int32_t value = 0, squadCount = 0;
        if (!in.String(sideName, kMaxName) || !in.I32(value)) return 0;
        if (!read.AddSide(sideName, value)) {
            complete = false;
            break;
        }
        ZKSide* side = read.sides.back().get();
        if (!in.I32(squadCount) || squadCount < 0 || !in.Skip(kSideReserved)) return 0;
        // The same test for squads, at 268 bytes for the smallest one.
        if (static_cast<size_t>(squadCount) > in.left() / (4 + kSquadBody)) return 0;
        for (int32_t k = 0; k < squadCount; ++k) {
            std::string squadName;
            int32_t x = 0, y = 0, ai = 0, leaderIndex = 0;
            if (!in.String(squadName, kMaxName)) return 0;
            // The inner break leaves only this side's squads; the outer loop then stops through
            // the flag. The squads read before the repeated one stay in the side.
            if (!side->AddParty(squadName)) {
                complete = false;
                break;
            }
            // A cell off every map the game can load (0, 0: placed at the battle's start).
            constexpr int kLastCell = ZKMapInfo::kMaxSide - 1;
            if (!in.I32(x, 0, kLastCell) || !in.I32(y, 0, kLastCell) || !in.I32(ai) || !in.I32(leaderIndex) ||
                !in.Skip(kSquadReserved))
                return 0;
            // AddParty appended the squad, so it is the last one.
            ZKParty* squad = side->squads.back().get();
            squad->leader = TeamLeader(leaderIndex, side->value);
            squad->SetCell({x, y});
            squad->aiType = ai;
            for (int s = 0; s < 9; ++s) {
                int32_t cls = 0, grade = 0;
                if (!in.I32(cls) || !in.I32(grade) || !in.Skip(kSoldierReserved)) return 0;
                squad->Member(s).Clear();
                squad->Member(s).SetSoldier(cls, grade);
            }
        }
    }
    // After a repeated name the reader stands in the middle of the squad records, so the version
    // and the item counts cannot be found and are left unread.
    if (complete) {
        int32_t version = 0;
        if (!in.I32(version)) return 0;
        for (const auto& side : read.sides)
            for (const auto& squad : side->squads) {
                // Filled first because a file of another version has its counts skipped: such
                // squads start with no items.
                squad->itemCounts.fill(0);
                if (version != kVersion) continue;
                for (int32_t& count : squad->itemCounts)
                    if (!in.I32(count)) return 0;
            }
    }
    // The squads keep pointing at their sides: the sides move as whole objects.
    sides = std::move(read.sides);
    // After a repeated name the sides have been replaced although the result is 0, so 0 alone does
    // not mean that the old sides are still there.
    return complete ? 1 : 0;
}

// Must write the fields in the order and sizes LoadDefBytes reads them, including the reserved
// zeros. A change on one side needs the same change on the other, and the record sizes near the
// top as well.
std::vector<uint8_t> ZKObjectMng::SaveDefBytes() const {
    BByteWriter out;
    out.I32(static_cast<int32_t>(sides.size()));
    out.PadTo(kHeaderSize);
    for (const auto& side : sides) {
        out.String(side->name);
        out.I32(side->value);
        out.I32(static_cast<int32_t>(side->squads.size()));
        out.Zeros(kSideReserved);
        for (const auto& squad : side->squads) {
            out.String(squad->name);
            out.I32(squad->cellX);
            out.I32(squad->cellY);
            out.I32(squad->aiType);
            // A leader is stored as a position in the member list, so a file matches the order of
            // that list; reordering the members would give its squads other leaders.
            out.I32(squad->leader ? g_MemberList.IndexOf(squad->leader->name) : -1);
            out.Zeros(kSquadReserved);
            for (int s = 0; s < 9; ++s) {
                out.I32(squad->Member(s).soldierClass);
                out.I32(squad->Member(s).grade);
                out.Zeros(kSoldierReserved);
            }
        }
    }
    // The item counts stand behind all the sides instead of inside the squads, and the loader
    // reads them only under this version number.
    out.I32(kVersion);
    for (const auto& side : sides)
        for (const auto& squad : side->squads)
            for (int32_t count : squad->itemCounts) out.I32(count);
    // The bytes are a member of the writer, not a local variable of their own, so without the move
    // they would be copied.
    return std::move(out.data);
}

// ---------------------------------------------------------------- before and after a battle

bool ZKObjectMng::FreeForPlacement(int x, int y) const {
    // A cell qualifies when it is on the map, not blocked and without an active squad.
    const ZKBattleField& field = BattleField();
    if (!field.OnMap(x, y) || field.IsBlocked(x, y) || PartyAt({x, y})) return false;
    static const int kDx[4] = {-1, 1, 0, 0}, kDy[4] = {0, 0, -1, 1};
    // At least one of the four straight neighbours must be open ground, or the squad would start
    // walled in. Squads standing on the neighbours are not looked at, since they can move away.
    for (int d = 0; d < 4; ++d) {
        const int nx = x + kDx[d], ny = y + kDy[d];
        if (field.OnMap(nx, ny) && !field.IsBlocked(nx, ny)) return true;
    }
    return false;
}

// Walks the square ring at distance n from the centre, one cell on each edge per step. Each edge
// starts at its own corner and stops one short of the next, so the 8 * n cells are tried once
// each: for n = 1, step 0 tries the four corners and step 1 the four cells between them.
bool ZKObjectMng::RingSearch(BPoint c, int n) {
    for (int i = 0; i < 2 * n; ++i) {
        const BPoint tries[4] = {{c.x - n, c.y + n - i}, {c.x + n, c.y - n + i}, {c.x - n + i, c.y - n}, {c.x + n - i, c.y + n}};
        for (const BPoint& p : tries)
            if (FreeForPlacement(p.x, p.y)) {
                // Written on success only; PlaceSides reads it right after a search that returned
                // true.
                ringCell = p;
                return true;
            }
    }
    return false;
}

// Each side gets a centre, and its unplaced squads spread out from it in growing rings. The
// friendly point is drawn once, so the player and the allies gather around the same one; every
// other side draws its own point from the opposite set.
void ZKObjectMng::PlaceSides(int mode) {
    const ZKBattleField& field = BattleField();
    const int friendlySet = mode == 1 ? 1 : 0;
    const BPoint friendly = field.StartPoint(friendlySet, GameRand() % 5);
    // Past the map's larger side a ring holds no cell of the map: the search gives up there
    // instead of running for ever on a map without room.
    const int maxRadius = std::max(field.Width(), field.Height());
    for (const auto& side : sides) {
        const bool own = side->value == ZKSide::kPlayer || side->value == ZKSide::kAlly;
        const BPoint centre = own ? friendly : field.StartPoint(1 - friendlySet, GameRand() % 5);
        // Starts at 1, so the search begins beside the start point. The radius carries over from
        // squad to squad within a side, so rings already found full are not walked again; the next
        // side starts afresh.
        int radius = 1;
        for (const auto& squad : side->squads) {
            // Squads with a cell from the team file, or the castle, keep it.
            if (squad->cellX != 0 || squad->cellY != 0) continue;
            while (radius <= maxRadius && !RingSearch(centre, radius)) ++radius;
            // No room is left for this side, so its remaining squads stay on (0, 0); the next side
            // still gets its try.
            if (radius > maxRadius) break;
            squad->SetCell(ringCell);
        }
    }
}

// Compares the fame level each class and grade asks for with the company's level and lowers only
// what is above it. The grade drops first, and the class changes only when grade 0 is still too
// high.
void ZKObjectMng::DowngradeEnemyUnits() {
    const int level = g_Player.GetFameLevel();
    // Three grades per class in one flat table: class 6 at grade 1 is entry 19.
    auto step = [](int cls, int grade) { return StepEJ[cls * 3 + grade]; };
    for (const auto& side : sides) {
        if (side->value != ZKSide::kEnemy && side->value != ZKSide::kNeutral) continue;
        for (const auto& squad : side->squads)
            for (ZKMember& m : squad->members) {
                int cls = m.soldierClass;
                // Keeps the table index in range; empty slots and odd grades are left as they are.
                if (!IsOccupiedClass(cls) || m.grade < 0 || m.grade > 2) continue;
                if (step(cls, m.grade) <= level) continue;
                // Grade 2 falls to 1 when the level allows that, otherwise to 0; grade 1 falls
                // straight to 0. If classes asked for 3, 8 and 12 by grade, a grade 2 soldier at
                // level 9 would become grade 1, and at level 5 grade 0.
                const int grade = m.grade == 2 && step(cls, 1) <= level ? 1 : 0;
                // True only for grade 0, since grade 1 was chosen only if the level allows it.
                // Three classes turn into a simpler one, whose own level is not tested; any other
                // class leaves an empty slot.
                if (step(cls, grade) > level) cls = cls == 6 ? 3 : cls == 7 ? 2 : cls == 9 ? 1 : kEmptyClass;
                m.SetSoldier(cls, grade);
            }
    }
}

// Without a player's side the sides are judged by value alone, as if a plain player side were
// there, so an enemy can be found before the player's squads exist.
ZKSide* ZKObjectMng::FirstHostileToPlayer() const {
    const ZKSide* player = FindSide(kPlayerSide);
    for (const auto& side : sides)
        if (player ? ZKSide::IsHostile(player, side.get()) : ZKSide::IsHostileValue(ZKSide::kPlayer, side->value)) return side.get();
    return nullptr;
}

// A commission other than 0 marks the battle as a contract.
void ZKObjectMng::BalanceEnemyParties() {
    BalanceEnemyParties(g_WorldGame.battleMap, g_WorldGame.commissionId != 0);
}

// Counts the squads of all hostile sides but adds to and removes from the first one only. The
// target comes from a table by fame level, and the first letter of the battle's name picks the
// table: 'a' outside a contract uses the automatic one, 's' leaves the enemy alone even in a
// contract, and anything else, an empty name included, uses the job table.
void ZKObjectMng::BalanceEnemyParties(const std::string& battleName, bool contractBattle) {
    const ZKSide* player = FindSide(kPlayerSide);
    int hostile = 0;
    for (const auto& side : sides)
        if (player ? ZKSide::IsHostile(player, side.get()) : ZKSide::IsHostileValue(ZKSide::kPlayer, side->value))
            hostile += side->GetPartyCount();
    // Keeps the fame level within the 30 entries, 0 to 29, that the tables are read at.
    const int level = std::clamp(g_Player.GetFameLevel(), 0, 29);
    int target = 0;
    if (!contractBattle && !battleName.empty() && battleName[0] == 'a')
        target = STEP_ENEMY_NUM_AUTO[level];
    else if (!battleName.empty() && battleName[0] == 's')
        return;
    else
        target = STEP_ENEMY_NUM_JOB[level];

    ZKSide* first = FirstHostileToPlayer();
    if (!first) return;
    // Copies need a squad to copy, and removals squads to remove; without them nothing changes.
    if (hostile < target && first->GetPartyCount() > 0) {
        // With 4 hostile squads and a target of 7, left runs 2, 1, 0 and makes three copies, the
        // number ending each name. A name already taken costs that copy, and the total stays one
        // short.
        for (int left = target - hostile - 1; left >= 0; --left) {
            // Drawn from the growing list, so a copy can be copied in turn. The pointer survives
            // AddParty because the list holds pointers to squads, not the squads themselves.
            const ZKParty* model = first->GetParty(GameRand() % first->GetPartyCount());
            const std::string copyName = "적추가" + std::to_string(left);
            if (!first->AddParty(copyName)) continue;
            ZKParty* copy = first->squads.back().get();
            copy->leader = model->leader;
            // Leader, classes and grades are taken over, but not the model's cell, so the copy
            // does not stand on top of it.
            for (int s = 0; s < 9; ++s) copy->Member(s).SetSoldier(model->Member(s).soldierClass, model->Member(s).grade);
        }
    }
    // Takes squads from the front: 9 hostile with a target of 6 removes the first three. It stops
    // when the first side is empty, even if other hostile sides keep the total above the target.
    for (int n = hostile - target; n > 0 && first->GetPartyCount() > 0; --n) first->squads.erase(first->squads.begin());
}

// Counts soldiers that are live, which needs the present flag a battle gives them, and returns
// them by class and grade without their wounds. The squads are left unchanged, so a second call
// would add the same soldiers again.
void ZKObjectMng::ReturnSoldiersToCompany() const {
    const ZKSide* player = FindSide(kPlayerSide);
    if (!player) return;
    for (const auto& squad : player->squads)
        for (const ZKMember& m : squad->members)
            if (m.IsLive()) g_Player.AddSoldiers(m.soldierClass, m.grade, 1);
}

void ZKObjectMng::SetUpBattle(const WFBattleSetup& setup) {
    BMemberItem* leader = g_MemberList.Find(setup.leader);
    if (!setup.carts.empty()) {
        // The result does not matter: if the side exists already, the lookup below finds it and
        // the carts join it.
        AddSide("마차1", ZKSide::kAlly);
        if (ZKSide* carts = FindSide("마차1"))
            for (const std::string& cartName : setup.carts) {
                if (!carts->AddParty(cartName)) continue;
                ZKParty* cart = carts->squads.back().get();
                // Init clears the leader and the cell, so both have to be set after it. The kind
                // also fills the nine slots with soldiers.
                cart->Init(carts, cartName, ZKParty::kCart);
                cart->leader = leader;
                // Marks the cart as unplaced, for PlaceSides to find it a cell near the allies.
                cart->SetCell({0, 0});
                // Type 8 selects the flee behaviour in ZKNpcPartyCtrl.
                cart->aiType = 8;
            }
    }
    BPoint castleCell;
    // A map without a castle cell gets no castle side at all.
    if (BattleField().GetCastleCell(castleCell)) {
        AddSide("성1", setup.castleSide);
        if (ZKSide* castle = FindSide("성1"); castle && castle->AddParty("castle1")) {
            ZKParty* squad = castle->squads.back().get();
            squad->Init(castle, "castle1", ZKParty::kCastle);
            squad->leader = leader;
            // The castle has its own cell on the map, so placement passes it by.
            squad->SetCell(castleCell);
            // Type 9 selects the castle behaviour.
            squad->aiType = 9;
        }
    }
}

// A squad's row grows with x + y, following its depth on the slanted map; the list of side names
// gets a fixed row of its own.
void ZKObjectMng::QueueForDrawing() {
    g_CurScreen->Add(173, this);
    for (const auto& side : sides)
        for (const auto& squad : side->squads) g_CurScreen->Add(squad->cellX + squad->cellY + 1, squad.get());
}

void ZKObjectMng::Draw() {
    g_CurScreen->TextOut(0, 100, "ZKObjMng Info.");
    int y = 116;
    for (const auto& side : sides) {
        g_CurScreen->TextOut(0, y, side->name);
        y += 16;
    }
}

namespace {

// The first squad, sides and squads in order, that is in the battle and has a leader and
// passes the test.
template <class Test>
int FindLedSquad(BPoint& cell, Test test) {
    for (const auto& side : g_ObjectMng.sides)
        for (const auto& squad : side->squads)
            if (squad->active && squad->leader && test(*side, *squad)) {
                cell = squad->GetCell();
                return 1;
            }
    return 0;
}

}  // namespace

// The functions stored here capture nothing and look at the globals when they are called, so they
// can be set before any battle or side exists. They must be set before the world, camera or story
// code asks for them.
void ConnectBattleToWorld() {
    g_BattleInfoHooks.loadTeamFile = [](const std::string& path) { return g_ObjectMng.LoadDef(path); };
    g_BattleInfoHooks.saveTeamFile = [](const std::string& path) { return g_ObjectMng.SaveDef(path); };
    g_BattleInfoHooks.sizeRangeGrid = [](int width, int height) { g_Range.Resize(width, height); };
    // The test may read the leader's name directly because FindLedSquad hands over only squads
    // that have a leader.
    g_CameraUnits.squadLedBy = [](const std::string& name, BPoint& cell) {
        return FindLedSquad(cell, [&](const ZKSide&, const ZKParty& p) { return p.leader->name == name; });
    };
    g_CameraUnits.firstSquadOfSide = [](const std::string& sideName, BPoint& cell) {
        return FindLedSquad(cell, [&](const ZKSide& s, const ZKParty&) { return s.name == sideName; });
    };
    g_CameraUnits.firstSquadHostileTo = [](const std::string& sideName, BPoint& cell) {
        const ZKSide* of = g_ObjectMng.FindSide(sideName);
        return FindLedSquad(cell, [&](const ZKSide& s, const ZKParty&) { return ZKSide::IsHostile(of, &s); });
    };
    // The order matters: lowering works on the squads just loaded. A load replaces the whole list,
    // so a player's side made earlier is lost unless the file holds one.
    g_WorldHooks.loadEnemyTeam = [](const std::string& path) {
        g_ObjectMng.LoadDef(path);
        g_ObjectMng.DowngradeEnemyUnits();
    };
    g_WorldHooks.balanceEnemies = [] { g_ObjectMng.BalanceEnemyParties(); };
    g_WorldHooks.setUpBattle = [](const WFBattleSetup& setup) {
        g_ObjectMng.SetUpBattle(setup);
        g_BattleInfo.name = setup.map;
        g_BattleInfo.victoryKind = setup.victoryKind;
        g_BattleInfo.turnLimitOn = setup.turnLimitOn;
        g_BattleInfo.turnCount = setup.turnCount;
    };
    g_WorldHooks.placeSides = [](int mode) { g_ObjectMng.PlaceSides(mode); };
    g_StoryHooks.playerSquadLeaders = [](std::vector<std::string>& out) {
        const ZKSide* player = g_ObjectMng.FindSide(ZKObjectMng::kPlayerSide);
        // Leaves the caller's list as it was when there is no player's side; with one, the list is
        // emptied and may stay empty if no squad has a leader.
        if (!player) return false;
        out.clear();
        for (const auto& squad : player->squads)
            if (squad->leader) out.push_back(squad->leader->name);
        return true;
    };
    g_StoryHooks.firstHostileLeader = [](std::string& out) {
        const ZKSide* hostile = g_ObjectMng.FirstHostileToPlayer();
        // Looks at the first squad of the first hostile side alone; if that squad has no leader
        // the answer is false, even when later squads have one.
        if (!hostile || hostile->squads.empty() || !hostile->squads.front()->leader) return false;
        out = hostile->squads.front()->leader->name;
        return true;
    };
}
