// The story's hooks of the calendar and the world map: the day and month changes, entering,
// the scenes inside, leaving and returning to the map, and the arrival at a place on the road.
#include "data/BJobDB.h"
#include "data/BMemberList.h"
#include "engine/BMusic.h"
#include "engine/BPopupDlg.h"
#include "story/BEventMng.h"
#include "story/BRumorDB.h"
#include "story/BTalkMng.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamMng.h"
#include "world/WFTownMng.h"

namespace {

constexpr int32_t kStyle = TalkStyle::kOrdinary;
constexpr int kInn = 0x20040000, kPub = 0x20050000;
// The origin is stored with each battle request: 20 for battles of the story or of a contract at
// its place, 12 for battles with a company met on the road, hunted ones included.
constexpr int kStoryOrigin = 20, kEncounterOrigin = 12;

// Is1 and Is0 are not opposites: a flag holding any value other than 0 or 1 fails both tests.
bool Is1(int id) { return g_EventMng.GetFlag(id) == 1; }
bool Is0(int id) { return g_EventMng.GetFlag(id) == 0; }
void Set(int id) { g_EventMng.SetFlag(id, 1); }
void PlaySet(const std::string& name) { g_TalkMng.PlaySet(name, kStyle); }
void StoryBattle(const std::string& map, int id, int partyBuilding) {
    g_EventMng.AddStoryBattle(map, id, nullptr, partyBuilding, kStoryOrigin);
}
int FameLevel() { return g_Player.GetFameLevel(); }

// The town where the company stands or is inside, by its name or its alias.
bool InTown(const std::string& name) {
    const std::string here = g_Player.GetTownName();
    // The lookup lets an alias match; a place the map does not know can only match by its exact
    // name.
    const WFTownItem* town = g_WorldMap.FindTown(here);
    return town ? town->IsNamed(name) : here == name;
}

void PlayTownMusic() {
    const int index = g_WorldMap.GetTownIndex(g_Player.GetTownName());
    const bool grand = index == 1 || index == 6 || index == 8 || index == 10 || index == 13 || index == 36;
    g_Music.PlayMusic(grand ? 2 : 1);
}

// Every member whose stay at this town's temple is over comes back; the first brings the news.
void ReturnFromTemple() {
    const int index = g_WorldMap.GetTownIndex(g_Player.GetTownName());
    bool first = true;
    // With two members back on the same day the common set plays once, before the first one's own
    // line, and each of the two still speaks.
    for (int i = 0; i < g_MemberList.GetSize(); ++i) {
        BMemberItem* m = g_MemberList.GetAt(i);
        if (m->townIndex != index || !m->training || !m->IsStayOver()) continue;
        m->ReturnFromTemple();
        if (first) PlaySet("수행후");
        first = false;
        g_TalkMng.PlayRandomAs(m->name, "수행후1", kStyle);
    }
}

// The part of a battle file's name before its first ".".
std::string MapName(const std::string& file) { return file.substr(0, file.find('.')); }

void PopUp(const std::string& text) {
    BPopupDlg dialog;
    dialog.ShowMessage(text, 0);
}

// A battle at the place the company has reached, to be fought after party building; the
// fields not named here stay as they were.
struct PlaceBattle {
    // The defaults describe a plain fight: no contract, no carts, no turn limit and no event id. A
    // caller changes just what its battle needs.
    int enemyTeamFile = 1;
    int battleKind = 0, carts = 0, turnLimit = 0;
    int requestOrigin = kStoryOrigin;
    std::string battleMap;
    int battleId = 0;
    WFTeamItem* team = nullptr;
    int commissionId = 0;
};

// Copies the whole request into the world state at once, so nothing of an earlier request is left
// in these fields. Party building always comes first and the battle takes the current date.
void Request(const PlaceBattle& b) {
    WFGameMng& w = g_WorldGame;
    w.enemyTeamFile = b.enemyTeamFile;
    w.battleKind = b.battleKind;
    w.carts = b.carts;
    w.turnLimit = b.turnLimit;
    w.partyBuildingFirst = 1;
    w.requestOrigin = b.requestOrigin;
    w.battleMap = b.battleMap;
    w.battleId = b.battleId;
    w.team = b.team;
    w.GetDate(w.battleDate);
    w.commissionId = b.commissionId;
}

// A contract's battle at the place: its kind of victory, carts, turns and rival company.
PlaceBattle ContractBattle(const BJobDBItem& c, const std::string& map) {
    // The rival may be null, as a contract need not name a company; enemyTeamFile and the origin
    // keep their defaults.
    PlaceBattle b;
    b.battleKind = c.victoryKind;
    b.carts = c.wagons;
    b.turnLimit = c.turnLimit;
    b.battleMap = map;
    b.battleId = c.battleEventId;
    b.team = g_TeamMng.GetTeam(c.team);
    b.commissionId = c.id;
    return b;
}

}  // namespace

