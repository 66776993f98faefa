/*
 * Keeps a few rival companies waiting at battle places, drifts their fame month by month, settles
 * a meeting through the encounter dialog and stores them as fixed-size records. Update steps every
 * company and then tops up the waiting ones through PickIdleTeam and RefusesPlace. The shown flag
 * is the state they share: counting, finding by town and the month step all go by it. A company is
 * tied to a town by position alone, so a lookup by name asks the world map first. SaveBytes and
 * LoadBytes have to keep one field order.
 */
#include "world/WFTeamMng.h"

#include <algorithm>
#include <cmath>

#include "data/BJobDB.h"
#include "data/BMemberList.h"
#include "data/StepTables.h"
#include "engine/BPopupDlg.h"
#include "engine/ByteReader.h"
#include "engine/GameRandom.h"
#include "platform/Platform.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"

namespace {

// Positions further out than this would overflow when turned into pixels.
constexpr int kMaxTile = 1 << 24;

// The answers of the encounter page that Negotiate tells apart; an answer outside these counts as
// passing by.
constexpr int kPayButton = 201, kBargainButton = 202, kPassButton = 203, kMaybeButton = 204, kFightButton = 205,
              kTollButton = 206;

// Half the square root of a fame, truncated; a rival's fame has no lower limit.
int HalfRoot(int fame) { return static_cast<int>(std::sqrt(static_cast<double>(std::max(fame, 0))) * 0.5); }

bool SamePosition(BPoint a, BPoint b) { return a.x == b.x && a.y == b.y; }

// Whether the player's fame has made the company known.
bool Known(const WFTeamItem& team) {
    // The range check comes first because the type indexes StepTeam at type - 1. A fame level
    // equal to the step already counts as known.
    return team.type >= 1 && team.type <= WFTeamMng::kTeams && StepTeam[team.type - 1] <= g_Player.GetFameLevel();
}

// True only for the Yes answer; whatever else the box returns counts as a refusal.
bool AskYesNo(const std::string& text) {
    BPopupDlg dlg;
    return dlg.ShowMessage(text, 4) == plat::ID_YES;
}

}  // namespace

int WFTeamMng::InitTypes() {
    for (int i = 0; i < kTeams; ++i) teams[static_cast<size_t>(i)].SetType(i + 1);
    return 1;
}

void WFTeamMng::ResetForNewGame() {
    for (WFTeamItem& t : teams) {
        t.shown = t.resting = t.groupDrawing = 0;
        t.position = BPoint{};
        t.restDate.Clear();
    }
    // The loop above leaves type and fame alone; SetType sets them up again here.
    InitTypes();
}

WFTeamItem* WFTeamMng::GetTeam(int n) { return n >= 1 && n <= kTeams ? &teams[static_cast<size_t>(n - 1)] : nullptr; }

int WFTeamMng::CountShown() const {
    return static_cast<int>(std::count_if(teams.begin(), teams.end(), [](const WFTeamItem& t) { return t.shown; }));
}

WFTeamItem* WFTeamMng::FindTeamAtTown(const std::string& name) {
    const WFTownItem* town = g_WorldMap.FindTown(name);
    if (!town) return nullptr;
    // The first shown company on exactly the town's tile wins, in element order.
    for (WFTeamItem& t : teams)
        if (t.shown && SamePosition(t.position, town->position)) return &t;
    return nullptr;
}

WFTeamItem* WFTeamMng::PickKnownTeam() {
    // The drawn company is looked at last.
    int i = GameRand() % kTeams;
    // One full lap that starts after the draw: a draw of 20 tries elements 21, 0, 1 and so on up
    // to 20. A known company is therefore found whenever there is one.
    for (int n = 0; n < kTeams; ++n) {
        i = (i + 1) % kTeams;
        if (Known(teams[static_cast<size_t>(i)])) return &teams[static_cast<size_t>(i)];
    }
    return nullptr;
}

