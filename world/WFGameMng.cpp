#include "world/WFGameMng.h"

#include <algorithm>

#include "data/RuleTables.h"
#include "engine/BScreen.h"
#include "engine/ByteReader.h"
#include "engine/GameRandom.h"
#include "platform/Platform.h"
#include "world/WFCamera.h"
#include "world/WFMapMng.h"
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

void WFGameMng::DrawClouds() {}
void WFGameMng::DrawStatusBar() {}
void WFGameMng::DrawCursor() {}
