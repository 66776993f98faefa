// The pop-up dialog's information pages: the company, the current contract, the options and
// the meeting with a rival company. Each reads the game's state whenever it is painted; only
// the options page changes anything.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "battle/ZKGameMng.h"
#include "data/BItemDB.h"
#include "data/BJobDB.h"
#include "data/BMemberList.h"
#include "engine/BMusic.h"
#include "engine/BPopupDlg.h"
#include "engine/BScreen.h"
#include "engine/BWaveSound.h"
#include "engine/GameWindow.h"
#include "platform/Platform.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamMng.h"
#include "world/WFTownItem.h"

namespace {

constexpr int kOptionsTable = 8, kEncounterTable = 2;
constexpr BRect kJobBox{104, 117, 535, 372};
constexpr BRect kOptionsBox{206, 46, 429, 324};
constexpr BRect kEncounterBox{129, 153, 511, 349};
constexpr int kGoalsOk = 122, kGoalsStory = 124, kGoalsTitle = 125;  // frames of g_sprWField

const char* const kKindNames[] = {"배달", "수송", "호위", "용병단 사냥", "현상금 사냥", "정찰",
                                  "성 점령", "성 방어", "마을 점령", "마을 방어", "아이템 의뢰"};
const char* const kPlaceNames[] = {"용병길드", "주점", "사원", "상점", "성", "여관", "마을 초입"};
// Kinds 0-2 name the destination and the place there, 3-4 the rival company, 5-9 the target.
const char* const kTasks[] = {"%s의 %s까지 배달",    "%s의 %s까지 수송",    "%s의 %s까지 호위", "%s 공격/전멸시킬 것",
                              "%s의 대장 생포",      "%s 정찰할 것",        "%s의 성을 공략할 것",
                              "%s의 성을 방어할 것", "%s 점령할 것",        "%s 방어할 것"};
// The kind just past the end of kTasks, whose entries are 0 to 9, so DrawJobTask handles it before
// its range check, which would drop it.
constexpr int kItemRequest = 10;

struct OptionButton {
    int id;
    BRect rect;
    int normal, pressed, hover, disabled;
};
enum OptionId {
    kEffectDown = 905, kEffectUp, kCdDown, kCdUp, kKeyScrollDown, kKeyScrollUp, kEdgeScrollDown, kEdgeScrollUp, kOptionsOk
};
// Each pair of arrows stands left and right of a bar that DrawOptions paints from x 300 to at most
// 400, two pixels below the buttons' top: the buttons at y 125 go with the bar at 127. Move both
// together.
constexpr OptionButton kOptionButtons[] = {
    {kEffectDown, {285, 125, 297, 139}, 19, 17, 17, 19},     {kEffectUp, {404, 125, 416, 139}, 19, 18, 18, 19},
    {kCdDown, {285, 155, 297, 169}, 19, 17, 17, 19},         {kCdUp, {404, 155, 416, 169}, 19, 18, 18, 19},
    {kEdgeScrollDown, {285, 225, 297, 239}, 19, 17, 17, 19}, {kEdgeScrollUp, {404, 225, 416, 239}, 19, 18, 18, 19},
    {kKeyScrollDown, {285, 255, 297, 269}, 19, 17, 17, 19},  {kKeyScrollUp, {404, 255, 416, 269}, 19, 18, 18, 19},
    {kOptionsOk, {289, 287, 346, 310}, 15, 16, 15, 15},
};
constexpr int kEffectStep = 250, kEffectMin = -2500, kCdStep = 1000, kCdMax = 10000, kScrollStep = 5, kScrollMax = 50;

// The encounter's buttons in the order they are laid out, each with the flag that shows it.
struct Choice {
    // flag is an index into encounterFlags, not a bit mask.
    int id, flag, normal, pressed;
};
constexpr Choice kChoices[] = {{201, 1, 118, 119}, {202, 2, 118, 119}, {203, 4, 114, 115},
                               {204, 5, 114, 115}, {205, 3, 116, 117}, {206, 0, 120, 121}};
constexpr int kChoiceY = 311, kChoiceX = 149, kChoiceStep = 84;
constexpr int kBullet = 113;

// Measures with a first snprintf, then prints into a string of just that length; the terminator
// lands on the string's own. An empty result or a formatting error gives an empty string. Text
// must be passed as a C string, since the arguments go to snprintf unchanged.
template <class... Args>
std::string Format(const char* format, Args... args) {
    const int n = std::snprintf(nullptr, 0, format, args...);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    std::snprintf(out.data(), out.size() + 1, format, args...);
    return out;
}

// Selects a font for the life of the object; a font never made leaves the screen's own.
class FontScope {
public:
    // With a null font nothing is selected and previous stays null, so the destructor must not
    // restore it; active keeps the two ends in step.
    FontScope(BScreen& s, CFont* f) : screen(s), active(f != nullptr) {
        if (active) previous = s.SelectFont(f);
    }
    ~FontScope() {
        if (active) screen.SelectFont(previous);
    }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    BScreen& screen;
    bool active;
    CFont* previous = nullptr;
};

// Names out of a table; a value the table does not hold shows as its number.
template <size_t N>
std::string NameOf(const char* const (&names)[N], int i) {
    // The array's length comes from its type, so a longer table needs no change here. With seven
    // place names, 6 gives the last one and 7 gives "7".
    return i >= 0 && static_cast<size_t>(i) < N ? names[i] : std::to_string(i);
}

// A town by name or alias; a name that finds no town shows as it stands.
std::string TownName(const std::string& name) {
    const WFTownItem* town = g_WorldMap.FindTown(name);
    return town ? town->GetName() : name;
}

// A rival company by number; an unknown one shows its number.
std::string CompanyName(int n) {
    const std::string name = WFTeamMng::GetTeamName(n);
    return name.empty() ? std::to_string(n) : name;
}

// One pixel stands for one percent: 70 fills x 300 to 370, and anything over 100 stops at 400. The
// width is cut while still 64 bits wide, so the cast to int cannot lose digits.
void Bar(int y, int64_t width) {
    if (width <= 0) return;
    g_CurScreen->FillRect(300, y, 300 + static_cast<int>(std::min<int64_t>(width, 100)), y + 10, 52);
}

// Checks only the bound the step moves towards: from -2400 a step down gives -2650, held at -2500;
// from -100 a step up gives 150, held at 0. The new value is applied at once.
void StepEffectVolume(int n) {
    const int v = g_Music.effectVolume + n;
    g_Music.effectVolume = n < 0 ? std::max(v, kEffectMin) : std::min(v, 0);
    g_Music.ApplyEffectVolume();
}

void StepCdVolume(int n) {
    const int v = g_Music.cdVolume + n;
    g_Music.cdVolume = n < 0 ? std::max(v, 0) : std::min(v, kCdMax);
    g_Music.SendCDVolume();
}

void Statement(int y, const char* text) {
    g_sprWField.Draw(kChoiceX, y + 4, kBullet, 1);
    g_CurScreen->ShadowTextOut(169, y, text);
}

}  // namespace

