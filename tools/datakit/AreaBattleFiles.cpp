// The battle panel's buttons, and the company's squads in the team files of the story battles
// that are fought without party building (the new game's first battle among them): there the
// team file brings the company's side as the story has it then, placed at the map's start
// points when the battle begins.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/ZKObjectMng.h"
#include "data/BMemberList.h"
#include "engine/BSprite.h"
#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Kit.h"
#include "tools/datakit/StoryBattles.h"
#include "tools/datakit/Paint.h"
#include "tools/datakit/Widgets.h"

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

std::string DefPath(const std::string& battle) { return ".\\ZKMap\\" + battle + ".def"; }

}  // namespace

void WriteBattleFileArea(Kit& kit) {
    kit.Sprites(".\\ZKMapQz7\\ZkButton.qz7", PanelButtons());
    // The team files name their leaders by roster position.
    g_MemberList.Load(".\\Data\\member.mdb");
    for (const StoryBattle& battle : StoryBattles()) {
        if (battle.partyBuilding) continue;
        ZKObjectMng sides;
        if (!sides.LoadDef(DefPath(battle.file))) {
            kit.failures.push_back(DefPath(battle.file) + " (read back to add the company)");
            continue;
        }
        sides.RemoveSide(ZKObjectMng::kPlayerSide);
        AddCompanySquads(sides, battle.company);
        // The company's side first, as the team files have it.
        std::rotate(sides.sides.begin(), sides.sides.end() - 1, sides.sides.end());
        kit.Bytes(DefPath(battle.file), sides.SaveDefBytes());
    }
    g_MemberList.RemoveAll();
}

void CheckBattleFileArea(Checker& check) {
    std::vector<SpriteNeed> sprites = {
        {".\\ZKMapQz7\\ZkButton.qz7", 21, {{0, 20, "panel buttons, normal, pressed and hover"}}},
    };
    check.Sprites(sprites);
    g_MemberList.Load(".\\Data\\member.mdb");
    for (const StoryBattle& battle : StoryBattles()) {
        if (battle.partyBuilding) continue;
        const std::string path = DefPath(battle.file);
        ZKObjectMng sides;
        const bool loads = sides.LoadDef(path) == 1;
        const ZKSide* company = sides.FindSide(ZKObjectMng::kPlayerSide);
        check.Expect(loads && company && company->GetPartyCount() > 0 && sides.GetSide(0) == company, path,
                     "the company's side first, with its squads: the battle begins without party building");
        if (company)
            for (const auto& squad : company->squads)
                check.Expect(squad->leader == g_MemberList.Find("레이반"), path, squad->name + ": led by 레이반");
    }
    g_MemberList.RemoveAll();
}
