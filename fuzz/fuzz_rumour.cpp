// Talk-table (T-*.tlk) loader: the file's name picks the group (the seeds are the sample data
// set's five files; a first byte of 0 to 4 picks it for other input), then rumours and
// townsfolk lines are made from what loaded, in a small world with towns, a mercenary for hire,
// a contract on offer and rival companies.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/BJobDB.h"
#include "data/BJobDBItem.h"
#include "data/BMemberList.h"
#include "story/BRumorDB.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamMng.h"
#include "world/WFTownItem.h"

namespace {

bool Prepare() {
    BMemberItem m;
    m.Set("용병", 4, 80, 70, 60, 50, 30, 1000, 2);
    m.leadFlags[3] = 1;
    g_MemberList.Add(m);
    BJobDBItem* c = g_JobDB.Add(std::make_unique<BJobDBItem>());
    c->Init("의뢰", 7);
    c->kind = 3;
    c->team = 2;
    for (int i = 0; i < 40; ++i) {
        auto t = std::make_unique<WFTownItem>();
        t->Init("town" + std::to_string(i), BPoint{10 + i, 10});
        t->battlePlace = i % 3 == 0;
        t->soldierFlags[i % 10][i % 3] = 1;
        WFTownItem* town = g_WorldMap.AddTown(std::move(t));
        auto g = std::make_unique<BGoods>();
        g->name = "용병";
        g->amount = 1;
        town->lists[WFTownItem::kMembers].push_back(std::move(g));
        auto offer = std::make_unique<BGoods>();
        offer->contract = c;
        offer->name = c->title;
        town->lists[WFTownItem::kCommissions].push_back(std::move(offer));
    }
    g_TeamMng.InitTypes();
    g_Player.fame = 100000;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = Prepare();
    (void)prepared;
    if (size < 1) return 0;
    const int group = data[0] % BRumorDB::kGroups;
    BRumorDB db;
    if (!db.LoadGroupText(group, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1))) return 0;
    g_RumorDB = db;
    // Each group in turn, so every table a line can come from is reached.
    for (int g = 0; g < BRumorDB::kGroups; ++g)
        if (g != group) g_RumorDB.LoadGroupText(g, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    g_RumorDB.SetTown("town1");
    g_JobDB.GetAt(0)->accepted = data[0] & 0x80 ? 1 : 0;
    for (int n = 0; n < 12; ++n) {
        std::string text, speaker;
        g_RumorDB.MakePubRumor(text);
        g_RumorDB.MakeTownsfolkTalk(speaker, text);
    }
    return 0;
}