int BPopupDlg::ShowPlayerInfo() {
    mode = kPlayerInfo;
    return Run();
}

// Without an active contract the caller gets the message's result, not the page's.
int BPopupDlg::ShowJobInfo() {
    if (!g_JobDB.FindActive()) return ShowMessage("수행 중인 의뢰가 없습니다.", 0);
    mode = kJobInfo;
    return Run();
}

int BPopupDlg::ShowOptions() {
    mode = kOptions;
    return Run();
}

// The flags are copied, but of the company only the pointer is kept: it must stay valid until Run
// returns. Null is allowed, and DrawEncounter then leaves out name, fame, leader and figure.
int BPopupDlg::ShowEncounter(int f0, int f1, int f2, int f3, int f4, int f5, WFTeamItem* company, int amountArg) {
    const int flags[6] = {f0, f1, f2, f3, f4, f5};
    std::copy(std::begin(flags), std::end(flags), encounterFlags);
    team = company;
    amount = amountArg;
    mode = kEncounter;
    return Run();
}

int BPopupDlg::ShowBattleGoals() {
    mode = kBattleGoals;
    return Run();
}

// Adds the buttons that InfoPageResult later answers to. For an encounter the trace also holds the
// flags and the amount: flags 1 and 4 set with amount 300 end the line in 010010 300.
void BPopupDlg::OpenInfoPage() {
    std::string trace = "page " + std::to_string(mode);
    if (mode == kEncounter) {
        trace += ' ';
        for (int f : encounterFlags) trace += f ? '1' : '0';
        trace += ' ' + std::to_string(amount);
    }
    plat::Trace(trace);
    switch (mode) {
        case kPlayerInfo: buttons->AddButton(kOk, BRect{480, 300, -1, -1}, &g_sprWField, 42, 44, 43, -1); break;
        case kJobInfo: buttons->AddButton(kOk, BRect{480, 340, -1, -1}, &g_sprWField, 42, 44, 43, -1); break;
        case kOptions:
            for (const OptionButton& b : kOptionButtons)
                buttons->AddButton(b.id, b.rect, &sprite, b.normal, b.pressed, b.hover, b.disabled);
            break;
        case kEncounter: {
            // x moves on only past a button that is shown, so the row closes up to the left: with
            // just flags 1 and 0 set, 201 stands at 149 and 206 at 233.
            int x = kChoiceX;
            for (const Choice& c : kChoices) {
                if (!encounterFlags[c.flag]) continue;
                buttons->AddButton(c.id, BRect{x, kChoiceY, -1, -1}, &g_sprWField, c.normal, c.pressed, -1, -1);
                x += kChoiceStep;
            }
            break;
        }
        case kBattleGoals: {
            const int w = g_sprWField.FrameWidth(kGoalsOk), h = g_sprWField.FrameHeight(kGoalsOk);
            buttons->AddButton(kOk, BRect{320 - w / 2, 325 - h / 2, -1, -1}, &g_sprWField, kGoalsOk, kGoalsOk + 1, -1, -1);
            break;
        }
        default: break;
    }
    g_Sounds[kOpenSound].Play(0, 0);
}

