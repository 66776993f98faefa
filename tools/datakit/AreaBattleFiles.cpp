// The battle stage's files beside the maps: the battle panel's buttons, a team file for every
// battle file the battle maps' area wrote (the company's squads and one enemy side, placed at
// the map's start points when the battle begins), and the rival companies' teams.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/ZKObjectMng.h"
#include "data/BMemberList.h"
#include "engine/BSprite.h"
#include "platform/Platform.h"
#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Kit.h"
#include "tools/datakit/Paint.h"
#include "tools/datakit/Widgets.h"
#include "world/WFTeamItem.h"

namespace {

// ---------------------------------------------------------------- panel buttons

// Frames normal, pressed, hover of the seven panel buttons, in frame order: 0-2 (unused, shown
// disabled), 3-5 end the squad's turn, 6-8 end the side's turn, 9-11 options, 12-14 give up,
// 15-17 centre on the squad, 18-20 next squad.
std::vector<BPixmap> PanelButtons() {
    const struct {
        const char* label;
        int w, h;
    } kButtons[] = {{"-", 64, 54}, {"부대끝", 64, 54}, {"턴끝", 64, 54}, {"설정", 128, 30},
                    {"포기", 128, 30}, {"중앙", 64, 54}, {"다음", 64, 54}};
    std::vector<BPixmap> frames;
    for (const auto& b : kButtons)
        for (const ButtonState state : {ButtonState::Normal, ButtonState::Pressed, ButtonState::Hover})
            frames.push_back(Button(b.w, b.h, b.label, state, Font15(), col::Steel));
    return frames;
}

struct SquadPlan {
    const char* name;
    const char* leader;
    int soldierClass, grade, count;
};

// A side's squads on cell (0, 0), placed at a start point when the battle begins.
void AddSquads(ZKObjectMng& sides, const std::string& side, int value, const std::vector<SquadPlan>& squads) {
    sides.AddSide(side, value);
    ZKSide* s = sides.FindSide(side);
    for (const SquadPlan& plan : squads) {
        if (!s->AddParty(plan.name)) continue;
        ZKParty* squad = s->FindParty(plan.name);
        squad->leader = g_MemberList.Find(plan.leader);
        for (int i = 0; i < plan.count && i < 9; ++i) squad->InitMember(i / 3, i % 3, plan.soldierClass, plan.grade);
    }
}

// The company's side as the sample battles bring it, until the party-building screen forms it.
void AddCompany(ZKObjectMng& sides) {
    AddSquads(sides, "플레이어1", 0, {{"레이반대", "레이반", 0, 0, 6}, {"창병대", "레이반", 2, 0, 6}});
}

// The battle files in the battle folder, by name without ".bif", in order.
std::vector<std::string> BattleNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(plat::ResolvePath(".\\ZKMap"), ec)) {
        const std::string file = e.path().filename().string();
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".bif") == 0) names.push_back(file.substr(0, file.size() - 4));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string TeamPath(int type) { return std::string(".\\ZKMap\\team") + (type < 10 ? "0" : "") + std::to_string(type) + ".def"; }

}  // namespace

void WriteBattleFileArea(Kit& kit) {
    kit.Sprites(".\\ZKMapQz7\\ZkButton.qz7", PanelButtons());
    // The team files name their leaders by roster position.
    g_MemberList.Load(".\\Data\\member.mdb");
    for (const std::string& name : BattleNames()) {
        ZKObjectMng sides;
        AddCompany(sides);
        if (name == "s01-01")
            AddSquads(sides, "적군1", 1, {{"산적1", "적군", 0, 0, 3}, {"산적2", "적군", 3, 0, 3}});
        else
            AddSquads(sides, "적군1", 1, {{"적1", "적군", 0, 1, 6}, {"적2", "적군", 4, 0, 6}});
        kit.Bytes(".\\ZKMap\\" + name + ".def", sides.SaveDefBytes());
    }
    // The rival companies' teams: the company and the rival's squads under its leader.
    for (int t = 1; t <= WFTeamItem::kTypes; ++t) {
        ZKObjectMng sides;
        AddCompany(sides);
        const BMemberItem* leader = g_MemberList.GetAt(WFTeamItem::TypeLeader(t));
        const std::string lead = leader ? leader->name : "적군";
        AddSquads(sides, WFTeamItem::TypeName(t), 1, {{"용병대1", lead.c_str(), 1, 0, 5}, {"용병대2", lead.c_str(), 4, 0, 6}});
        kit.Bytes(TeamPath(t), sides.SaveDefBytes());
    }
    g_MemberList.RemoveAll();
}

void CheckBattleFileArea(Checker& check) {
    std::vector<SpriteNeed> sprites = {
        {".\\ZKMapQz7\\ZkButton.qz7", 21, {{0, 20, "panel buttons, normal, pressed and hover"}}},
    };
    check.Sprites(sprites);
    g_MemberList.Load(".\\Data\\member.mdb");
    const std::vector<std::string> battles = BattleNames();
    check.Expect(!battles.empty(), ".\\ZKMap\\", "no battle files");
    for (const std::string& name : battles) {
        ZKObjectMng sides;
        const std::string path = ".\\ZKMap\\" + name + ".def";
        check.Expect(sides.LoadDef(path) == 1 && sides.HasSide("플레이어1") && sides.GetSideCount() == 2, path,
                     "the team file does not bring the company and one enemy side");
    }
    for (int t = 1; t <= WFTeamItem::kTypes; ++t) {
        ZKObjectMng sides;
        check.Expect(sides.LoadDef(TeamPath(t)) == 1 && sides.HasSide(WFTeamItem::TypeName(t)), TeamPath(t),
                     "the rival company's team does not load");
    }
    g_MemberList.RemoveAll();
}
