// The story's side of contracts: what accepting one sets off, the guild master's question
// before giving one up and its price, the check made when the company enters a building or a
// town, and the pay or penalty of success and failure with the contract's own report lines.
// Every message is a queued action, so the figures follow the report's talk one by one.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "data/BDate.h"
#include "data/BJobDB.h"
#include "engine/BWaveSound.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamItem.h"
#include "world/WFTeamMng.h"
#include "world/WFTownItem.h"
#include "world/WFTownMng.h"

namespace {

constexpr int32_t kStyle = TalkStyle::kOrdinary;
// Report lines: every line but the last is exclusive and closes all windows with it.
constexpr int32_t kReportStyle = 0x10000006;
constexpr int32_t kLastReportStyle = 0x10000000;
constexpr int kPaySound = 26;
constexpr int kFamePenalty = 10;
constexpr int kRivalRestDays = 60;
constexpr int kGeneratedBattle = 11001;
constexpr int kStoryEscort = 90501;
constexpr int kGiveUpAnswer = 0x900001;
constexpr int kAnswerReady = 2;

// Gold moves without a lower bound (a repaid advance may leave debts) but never wraps.
void AddGold(int64_t n) {
    g_Player.gold = static_cast<int32_t>(std::clamp<int64_t>(int64_t{g_Player.gold} + n, INT32_MIN, INT32_MAX));
}

void PaidMessage(int amount) { g_EventMng.AddMessageBox(std::to_string(amount) + " Gold 를 보수로 받았습니다."); }

void FameLostMessage() { g_EventMng.AddMessageBox("명성이 " + std::to_string(kFamePenalty) + " 깍였습니다."); }

// Half the pay for a delivery that is given up or late, and 10 fame.
void PayHalf(const BJobDBItem& c) {
    const int half = c.pay / 2;
    PaidMessage(half);
    FameLostMessage();
    AddGold(half);
    g_Player.SubFame(kFamePenalty);
}

// An advance is paid back, and 10 fame.
void Penalty(const BJobDBItem& c) {
    if (c.payInAdvance) {
        AddGold(-int64_t{c.pay});
        g_EventMng.AddMessageBox(std::to_string(c.pay) + " Gold 를 배상했습니다.");
    }
    FameLostMessage();
    g_Player.SubFame(kFamePenalty);
}

// The contract's own report lines, or the guild master's default set when it has none.
void Report(const BJobDBItem& c, int list, const std::string& defaultSet) {
    const std::vector<BEventItem>& lines = c.talk[list];
    if (lines.empty()) {
        g_TalkMng.PlayRandomAs("길드장", defaultSet, kStyle);
        return;
    }
    for (size_t i = 0; i < lines.size(); ++i)
        g_EventMng.AddTalk(lines[i].speaker, lines[i].text, i + 1 < lines.size() ? kReportStyle : kLastReportStyle);
}

// The company is inside the contract's destination town.
bool AtDestination(const BJobDBItem& c) {
    const WFTownItem* town = g_WorldMap.FindTown(g_TownMng.townName);
    return town ? town->IsNamed(c.destination) : g_TownMng.townName == c.destination;
}

bool BeforeDeadline(const BJobDBItem& c) {
    BDate today;
    g_WorldGame.GetDate(today);
    return c.deadline.Compare(today) > 0;
}

}  // namespace

void BEventMng::OnQuestAccepted(WFMenuBox* /*box*/, BJobDBItem& c) {
    // The hunted companies stay on the map; any other rival named by the contract keeps away.
    if (c.kind != BJobDBItem::kCompanyHunt && c.kind != BJobDBItem::kBountyHunt)
        if (WFTeamItem* team = g_TeamMng.GetTeam(c.team)) team->Rest(kRivalRestDays);
    if (c.battleEventId == kGeneratedBattle)
        for (int id : {kGeneratedBattle, kGeneratedBattle + 1, kGeneratedBattle + 2}) SetFlag(id, 0);
    if (c.payInAdvance) {
        AddGold(c.pay);
        g_Sounds[kPaySound].Play(0, 0);
        PaidMessage(c.pay);
    }
}

void BEventMng::OnQuestGiveUpAsk(WFMenuBox* box) {
    // The story's escort cannot be given up.
    if (GetFlag(80302) == 1 && GetFlag(80303) == 0) {
        g_TalkMng.PlaySet("훈트발룬으로가야지", kStyle);
        return;
    }
    if (!g_JobDB.FindActive()) return;
    g_TalkMng.PlayRandomAs("길드장", "의뢰포기?", kStyle);
    AddCallback(box, kGiveUpAnswer, kAnswerReady);
}

void BEventMng::OnQuestGivenUp(WFMenuBox* /*box*/, BJobDBItem& c) {
    if (c.kind == BJobDBItem::kDelivery)
        PayHalf(c);
    else
        Penalty(c);
    g_JobDB.AbandonActive();
    g_TalkMng.PlayRandomAs("길드장", "의뢰포기!", kStyle);
}

void BEventMng::CheckQuest(int placeKind) {
    BJobDBItem* c = g_JobDB.FindActive();
    if (!c || c->placeKind != placeKind || !AtDestination(*c)) return;
    const bool inTime = BeforeDeadline(*c);
    switch (c->kind) {
        case BJobDBItem::kDelivery:
            if (inTime)
                QuestSucceeded(*c);
            else
                QuestFailed(*c, 1);
            break;
        case BJobDBItem::kItemRequest:
            if (inTime && g_Player.HasQuestItems(*c)) {
                g_Player.TakeQuestItems(*c);
                QuestSucceeded(*c);
            } else {
                QuestFailed(*c, 0);
                g_Player.TakeQuestItems(*c);
            }
            break;
        default:
            // A battle contract: reported before its battle, nothing is settled yet.
            if (inTime && c->battleResult == 0) break;
            if (inTime && c->battleResult == 1)
                QuestSucceeded(*c);
            else
                QuestFailed(*c, 0);
            break;
    }
}

void BEventMng::QuestSucceeded(BJobDBItem& c) {
    c.completed = 1;
    c.accepted = 0;
    Report(c, BJobDBItem::kSuccessTalk, "의뢰성공");
    if (!c.payInAdvance) {
        PaidMessage(c.pay);
        AddMessageBox("명성이 " + std::to_string(c.fameReward) + " 올랐습니다.");
        AddGold(c.pay);
        g_Player.AddFame(c.fameReward);
        g_Sounds[kPaySound].Play(0, 0);
    }
    if (c.id == kStoryEscort) SetFlag(80303, 1);
}

void BEventMng::QuestFailed(BJobDBItem& c, int lateDelivery) {
    c.completed = 1;
    c.accepted = 0;
    Report(c, BJobDBItem::kFailureTalk, "의뢰실패");
    if (lateDelivery)
        PayHalf(c);
    else
        Penalty(c);
}
