// Rival companies' file (.tem) loader; what loads is saved, stepped, met and drawn.
// VARNHEST_WRITE_SEEDS=DIR writes the seeds (fuzz/seeds/team_file) with the companies' writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSeeds.h"
#include "FuzzTarget.h"
#include "engine/ArtWriters.h"
#include "engine/BSprite.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamMng.h"

namespace {

// Two seeds: the companies as InitTypes leaves them, then the same set with fields changed on
// companies 3, 9 and 12, so that mutation also starts from a shown, a resting and a drawing
// company and from a negative fame.
void WriteSeeds(const std::string& dir) {
    WFTeamMng teams;
    teams.InitTypes();
    WriteSeed(dir, "start.tem", teams.SaveBytes());
    WFTownItem place;
    place.Init("전투 평원", BPoint{40, 30});
    teams.GetTeam(3)->shown = 1;
    teams.GetTeam(3)->PlaceAt(place);
    teams.GetTeam(3)->restDate.Set(460, 2, 20, 0);
    teams.GetTeam(3)->animation = 7;
    teams.GetTeam(9)->resting = 1;
    teams.GetTeam(9)->restDate.Set(460, 3, 1, 0);
    teams.GetTeam(12)->fame = -40;
    teams.GetTeam(12)->groupDrawing = 1;
    WriteSeed(dir, "waiting.tem", teams.SaveBytes());
}

// The places stand at x 40, 60 and 80; place0, where the player starts, is no battle place, the
// other two are.
bool Prepare() {
    for (int i = 0; i < 3; ++i) {
        auto t = std::make_unique<WFTownItem>();
        t->Init("place" + std::to_string(i), BPoint{40 + 20 * i, 30});
        t->battlePlace = i > 0;
        g_WorldMap.AddTown(std::move(t));
    }
    g_Player.StartNewGame("place0", 0);
    std::vector<BPixmap> frames(176, BPixmap(3, 3, 5));
    MakeSprite(g_sprWFObject, frames, -1);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteSeedsWhenAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static runs Prepare on the first input only; the map and the player then serve the later
    // inputs too.
    static const bool prepared = Prepare();
    (void)prepared;
    if (!g_TeamMng.LoadBytes(data, size)) return 0;
    // Whatever the loader accepted must save to the fixed file size; abort turns a mismatch into a
    // crash that the fuzzer reports.
    if (g_TeamMng.SaveBytes().size() != WFTeamMng::kFileSize) std::abort();
    FuzzTarget();
    for (int frame = 0; frame < 3; ++frame) {
        g_TeamMng.Update();
        for (WFTeamItem& t : g_TeamMng.teams) t.Draw();
    }
    g_TeamMng.MonthlyUpdate();
    g_TeamMng.PickKnownTeam();
    // The last input byte picks the first answer, 0 to 7, so 0x0B gives 3; an empty input has no
    // last byte and takes 0.
    if (WFTeamItem* t = g_TeamMng.FindTeamAtTown("place1")) {
        // The encounter page, then its yes/no question.
        ScriptedAnswers answers({size > 0 ? data[size - 1] % 8 : 0, plat::ID_YES});
        int amount = 0;
        g_TeamMng.Negotiate(*t, amount);
    }
    for (WFTeamItem& t : g_TeamMng.teams) t.GetLeaderName();
    return 0;
}