// Makes a single draw and answers the company's number from 1, or 0 when the draw hits one that is
// shown, resting or not yet known. The picked company is marked shown before it has a place, so
// the caller must either place it or send it to rest.
int WFTeamMng::PickIdleTeam() {
    const int i = GameRand() % kTeams;
    WFTeamItem& t = teams[static_cast<size_t>(i)];
    if (t.shown || t.resting || !Known(t)) return 0;
    t.shown = 1;
    t.animation = 0;
    return i + 1;
}

// The place is refused when another waiting company holds its tile, when the player stands on it,
// or when it is the active contract's target. A null targetPlace means no active contract and
// switches the last test off.
bool WFTeamMng::RefusesPlace(const WFTeamItem& picked, const WFTownItem& place, const std::string* targetPlace) const {
    // The picked company is shown already but waits nowhere yet, so it does not count.
    for (const WFTeamItem& t : teams)
        if (&t != &picked && t.shown && SamePosition(t.position, place.position)) return true;
    // Where the company stands, by position: asking must not change its own idea of its place.
    const BPoint here = g_Player.GetTile();
    if (SamePosition(here, place.position)) return true;
    return targetPlace && *targetPlace == place.name;
}

void WFTeamMng::Update() {
    const BJobDBItem* active = g_JobDB.FindActive();
    // The steps come before CountShown, so a company whose flags change in its step is already
    // counted in its new state.
    for (WFTeamItem& t : teams) t.Update();
    // The draws of an attempt come in the order company, place, stay.
    for (int attempt = CountShown(); attempt < kMaxWaiting; ++attempt) {
        // A failed draw uses up the attempt: with four companies waiting there are two attempts,
        // and both may come to nothing.
        const int k = PickIdleTeam();
        if (!k) continue;
        WFTeamItem& team = teams[static_cast<size_t>(k - 1)];
        const int places = g_WorldMap.CountBattlePlaces();
        // Without any place the remainder would divide by zero, so no place is drawn then.
        const WFTownItem* place = places > 0 ? g_WorldMap.GetBattlePlace(GameRand() % places) : nullptr;
        if (!place || RefusesPlace(team, *place, active ? &active->targetPlace : nullptr)) {
            // Out of sight at once, so nobody meets it where it no longer waits.
            team.Rest(3);
            continue;
        }
        team.PlaceAt(*place);
        // The stay runs from 5 to 14.
        team.StayFor(GameRand() % 10 + 5);
    }
}

void WFTeamMng::MonthlyUpdate() {
    for (WFTeamItem& t : teams) {
        if (!t.shown) continue;
        // Added in 64 bits and clamped, so a fame at either end of the int32 range stops there
        // instead of wrapping round.
        const int64_t fame = int64_t{t.fame} + GameRand() % 50 - 20;
        t.fame = static_cast<int32_t>(std::clamp<int64_t>(fame, INT32_MIN, INT32_MAX));
        // A company without a leader name, or whose leader the member list does not find, passes
        // on no experience.
        const std::string leader = t.GetLeaderName();
        if (BMemberItem* m = leader.empty() ? nullptr : g_MemberList.Find(leader)) m->AddExp(3);
    }
}

