/*
 * Runs the world field as a state machine. Step queues the drawing, moves the camera, player and
 * teams, runs events, then lets RunState make the timed changes by framesInState, which SetState
 * zeroes. Clock changes during play pass through ChangeDate, which reports new days and months. An
 * arrival event may name a battle map; its files are then loaded, and the battle starts at once or
 * after the party screen. Input goes to the talk, party screen, menu or town according to state,
 * and queued drawing comes back through Draw by row number.
 */
#include "world/WFGameMng.h"

#include <algorithm>

#include "app/Modes.h"
#include "data/BJobDB.h"
#include "data/BMemberList.h"
#include "data/RuleTables.h"
#include "engine/BColorLut.h"
#include "engine/BEffectMng.h"
#include "engine/BMusic.h"
#include "engine/BOverlapTbl.h"
#include "engine/BPalette.h"
#include "engine/BPopupDlg.h"
#include "engine/BScreen.h"
#include "engine/BSprFont.h"
#include "engine/BSprite.h"
#include "engine/ByteReader.h"
#include "engine/GameRandom.h"
#include "engine/GameWindow.h"
#include "engine/RenderTarget.h"
#include "platform/Platform.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/BBuildParty.h"
#include "world/WFCamera.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamMng.h"
#include "world/WFTownMng.h"
#include "world/WorldHooks.h"

// Indexed by hours since rising: point 0 is the left end, point 9 the top and point 18 the right
// end.
const BPoint WFGameMng::kArc[kArcPoints] = {
    {278, 66}, {276, 58}, {277, 50}, {280, 43}, {284, 36}, {289, 30}, {296, 25}, {303, 21}, {311, 19}, {319, 18},
    {327, 19}, {335, 21}, {342, 25}, {349, 30}, {354, 36}, {358, 43}, {361, 50}, {362, 58}, {361, 66},
};

