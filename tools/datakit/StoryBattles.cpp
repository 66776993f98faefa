#include "tools/datakit/StoryBattles.h"

#include "battle/ZKMember.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKParty.h"
#include "battle/ZKSide.h"
#include "data/BMemberList.h"

namespace {

// The story requests each battle with or without party building (story/BEventMng*). The new
// game's company has the four friends and 30 fighters, 20 archers and 12 knights; the story's
// gold and fame buy more and better soldiers as it goes on (grade 2 from fame level 3 or 4,
// grade 3 from 6 or 7, cannons from 6, StepPJ.ini). The heroes are those the story has hired
// then: 세르지오 and 아네스 leave after s10-01, 로슈 joins before s17-01, 아네스 and 프랭크 come
// back for s18-02, 가라이어 joins before s20-01; the castles of s18-01 and s20-01 fall only to
// shells, so those companies bring cannons.
const std::vector<StoryBattle> kStoryBattles = {
    {"s01-01", false, {{"레이반대", "레이반", "FFFFFFAAA", 0}, {"창병대", "레이반", "SSSSSSAAA", 0}}},
    {"s07-01", true,
     {{"레이반", "레이반", "FFFFFFAAA", 0}, {"세르지오", "세르지오", "KKKKKKFFF", 0},
      {"아네스", "아네스", "FFFAAAAAA", 0}, {"프랭크", "프랭크", "SSSSSSAAA", 0}}},
    {"s10-01", true,
     {{"레이반", "레이반", "FFFFFFAAA", 1}, {"세르지오", "세르지오", "KKKKKKFFF", 1},
      {"아네스", "아네스", "FFFAAAAAA", 1}, {"프랭크", "프랭크", "SSSSSSAAA", 1}}},
    {"s13-01", true,
     {{"레이반", "레이반", "FFFFFFAAA", 1}, {"프랭크", "프랭크", "SSSSSSAAA", 1}}},
    {"s17-01", false,
     {{"레이반대", "레이반", "FFFFFFAAA", 2}, {"창병대", "레이반", "SSSSSSAAA", 2}, {"기사대", "레이반", "KKKKKKAAA", 2},
      {"궁병대", "레이반", "FFFAAAAAA", 2}}},
    {"s18-01", false,
     {{"레이반대", "레이반", "KKKFFFAAA", 1}, {"창병대", "레이반", "SSSSSSAAA", 1}, {"기사대", "레이반", "KKKKKKAAA", 1},
      {"포병대", "레이반", "FFFAAACCC", 1}}},
    {"s18-02", true,
     {{"레이반", "레이반", "KKKFFFAAA", 1}, {"아네스", "아네스", "FFFAAAAAA", 1}, {"프랭크", "프랭크", "SSSSSSAAA", 1},
      {"로슈", "로슈", "FFFSSSCCC", 1}}},
    {"s20-01", true,
     {{"레이반", "레이반", "KKKFFFCCC", 2}, {"가라이어", "가라이어", "MMMMMMFFF", 1}, {"로슈", "로슈", "FFFSSSAAA", 1},
      {"아네스", "아네스", "FFFAAACCC", 1}}},
};

int ClassOfLetter(char letter) {
    for (int c = 0; c < 13; ++c)
        if (g_soldierClassLetters[c] == letter) return c;
    return -1;
}

}  // namespace

std::span<const StoryBattle> StoryBattles() { return kStoryBattles; }

const StoryBattle* FindStoryBattle(const std::string& file) {
    for (const StoryBattle& b : kStoryBattles)
        if (file == b.file) return &b;
    return nullptr;
}

void AddCompanySquads(ZKObjectMng& sides, const std::vector<CompanySquad>& squads) {
    if (!sides.FindSide(ZKObjectMng::kPlayerSide)) sides.AddSide(ZKObjectMng::kPlayerSide, ZKSide::kPlayer);
    ZKSide* side = sides.FindSide(ZKObjectMng::kPlayerSide);
    if (!side) return;
    for (const CompanySquad& plan : squads) {
        if (!side->AddParty(plan.name)) continue;
        ZKParty* squad = side->FindParty(plan.name);
        squad->leader = g_MemberList.Find(plan.leader);
        for (int k = 0; k < 9 && plan.formation[k]; ++k) {
            const int c = ClassOfLetter(plan.formation[k]);
            if (c >= 0) squad->InitMember(k / 3, k % 3, c, c >= 10 ? 0 : plan.grade);
        }
    }
}
