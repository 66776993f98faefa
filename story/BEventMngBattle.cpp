// The story's hooks of a battle: its opening talk, the scene at the end of a round, the
// result recorded in the flags and the contract, the victory's loot, gold and fame, the price
// of a defeat, the ending after the last story battle and what follows once back on the map.
#include <array>
#include <string_view>

#include "app/Modes.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKObjectMng.h"
#include "data/BItemDB.h"
#include "data/BItemObj.h"
#include "data/BJobDB.h"
#include "engine/BMusic.h"
#include "engine/BWaveSound.h"
#include "engine/GameRandom.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "world/WFGameMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamItem.h"

namespace {

constexpr int32_t kStyle = TalkStyle::kOrdinary;
constexpr int32_t kLootStyle = 0x10100100;  // top window, item picture
constexpr int kInn = 0x20040000, kPub = 0x20050000;

bool Is0(int id) { return g_EventMng.GetFlag(id) == 0; }
void Set(int id) { g_EventMng.SetFlag(id, 1); }
void PlaySet(const std::string& name) { g_TalkMng.PlaySet(name, kStyle); }
const std::string& Map() { return g_WorldGame.battleMap; }

// Lines spoken for the company by its talker.
void Frank(const std::string& text) {
    std::string speaker = "프랭크";
    g_TalkMng.ResolveSpeaker(speaker);
    g_EventMng.AddTalk(speaker, text, kStyle);
}

// The opening talk of a contract battle, by the contract's kind.
const char* ContractOpening(int kind) {
    static constexpr std::array<const char*, 11> kSets = {
        "배달은 없음",          "의뢰-수송-전투시작",   "의뢰-호위-전투시작",   "의뢰-대장살해-전투시작",
        "의뢰-대장살해-전투시작", "의뢰-정찰-전투시작",   "의뢰-공성-전투시작",   "의뢰-수성-전투시작",
        "의뢰-마을공격-전투시작", "의뢰-마을방어-전투시작", "물품구입도 없음",
    };
    return kind >= 0 && kind < static_cast<int>(kSets.size()) ? kSets[static_cast<size_t>(kind)] : nullptr;
}

void RecordResult(int result) {
    if (g_WorldGame.team) g_WorldGame.team->Rest(20);
    if (g_WorldGame.commissionId != 0)
        if (BJobDBItem* contract = g_JobDB.FindById(g_WorldGame.commissionId)) contract->battleResult = result;
}

void GeneralVictory() {
    const int loot = GameRand() % 5 + 1;
    for (int i = 0; i < loot; ++i) {
        const BItemObj* item = g_ItemDB.RandomLoot(0);
        if (!item) break;
        g_EventMng.AddTalk(item->name, item->name + " 아이템을 획득했습니다.", kLootStyle);
        g_Player.AddItem(item->id);
    }
    const int level = g_Player.GetFameLevel();
    const int gold = 125 * (4 * level + 8) + GameRand() % 700;
    const int fame = level + 5;
    Frank(std::to_string(gold) + " Gold를 획득했습니다.");
    Frank("명성이 " + std::to_string(fame) + " 높아졌습니다.");
    g_Player.gold += gold;
    g_Player.AddFame(fame);
}

// Mercus arrives and the company must fall back: the end of battle "s10-01", whether the
// story ends it after its fourth round or the company loses or gives up before.
void PlayMercusArrival() {
    PlaySet("메르큐스등장1");
    PlaySet("메르큐스등장2");
    PlaySet("메르큐스등장3");
    g_EventMng.AddShowPicture(".\\Spr\\v05.pcx");
    PlaySet("s10-01-l");
    PlaySet("s10-01-l-1");
    g_EventMng.AddHidePicture();
    Set(80605);
}

}  // namespace