// Gives 1 for OK and -1 for a button that only changes a setting. The encounter is asked first
// because its caller wants the id itself, 201 to 206.
int BPopupDlg::InfoPageResult(int buttonId) {
    if (mode == kEncounter) return buttonId;
    if (buttonId == kOk) return 1;
    if (mode != kOptions) return -1;
    switch (buttonId) {
        // Each click takes effect at once and no old value is kept, so OK has nothing left to
        // store.
        case kEffectDown: StepEffectVolume(-kEffectStep); break;
        case kEffectUp: StepEffectVolume(kEffectStep); break;
        case kCdDown: StepCdVolume(-kCdStep); break;
        case kCdUp: StepCdVolume(kCdStep); break;
        case kEdgeScrollDown: g_GameMng.AddEdgeScrollSpeed(-kScrollStep); break;
        case kEdgeScrollUp: g_GameMng.AddEdgeScrollSpeed(kScrollStep); break;
        case kKeyScrollDown: g_GameMng.AddKeyScrollSpeed(-kScrollStep); break;
        case kKeyScrollUp: g_GameMng.AddKeyScrollSpeed(kScrollStep); break;
        case kOptionsOk: return 1;
        default: break;
    }
    return -1;
}

void BPopupDlg::DrawPlayerInfo() {
    BScreen& s = *g_CurScreen;
    Tint(kMessageBox, kBlueTable);
    DrawBoxBorder(kMessageBox);
    {
        FontScope font(s, g_fontGdi21);
        s.ShadowTextOut(114, 167, "플레이어 정보");
    }
    s.ShadowTextOut(114, 207, Format("명성 %-5d", g_Player.fame));
    s.ShadowTextOut(114, 227, Format("금   %-5d", g_Player.gold));
    s.ShadowTextOut(114, 247, Format("피로 %-5d", g_Player.stress));
    const BJobDBItem* job = g_JobDB.FindActive();
    s.ShadowTextOut(114, 277, job ? "의뢰 " + job->title : std::string("현재 수행 중인 의뢰는 없습니다."));
    s.ShadowTextOut(314, 207, Format("용병수 %3d", g_MemberList.CountHired()));
    s.ShadowTextOut(314, 227, Format("병사수 %3d", g_Player.totalSoldiers));
}

void BPopupDlg::DrawJobInfo() {
    BScreen& s = *g_CurScreen;
    Tint(kJobBox, kBlueTable);
    DrawBoxBorder(kJobBox);
    const BJobDBItem* job = g_JobDB.FindActive();
    if (!job) return;
    // This scope lasts to the end of the method, so DrawJobTask prints in the large font too.
    FontScope font(s, g_fontGdi21);
    const std::string town = TownName(job->destination);
    const std::string place = NameOf(kPlaceNames, job->placeKind);
    s.ShadowTextOut(114, 137, "의뢰 정보 - \"" + job->title + "\"");
    s.ShadowTextOut(114, 177, "종류 - " + NameOf(kKindNames, job->kind));
    s.ShadowTextOut(114, 207, Format("보수 - %d   획득 명성치 - %d", job->pay, job->fameReward));
    s.ShadowTextOut(114, 237, Format("지급 - %s의 %s", town.c_str(), place.c_str()));
    // Month and day count from 0: a stored month 2 and day 14 print as 3 and 15.
    s.ShadowTextOut(314, 177, Format("제한 날짜 - %d/%d/%d", job->deadline.year, job->deadline.month + 1, job->deadline.day + 1));
    DrawJobTask(*job);
}