// Weighs the two fames by their half roots, which choose the page's flags and the toll, then turns
// the button into an Outcome. A player fame of 10000 gives p 50: a rival at 2000 has t 22 and is
// much weaker, one at 2500 has t 25 and is just weaker, and from 40804 on t is 101 and it is much
// stronger.
int WFTeamMng::Negotiate(WFTeamItem& company, int& amount) {
    const int p = HalfRoot(g_Player.fame);
    const int t = HalfRoot(company.fame);
    int flags[6];
    const auto set = [&flags](std::array<int, 6> f) { std::copy(f.begin(), f.end(), flags); };
    if (2 * t < p) {  // the rival is much weaker
        amount = 10000;
        set({1, 0, 0, 1, 1, 0});
    } else if (t < p) {  // weaker: the amount stays the caller's
        set({0, 0, 0, 1, 0, 1});
    } else if (2 * p < t) {  // much stronger
        // From 10000 to 24999, while the even case below ends at 14999.
        amount = GameRand() % 15000 + 10000;
        set({0, 1, 0, 1, 0, 1});
    } else {  // about even
        amount = GameRand() % 5000 + 10000;
        set({0, 0, 1, 1, 0, 1});
    }

    BPopupDlg page;
    switch (page.ShowEncounter(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5], &company, amount)) {
        case kPayButton:
            // Refusing the payment leads straight to battle, not back to the page.
            return AskYesNo(std::to_string(amount) + " 의 금액을 지불해야합니다. 지불할까요?") ? kPlayerPays : kBattle;
        case kBargainButton:
            return AskYesNo(std::to_string(amount) + " 골드는 지불해야할 것 같은데요. 지불할까요?") ? kPlayerPays : kBattle;
        case kPassButton: return kPass;
        case kMaybeButton: return GameRand() % 3 == 0 ? kPass : kBattle;
        case kFightButton: return kBattle;
        case kTollButton:
            // One time in three the rival pays. Otherwise it refuses: accepting that lets both go
            // their way, and No starts the battle.
            if (GameRand() % 3 == 0) return kRivalPays;
            return AskYesNo("적이 통행료 요구를 거절합니다. 수용하시겠습니까?") ? kPass : kBattle;
        default: return kPass;
    }
}

// ---------------------------------------------------------------- the .tem file

std::vector<uint8_t> WFTeamMng::SaveBytes() const {
    BByteWriter w;
    for (size_t k = 0; k < teams.size(); ++k) {
        const WFTeamItem& t = teams[k];
        // Fills the reserved gap up to the record's start, byte 304 for the second one. Nothing is
        // padded after the last record, which ends the data at 21 * 304 + 48 = 6432 bytes.
        w.PadTo(k * kRecordSize);
        for (int32_t v : {t.shown, t.type, t.position.x, t.position.y}) w.I32(v);
        t.restDate.Write(w);
        for (int32_t v : {t.fame, t.animation, t.resting, t.groupDrawing}) w.I32(v);
    }
    return std::move(w.data);
}

int WFTeamMng::LoadBytes(const uint8_t* data, size_t size) {
    if (size < kFileSize) return 0;
    struct Record {
        int32_t shown, type, x, y, fame, animation, resting, groupDrawing;
        BDate restDate;
    };
    // All records are parsed into this local copy, and the companies are touched only after the
    // last one has passed.
    std::array<Record, kTeams> read{};
    BByteReader r(data, size);
    for (size_t k = 0; k < read.size(); ++k) {
        Record& e = read[k];
        // A type outside 1 to kTeams or a tile beyond kMaxTile fails the whole load; the flags,
        // fame and animation are taken as they come.
        if (!r.Seek(k * kRecordSize) || !r.I32(e.shown) || !r.I32(e.type, 1, kTeams) ||
            !r.I32(e.x, -kMaxTile, kMaxTile) || !r.I32(e.y, -kMaxTile, kMaxTile) || !e.restDate.Read(r) ||
            !r.I32(e.fame) || !r.I32(e.animation) || !r.I32(e.resting) || !r.I32(e.groupDrawing))
            return 0;
    }
    for (size_t k = 0; k < read.size(); ++k) {
        const Record& e = read[k];
        WFTeamItem& t = teams[k];
        t.shown = e.shown;
        t.type = e.type;
        t.position = BPoint{e.x, e.y};
        t.restDate = e.restDate;
        t.fame = e.fame;
        t.animation = e.animation;
        t.resting = e.resting;
        t.groupDrawing = e.groupDrawing;
    }
    return 1;
}

int WFTeamMng::Save(const std::string& path) const {
    const std::vector<uint8_t> bytes = SaveBytes();
    return plat::WriteFileAtomic(path, bytes.data(), bytes.size()) ? 1 : 0;
}

int WFTeamMng::Load(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(path, bytes)) return 0;
    return LoadBytes(bytes.data(), bytes.size());
}
