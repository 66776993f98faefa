// The story battles' sides held against each other: each is a fair fight for the company a
// player has at that point of the story (StoryBattles.cpp). The measure is a side's strength:
// over every soldier, its attack (class value at its grade, with its leader's bonus) times its
// hit points, as the rules file gives them; a castle counts its nine grade-3 golems at half,
// since it never leaves its cell. A story battle is fair when the enemy's strength lies
// between kFewest and kMost times the company's: fewer is no fight, more cannot be won. The
// battles themselves are played out in the end-to-end tests, which print their rounds. Each
// squad of the table's companies has a leader who may lead its soldiers.
#include <cstdio>
#include <string>
#include <vector>

#include "battle/ZKBattleInfo.h"
#include "battle/ZKMapInfo.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKParty.h"
#include "battle/ZKSide.h"
#include "data/BMemberList.h"
#include "data/RuleTables.h"
#include "platform/Platform.h"
#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/StoryBattles.h"

namespace {

constexpr double kFewest = 0.7;
constexpr double kMost = 1.3;
constexpr int kCastleSoldiers = 9, kCastleClass = 9, kCastleGrade = 2;

double SoldierStrength(int soldierClass, int grade, const BMemberItem* leader) {
    if (soldierClass < 0 || soldierClass > 12 || grade < 0 || grade > 2) return 0;
    const double attack = AP[soldierClass] * LEVEL[grade] / 100.0 + (leader ? leader->GetEffAP() : 0);
    return attack * MAX_HP[soldierClass] / 100.0;
}

double SideStrength(const ZKSide& side) {
    double sum = 0;
    for (const auto& squad : side.squads)
        for (const ZKMember& m : squad->members)
            if (m.soldierClass != kEmptyClass) sum += SoldierStrength(m.soldierClass, m.grade, squad->leader);
    return sum;
}

// The company of that point: its team file's squads, or those party building would form.
double CompanyStrength(const ZKObjectMng& teams, const StoryBattle& battle) {
    if (!battle.partyBuilding) {
        const ZKSide* company = teams.FindSide(ZKObjectMng::kPlayerSide);
        return company ? SideStrength(*company) : 0;
    }
    ZKObjectMng formed;
    AddCompanySquads(formed, battle.company);
    const ZKSide* company = formed.FindSide(ZKObjectMng::kPlayerSide);
    return company ? SideStrength(*company) : 0;
}

bool HasCastle(const std::string& file) {
    std::vector<uint8_t> bytes;
    ZKBattleInfo info;
    if (!plat::ReadFile(std::string(ZKBattleInfo::kFolder) + file + ".bif", bytes) || !info.LoadBytes(bytes.data(), bytes.size()))
        return false;
    ZKMapInfo map;
    if (!map.Load(std::string(ZKBattleInfo::kFolder) + info.mapFile)) return false;
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x)
            if ((map.Cell(x, y) & 0xFFFF) == 1) return true;  // the castle's tile
    return false;
}

// The company of the table is one party building can form: each leader leads the classes of
// his squad.
void CheckLeaders(Checker& check, const StoryBattle& battle) {
    ZKObjectMng formed;
    AddCompanySquads(formed, battle.company);
    const ZKSide* company = formed.FindSide(ZKObjectMng::kPlayerSide);
    if (!company) return;
    for (const auto& squad : company->squads) {
        const std::string which = std::string(battle.file) + "'s company, " + squad->name;
        if (!check.Expect(squad->leader != nullptr, ".\\Data\\member.mdb", which + ": its leader is in the roster")) continue;
        for (const ZKMember& m : squad->members)
            if (m.soldierClass >= 0 && m.soldierClass < 16)
                check.Expect(squad->leader->leadFlags[m.soldierClass] != 0, ".\\Data\\member.mdb",
                             which + ": " + squad->leader->name + " leads soldiers of class " + std::to_string(m.soldierClass));
    }
}

}  // namespace

void WriteStoryBattleArea(Kit&) {}

void CheckStoryBattleArea(Checker& check) {
    if (g_MemberList.Load(".\\Data\\member.mdb") != 1 || g_MemberList.LoadRules(".\\Data\\member.inf") != 1) return;  // reported
    for (const StoryBattle& battle : StoryBattles()) {
        const std::string path = std::string(ZKBattleInfo::kFolder) + battle.file + ".def";
        CheckLeaders(check, battle);
        ZKObjectMng teams;
        if (teams.LoadDef(path) != 1) continue;  // reported with the team files
        const double company = CompanyStrength(teams, battle);
        double enemy = 0;
        for (const auto& side : teams.sides)
            if (side->GetValue() == ZKSide::kEnemy) enemy += SideStrength(*side);
        if (HasCastle(battle.file)) enemy += kCastleSoldiers * SoldierStrength(kCastleClass, kCastleGrade, nullptr) / 2;
        const double ratio = company > 0 ? enemy / company : 0;
        char why[160];
        std::snprintf(why, sizeof why, "the sides are out of proportion: the enemy has %.2f times the company's strength, a fair story battle %.1f to %.1f",
                      ratio, kFewest, kMost);
        check.Expect(company > 0 && ratio >= kFewest && ratio <= kMost, path, why);
    }
    g_MemberList.RemoveAll();
}
