// The story battles' sides held against each other: each is a fair fight for the company a
// player has at that point of the story (StoryBattles.cpp). The measure is a side's strength:
// over every soldier, its attack (class value at its grade, with its leader's bonus) times its
// hit points, as the rules file gives them; a castle counts its nine grade-3 golems at half,
// since it never leaves its cell. A story battle is fair when the enemy's strength lies
// between kFewest and kMost times the company's: fewer is no fight, more cannot be won. The
// battles themselves are played out in the end-to-end tests, which print their rounds. Each
// squad of the table's companies has a leader who may lead its soldiers. The first contracts'
// enemies are held against a new company the same way (CheckFirstBattles).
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
#include "data/StepTables.h"
#include "platform/Platform.h"
#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/StoryBattles.h"
#include "world/WFPlayer.h"
#include "world/WFTeamMng.h"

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

// The company of a table is one party building can form: each leader leads the classes of his
// squad.
void CheckLeaders(Checker& check, const std::string& battle, const std::vector<CompanySquad>& squads) {
    ZKObjectMng formed;
    AddCompanySquads(formed, squads);
    const ZKSide* company = formed.FindSide(ZKObjectMng::kPlayerSide);
    if (!company) return;
    for (const auto& squad : company->squads) {
        const std::string which = battle + "'s company, " + squad->name;
        if (!check.Expect(squad->leader != nullptr, ".\\Data\\member.mdb", which + ": its leader is in the roster")) continue;
        for (const ZKMember& m : squad->members)
            if (m.soldierClass >= 0 && m.soldierClass < 16)
                check.Expect(squad->leader->leadFlags[m.soldierClass] != 0, ".\\Data\\member.mdb",
                             which + ": " + squad->leader->name + " leads soldiers of class " + std::to_string(m.soldierClass));
    }
}

// The first contracts and road battles: a new company at fame level 0 may meet any of the rival
// armies, weakened to its fame level and brought to the rules' number of squads for it, as the
// world map does. That enemy stays well below the company, so that the company wins in a
// handful of rounds and keeps most of its soldiers: at most kFirstMost times its strength (a
// company losing a third of its soldiers measured about 0.4), and without the magic scrolls
// that fell a whole squad at once.
constexpr double kFirstMost = 0.5;
// A new game's company as party building forms it: the four friends with nine each of its 30
// fighters, 20 archers and 12 knights, melee in front and archers behind where they lead them.
const std::vector<CompanySquad> kNewCompany = {
    {"레이반", "레이반", "KKKKKKAAA", 0}, {"세르지오", "세르지오", "KKKKKKFFF", 0},
    {"아네스", "아네스", "FFFFFFAAA", 0}, {"프랭크", "프랭크", "FFFFFFAAA", 0}};

void CheckFirstBattles(Checker& check) {
    if (LoadStepTables() != 1) return;  // reported with the rules
    CheckLeaders(check, "a new game", kNewCompany);
    ZKObjectMng formed;
    AddCompanySquads(formed, kNewCompany);
    const ZKSide* own = formed.FindSide(ZKObjectMng::kPlayerSide);
    const double company = own ? SideStrength(*own) : 0;
    const int fame = g_Player.fame;
    g_Player.fame = 0;
    for (int t = 1; t <= WFTeamMng::kTeams; ++t) {
        const std::string path = std::string(ZKBattleInfo::kFolder) + "team" + (t < 10 ? "0" : "") + std::to_string(t) + ".def";
        ZKObjectMng army;
        if (army.LoadDef(path) != 1) continue;  // reported with the team files
        army.DowngradeEnemyUnits();
        army.BalanceEnemyParties("field01", true);
        double enemy = 0;
        int scrolls = 0;
        for (const auto& side : army.sides) {
            if (side->GetValue() != ZKSide::kEnemy) continue;
            enemy += SideStrength(*side);
            for (const auto& squad : side->squads)
                for (int32_t n : squad->itemCounts) scrolls += n;
        }
        const double ratio = company > 0 ? enemy / company : 0;
        char why[200];
        std::snprintf(why, sizeof why, "a new company's first contract against this army is no fair start: the enemy has %.2f times its strength, at most %.1f",
                      ratio, kFirstMost);
        check.Expect(company > 0 && ratio <= kFirstMost, path, why);
        check.Expect(scrolls == 0, path, "a new company's first contract against this army meets its magic scrolls: " + std::to_string(scrolls));
    }
    g_Player.fame = fame;
}

}  // namespace

void WriteStoryBattleArea(Kit&) {}

void CheckStoryBattleArea(Checker& check) {
    if (g_MemberList.Load(".\\Data\\member.mdb") != 1 || g_MemberList.LoadRules(".\\Data\\member.inf") != 1) return;  // reported
    for (const StoryBattle& battle : StoryBattles()) {
        const std::string path = std::string(ZKBattleInfo::kFolder) + battle.file + ".def";
        CheckLeaders(check, battle.file, battle.company);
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
    CheckFirstBattles(check);
    g_MemberList.RemoveAll();
}
