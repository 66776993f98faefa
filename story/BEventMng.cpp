/*
 * Holds the story's event flags and a queue of story actions that are carried out one at a time
 * from the front. Flags are looked up by id and are loaded from and saved to a binary record file.
 * The Add functions for actions only append an item; RunHead then acts on the front one, and
 * either drops it when done or leaves it there to be tried again on the next call. Several actions
 * wait for the talk windows to fall idle, and those that leave the battle screen also wait for a
 * running battle to finish.
 */
#include "story/BEventMng.h"

#include <algorithm>

#include "data/BMemberItem.h"
#include "data/DataHooks.h"
#include "engine/BEffectMng.h"
#include "engine/BPopupDlg.h"
#include "engine/ByteReader.h"
#include "platform/Platform.h"
#include "story/BTalkMng.h"
#include "story/StoryHooks.h"

namespace {

// The leader's name the company is set up under when the story moves it.
const char* const kLeader = "레이반";

}  // namespace

// ---------------------------------------------------------------- flags

int BEventMng::IndexOfFlag(int id) const {
    // With duplicate ids the earliest entry wins, for reading and writing alike. The -1 for an
    // unknown id can go straight to GetCheck, which answers it with null.
    for (size_t i = 0; i < checks.size(); ++i)
        if (checks[i]->id == id) return static_cast<int>(i);
    return -1;
}

// An unknown id reads as 0, just like a flag that is off. A value loaded from a file is returned
// as it stands and need not be 0 or 1.
int BEventMng::GetFlag(int id) const {
    const BEventCheck* flag = GetCheck(IndexOfFlag(id));
    return flag ? flag->value : 0;
}

// Changes an existing flag only; an unknown id is ignored, not added. Any non-zero argument is
// stored as 1, so SetFlag(7, 5) leaves flag 7 at 1.
void BEventMng::SetFlag(int id, int on) {
    BEventCheck* flag = GetCheck(IndexOfFlag(id));
    if (!flag) return;
    flag->value = on ? 1 : 0;
    if (plat::Tracing()) plat::TraceDetail("flag " + std::to_string(id) + " " + flag->name + " = " + std::to_string(flag->value));
}

// The list keeps ownership, so the pointer is dead once that flag is removed or another file is
// loaded.
BEventCheck* BEventMng::GetCheck(int n) const {
    return n >= 0 && n < GetCheckCount() ? checks[static_cast<size_t>(n)].get() : nullptr;
}

// Null is refused here because the loops over the list dereference each entry without a check.
void BEventMng::AddCheck(std::unique_ptr<BEventCheck> flag) {
    if (flag) checks.push_back(std::move(flag));
}

// Takes a position, not a flag id. Later flags move down by one, so a caller removing several
// should work from the end.
int BEventMng::RemoveCheck(int n) {
    if (!GetCheck(n)) return 0;
    checks.erase(checks.begin() + n);
    return 1;
}

void BEventMng::ResetAllFlags() {
    for (auto& flag : checks) flag->value = 0;
}

int BEventMng::LoadChecks(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(path, bytes)) return 0;
    return LoadChecksBytes(bytes.data(), bytes.size());
}

// Records are gathered in a separate list that replaces the current flags only after the last one
// has been read. Bad or short data returns 0 and leaves the old flags untouched.
int BEventMng::LoadChecksBytes(const uint8_t* data, size_t size) {
    BByteReader r(data, size);
    int32_t count;
    if (!r.I32(count) || count < 0) return 0;
    std::vector<std::unique_ptr<BEventCheck>> loaded;
    // An empty list is stored as the count alone, with no header padding, so the seek is made only
    // when records follow. SaveChecksBytes keeps to the same layout.
    if (count > 0 && !r.Seek(kHeaderSize)) return 0;
    for (int32_t i = 0; i < count; ++i) {
        auto flag = std::make_unique<BEventCheck>();
        std::string name;
        if (!r.String(name, kMaxNameBytes) || !r.I32(flag->id) || !r.I32(flag->value)) return 0;
        // The name ends at its first zero byte; without one, find gives npos and the whole string
        // is kept.
        flag->name = name.substr(0, name.find('\0'));
        // The last record's reserved area may be missing: the writer ends the file before it.
        if (i + 1 < count) {
            if (!r.Skip(kRecordReserved)) return 0;
        }
        loaded.push_back(std::move(flag));
    }
    checks = std::move(loaded);
    return 1;
}

std::vector<uint8_t> BEventMng::SaveChecksBytes() const {
    BByteWriter w;
    w.I32(static_cast<int32_t>(checks.size()));
    if (!checks.empty()) w.PadTo(kHeaderSize);
    for (size_t i = 0; i < checks.size(); ++i) {
        const BEventCheck& flag = *checks[i];
        const std::string_view name(flag.name);
        // The same kMaxNameBytes limits the name in LoadChecksBytes, so the two must change
        // together.
        w.String(name.substr(0, Cp949Prefix(name, kMaxNameBytes)));
        w.I32(flag.id);
        w.I32(flag.value);
        // Reserved areas are moved over, so the one after the last record is not written.
        if (i + 1 < checks.size()) w.Zeros(kRecordReserved);
    }
    return std::move(w.data);
}