void BEventMng::OnBattleStart() {
    g_Music.PlayMusic(8 + GameRand() % 3);
    static constexpr std::array<std::string_view, 7> kStoryMaps = {"s01-01", "s07-01", "s13-01", "s17-01",
                                                                   "s18-01", "s18-02", "s20-01"};
    g_WorldGame.storyBattle = 0;
    for (std::string_view m : kStoryMaps)
        if (Map() == m) g_WorldGame.storyBattle = 1;

    const std::string& map = Map();
    if (map == "s01-01") {
        PlaySet("s01-01");
    } else if (map == "s07-01") {
        PlaySet("벨라스전투시작-1");
    } else if (map == "s10-01") {
        PlaySet("브로만성전투");
    } else if (map == "s13-01") {
        PlaySet("s13-01-start");
    } else if (map == "s18-02") {
        g_Player.HireMember("아네스");
        g_Player.HireMember("프랭크");
        AddShowPicture(".\\Spr\\V03.pcx");
        PlaySet("s18-02");
        AddHidePicture();
        PlaySet("s18-02-e");
        PlaySet("s18-02-e-1");
    } else if (map == "s20-01") {
        AddShowPicture(".\\Spr\\V01.pcx");
        PlaySet("s20-01");
        PlaySet("s20-01-1");
        AddHidePicture();
    } else if (g_WorldGame.commissionId == 0) {
        // A rival company met on the road.
        if (g_WorldGame.battleId == 0) g_TalkMng.PlayRandom("자동전투시작대사", kStyle);
    } else if (const BJobDBItem* contract = g_JobDB.FindActive()) {
        if (const char* set = ContractOpening(contract->kind)) g_TalkMng.PlayRandom(set, kStyle);
    }
}

void BEventMng::OnRoundEnd() {
    g_WorldGame.AddHours(6);
    g_Player.AddStressRound();
    if (Map() == "s10-01" && g_GameMng.turn == 3 && g_EventMng.GetFlag(80604) == 1 && Is0(80605)) {
        PlayMercusArrival();
        g_GameMng.EndBattle(0);
    }
}

void BEventMng::OnBattleWon() {
    g_Music.PlayMusic(12);
    g_Player.ReduceStressVictory();
    RecordResult(1);
    Set(g_WorldGame.battleId);

    const std::string& map = Map();
    if (map == "s01-01") {
        PlaySet("s01-01-w");
    } else if (map == "s07-01") {
        PlaySet("벨라스전투종료");
        PlaySet("벨라스전투종료-2");
        AddMessageBox("8000 골드를 받았습니다.");
        g_Player.gold += 8000;
        g_Sounds[26].Play();
        AddEnterBuilding("벨라스", kPub);
        Set(80406);
    } else if (map == "s10-01" && Is0(80605)) {
        Set(80605);
    } else if (map == "s13-01") {
        PlaySet("s13-01-w");
        PlaySet("s13-01-w-1");
        Set(80704);
    } else if (map == "s17-01") {
        PlaySet("s17-01-w");
        AddEnterBuilding(g_Player.GetTownName(), kInn);
        AddBrighten();
        PlaySet("날밝아프랭크");
        Set(80802);
    } else if (map == "s18-01") {
        PlaySet("s18-01-w");
    } else if (map == "s18-02") {
        AddShowPicture(".\\Spr\\V04.pcx");
        PlaySet("s18-02-w");
        PlaySet("s18-02-w-1");
        AddHidePicture();
        Set(80902);
        Set(708);
    } else if (map == "s20-01") {
        PlaySet("s20-01-w");
        AddDarken();
        GameEnding();
        AddBrighten();
    } else {
        GeneralVictory();
    }
}

void BEventMng::OnBattleLost() {
    g_Music.PlayMusic(13);
    g_Player.AddStressDefeat();
    if (Map() == "s10-01") {
        // Lost or given up before the story's own end: the same scene, so the story goes on.
        if (g_EventMng.GetFlag(80604) == 1 && Is0(80605)) PlayMercusArrival();
        AddDarken();
        AddEnterBuilding("에드란", kInn);
        return;
    }
    if (g_WorldGame.commissionId == 0) {
        // A lost road battle costs fame and a tenth of every soldier stock.
        const int before = g_Player.totalSoldiers;
        g_Player.SubFame(5);
        for (int c = 0; c < WFPlayer::kClasses; ++c)
            for (int g = 0; g < WFPlayer::kGrades; ++g) g_Player.RemoveSoldiers(c, g, g_Player.GetSoldiers(c, g) / 10);
        if (g_Player.totalSoldiers < before)
            Frank("병사들 " + std::to_string(before - g_Player.totalSoldiers) + "명이 도망갔습니다.");
    }
    RecordResult(2);
    Set(g_WorldGame.battleId + 1);
    if (g_WorldGame.storyBattle) RestartAfterStoryDefeat();
}

void BEventMng::OnBattleFinished() {
    g_ObjectMng.ReturnSoldiersToCompany();
    if (Map() == "s18-01") {
        AddStoryBattle("s18-02", 918021, nullptr, 1, 20);
        g_Player.DismissMember("프랭크");
    } else if (Map() == "s18-02") {
        g_Player.DismissMember("프랭크");
    }
}

void BEventMng::GameEnding() { AddEnding(); }

void BEventMng::BeginEnding() {
    g_Music.PlayMusic(6);
    if (AppModes* modes = Modes()) modes->EnterEnding();
}