void BPopupDlg::DrawJobTask(const BJobDBItem& job) {
    BScreen& s = *g_CurScreen;
    const int kind = job.kind;
    if (kind == kItemRequest) {
        // Counts stand by item position; the database may hold more items than the request.
        const int n = std::min(g_ItemDB.GetSize(), BJobDBItem::kItemCounts);
        // y moves on only for an item that is asked for, so skipped ones leave no gap.
        int y = 267;
        for (int i = 0; i < n; ++i) {
            if (job.itemCounts[i] <= 0) continue;
            s.ShadowTextOut(114, y, Format("%s - %d", g_ItemDB.GetAt(i)->GetName().c_str(), job.itemCounts[i]));
            y += 20;
        }
        return;
    }
    if (kind < 0 || kind >= static_cast<int>(std::size(kTasks))) return;
    std::string line;
    // Kinds 0 to 2 have two %s in their sentence, 3 to 9 have one; the branch must pass just as
    // many strings. The temporaries behind c_str() live until the statement ends, after Format has
    // returned its own copy.
    if (kind <= 2)
        line = Format(kTasks[kind], TownName(job.destination).c_str(), NameOf(kPlaceNames, job.placeKind).c_str());
    else if (kind <= 4)
        line = Format(kTasks[kind], CompanyName(job.team).c_str());
    else
        line = Format(kTasks[kind], TownName(job.targetPlace).c_str());
    s.ShadowTextOut(114, 277, line);
}

void BPopupDlg::DrawOptions() {
    Tint(kOptionsBox, kOptionsTable);
    sprite.Draw(kOptionsBox.left, kOptionsBox.top, 0, 1);
    // Maps -2500..0 to 0..100: -1250 gives (-5000 + 10000) / 100 = 50. Widening to 64 bits before
    // multiplying keeps an odd stored value from overflowing.
    Bar(127, (int64_t{g_Music.effectVolume} * 4 + 10000) / 100);
    Bar(157, int64_t{g_Music.cdVolume} * 100 / 10000);
    Bar(227, int64_t{g_GameMng.edgeScrollSpeed} * 100 / kScrollMax);
    Bar(257, int64_t{g_GameMng.keyScrollSpeed} * 100 / kScrollMax);
}

void BPopupDlg::DrawEncounter() {
    BScreen& s = *g_CurScreen;
    Tint(kEncounterBox, kEncounterTable);
    s.FillRect(kEncounterBox.left, kEncounterBox.top, kEncounterBox.right, 198, 123);
    g_sprWField.Draw(409, 156, 112, 1);
    if (team) {
        {
            FontScope font(s, g_fontGdi15);
            s.ShadowTextOut(446, 160, Format("%d", team->fame));
            s.ShadowTextOut(446, 178, team->GetLeaderName());
        }
        {
            FontScope font(s, g_fontGdi21);
            s.ShadowTextOut(184, 170, CompanyName(team->type));
        }
        // A type without a figure of its own shows none.
        if (team->type >= 1 && team->type <= WFTeamItem::kTypes)
            g_sprWFObject.Draw(149, 163, (team->type - 1) * WFTeamItem::kFramesPerType, 1);
    }
    DrawBoxBorder(kEncounterBox);
    const int* f = encounterFlags;
    // Each sentence keeps its own line, so one not said leaves a gap. Flags 5 and 2 share a
    // sentence, as do 4 and 0; it is printed once even when both are set.
    if (f[1]) Statement(213, "통행료를 요구합니다.");
    if (f[5] || f[2]) Statement(235, "전투 태세를 하고 있습니다.");
    if (f[4] || f[0]) Statement(257, "싸울 의사를 보이지 않습니다.");
}

void BPopupDlg::DrawBattleGoals() {
    BScreen& s = *g_CurScreen;
    Tint(kEncounterBox, kEncounterTable);
    s.FillRect(kEncounterBox.left, kEncounterBox.top, kEncounterBox.right, 198, 123);
    g_sprWField.Draw(320 - g_sprWField.FrameWidth(kGoalsTitle) / 2, 168, kGoalsTitle, 1);
    // The story battle's mark blinks: three paintings on, three off.
    static int paintings = 0;
    // The count goes up at every painting, story battle or not, since it stands left of &&. Being
    // static, it runs on from one dialog to the next.
    if (paintings++ % 6 < 3 && g_WorldGame.storyBattle)
        g_sprWField.Draw(320 - g_sprWField.FrameWidth(kGoalsStory) / 2, 288, kGoalsStory, 1);
    DrawBoxBorder(kEncounterBox);
    const std::vector<std::string> lines = ZKGameMng::GoalLines(g_WorldGame.battleKind, g_WorldGame.turnLimit);
    // Two lines are the limit: they take y 213 and 235, the first two rows DrawEncounter uses for
    // its sentences.
    for (size_t i = 0; i < lines.size() && i < 2; ++i) Statement(213 + 22 * static_cast<int>(i), lines[i].c_str());
}