namespace {

constexpr int kStartHour = 8;

// Days since year 0 of the game's fixed calendar (365-day years).
int64_t DayNumber(const BDate& d) {
    // Days before each month. Month and day count from 0, so the first of March (month 2, day 0)
    // adds 59.
    static constexpr int kMonthStart[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    return int64_t{d.year} * 365 + kMonthStart[std::clamp(d.month, 0, 11)] + d.day;
}

// A number right-aligned in width characters ("%4d").
std::string Padded(int v, size_t width) {
    std::string s = std::to_string(v);
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

bool SameDay(const BDate& a, const BDate& b) { return a.year == b.year && a.month == b.month && a.day == b.day; }
bool SameMonth(const BDate& a, const BDate& b) { return a.year == b.year && a.month == b.month; }

BDate StartDate() {
    // Without a rules file the fields are 0; the date is kept a real one.
    BDate d;
    d.year = TIME_TO_START_GAME[0] - 1;
    // The rules count months and days from 1, the clock from 0: month 3, day 1 becomes 2 and 0.
    // The month is settled first because the day's limit depends on it.
    d.month = std::clamp(TIME_TO_START_GAME[1] - 1, 0, 11);
    d.day = std::clamp(TIME_TO_START_GAME[2] - 1, 0, BDate::MonthLength(d.month) - 1);
    d.hour = kStartHour;
    return d;
}

}  // namespace

// ---------------------------------------------------------------- the clock

template <class Change>
void WFGameMng::ChangeDate(Change change) {
    // Compares the date before and after the whole change, so a jump of five days reports one day
    // change, and one month change at most.
    const BDate before = date;
    change();
    if (!SameDay(before, date)) g_EventMng.OnDayChanged();
    if (!SameMonth(before, date)) g_EventMng.OnMonthChanged();
}

void WFGameMng::SetStartDate() {
    date = StartDate();
    hourFrames = 0;
}

void WFGameMng::Tick(int period) {
    // The hour moves on the call after the period is full: with a period of 2, on every third
    // call. The count survives a change of state, so a switch to a shorter period can bring the
    // next hour at once.
    if (++hourFrames <= period) return;
    hourFrames = 0;
    ChangeDate([this] { date.AddHours(1); });
}

void WFGameMng::AddHours(int n) {
    if (n <= 0) return;
    ChangeDate([this, n] {
        // Fed in pieces of at most a day: 50 hours go in as 24, 24 and 2, all inside one
        // ChangeDate.
        for (int left = n; left > 0; left -= 24) date.AddHours(std::min(left, 24));
    });
}

void WFGameMng::AddDays(int n) {
    if (n <= 0) return;
    ChangeDate([this, n] { date.AddDays(n); });
}

int WFGameMng::ItemStepsSinceStart() const {
    // The periods of STEP_ITEM_UNIT 30-day months begun since the start date.
    const int64_t period = 30 * int64_t{std::max(STEP_ITEM_UNIT, 1)};
    const int64_t days = DayNumber(date) - DayNumber(StartDate());
    if (days <= 0) return 0;
    // Rounds up, so a period counts from its first day. With a unit of 1, day 0 gives 0, days 1 to
    // 30 give 1 and day 31 gives 2.
    return static_cast<int>(std::min<int64_t>((days + period - 1) / period, INT32_MAX));
}

std::vector<uint8_t> WFGameMng::SaveBytes() const {
    // LoadBytes reads the same fields in the same order; change both together, or existing saves
    // will be misread.
    BByteWriter w;
    date.Write(w);
    w.I32(hourFrames);
    return std::move(w.data);
}

int WFGameMng::LoadBytes(const uint8_t* data, size_t size) {
    BByteReader r(data, size);
    BDate d;
    int32_t frames;
    // The order of the tests matters: the month is read and checked before MonthLength uses it as
    // the day's limit. All goes into locals, so a short or bad save leaves the running clock as it
    // was.
    if (!r.I32(d.year) || !r.I32(d.month, 0, 11) || !r.I32(d.day, 0, BDate::MonthLength(d.month) - 1) ||
        !r.I32(d.hour, 0, 23) || !r.I32(frames, 0, kTownPeriod))
        return 0;
    date = d;
    hourFrames = frames;
    return 1;
}

int WFGameMng::Save(const std::string& path) const {
    const std::vector<uint8_t> bytes = SaveBytes();
    return plat::WriteFileAtomic(path, bytes.data(), bytes.size()) ? 1 : 0;
}

int WFGameMng::Load(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(path, bytes)) return 0;
    return LoadBytes(bytes.data(), bytes.size());
}

// ---------------------------------------------------------------- states

WFGameMng::WFGameMng() = default;
WFGameMng::~WFGameMng() = default;

void WFGameMng::SetState(int newState) {
    state = newState;
    // Zeroed even when the same state is set again, which restarts its timing.
    framesInState = 0;
}

int WFGameMng::EnterWorldMap() {
    // Follow switches edge scrolling off and HaltAtTown switches it on, so this order leaves it
    // on.
    g_WorldCamera.Follow(&g_Player);
    HaltAtTown(g_Player.GetTownName());
    return 1;
}

void WFGameMng::HaltAtTown(const std::string& /*town*/) {
    SetState(kAtTown);
    g_WorldCamera.SetEdgeScroll(1);
}

void WFGameMng::SetOnRoad() {
    // Asking again while on the road must not restart the frame count.
    if (state != kOnRoad) SetState(kOnRoad);
}

void WFGameMng::EnterTown(const std::string& town) {
    // Set before the event call, so a state chosen by a handler is not overwritten here.
    SetState(kEnteringTown);
    g_EventMng.OnEnterTown(town);
}

// The state asked for gives way at once to the entry's own.
void WFGameMng::SetStateAndEnterTown(int /*newState*/, const std::string& town) { EnterTown(town); }

void WFGameMng::OpenTownScreen() {
    SetState(kInTown);
    g_WorldMap.ClearGreyGrid();
}

void WFGameMng::LeaveTown() {
    SetState(kLeavingTown);
    g_Player.LeaveTown();
    g_EventMng.OnLeaveTown();
}

void WFGameMng::Step() {
    // During a battle the field stands still: no clock, events or clouds.
    if (state == kInBattle) return;
    if (state == kPartyBuilding) {
        if (partyBuilding) partyBuilding->Update();
        return;
    }
    QueueStatusBar();
    menu.Update();
    StepCursor();
    if (state != kEnteringTown && state != kInTown) StepClouds();
    g_WorldCamera.Update();
    g_WorldMap.QueueDraw();
    g_Player.Step();
    g_TeamMng.Update();
    g_TalkMng.Update();
    g_EventMng.RunHead();
    g_EffectMng.Update();
    // A state set earlier in this step is first seen here with frame 0. One set inside RunState is
    // raised to 1 below, so its first run sees frame 1.
    RunState();
    ++framesInState;
}

void WFGameMng::RunState() {
    // A copy, because the calls below may change the state and zero the counter midway.
    const int f = framesInState;
    switch (state) {
        case kOnRoad:
            CheckTownEncounter();
            // The state is read again, as the encounter check may just have changed it.
            Tick(state == kOnRoad ? kRoadPeriod : kTownPeriod);
            break;
        case kAtTown:
            CheckTownEncounter();
            Tick(kTownPeriod);
            break;
        case kEnteringTown:
            if (f > 17) OpenTownScreen();
            break;
        case kInTown:
            g_TownMng.Run();
            // The equality makes this run once per count. Coming back from the party screen
            // restarts the count, so the town events run again ten frames later.
            if (f == 10) g_EventMng.OnTownEvents();
            break;
        case kLeavingTown:
            // From 90 percent to black over frames 0 to 9, back to full brightness by frame 30.
            if (f < 10) {
                g_Palette.SetBrightness(90 - 10 * f);
                g_CurScreen->Add(160, &g_TownMng);
            } else {
                g_Palette.SetBrightness(std::min(5 * f - 50, 100));
            }
            // At frame 10 the brightness is 5 * 10 - 50 = 0, so the town closes behind a black
            // screen.
            if (f == 10) g_TownMng.Close();
            ApplyPalette();
            if (f > 40) {
                HaltAtTown(g_Player.GetTownName());
                g_EventMng.OnReturnToWorld();
            }
            break;
        case kOpeningParty:
            if (f > 12) state = kPartyBuilding;  // the frames go on counting
            break;
        case kBackFromBattle:
            if (f > 10) {
                SetState(kOnRoad);
                g_EventMng.OnReturnToWorld();
            }
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- battles

int WFGameMng::CheckTownEncounter() {
    WFTownItem* town = nullptr;
    if (state == kAtTown) {
        std::string name;
        g_Player.LocateTown(name);
        town = g_WorldMap.FindTown(name);
    } else {
        const BPoint tile = g_Player.GetTile();
        town = g_WorldMap.FindTownAt(tile.x, tile.y);
    }
    if (!town) {
        // Out of town the mark is dropped, so a later visit to the same town can bring a battle
        // again.
        calledOffAt.clear();
        // The company walked on from a town it passed; the look for it has just marked it as
        // on the road, where its own step no longer sees a change to report.
        if (state == kAtTown) SetOnRoad();
        return 0;
    }
    // After a cancelled battle the company still stands here; without this test the same failure
    // and its message would come back on the next frame.
    if (town->name == calledOffAt) return 0;

    g_EventMng.OnArriveAtPlace(*town, g_TeamMng.FindTeamAtTown(town->name));
    // An empty map name after the arrival event means that no battle was asked for.
    if (battleMap.empty()) return 0;
    encounterTown = town->name;
    // Copied as text, with empty names when the battle has no team.
    teamName = team ? WFTeamMng::GetTeamName(team->type) : std::string();
    leaderName = team ? team->GetLeaderName() : std::string();
    if (!LoadBattleFiles()) return 0;
    WorldBalanceEnemies();
    if (partyBuildingFirst) {
        // The battle waits: mode 1 makes OnPartyBuildingDone call StartBattle when the screen
        // closes.
        OpenPartyBuilding(1, 9);
    } else {
        PrepareBattle();
        StartBattle();
    }
    return 1;
}

int WFGameMng::LoadBattleFiles() {
    if (!WorldLoadBattle(".\\ZKMap\\" + battleMap + ".bif")) {
        CallOffBattle();
        return 0;
    }
    // The type is padded to two digits: 7 loads team07.def and 12 loads team12.def.
    if (enemyTeamFile && team)
        WorldLoadEnemyTeam(".\\ZKMap\\team" + std::string(team->type < 10 ? "0" : "") + std::to_string(team->type) + ".def");
    return 1;
}

void WFGameMng::CallOffBattle() {
    // A name left here would pass the check in CheckTownEncounter at the next arrival and bring
    // the battle back.
    battleMap.clear();
    if (g_Player.placeState == WFObject::kInTown) {
        // If the town state already holds, its frame count runs on and the town events are not
        // repeated.
        if (state != kInTown) SetState(kInTown);
    } else {
        g_Player.Halt();
        calledOffAt = g_Player.GetTownName();
        HaltAtTown(calledOffAt);
    }
    BPopupDlg dialog;
    dialog.ShowMessage("전투를 준비할 수 없어 전투가 취소되었습니다.", 0);
}

void WFGameMng::PrepareBattle() {
    SetState(kBattlePrepared);
    g_EventMng.OnBattleBegun();
}

void WFGameMng::StartBattle() {
    SetState(kInBattle);
    WFBattleSetup setup;
    setup.map = battleMap;
    setup.victoryKind = battleKind;
    // A limit of 1 or less counts as none, so 2 is the smallest that works.
    setup.turnLimitOn = turnLimit > 1 ? 1 : 0;
    setup.turnCount = turnLimit;
    if (const BMemberItem* first = g_MemberList.GetAt(0)) setup.leader = first->name;
    // Three carts are named cart0, cart1 and cart2.
    if (battleKind == 4)
        for (int i = 0; i < carts; ++i) setup.carts.push_back("cart" + std::to_string(i));
    // Under a castle or town defence contract the castle is the company's ally, and the
    // company stands on the first start points.
    const auto defends = [](const BJobDBItem* c) {
        // The null test covers a commission that the job lookup does not find.
        return c && (c->kind == BJobDBItem::kCastleDefence || c->kind == BJobDBItem::kTownDefence);
    };
    setup.castleSide = commissionId != 0 && defends(g_JobDB.FindActive()) ? 2 : 1;
    WorldSetUpBattle(setup);
    // The state is already kInBattle, in which Step does nothing, so a failed entry must be called
    // off here or the field would stay frozen.
    if (!Modes() || !Modes()->EnterBattle()) {
        CallOffBattle();
        return;
    }
    // Gives 0 for battle kind 3 or a defence commission, otherwise 1. This looks the job up by
    // commissionId, while castleSide above uses the active job.
    WorldPlaceSides(battleKind == 3 || (commissionId != 0 && defends(g_JobDB.FindById(commissionId))) ? 0 : 1);
    g_EventMng.OnBattleBegun();
}

void WFGameMng::ReturnFromBattle() {
    SetState(kBackFromBattle);
    g_EventMng.OnBattleFinished();
    g_EventMng.OnReturnToWorld();
}

void WFGameMng::OpenPartyBuilding(int battleMode, int maxTeams) {
    SetState(kOpeningParty);
    // The screen being replaced may be the one whose frame is running (a story battle queued
    // behind it): it stays alive until the next replacement.
    if (partyBuilding) partyBuilding->replaced = 1;
    // This assignment destroys the screen retired by the opening before, so at most one old screen
    // is kept.
    retiredPartyBuilding = std::move(partyBuilding);
    partyBuilding = std::make_unique<BBuildParty>();
    if (battleMode) {
        partyBuilding->AddForced("레이반");
        g_Music.PlayMusic(3);
        g_EventMng.FirstPartyBuildingTalk();
        if (battleMap == "s10-01")
            for (const char* hero : {"세르지오", "아네스", "프랭크"}) partyBuilding->AddForced(hero);
    }
    // The forced members are entered before Init, and a screen opened from the menu, with mode 0,
    // has none.
    partyBuilding->Init(battleMode, maxTeams);
    g_EventMng.OnPartyBuildingOpen();
}

void WFGameMng::OnPartyBuildingDone() {
    // Input is ignored in this state, so no click gets in while the closing events run.
    SetState(kPartyClosed);
    g_EventMng.OnPartyBuildingClosed();
    // A screen opened from the menu has mode 0 and leads back to the town or the road, not to a
    // battle.
    if (partyBuilding && partyBuilding->battleMode)
        StartBattle();
    else if (g_Player.placeState == WFObject::kInTown)
        SetState(kInTown);
    else
        SetOnRoad();
}

// ---------------------------------------------------------------- input

bool WFGameMng::IgnoresInput() const {
    // These states end by a frame count or by the next call, and a click during them could start a
    // second change of state.
    switch (state) {
        case kEnteringTown:
        case kLeavingTown:
        case kOpeningParty:
        case kPartyClosed:
        case kBattlePrepared:
        case kBackFromBattle: return true;
        default: return false;
    }
}

void WFGameMng::OnKeyDown(int key) {
    // An open talk gets the key first; if it takes it, the town does not see it.
    if (IgnoresInput() || g_TalkMng.OnKeyDown(key)) return;
    g_TownMng.OnKeyDown(key);
}

void WFGameMng::OnLButtonDown(BPoint p) {
    if (IgnoresInput() || g_TalkMng.OnLButtonDown()) return;
    if (state == kPartyBuilding) {
        if (partyBuilding) partyBuilding->OnLButtonDown(p);
        return;
    }
    // A press on a menu button stops here, so it does not also send the company walking to the
    // spot beneath.
    if (menu.OnLButtonDown(p)) return;
    if (state != kInTown) g_Player.GoToCell(p);
    g_TownMng.OnLButtonDown(p);
}

void WFGameMng::OnRButtonDown(BPoint p) {
    if (IgnoresInput() || g_TalkMng.OnRButtonDown()) return;
    if (state == kPartyBuilding) {
        if (partyBuilding) partyBuilding->OnRButtonDown(p);
        return;
    }
    g_Player.TurnBack();
    g_TownMng.OnRButtonDown(p);
}

void WFGameMng::OnLButtonUp(BPoint p) {
    if (IgnoresInput()) return;
    if (state == kPartyBuilding) {
        if (partyBuilding) partyBuilding->OnLButtonUp(p);
        return;
    }
    // 0 means that no menu button was released; 1 to 4 are the ids given in Init.
    const int id = menu.OnLButtonUp(p);
    if (id == 0) {
        g_TownMng.OnLButtonUp(p);
    } else if (id == 1) {
        OpenPartyBuilding(0, 9);
    } else {
        BPopupDlg page;
        if (id == 2) page.ShowPlayerInfo();
        if (id == 3) page.ShowJobInfo();
        if (id == 4) page.ShowOptions();
    }
}

void WFGameMng::OnRButtonUp(BPoint p) {
    if (IgnoresInput()) return;
    if (state == kPartyBuilding) {
        if (partyBuilding) partyBuilding->OnRButtonUp(p);
        return;
    }
    g_TownMng.OnRButtonUp(p);
}

// ---------------------------------------------------------------- dressing

void WFGameMng::Init() {
    // SpawnCloud places each cloud left of the world; the loop below then spreads them across its
    // width, so the sky is not empty at the start. The map sizes must be known by now, and the max
    // with 1 avoids a modulo by zero.
    for (int i = 0; i < kClouds; ++i) SpawnCloud(i);
    const int width = std::max(g_WorldMap.worldWidth, 1);
    for (BPoint& p : cloudPos) p.x = GameRand() % width;

    // Normal and hover frames of the world-field set; no pressed or disabled frame.
    static const struct {
        int id, x, normal;
    } kMenu[] = {{1, 111, 17}, {2, 216, 20}, {3, 322, 23}, {4, 427, 26}};
    menu.Init(0);
    for (const auto& b : kMenu) {
        menu.AddButton(b.id, BRect{b.x, 439, -1, -1}, &g_sprWField, b.normal, -1, b.normal + 1, -1);
        menu.Find(b.id)->drawRow = 177;
    }
}

void WFGameMng::SpawnCloud(int i) {
    cloudFrame[i] = GameRand() % 7;
    // The speed is 1 to 4 and not 0, so a cloud moves right until it leaves the world and is
    // renewed.
    cloudDx[i] = GameRand() % 4 + 1;
    cloudDy[i] = GameRand() % 3 - 1;
    // Gives -400 to -449, inside the -500 limit of StepClouds; a start beyond it would renew the
    // cloud on each frame.
    cloudPos[i].x = -400 - GameRand() % 50;
    cloudPos[i].y = GameRand() % std::max(g_WorldMap.worldHeight, 1) - 30;
    cloudHeight[i] = GameRand() % 70 + 60;
}

void WFGameMng::StepClouds() {
    for (int i = 0; i < kClouds; ++i) {
        // Just x decides the renewal: a cloud may drift past the top or bottom and still travels
        // on to the right edge.
        if (cloudPos[i].x >= -500 && cloudPos[i].x <= g_WorldMap.worldWidth) {
            cloudPos[i].x += cloudDx[i];
            cloudPos[i].y += cloudDy[i];
        } else {
            SpawnCloud(i);
        }
    }
    g_CurScreen->Add(5, this);
}

void WFGameMng::QueueStatusBar() { g_CurScreen->Add(177, this); }

void WFGameMng::StepCursor() {
    // HaltAtTown switches edge scrolling on once; this takes it away again in the other states.
    if (state != 0 && state != 4) g_WorldCamera.SetEdgeScroll(0);
    g_CurScreen->Add(179, this);
}

void WFGameMng::Draw() {
    switch (g_CurScreen->currentRow) {
        case 5: DrawClouds(); break;
        case 177: DrawStatusBar(); break;
        case 179: DrawCursor(); break;
        default: break;
    }
}

void WFGameMng::DrawClouds() {
    // Both passes mirrored: first every shadow (below and left of its cloud), then the clouds.
    const uint8_t* shade = g_colorTables[49].table;  // the black blend, 70 percent kept
    for (int i = 0; i < kClouds; ++i) {
        const BPoint s = g_WorldCamera.WorldToScreen(cloudPos[i]);
        // A height of 70 puts the shadow 10 pixels left of the cloud and 70 below it.
        g_sprCloud.DrawShade(s.x - cloudHeight[i] / 7, s.y + cloudHeight[i], cloudFrame[i], 0, shade);
    }
    // A separate pass, because in one loop the shadow of a later cloud could darken a cloud
    // already drawn.
    for (int i = 0; i < kClouds; ++i) {
        const BPoint s = g_WorldCamera.WorldToScreen(cloudPos[i]);
        g_sprCloud.DrawBlend(s.x, s.y, cloudFrame[i], 0, g_overlapTables[3].rowPtr);  // Ovrlp40
    }
}

void WFGameMng::DrawStatusBar() {
    if (BImage* screen = g_Target.target) {
        const uint8_t* dark = g_colorTables[53].table;  // the black blend, 46 percent kept
        screen->RemapRect(24, 20, 196, 41, dark);
        screen->RemapRect(444, 20, 616, 41, dark);
    }
    g_sprFrame.Draw(0, 0, 0, 1);

    // The sun crosses the arc from 5:00 to 23:00, the moon from 17:00 to 11:00.
    const RenderTarget saved = g_Target;
    SetTargetClip(262, 4, 377, 57);
    // For the sun, 5:00 gives 0 and 23:00 gives 18, and earlier hours are negative. For the moon,
    // 17:00 gives 0, midnight 7 and 11:00 gives 18, while noon gives 19, past the arc. Both can be
    // up at once, as at 20:00.
    const struct {
        int index, frame;
    } bodies[] = {{date.hour - 5, 2}, {(date.hour + 7) % 24, 1}};
    for (const auto& b : bodies) {
        if (b.index < 0 || b.index >= kArcPoints) continue;
        const BPoint p = kArc[b.index];
        // Half the frame size is taken off so that the body's centre, not its corner, sits on the
        // arc.
        g_sprFrame.Draw(p.x - g_sprFrame.FrameWidth(b.frame) / 2, p.y - g_sprFrame.FrameHeight(b.frame) / 2, b.frame, 1);
    }
    SetTargetClip(saved.clipLeft, saved.clipTop, saved.clipRight, saved.clipBottom);

    g_fontMenu.DrawText(34, 20, Padded(date.year, 4) + "/" + Padded(date.month + 1, 2) + "/" + Padded(date.day + 1, 2), 0);
    g_fontMenu.DrawText(454, 20, "G " + std::to_string(g_Player.gold) + " F " + std::to_string(g_Player.fame), 0);
}

void WFGameMng::DrawCursor() {
    BPoint p;
    GetGameCursorPos(p);
    g_sprIntface.Draw(p.x, p.y, 0, 1);
}
