/*
 * Runs one rival company through waiting, resting and idleness, driven by the game date. Update
 * compares today with restDate, which serves both the stay and the rest, and while the company is
 * shown it queues the figure and advances its animation. Draw then picks the frame from type and
 * animation. The type also selects the name, starting fame and leader from a fixed table.
 */
#include "world/WFTeamItem.h"

#include <cstdint>

#include "data/BMemberList.h"
#include "engine/BOverlapTbl.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/BWaveSound.h"
#include "world/WFCamera.h"
#include "world/WFGameMng.h"
#include "world/WFTownItem.h"

namespace {

constexpr int kAppearSound = 27;
constexpr int kShadowFrame = 16;
constexpr int kGroupOffset = 30;

struct TeamType {
    const char* name;
    int fame;
    int leader;
};

// Row t - 1 belongs to type t, and Draw picks sprite frames by the same number, so moving a row
// gives a company another's figure. The last column is an index into g_MemberList.
const TeamType kTeamTypes[WFTeamItem::kTypes] = {
    {"흑사자 부대", 200, 122},       {"이그로스 용병단", 200, 119},   {"스콜피온 도적단", 140, 120},
    {"레이젤 블레이드", 320, 121},   {"백사자 기창단", 220, 123},     {"에드워즈 장갑기사단", 270, 125},
    {"바라쿤 용병부대", 180, 124},   {"레오피네스용병단", 250, 126},  {"피의깃발진격부대", 300, 130},
    {"암흑천사의 죽음의 부대", 330, 139}, {"미친사자군단", 160, 127}, {"발레리아장갑군단", 276, 129},
    {"모리카해방기구", 210, 128},    {"암흑조드근위부대", 290, 139},  {"붉은태양부대", 220, 140},
    {"프레데릭 용병부대", 240, 135}, {"드레드포드 용병부대", 230, 136}, {"브림힐트 근위대", 190, 137},
    {"루베넴 기갑군단", 250, 131},   {"에쉬튼 용병단", 160, 132},     {"테오도르 장갑군단", 272, 133},
    {"켈리먼 도적단", 150, 134},
};

const TeamType* FindType(int t) { return t >= 1 && t <= WFTeamItem::kTypes ? &kTeamTypes[t - 1] : nullptr; }

BDate TodayPlus(int days) {
    BDate d;
    g_WorldGame.GetDate(d);
    // A negative number of days counts as today.
    d.AddDays(days > 0 ? days : 0);
    return d;
}

}  // namespace

const char* WFTeamItem::TypeName(int t) {
    const TeamType* info = FindType(t);
    return info ? info->name : "";
}

int WFTeamItem::TypeLeader(int t) {
    const TeamType* info = FindType(t);
    return info ? info->leader : -1;
}

int WFTeamItem::SetType(int t) {
    animation = 0;
    // A type outside the table is stored all the same: fame keeps its value and Draw paints
    // nothing.
    type = t;
    if (const TeamType* info = FindType(t)) fame = info->fame;
    return 1;
}

void WFTeamItem::PlaceAt(const WFTownItem& town) { position = town.position; }

void WFTeamItem::StayFor(int n) { restDate = TodayPlus(n); }

void WFTeamItem::Rest(int n) {
    restDate = TodayPlus(n);
    shown = 0;
    resting = 1;
}

// restDate is left alone, so StayFor must have set a date that is not past; otherwise the next
// Update sends the company straight to rest.
void WFTeamItem::Appear(const WFTownItem& town) {
    shown = 1;
    resting = 0;
    animation = 0;
    groupDrawing = 1;
    position = town.position;
    g_Sounds[kAppearSound].Play(0, 0);
}

std::string WFTeamItem::GetLeaderName() const {
    const BMemberItem* leader = g_MemberList.GetAt(TypeLeader(type));
    return leader ? leader->name : std::string();
}

void WFTeamItem::Update() {
    BDate today;
    g_WorldGame.GetDate(today);
    // The last day itself still counts. StayFor(2) on the 10th lasts through the 12th; on the 13th
    // Rest(3) begins and runs through the 16th, and on the 17th the company is idle.
    const bool over = today.Compare(restDate) > 0;
    if (!shown) {
        if (over) resting = groupDrawing = 0;
        return;
    }
    if (over) {
        Rest(3);
        return;
    }
    g_CurScreen->Add(4, this);
    animation = animation < INT32_MAX ? animation + 1 : 0;
}

void WFTeamItem::DrawFigure(int x, int y, int frame) const {
    g_sprWField.DrawBlend(x, y, kShadowFrame, 1, g_overlapTables[4].rowPtr);  // the shadow, Ovrlp50
    g_sprWFObject.Draw(x, y, frame, 1);
}

void WFTeamItem::Draw() {
    if (!shown || !FindType(type)) return;
    const BPoint s = g_WorldCamera.TileToScreen(position);
    const int phase = animation % kFramesPerType;  // a loaded file may hold a negative count
    // The remainder of a negative number is negative in C++, so -3 becomes 5. Type 3 with
    // animation 10 gives 2 * 8 + 2 = 18.
    const int frame = (type - 1) * kFramesPerType + (phase < 0 ? phase + kFramesPerType : phase);
    const int x = s.x - g_sprWFObject.FrameWidth(frame) / 2;
    const int y = s.y - g_sprWFObject.FrameHeight(frame) / 2;
    if (!groupDrawing) {
        DrawFigure(x, y, frame);
        return;
    }
    // A group that has just appeared fills up over its first frames.
    DrawFigure(x - kGroupOffset, y - kGroupOffset, frame);
    // The figures fill the corners of a square of 60 pixels clockwise from the top left, and all
    // four stand once animation reaches 6.
    if (animation > 1) DrawFigure(x + kGroupOffset, y - kGroupOffset, frame);
    if (animation > 3) DrawFigure(x + kGroupOffset, y + kGroupOffset, frame);
    if (animation > 5) DrawFigure(x - kGroupOffset, y + kGroupOffset, frame);
}
