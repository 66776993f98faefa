#include "world/WFGameMng.h"

#include <algorithm>

#include "app/ZKMainWnd.h"
#include "data/RuleTables.h"
#include "engine/BColorLut.h"
#include "engine/BOverlapTbl.h"
#include "engine/BScreen.h"
#include "engine/BSprFont.h"
#include "engine/BSprite.h"
#include "engine/ByteReader.h"
#include "engine/GameRandom.h"
#include "engine/RenderTarget.h"
#include "platform/Platform.h"
#include "world/WFCamera.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WorldHooks.h"

const BPoint WFGameMng::kArc[kArcPoints] = {
    {278, 66}, {276, 58}, {277, 50}, {280, 43}, {284, 36}, {289, 30}, {296, 25}, {303, 21}, {311, 19}, {319, 18},
    {327, 19}, {335, 21}, {342, 25}, {349, 30}, {354, 36}, {358, 43}, {361, 50}, {362, 58}, {361, 66},
};

namespace {

constexpr int kStartHour = 8;

// Days since year 0 of the game's fixed calendar (365-day years).
int64_t DayNumber(const BDate& d) {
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
    d.month = std::clamp(TIME_TO_START_GAME[1] - 1, 0, 11);
    d.day = std::clamp(TIME_TO_START_GAME[2] - 1, 0, BDate::MonthLength(d.month) - 1);
    d.hour = kStartHour;
    return d;
}

}  // namespace

// ---------------------------------------------------------------- the clock

template <class Change>
void WFGameMng::ChangeDate(Change change) {
    const BDate before = date;
    change();
    if (!SameDay(before, date)) WorldDayChanged();
    if (!SameMonth(before, date)) WorldMonthChanged();
}

void WFGameMng::SetStartDate() {
    date = StartDate();
    hourFrames = 0;
}

void WFGameMng::Tick(int period) {
    if (++hourFrames <= period) return;
    hourFrames = 0;
    ChangeDate([this] { date.AddHours(1); });
}

void WFGameMng::AddHours(int n) {
    if (n <= 0) return;
    ChangeDate([this, n] {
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
    return static_cast<int>(std::min<int64_t>((days + period - 1) / period, INT32_MAX));
}

std::vector<uint8_t> WFGameMng::SaveBytes() const {
    BByteWriter w;
    date.Write(w);
    w.I32(hourFrames);
    return std::move(w.data);
}

int WFGameMng::LoadBytes(const uint8_t* data, size_t size) {
    BByteReader r(data, size);
    BDate d;
    int32_t frames;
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

void WFGameMng::SetState(int newState) {
    state = newState;
    framesInState = 0;
}

void WFGameMng::HaltAtTown(const std::string& /*town*/) {
    SetState(4);
    g_WorldCamera.SetEdgeScroll(1);
}

void WFGameMng::SetOnRoad() {
    if (state != 0) SetState(0);
}

void WFGameMng::EnterTown(const std::string& town) {
    SetState(1);
    WorldEnterTown(town);
}

// ---------------------------------------------------------------- dressing

void WFGameMng::Init() {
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
    cloudDx[i] = GameRand() % 4 + 1;
    cloudDy[i] = GameRand() % 3 - 1;
    cloudPos[i].x = -400 - GameRand() % 50;
    cloudPos[i].y = GameRand() % std::max(g_WorldMap.worldHeight, 1) - 30;
    cloudHeight[i] = GameRand() % 70 + 60;
}

void WFGameMng::StepClouds() {
    for (int i = 0; i < kClouds; ++i) {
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
        g_sprCloud.DrawShade(s.x - cloudHeight[i] / 7, s.y + cloudHeight[i], cloudFrame[i], 0, shade);
    }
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
    const struct {
        int index, frame;
    } bodies[] = {{date.hour - 5, 2}, {(date.hour + 7) % 24, 1}};
    for (const auto& b : bodies) {
        if (b.index < 0 || b.index >= kArcPoints) continue;
        const BPoint p = kArc[b.index];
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