void BEventMng::OnDayChanged() {
    g_Player.AddStressDay();
    BDate d;
    g_WorldGame.GetDate(d);
    // The board is refilled on days 5, 10, 15 and so on, before the birthday check, so 15 January
    // gets its refill too.
    if (d.day % 5 == 0) g_JobDB.RefillBoard();
    if (d.month == 1 && d.day == 15) {
        // The birthday of the hero.
        static const struct {
            const char *name, *line;
        } kWishes[] = {
            {"아네스", "오늘 레이반 생일아냐? 생일 축하해, 레이반."},
            {"세르지오", "생일인가, 축하하네, 레이반."},
            {"프랭크", "야아, 생일이란 말이지? 레이반 몇살이지?"},
        };
        // Only hired members give their wish, but the hero's answer below is queued even if none
        // of them did.
        for (const auto& w : kWishes)
            if (g_MemberList.IsHired(w.name)) AddTalk(w.name, w.line, kStyle);
        AddTalk("레이반", "그랬던가? 아...고마워. 이제 " + std::to_string(d.year - 452) + " 살이지..", kStyle);
        // The story scene below is skipped on the birthday but not lost: its flags are untouched,
        // so a later day can still play it.
        return;
    }
    // Flag 80501 makes the scene play once; flag 704 opens the next step, which OnTownEvents
    // tests.
    if (Is1(703) && Is0(80501) && FameLevel() >= 8) {
        AddShowPicture(".\\Town\\TownBg4.pcx");
        PlaySet("80801");
        PlaySet("80801-1");
        AddHidePicture();
        Set(80501);
        Set(704);
    }
}

void BEventMng::OnMonthChanged() {
    PaySalaries();
    g_TeamMng.MonthlyUpdate();
}

void BEventMng::PaySalaries() {
    // The gold is read before PayMonthly, so the bill is compared with what the company had at the
    // start. With 500 gold and a bill of 700 the month counts as unpaid; with exactly 700 it does
    // not.
    const int gold = g_Player.gold;
    const int total = g_Player.PayMonthly();
    if (total > gold) g_Player.ApplyUnpaidMonth();
    PopUp(std::to_string(total) + " 골드의 월급이 지불되었습니다.");
    AddTalk("일행B", "용병들과 병사들의 월급을 지불했습니다.", kStyle);
}

// The player must enter first: the restocking and the music both find the town through g_Player,
// not through the argument. SetTown also draws new rumour budgets on each entry.
void BEventMng::OnEnterTown(const std::string& name) {
    g_Player.EnterTown(name);
    if (WFTownItem* town = g_WorldMap.FindTown(g_Player.GetTownName())) town->Restock();
    g_TownMng.EnterTown(name);
    g_RumorDB.SetTown(name);
    PlayTownMusic();
    g_WorldGame.AdvanceHours(3);
}

