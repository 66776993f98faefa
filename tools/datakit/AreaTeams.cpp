// The team files (.def): the sides and squads each battle starts with, one beside every battle
// file, and one army for each of the 22 rival companies (".\ZKMap\team01.def" to "team22.def"),
// which replaces the battle's enemies when a company lies in wait or a contract names it (every
// generated contract with a battle does), weakened to the company's fame level and brought to
// the rules' number of squads for it. Every file holds the company's side "플레이어1" without
// squads (party building fills it) and an enemy side whose squads stand on no cell, so that the
// placement puts them by the enemy's start points. The checker reads each file with the sides
// manager's own loader and finds it unchanged when saved again, every squad led from the roster
// and manned with soldier classes 0 to 12. The story battles fought without party building
// bring the company in its stead (AreaBattleFiles).
#include <algorithm>
#include <string>
#include <vector>

#include "battle/ZKBattleInfo.h"
#include "battle/ZKObjectMng.h"
#include "data/BMemberList.h"
#include "data/StepTables.h"
#include "platform/Platform.h"
#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Kit.h"
#include "tools/datakit/StoryBattles.h"
#include "world/WFTeamItem.h"
#include "world/WFTeamMng.h"

namespace {

constexpr int kTeams = WFTeamMng::kTeams;

// The battles of the story, the battle places and the towns; each has a battle file.
struct BattleTeam {
    const char* file;
    int squads;
    int grade;         // the best grade among its soldiers
    const char* mix;   // soldier classes to draw from, as letters of the editors' list
};

constexpr BattleTeam kBattles[] = {
    {"s01-01", 2, 0, "FFFSSA"},  {"s07-01", 4, 0, "FFSMAW"},  {"s10-01", 4, 1, "FKSMAC"},
    {"s13-01", 2, 0, "KKSMAE"},  {"s17-01", 3, 1, "FFMMYN"},  {"s18-01", 3, 1, "FKSACR"},
    {"s18-02", 3, 1, "FKSMAY"},  {"s20-01", 3, 1, "KSMAFR"}, {"field01", 3, 1, "FFSSMA"},
    {"field02", 3, 1, "FSAWWE"}, {"field03", 3, 1, "FKSMAY"}, {"field04", 3, 1, "FMSAWN"},
    {"field05", 3, 1, "FKSCNN"}, {"castle01", 4, 1, "FSMAAC"}, {"castle02", 4, 1, "FSAEEC"},
    {"castle03", 4, 1, "FKMAYC"}, {"castle04", 4, 1, "FSMAWC"}, {"castle05", 4, 1, "FKSANC"},
};

// By the company's step (its StepTeam.ini entry): stronger companies field more and better.
constexpr const char* kCompanyMix[4] = {"FFSSMAW", "FKSMACE", "KSMAYGR", "KSACGDRY"};

std::string TeamPath(int t) { return std::string(ZKBattleInfo::kFolder) + "team" + (t < 10 ? "0" : "") + std::to_string(t) + ".def"; }
std::string BattleTeamPath(const char* file) { return std::string(ZKBattleInfo::kFolder) + file + ".def"; }

int ClassOfLetter(char letter) {
    for (int c = 0; c < 13; ++c)
        if (g_soldierClassLetters[c] == letter) return c;
    return 0;
}

// How many soldiers a squad has.
struct SquadSize {
    int fewest, most;
};
constexpr SquadSize kBattleSquad = {6, 9};

// The rival armies grow with their step: the first a new company meets field squads of four
// to six, the strongest six to nine.
SquadSize RivalSquad(int step) { return {std::min(4 + step / 2, 6), std::min(6 + step / 2, 9)}; }

// A squad of soldiers from the mix; fliers and golems only in the back rows, shooters and
// cannons behind the front.
void Man(ZKParty& squad, const std::string& mix, int bestGrade, SquadSize size, KitRandom& rnd) {
    const int soldiers = rnd.Range(size.fewest, size.most);
    const int order[9] = {1, 0, 2, 4, 3, 5, 7, 6, 8};  // centres first, so the formation is closed up
    for (int k = 0; k < soldiers; ++k) {
        int cls = ClassOfLetter(mix[static_cast<size_t>(rnd.Below(static_cast<int>(mix.size())))]);
        const int slot = order[k];
        if (slot < 3 && (cls == 4 || cls == 5 || cls == 11)) cls = 0;
        const int grade = cls >= 10 ? 0 : rnd.Range(0, bestGrade);
        squad.Member(slot).SetSoldier(cls, grade);
    }
}

// The sides manager writes leaders by their positions in g_MemberList, which holds the roster.
std::vector<uint8_t> TeamFile(const std::string& enemySide, int leader, int squads, const std::string& mix, int bestGrade,
                              SquadSize size, int scrolls, const std::string& seed) {
    KitRandom rnd(seed);
    ZKObjectMng teams;
    teams.ResetWithPlayerSide();
    teams.AddSide(enemySide, ZKSide::kEnemy);
    ZKSide* side = teams.FindSide(enemySide);
    const BMemberList& roster = g_MemberList;
    BMemberItem* men = roster.Find("적군");
    for (int i = 0; i < squads; ++i) {
        const std::string name = i == 0 ? enemySide + " 본대" : enemySide + " " + std::to_string(i) + "대";
        side->AddParty(name);
        ZKParty* squad = side->squads.back().get();
        squad->leader = i == 0 && roster.GetAt(leader) ? roster.GetAt(leader) : men;
        Man(*squad, mix, bestGrade, size, rnd);
        // Magic scrolls (ids 19 to 25) for the close-combat scenes of the stronger armies; a rival's
        // are carried by the leader's own squad: one scroll can fell a whole squad, and the
        // battles of the first fame levels, which field fewer squads than an army has, leave
        // that squad out.
        if (i == 0 || leader < 0)
            for (int s = 0; s < scrolls; ++s) squad->itemCounts[static_cast<size_t>(18 + rnd.Below(7))] += 1;
    }
    return teams.SaveDefBytes();
}

bool ReadRoster() {
    std::vector<uint8_t> bytes;
    return plat::ReadFile(".\\Data\\member.mdb", bytes) && g_MemberList.LoadBytes(bytes.data(), bytes.size());
}

void CheckTeamFile(Checker& check, const std::string& path, int leader) {
    std::vector<uint8_t> bytes;
    if (!check.Read(path, bytes)) return;
    ZKObjectMng teams;
    if (!check.Expect(teams.LoadDefBytes(bytes.data(), bytes.size()) == 1, path, "the sides manager cannot read it")) return;
    check.Expect(teams.SaveDefBytes() == bytes, path, "saved again it differs: a leader outside the roster or a stand-in leader");
    const ZKSide* player = teams.FindSide(ZKObjectMng::kPlayerSide);
    // The battles begun without party building bring the company's squads (their own area).
    bool company = false;
    for (const StoryBattle& b : StoryBattles()) company = company || (!b.partyBuilding && path == BattleTeamPath(b.file));
    check.Expect(player && (company || player->GetPartyCount() == 0), path, "the side \"플레이어1\" without squads, for party building");
    const ZKSide* enemy = teams.FirstHostileToPlayer();
    if (!check.Expect(enemy && enemy->GetPartyCount() > 0, path, "an enemy side with squads")) return;
    if (leader >= 0)
        check.Expect(enemy->GetParty(0)->leader == g_MemberList.GetAt(leader), path,
                     "its first squad led by the company's leader at roster position " + std::to_string(leader));
    for (const auto& side : teams.sides)
        for (const auto& squad : side->squads) {
            const std::string which = side->name + " / " + squad->name;
            check.Expect(squad->leader != nullptr, path, which + ": a leader");
            check.Expect(squad->cellX == 0 && squad->cellY == 0, path, which + ": no cell, for the placement");
            int soldiers = 0;
            for (int i = 0; i < 9; ++i) {
                const ZKMember& m = squad->Member(i);
                if (m.soldierClass == kEmptyClass) continue;
                ++soldiers;
                check.Expect(m.soldierClass >= 0 && m.soldierClass <= 12 && m.grade >= 0 && m.grade <= (m.soldierClass >= 10 ? 0 : 2), path,
                             which + ": soldier " + std::to_string(i) + " of a class 0 to 12 and a grade it has");
            }
            check.Expect(soldiers > 0, path, which + ": a soldier");
        }
}

}  // namespace