int BEventMng::SaveChecks(const std::string& path) const {
    const std::vector<uint8_t> bytes = SaveChecksBytes();
    return plat::WriteFileAtomic(path, bytes.data(), bytes.size()) ? 1 : 0;
}

// ---------------------------------------------------------------- enqueuers

void BEventMng::AddAction(std::unique_ptr<BEventItem> action) {
    if (action) actions.push_back(std::move(action));
}

void BEventMng::AddTalk(const std::string& speaker, const std::string& text, int style) {
    auto a = std::make_unique<BEventItem>();
    a->type = kTalk;
    a->speaker = speaker;
    a->text = text;
    a->style = style;
    AddAction(std::move(a));
}

void BEventMng::AddPlaceAtTown(const std::string& town) {
    auto a = std::make_unique<BEventItem>();
    a->type = kPlaceAtTown;
    a->town = town;
    AddAction(std::move(a));
}

void BEventMng::AddEnterBuilding(const std::string& town, int command) {
    auto a = std::make_unique<BEventItem>();
    a->type = kEnterBuilding;
    a->town = town;
    // The command travels in value, which AddCallback fills too; what the field means depends on
    // the action's type.
    a->value = command;
    AddAction(std::move(a));
}

void BEventMng::AddCallback(WFMenuBox* box, int message, int value) {
    auto a = std::make_unique<BEventItem>();
    a->type = kCallback;
    // Only the pointer is stored, so the box must still exist when RunHead gets to this action,
    // which may be many calls later.
    a->box = box;
    a->message = message;
    a->value = value;
    AddAction(std::move(a));
}

void BEventMng::AddMessageBox(const std::string& text) {
    auto a = std::make_unique<BEventItem>();
    a->type = kMessageBox;
    a->text = text;
    AddAction(std::move(a));
}

void BEventMng::AddEffect(int kind, const std::string& path) {
    auto a = std::make_unique<BEventItem>();
    a->type = kEffect;
    a->effectKind = kind;
    a->picturePath = path;
    AddAction(std::move(a));
}

void BEventMng::AddStoryBattle(const std::string& map, int battleId, WFTeamItem* team, int partyBuilding,
                               int requestOrigin) {
    auto a = std::make_unique<BEventItem>();
    a->type = kStoryBattle;
    a->mapName = map;
    a->battleId = battleId;
    // The team is held by pointer as well and is passed on in the battle request, so it must
    // outlive the wait in the queue.
    a->team = team;
    a->partyBuilding = partyBuilding;
    a->requestOrigin = requestOrigin;
    AddAction(std::move(a));
}

void BEventMng::AddEnding() {
    auto a = std::make_unique<BEventItem>();
    a->type = kEnding;
    AddAction(std::move(a));
}

// ---------------------------------------------------------------- the queue

BEventItem* BEventMng::GetAction(int n) const {
    return n >= 0 && n < GetActionCount() ? actions[static_cast<size_t>(n)].get() : nullptr;
}

void BEventMng::DropAction(int n) {
    if (GetAction(n)) actions.erase(actions.begin() + n);
}

// Takes out queued talk along with the open windows, while other actions keep their order. The
// removed items are destroyed, so no reference to one may be used afterwards.
void BEventMng::CloseTalk() {
    g_TalkMng.CloseAll();
    std::erase_if(actions, [](const std::unique_ptr<BEventItem>& a) { return a->type == kTalk || a->type == kCloseTalk; });
}

namespace {

bool LeavesTheBattle(int type) {
    return type == BEventMng::kPlaceAtTown || type == BEventMng::kEnterBuilding || type == BEventMng::kStoryBattle ||
           type == BEventMng::kEnding;
}

}  // namespace

// Searches the whole queue, not just the front, and gives null if nothing in it leaves the battle.
// The queue still owns the result.
const BEventItem* BEventMng::FirstActionAfterBattle() const {
    for (const auto& a : actions)
        if (LeavesTheBattle(a->type)) return a.get();
    return nullptr;
}