void BEventMng::OnTownEvents() {
    PlayTownMusic();
    // The story's escort is settled here and ends the visit's events. QuestSucceeded sets 80303
    // for contract 90501, which closes this branch.
    if (Is1(80302) && Is0(80303) && InTown("훈트발룬")) {
        PlaySet("훈트발룬호위의뢰의성공");
        if (BJobDBItem* escort = g_JobDB.FindById(90501)) QuestSucceeded(*escort);
        return;
    }
    // Settles only a contract whose placeKind is 6, and does not stop the scenes below from
    // playing.
    if (g_JobDB.FindActive()) CheckQuest(6);
    if (Is0(80102) && Is0(80101) && InTown("히엔성")) {
        PlaySet("s01-01-rep");
        Set(80102);
    }
    // At most one row of this chain runs per call, and the first match wins. Rows that set their
    // own flag play once; those that set none repeat on each visit until another flag closes them.
    if (Is1(702) && Is1(80401) && Is0(80402) && InTown("벨라스")) {
        PlaySet("벨라스마을초입");
        AddEnterBuilding("벨라스", kPub);
        Set(80402);
    } else if (Is1(704) && Is1(80601) && Is0(80602) && InTown("브로만 성")) {
        PlaySet("브로만성방문");
        Set(80602);
    } else if (Is1(705) && Is0(80701) && InTown("클라노드")) {
        PlaySet("티모스처음방문");
        Set(80701);
    } else if (Is1(705) && Is1(80701) && Is0(80702) && !InTown("클라노드")) {
        PlaySet("티모스로안가고있을때");
    } else if (Is1(80702) && Is0(80705)) {
        if (InTown("프로테츠")) {
            Set(80705);
            PlaySet("프로테츠에도착");
            AddEnterBuilding("프로테츠", kInn);
        } else {
            PlaySet("프로테츠로안가면");
        }
    } else if (Is1(706) && Is0(80801) && FameLevel() >= 13 && InTown("에뮈즈")) {
        PlaySet("에뮈즈로들리자");
    } else if (Is1(706) && Is0(80801) && FameLevel() >= 13 && InTown("오즈본 마을")) {
        PlaySet("오즈본마을에들리다");
    } else if (Is1(707) && Is0(80901) && InTown("훈트발룬")) {
        PlaySet("훈트발룬으로진격");
        StoryBattle("s18-01", 918011, 0);
        Set(80901);
    } else if (Is1(708) && Is1(81001) && Is0(81002)) {
        // No town is named in this row, so the battle starts in whichever town is entered next.
        StoryBattle("s20-01", 920011, 1);
        Set(81002);
    } else {
        // Members come back from the temple only when no story row matched, so an open row delays
        // their return to a later visit.
        ReturnFromTemple();
    }
}

void BEventMng::OnLeaveTown() {
    // InTown must still give the town being left, so this has to run before the player's town
    // changes.
    if (Is1(80305) && Is0(80306) && InTown("히엔성")) {
        PlaySet("히엔성을나와서");
        PlaySet("히엔성을나와서-2");
        Set(80306);
        // Opens the pub scene that OnTownEvents plays once 80401 is set as well.
        Set(702);
    } else if (Is1(80402) && Is0(80405) && InTown("벨라스")) {
        PlaySet("벨라스전투시작");
        Set(80405);
        StoryBattle("s07-01", 907011, 1);
    } else if (Is1(80603) && Is0(80604) && InTown("브로만 성")) {
        PlaySet("브로만성나가자마자");
        Set(80604);
        StoryBattle("s10-01", 910011, 1);
    } else if (Is1(80606) && Is0(80607) && InTown("에드란")) {
        // Once: later departures from this town go on to the rows below.
        g_Player.DismissMember("아네스");
        g_Player.DismissMember("세르지오");
        Set(80607);
    } else if (Is1(706) && Is0(80801) && FameLevel() >= 13) {
        PlaySet("치러가자");
    } else if (Is1(80801) && Is1(80802) && Is0(80803)) {
        PlaySet("훈트발룬의동료소식");
        Set(80803);
        Set(707);
    }
}

void BEventMng::OnReturnToWorld() { g_Music.PlayMusic(7); }

