// The story's event flags ".\Data\event.ecb", written with the event manager's own writer:
// every flag the scenario hooks set or test, each with a designer's label and the value 0 (a new
// game clears them all anyway). A flag the table lacks reads 0 and ignores writes, so the scene
// it guards would play again and again.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "story/BEventMng.h"
#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Kit.h"

namespace {

const std::string kFlagFile = ".\\Data\\event.ecb";

struct Flag {
    int id;
    const char* label;
};

// In story order; the chapter switches first.
constexpr Flag kFlags[] = {
    {701, "1장: 히엔성 성주의 보상"},
    {702, "2장: 메르큐스의 편지, 히엔성을 떠남"},
    {703, "3장: 벨라스 해방"},
    {704, "4장: 브로만 성의 부름"},
    {705, "5장: 에드란 여관의 꿈"},
    {706, "6장: 로슈 합류"},
    {707, "7장: 훈트발룬의 동료 소식"},
    {708, "8장: 훈트발룬 구출"},
    {80101, "히엔성 성 방문"},
    {80102, "히엔성 첫 방문, 성주가 찾음"},
    {80201, "주점: 주군 놀림"},
    {80301, "주점: 에드란의 비싼 의뢰 소문"},
    {80302, "에드란 길드: 훈트발룬 귀족 호위 수락"},
    {80303, "훈트발룬 귀족 호위 성공"},
    {80304, "에드란 주점: 메르큐스에게 갈 편지"},
    {80305, "히엔성 주점: 편지 전달"},
    {80306, "히엔성을 나섬"},
    {80401, "길드: 벨라스 소문"},
    {80402, "벨라스 도착"},
    {80403, "벨라스 주점 방문"},
    {80404, "벨라스 길드에서 쫓겨남"},
    {80405, "벨라스 전투 시작"},
    {80406, "벨라스 전투 승리"},
    {80407, "벨라스 주점: 브로만 성의 봉인"},
    {80501, "브로만 성: 볼타의 음모"},
    {80601, "주점: 브로만 성의 전령"},
    {80602, "브로만 성 도착"},
    {80603, "브로만 성: 볼타의 사기극"},
    {80604, "브로만 성을 나서자 전투"},
    {80605, "메르큐스 등장, 퇴각"},
    {80606, "에드란 여관: 레이반의 꿈"},
    {80607, "에드란: 아네스와 세르지오가 떠남"},
    {80701, "티모스 마을 첫 방문"},
    {80702, "티모스 주점: 로슈의 행방"},
    {80703, "추격대의 습격"},
    {80704, "추격대 격퇴"},
    {80705, "프로테츠 도착"},
    {80706, "프로테츠 여관: 달밤의 프랭크"},
    {80707, "프로테츠 주점: 로슈 베르크 합류"},
    {80801, "가라이어 등장"},
    {80802, "가라이어 격퇴, 새벽의 전령"},
    {80803, "훈트발룬의 동료 소식"},
    {80901, "훈트발룬 진격"},
    {80902, "훈트발룬 구출, 세르지오의 죽음"},
    {81001, "가라이어의 귀환"},
    {81002, "최후의 전투 출발"},
    {20001, "설명: 첫 부대 편성"},
    {20002, "설명: 첫 전투 명령"},
    {20003, "설명: 첫 이동"},
    {20004, "설명: 첫 용병길드"},
    {20005, "설명: 첫 사원"},
    {20006, "설명: 첫 여관"},
    {20007, "설명: 첫 상점"},
    {11001, "일반 의뢰 전투: 승리"},
    {11002, "일반 의뢰 전투: 패배"},
    {11003, "일반 의뢰 전투: 시작"},
};

// Story battles: flag B when won, B + 1 when lost, B + 2 when begun.
struct StoryBattle {
    int id;
    const char* map;
    const char* what;
};
constexpr StoryBattle kBattles[] = {
    {901011, "s01-01", "소로스 평야의 도적떼"},   {907011, "s07-01", "벨라스의 스콜피온 도적단"},
    {910011, "s10-01", "브로만 성 앞의 함정"},    {913011, "s13-01", "볼타의 추격대"},
    {917011, "s17-01", "여관의 가라이어"},        {918011, "s18-01", "훈트발룬 수비대"},
    {918021, "s18-02", "훈트발룬 감옥탑"},        {920011, "s20-01", "브로만 성의 볼타"},
};

struct FlagNeed {
    int id;
    std::string label;
};

std::vector<FlagNeed> AllFlags() {
    static const char* const kOutcomes[] = {"승리", "패배", "시작"};
    std::vector<FlagNeed> flags;
    for (const Flag& f : kFlags) flags.push_back({f.id, f.label});
    for (const StoryBattle& b : kBattles)
        for (int i = 0; i < 3; ++i) flags.push_back({b.id + i, std::string(b.map) + " " + b.what + ": " + kOutcomes[i]});
    return flags;
}

}  // namespace

void WriteStoryFlagArea(Kit& kit) {
    auto events = std::make_unique<BEventMng>();
    for (const FlagNeed& f : AllFlags()) events->AddFlag(f.label, f.id, 0);
    kit.Bytes(kFlagFile, events->SaveChecksBytes());
}

void CheckStoryFlagArea(Checker& check) {
    auto events = std::make_unique<BEventMng>();
    if (!check.Expect(events->LoadChecks(kFlagFile) == 1, kFlagFile, "the flag file does not load")) return;
    for (const FlagNeed& f : AllFlags())
        check.Expect(events->IndexOfFlag(f.id) >= 0, kFlagFile, "flag " + std::to_string(f.id) + " (" + f.label + ")");
    std::set<int> ids;
    for (int n = 0; n < events->GetCheckCount(); ++n) {
        const BEventCheck& c = *events->GetCheck(n);
        // Only the first of two flags with one id is ever read or written.
        check.Expect(ids.insert(c.id).second, kFlagFile, "flag " + std::to_string(c.id) + " is listed twice");
    }
}