// In the switch, a return before the trace keeps the action at the front for another try, while a
// break lets it be traced and dropped. A new action that can wait must therefore return until it
// is ready.
void BEventMng::RunHead() {
    if (actions.empty()) return;
    BEventItem& head = *actions.front();
    auto talkIdle = [&] { return g_TalkMng.IsIdle(&head) != 0; };
    // What leaves the battle screen waits until the battle has handed back to the world map,
    // so the battle's end (its soldiers given back to the company) always runs first.
    if (LeavesTheBattle(head.type) && (!talkIdle() || StoryBattleRunning())) return;
    switch (head.type) {
        case kTalk:
            if (!RunTalk(head)) return;
            break;
        case kCloseTalk:
            // Traced before the call, because CloseTalk destroys this very action and head can't
            // be read after it. That is also why this case returns instead of reaching the shared
            // ending.
            TraceAction(head);
            CloseTalk();  // drops this action with the other talk actions
            return;
        case kPlaceAtTown:
            StoryInitPlayer(head.town, 0, kLeader);
            StoryLeaveTown();
            break;
        case kEnterBuilding:
            StoryEnterWorldMap();
            StoryInitPlayer(head.town, 2, kLeader);
            StorySetStateAndEnterTown(2, head.town);
            StoryOnCommand(head.value);
            break;
        case kCallback:
            if (!talkIdle()) return;
            StoryOnEvent(head.box, head.message, head.value);
            break;
        case kMessageBox: {
            if (!talkIdle()) return;
            BPopupDlg dialog;
            dialog.ShowMessage(head.text, 0);
            break;
        }
        case kEffect:
            if (!RunEffect(head)) return;
            break;
        case kEndBattle:
            if (!talkIdle()) return;
            StoryEndBattle(head.battleResult);
            break;
        case kStoryBattle:
            RunStoryBattle(head);
            break;
        case kEnding:
            BeginEnding();
            break;
        default:
            break;
    }
    TraceAction(head);
    // A handler may change the queue behind the head (a building's callback can close the talk),
    // so the action is looked for again before it is dropped.
    if (!actions.empty() && actions.front().get() == &head) actions.erase(actions.begin());
}

void BEventMng::TraceAction(const BEventItem& action) {
    if (!plat::Tracing()) return;
    std::string line = "action " + std::to_string(action.type);
    for (const std::string* part : {&action.speaker, &action.text, &action.town, &action.mapName, &action.picturePath})
        if (!part->empty()) line += " " + *part;
    if (action.type == kEnterBuilding || action.type == kCallback) line += " " + std::to_string(action.value);
    if (action.type == kEffect) line += " effect " + std::to_string(action.effectKind);
    plat::TraceDetail(line);
}

// A window the speaker already has is continued before a free one is looked for. With neither, 0
// tells RunHead to keep the line queued until a window is available.
int BEventMng::RunTalk(BEventItem& action) {
    int window = 0;
    if (g_TalkMng.FindSpeakerWindow(action.speaker, action.style, window))
        g_TalkMng.ContinueWindow(window, action);
    else if (g_TalkMng.FindFreeWindow(action.speaker, action.style, window))
        g_TalkMng.OpenWindow(window, action);
    else
        return 0;
    StoryCenterOnUnit(action.speaker);
    return 1;
}

// Returns 0 to be tried again later. Darkening and showing a picture start at once, even during
// talk, while brightening and hiding wait until the talk is idle. An unknown kind returns 1 and so
// doesn't block the queue.
int BEventMng::RunEffect(BEventItem& action) {
    switch (action.effectKind) {
        case kDarken: g_EffectMng.Darken(); break;
        case kBrighten:
            if (!g_TalkMng.IsIdle(&action)) return 0;
            g_EffectMng.Brighten();
            break;
        case kShowPicture: g_EffectMng.ShowPicture(action.picturePath, 1); break;
        case kHidePicture:
            if (!g_TalkMng.IsIdle(&action)) return 0;
            g_EffectMng.HidePicture();
            break;
        default: break;
    }
    return 1;
}

void BEventMng::RunStoryBattle(const BEventItem& action) {
    BStoryBattle request;
    request.partyBuildingFirst = action.partyBuilding;
    request.requestOrigin = action.requestOrigin;
    // Cuts the map name at its first dot, so "field.map" becomes "field"; a name without a dot is
    // kept whole.
    request.battleMap = action.mapName.substr(0, action.mapName.find('.'));
    request.battleId = action.battleId;
    request.team = action.team;
    DataToday(request.battleDate);
    // The request is set twice: the victory kind comes from the battle files, which are loaded
    // only after the first call, so the second one passes on the completed request.
    StorySetBattleRequest(request);
    if (!StoryLoadBattleFiles()) return;
    // A story battle is fought by its battle file's victory rule (a castle to take, say).
    request.battleKind = StoryBattleFileVictoryKind();
    StorySetBattleRequest(request);
    // A non-zero partyBuilding opens that building instead of preparing and starting the battle
    // here.
    if (action.partyBuilding) {
        StoryOpenPartyBuilding(1, 9);
    } else {
        StoryPrepareBattle();
        StoryStartBattle();
    }
}

void BEventMng::MemberLeftNotice(const BMemberItem& member) {
    BPopupDlg dialog;
    dialog.ShowMessage(member.GetName() + " 용병이 용병단을 떠났습니다.", 0);
}
