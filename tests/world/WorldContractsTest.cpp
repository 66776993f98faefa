// The contract board in the world: generated from the world's towns and rival companies, and
// the company's item requests.
#include <set>

#include "WorldFixture.h"

namespace {

class WorldContracts : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        g_TeamMng.InitTypes();
        int x = 10;
        for (const char* name : {"소로스 평야", "히엔성", "벨라스", "알테아"}) Town(name, x += 10, 10);
        Town("전투 평원", 30, 30)->battlePlace = 1;
        g_WorldMap.ResetTownStocks();
    }
};

TEST_F(WorldContracts, RefillFromTheWorldsTownsAndCompanies) {
    GameSrand(2024);
    g_JobDB.RefillBoard();
    ASSERT_EQ(g_JobDB.GetCount(), 37);
    std::set<std::string> towns = {"소로스 평야", "히엔성", "벨라스", "알테아"};
    for (const auto& c : g_JobDB.contracts) {
        EXPECT_TRUE(towns.count(c->origin)) << c->origin;
        EXPECT_EQ(c->posted.Compare(g_WorldGame.date), 0);
        if (c->kind == BJobDBItem::kCompanyHunt) {
            EXPECT_EQ(c->title, WFTeamMng::GetTeamName(c->team) + "의 소탕의뢰");
        }
    }
    // The same seed, the same board, run after run.
    EXPECT_EQ(g_JobDB.GetAt(0)->title, "벨라스의 입구로 편지 배달의뢰");
    EXPECT_EQ(g_JobDB.GetAt(0)->id, 34336);

    // The towns list the open contracts that come from them.
    g_WorldMap.ResetTownStocks();
    int listed = 0;
    for (const auto& t : g_WorldMap.GetTowns()) listed += t->GetListCount(WFTownItem::kCommissions);
    EXPECT_EQ(listed, 37);
}

TEST_F(WorldContracts, AnItemRequestForGoodsNeedsTheGoods) {
    for (int id = 1; id <= 45; ++id) AddItem(id, "item" + std::to_string(id));
    BJobDBItem c;
    c.Init("request", 1);
    c.kind = BJobDBItem::kItemRequest;
    c.itemCounts[39] = 2;  // goods id 40, beyond the first 30 positions
    EXPECT_EQ(g_Player.HasQuestItems(c), 0);
    for (int i = 0; i < 3; ++i) g_Player.AddItem(40);
    EXPECT_EQ(g_Player.HasQuestItems(c), 1);
    g_Player.TakeQuestItems(c);
    EXPECT_EQ(g_Player.GetItemCount(), 0);
}

}  // namespace
