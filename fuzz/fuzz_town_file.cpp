// Town file (.twn, .tni) loader, with the route search, the roads and a walk over what it read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/BItemDB.h"
#include "data/BMemberList.h"
#include "world/WFMapMng.h"
#include "world/WFObject.h"
#include "world/WorldHooks.h"

namespace {

// Items and mercenaries for the stock entries to refer to.
bool Prepare() {
    for (int id = 1; id <= 60; ++id) {
        BItemObj item;
        item.Init("item" + std::to_string(id), id);
        g_ItemDB.Add(item);
    }
    for (int i = 0; i < 90; ++i) {
        BMemberItem m;
        m.Set("m" + std::to_string(i), 0, 1, 1, 1, 1, 1, 1, 0);
        g_MemberList.Add(m);
    }
    ConnectWorldToData();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = Prepare();
    (void)prepared;
    if (!g_WorldMap.LoadTownBytes(data, size)) return 0;
    // The saved bytes are dropped: the call is here to run the writer over whatever the loader
    // accepted.
    g_WorldMap.SaveTownBytes();
    for (const auto& a : g_WorldMap.GetTowns())
        for (const WFTownExit& e : a->exits)
            if (const WFTownItem* b = g_WorldMap.FindTown(e.neighbourName)) {
                BPoint p;
                // The range goes one below the start and up to the cost itself: a cost of 4 asks
                // for -1 to 4. Each leg is asked for in both directions, even if the neighbour
                // lists no exit back.
                for (int k = -1; k <= g_WorldMap.LegCost(*a, *b); ++k) {
                    g_WorldMap.GetRoadPoint(*a, *b, k, p);
                    g_WorldMap.GetRoadPoint(*b, *a, k, p);
                }
            }
    const WFTownItem* first = g_WorldMap.GetTown(0);
    // With no towns this asks for index -1; the walk below needs both ends.
    const WFTownItem* last = g_WorldMap.GetTown(g_WorldMap.GetTownCount() - 1);
    if (first && last) {
        WFObject walker;
        walker.Init("walker", first->name, 0);
        walker.GoTo(last->name);
        // The cap of 2000 updates ends the input even if the walker never arrives.
        for (int i = 0; i < 2000 && walker.moving; ++i) {
            walker.Update();
            // After the sixth update he is sent back and after the tenth forward again, so a route
            // is replaced under way; a shorter walk skips the turns.
            if (i == 5) walker.GoTo(first->name);
            if (i == 9) walker.GoTo(last->name);
        }
    }
    g_WorldMap.ResetTownStocks();
    return 0;
}