void BEventMng::OnArriveAtPlace(WFTownItem& place, WFTeamItem* company) {
    BJobDBItem* c = g_JobDB.FindActive();
    // Cleared first so that an arrival which requests no battle leaves no map from an earlier one.
    // The cases below are tried in order: a company met, the story's battle, then the active
    // contract.
    g_WorldGame.battleMap.clear();
    const std::string placeMap = MapName(place.GetBattleFile());
    if (company) {
        // A hunted company is never negotiated with while its battle is unfought; the contract's
        // own battle settings apply at once.
        const bool hunted = c && c->battleResult == 0 && g_TeamMng.GetTeam(c->team) == company &&
                            (c->kind == BJobDBItem::kCompanyHunt || c->kind == BJobDBItem::kBountyHunt);
        if (hunted) {
            PlaceBattle b = ContractBattle(*c, placeMap);
            b.requestOrigin = kEncounterOrigin;
            Request(b);
            return;
        }
        int amount = 0;
        // Negotiate also fills in the toll. Every outcome without a battle rests the company for 2
        // days.
        switch (g_TeamMng.Negotiate(*company, amount)) {
            case WFTeamMng::kPass:
                PopUp("무사히 통과했습니다.");
                company->Rest(2);
                break;
            case WFTeamMng::kBattle: {
                // battleId stays 0, so OnBattleBegun sets no flag for a chance fight.
                PlaceBattle b;
                b.requestOrigin = kEncounterOrigin;
                b.battleMap = placeMap;
                b.team = company;
                Request(b);
                PopUp("전투를 시작합니다.");
                break;
            }
            case WFTeamMng::kPlayerPays:
                PopUp(std::to_string(amount) + " 의 통행료를 지불했습니다.");
                g_Player.gold -= amount;
                company->Rest(2);
                break;
            case WFTeamMng::kRivalPays:
                PopUp(std::to_string(amount) + " 의 통행료를 받았습니다.");
                g_Player.gold += amount;
                company->Rest(2);
                break;
            default: break;
        }
        // Meeting a company uses up the arrival: neither the story nor the contract is looked at,
        // even at the contract's own place.
        return;
    }
    if (GetFlag(80701) != 0 && GetFlag(80702) != 0 && Is0(80703) && place.battlePlace) {
        Set(80703);
        PlaySet("s13-01");
        StoryBattle("s13-01", 913011, 1);
        return;
    }
    if (!c || c->battleResult != 0) return;
    // Transport and escort contracts are fought at whichever battle place is reached first; the
    // others need their target place.
    if (place.battlePlace && (c->kind == BJobDBItem::kTransport || c->kind == BJobDBItem::kEscort)) {
        Request(ContractBattle(*c, placeMap));
        // Reads the team that Request has just stored, so it must follow it.
        if (g_WorldGame.team) g_WorldGame.team->Appear(place);
    } else if (place.name == c->targetPlace) {
        // Without a battle file the place's own map is used with the contract's victory kind,
        // carts, turns and rival. With one, the map comes from that file and those four keep their
        // defaults.
        if (c->battleFile.empty()) {
            Request(ContractBattle(*c, placeMap));
        } else {
            PlaceBattle b;
            b.enemyTeamFile = 0;
            b.battleMap = MapName(c->battleFile);
            b.battleId = c->battleEventId;
            b.commissionId = c->id;
            Request(b);
        }
    }
}

void BEventMng::FirstPartyBuildingTalk() {
    if (!Is0(20001)) return;
    PlaySet("20001");
    Set(20001);
}

void BEventMng::FirstTravelTalk() {
    if (!Is0(20003)) return;
    PlaySet("20003");
    Set(20003);
}

void BEventMng::OnBattleBegun() {
    // The flag two above the battle's id marks it as begun: battle 913011 sets 913013. For battle
    // 11001 this is 11003, one of the three flags OnQuestAccepted clears.
    if (g_WorldGame.battleId != 0) Set(g_WorldGame.battleId + 2);
}