void WriteTeamArea(Kit& kit) {
    int steps[kTeams] = {};
    if (!ReadRoster() || !LoadStepTeam(".\\Data\\StepTeam.ini", steps)) {
        kit.failures.push_back(".\\Data\\member.mdb and StepTeam.ini (read back for the team files)");
        return;
    }
    for (const BattleTeam& b : kBattles)
        kit.Bytes(BattleTeamPath(b.file), TeamFile("적군", -1, b.squads, b.mix, b.grade, kBattleSquad, b.grade, b.file));
    for (int t = 1; t <= kTeams; ++t) {
        const int step = steps[t - 1];
        kit.Bytes(TeamPath(t), TeamFile(WFTeamMng::GetTeamName(t), WFTeamItem::TypeLeader(t), 3 + step / 2,
                                        kCompanyMix[step * 4 / 8 > 3 ? 3 : step * 4 / 8], step / 3 > 2 ? 2 : step / 3, RivalSquad(step),
                                        step / 2,
                                        "team" + std::to_string(t)));
    }
}

void CheckTeamArea(Checker& check) {
    std::vector<uint8_t> bytes;
    if (!check.Read(".\\Data\\member.mdb", bytes) || !g_MemberList.LoadBytes(bytes.data(), bytes.size())) return;
    for (const BattleTeam& b : kBattles) CheckTeamFile(check, BattleTeamPath(b.file), -1);
    for (int t = 1; t <= kTeams; ++t) CheckTeamFile(check, TeamPath(t), WFTeamItem::TypeLeader(t));
}
