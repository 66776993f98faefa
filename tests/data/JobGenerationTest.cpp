// The contract board's generator: the reward table, new contracts and the quest giver's lines,
// on a small world given through the data hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "TestSupport.h"
#include "data/BItemDB.h"
#include "data/BJobDB.h"
#include "data/DataHooks.h"
#include "engine/GameRandom.h"

namespace {

// The hooks set in SetUp read this list when they are called, so a test can change the world by
// clearing it and adding towns, with no need to set the hooks again.
std::vector<BDataTown> g_towns;

// Builds a small repeatable world: four towns, a fixed date, numbered company names, simple reward
// tables and sixty items. The tests then compare generated contracts with these known inputs.
class JobGeneration : public testing::Test {
protected:
    void SetUp() override {
        Clear();
        // "가" has every building, "나" none, "전투평원" is a battle place.
        Town("가", 0, 1);
        Town("나", 0, 0);
        Town("전투평원", 1, 0);
        Town("다", 0, 1);
        g_DataHooks.today = [](BDate& d) { d.Set(460, 2, 10, 8); };
        g_DataHooks.townCount = [] { return static_cast<int>(g_towns.size()); };
        // Reports a position outside the list by returning false and leaves out untouched.
        g_DataHooks.townAt = [](int i, BDataTown& out) {
            if (i < 0 || i >= static_cast<int>(g_towns.size())) return false;
            out = g_towns[static_cast<size_t>(i)];
            return true;
        };
        g_DataHooks.townIndex = [](const std::string& name) {
            for (size_t i = 0; i < g_towns.size(); ++i)
                if (g_towns[i].name == name) return static_cast<int>(i);
            return -1;
        };
        // Company names exist for 1 to 22; other numbers give an empty string, which the offer
        // texts then have to cope with.
        g_DataHooks.teamName = [](int t) { return t >= 1 && t <= 22 ? "용병단" + std::to_string(t) : std::string(); };
        // The board reads its reward file while it is constructed, which is before SetUp runs.
        // Setting the tables here replaces whatever it found, and ties each value to its kind.
        for (int k = 0; k < BJobDBItem::kKinds; ++k) {
            db.fameTable[k] = 10 + k;
            db.payTable[k] = 1000 + 100 * k;
            db.daysTable[k] = 20 + k;
        }
        // Position i holds id i + 1 at a price of 10 * (i + 1), which the payment test uses to
        // recompute the pay.
        for (int id = 1; id <= 60; ++id) {
            BItemObj item;
            item.Init("item", id);
            item.price = id * 10;
            g_ItemDB.Add(item);
        }
        // The generator draws from one global random sequence, so a fixed start makes each test
        // repeatable.
        GameSrand(7);
    }
    void TearDown() override { Clear(); }
    static void Clear() {
        g_DataHooks = BDataHooks();
        g_ItemDB.RemoveAll();
        g_towns.clear();
    }
    // Gives all buildings of the town the same value, so 1 means it has a guild along with
    // everything else and 0 means it has none.
    static void Town(const std::string& name, int battlePlace, int buildings) {
        BDataTown t;
        t.name = name;
        t.battlePlace = battlePlace;
        std::fill(std::begin(t.buildings), std::end(t.buildings), buildings);
        g_towns.push_back(t);
    }
    // Counts the contracts by kind, whether open or not. Kinds without a contract are absent from
    // the map, so comparing it with an expected table also proves that no other kind came up.
    std::map<int, int> Kinds() const {
        std::map<int, int> n;
        for (const auto& c : db.contracts) ++n[c->kind];
        return n;
    }

    BJobDB db;
};

TEST_F(JobGeneration, RewardTableKeywordsAndSeparators) {
    const std::string text =
        ";comment line\r\n"
        "fame = 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11\r\n"
        "PAY = 100,200,300,400,500,600,700,800,900,1000,1100\r\n"
        "Date = 5,5,5,5,5,5,5,5,5,5,5\r\n"
        "DATE = 6, x, 6, 6, 6, 6, 6, 6, 6, 6, 6\r\n";  // again: the later line wins, "x" is 0
    // Keywords are matched without regard to case. Eleven values fill the entries 0 to 10, one for
    // each kind; the entry after them stays 0.
    ASSERT_EQ(db.LoadIniText(text), 1);
    EXPECT_EQ(db.fameTable[0], 1);
    EXPECT_EQ(db.fameTable[10], 11);
    EXPECT_EQ(db.payTable[4], 500);
    EXPECT_EQ(db.daysTable[0], 6);
    EXPECT_EQ(db.daysTable[1], 0);
    EXPECT_EQ(db.daysTable[11], 0);

    // A comment right after the eleventh value is its separator, so its text is read: here
    // a keyword line.
    ASSERT_EQ(db.LoadIniText("FAME = 1,1,1,1,1,1,1,1,1,1,1;PAY = 7,7,7,7,7,7,7,7,7,7,7\r\n"), 1);
    EXPECT_EQ(db.payTable[3], 7);
}

TEST_F(JobGeneration, AScanErrorOrAMissingFileKeepsTheTables) {
    ASSERT_EQ(db.LoadIniText("FAME = 1,1,1,1,1,1,1,1,1,1,1\r\n"), 1);
    // Korean text in a comment that is scanned (see above) is a scanning error.
    EXPECT_EQ(db.LoadIniText("FAME = 2,2,2,2,2,2,2,2,2,2,2;보수\r\n"), 0);
    EXPECT_EQ(db.fameTable[0], 1);
    EXPECT_EQ(db.LoadIni(".\\Data\\NoSuch.ini"), 0);
    EXPECT_EQ(db.fameTable[0], 1);
}

TEST_F(JobGeneration, TheBoardReadsJobIniWhenBuilt) {
    TempDir dir;
    dir.Write("Data/Job.ini", std::string("PAY = 9,9,9,9,9,9,9,9,9,9,9\r\n"));
    {
        // The data root applies only within this block, so the board built after it finds no
        // reward file and keeps its tables at zero.
        ScopedDataRoot root(dir.path());
        BJobDB board;
        EXPECT_EQ(board.payTable[10], 9);
    }
    BJobDB withoutFile;
    EXPECT_EQ(withoutFile.payTable[10], 0);
}

TEST_F(JobGeneration, RefillingAnEmptyBoard) {
    db.RefillBoard();
    // Seven kinds with five contracts each and the two hunts, kinds 3 and 4, with one each: 35 + 2
    // = 37. Kinds 6 and 7 are not generated by a refill.
    ASSERT_EQ(db.GetCount(), 37);
    const std::map<int, int> expected = {{0, 5}, {1, 5}, {2, 5}, {3, 1}, {4, 1}, {5, 5}, {8, 5}, {9, 5}, {10, 5}};
    EXPECT_EQ(Kinds(), expected);
    std::set<int> ids;
    for (const auto& c : db.contracts) {
        ids.insert(c->id);
        EXPECT_GE(c->id, 30000);
        EXPECT_LT(c->id, 39000);
        EXPECT_NE(c->origin, "전투평원");
        EXPECT_EQ(c->accepted + c->completed + c->battleResult, 0);
        EXPECT_EQ(c->posted.day, 10);
        EXPECT_EQ(c->fameReward, 10 + c->kind);
        EXPECT_EQ(c->days, 20 + c->kind);
        EXPECT_FALSE(c->title.empty());
        for (const auto& list : c->talk) EXPECT_TRUE(list.empty());
    }
    // 37 contracts with 37 different ids, so no id was given twice.
    EXPECT_EQ(ids.size(), 37u);

    // Again: every kind is full but the two hunts, which gain one each.
    db.RefillBoard();
    ASSERT_EQ(db.GetCount(), 39);
    EXPECT_EQ(db.GetAt(37)->kind, 3);
    EXPECT_EQ(db.GetAt(38)->kind, 4);
}

TEST_F(JobGeneration, OnlyOpenContractsCountAndHuntsGrowByOne) {
    // Adds an existing contract in a town with a guild. The origin matters, because open contracts
    // elsewhere do not fill a place on the board.
    const auto add = [this](int kind, int accepted, int completed) {
        auto c = std::make_unique<BJobDBItem>();
        c->Init("old", 1);
        c->origin = "가";
        c->kind = kind;
        c->accepted = accepted;
        c->completed = completed;
        db.Add(std::move(c));
    };
    for (int i = 0; i < 5; ++i) add(0, 1, 0);  // accepted and completed ones do not count
    for (int i = 0; i < 5; ++i) add(1, 0, 1);
    // A refill tops a kind up to five open contracts. Kind 3 has four and gains its one, kind 4 is
    // full and gains none, and kind 5 has three and gains two. Kinds 0 and 1 have no open ones, so
    // they gain five.
    for (int i = 0; i < 4; ++i) add(3, 0, 0);
    for (int i = 0; i < 5; ++i) add(4, 0, 0);
    for (int i = 0; i < 3; ++i) add(5, 0, 0);
    const int before = db.GetCount();
    db.RefillBoard();
    std::map<int, int> added;
    for (int i = before; i < db.GetCount(); ++i) ++added[db.GetAt(i)->kind];
    const std::map<int, int> expected = {{0, 5}, {1, 5}, {2, 5}, {3, 1}, {5, 2}, {8, 5}, {9, 5}, {10, 5}};
    EXPECT_EQ(added, expected);
}

TEST_F(JobGeneration, ContractsComeFromTownsWithAGuild) {
    // Only a guild offers contracts: the origins are the towns with one, while destinations
    // and target places may be any town that is no battle place.
    std::set<std::string> origins, elsewhere;
    // One board might miss a town by chance. Twenty rounds give the draw enough tries for the sets
    // below to be complete.
    for (int round = 0; round < 20; ++round) {
        db.Clear();
        db.RefillBoard();
        ASSERT_EQ(db.GetCount(), 37);
        for (const auto& c : db.contracts) {
            origins.insert(c->origin);
            elsewhere.insert(c->destination);
            elsewhere.insert(c->targetPlace);
        }
    }
    EXPECT_EQ(origins, (std::set<std::string>{"가", "다"}));
    EXPECT_TRUE(elsewhere.count("나"));

    // A board from before, whose open deliveries sit in a town without a guild or in no town
    // of the world: they fill no place, so the refill offers five that can be taken.
    db.Clear();
    // Four of these origins are the town without a guild, and the fifth is a name that the world's
    // list does not contain.
    for (const char* town : {"나", "나", "히엔성", "나", "나"}) {
        auto old = std::make_unique<BJobDBItem>();
        old->Init("old", 1);
        old->origin = town;
        old->kind = BJobDBItem::kDelivery;
        db.Add(std::move(old));
    }
    db.RefillBoard();
    // The five old contracts stay on the board, and the refill adds a full 37 next to them.
    ASSERT_EQ(db.GetCount(), 5 + 37);
    for (int i = 5; i < db.GetCount(); ++i) EXPECT_NE(db.GetAt(i)->origin, "나");

    // A world without guilds draws among all its towns as before, and counts every open one.
    g_towns.clear();
    Town("나", 0, 0);
    // This place has all the buildings but is a battle place, so it does not count as a town with
    // a guild, and the fallback to all towns still applies.
    Town("전투평원", 1, 1);
    Town("라", 0, 0);
    db.Clear();
    db.RefillBoard();
    ASSERT_EQ(db.GetCount(), 37);
    for (const auto& c : db.contracts) EXPECT_TRUE(c->origin == "나" || c->origin == "라") << c->origin;
    db.RefillBoard();
    // The open contracts now fill their places although no origin has a guild, so only the two
    // hunts grow: 37 + 2 = 39.
    EXPECT_EQ(db.GetCount(), 39);
}

TEST_F(JobGeneration, PlacesAndDestinationsByKind) {
    // Where a contract goes is drawn at random, so the rules are checked over many boards rather
    // than on one.
    for (int round = 0; round < 20; ++round) {
        db.Clear();
        db.RefillBoard();
        for (const auto& c : db.contracts) {
            switch (c->kind) {
                case 0:
                case 1:
                    EXPECT_NE(c->destination, c->origin);
                    EXPECT_EQ(c->payInAdvance, 0);
                    // "나" has no building: only the town itself.
                    if (c->destination == "나") {
                        EXPECT_EQ(c->placeKind, 6);
                    }
                    break;
                case 2:
                    EXPECT_NE(c->destination, c->origin);
                    EXPECT_EQ(c->placeKind, 6);
                    EXPECT_EQ(c->wagons, 1);
                    break;
                case 10:
                    EXPECT_EQ(c->payInAdvance, 1);
                    EXPECT_NE(c->destination, "전투평원");
                    break;
                // For the remaining generated kinds, 3, 4, 5, 8 and 9, the contract ends where it
                // began.
                default:
                    EXPECT_EQ(c->destination, c->origin);
                    EXPECT_EQ(c->placeKind, 0);
                    EXPECT_EQ(c->payInAdvance, 0);
                    break;
            }
            EXPECT_GE(c->placeKind, 0);
            EXPECT_LE(c->placeKind, 6);
            // Kinds 1 to 9 can lead to a battle and carry a company and an event; plain deliveries
            // (0) and item requests (10) carry neither.
            if (c->kind >= 1 && c->kind <= 9) {
                EXPECT_EQ(c->autoBattle, 1);
                EXPECT_EQ(c->battleEventId, 11001);
                EXPECT_GE(c->team, 1);
                EXPECT_LE(c->team, 22);
            } else {
                EXPECT_EQ(c->team, 0);
                EXPECT_EQ(c->battleEventId, 0);
            }
            if (c->kind == 8 || c->kind == 9) {
                EXPECT_NE(c->targetPlace, c->origin);
                EXPECT_NE(c->targetPlace, "전투평원");
            }
            if (c->kind == 5) {
                EXPECT_NE(c->targetPlace, c->origin);
            }
        }
    }
}

// Calls SetupJob directly, because kinds 6 and 7 do not come up in a refill and would otherwise go
// untested.
TEST_F(JobGeneration, EveryKindsSettingsAndTitle) {
    const struct {
        int kind, victoryKind, turnLimit;
        const char* titleEnd;
    } cases[] = {
        {0, 4, 0, " 배달의뢰"},  {1, 4, 20, " 수송의뢰"}, {2, 4, 20, "의 호위의뢰"},   {3, 0, 0, "의 소탕의뢰"},
        {4, 1, 15, "의 대장살해"}, {5, 0, -1, " 지역의 탐색의뢰"}, {6, 2, -1, "의 공성전"}, {7, 3, -1, "의 수성전"},
        {8, 0, -1, "의 점령의뢰"}, {9, 0, -1, "의 방어의뢰"}, {10, 0, -1, "의 상점 아이템 요청의뢰"},
    };
    for (const auto& k : cases) {
        BJobDBItem c;
        c.Init("", 0);
        // Leftovers from an earlier use of the same object. SetupJob has to clear them, as the
        // check below shows.
        c.battleFile = c.teamFile = "old";
        db.SetupJob(c, k.kind, "가");
        EXPECT_EQ(c.kind, k.kind);
        EXPECT_EQ(c.origin, "가");
        EXPECT_EQ(c.victoryKind, k.victoryKind) << k.kind;
        EXPECT_EQ(c.turnLimit, k.turnLimit) << k.kind;
        EXPECT_TRUE(c.battleFile.empty() && c.teamFile.empty());
        EXPECT_TRUE(c.title.ends_with(k.titleEnd)) << k.kind;
        if (k.kind == 1) {
            EXPECT_GE(c.wagons, 2);
            EXPECT_LE(c.wagons, 4);
        }
        if (k.kind == 3 || k.kind == 4) {
            // The title is built from the company drawn for the contract, so the two must agree.
            // The kinds below build theirs from the target place or the destination.
            EXPECT_EQ(c.title, "용병단" + std::to_string(c.team) + k.titleEnd);
        }
        if (k.kind >= 5 && k.kind <= 9) {
            EXPECT_EQ(c.title, c.targetPlace + k.titleEnd);
        }
        if (k.kind == 6 || k.kind == 7) {
            // None of these castles is in the town list of the fixture, so the target of kinds 6
            // and 7 comes from a fixed set and not from the hooks.
            static const std::set<std::string> castles = {"히엔성", "브로만 성", "튀베르성", "알테아"};
            EXPECT_TRUE(castles.count(c.targetPlace));
        }
        if (k.kind == 10) {
            EXPECT_EQ(c.title, c.destination + k.titleEnd);
        }
    }
}

TEST_F(JobGeneration, AnItemRequestPaysTheTableAndTheItems) {
    for (int round = 0; round < 20; ++round) {
        BJobDBItem c;
        c.Init("", 0);
        db.SetupJob(c, BJobDBItem::kItemRequest, "가");
        // Recomputes the pay from the contract's own counts. The table gives 1000 + 100 * 10 =
        // 2000 for kind 10; three pieces of the item at position 4, priced 50, would raise it to
        // 2150.
        int64_t pay = db.payTable[10];
        int requested = 0;
        for (int i = 0; i < BJobDBItem::kItemCounts; ++i) {
            if (c.itemCounts[i] == 0) continue;
            ++requested;
            EXPECT_GE(c.itemCounts[i], 2);
            EXPECT_LE(c.itemCounts[i], 9);
            // Widens the price before multiplying, so the product is formed in 64 bits.
            pay += int64_t{g_ItemDB.GetAt(i)->price} * c.itemCounts[i];
        }
        // Counts the different items asked for, not the pieces.
        EXPECT_GE(requested, 1);
        EXPECT_LE(requested, 4);
        EXPECT_EQ(c.pay, pay);
    }
}

TEST_F(JobGeneration, AFixedSeedGivesTheSameBoardAndLines) {
    // Reseeds and clears the board, so both runs start from the same state. The texts are part of
    // the result because they draw from the same sequence: an extra or a missing draw anywhere
    // would shift what follows.
    const auto run = [this] {
        GameSrand(12345);
        db.Clear();
        db.RefillBoard();
        std::vector<std::string> out;
        for (const auto& c : db.contracts) {
            std::string offer, accept, decline;
            db.GetOfferText(*c, offer);
            db.GetAcceptText(*c, accept);
            db.GetDeclineText(*c, decline);
            out.push_back(std::to_string(c->id) + c->title + offer + accept + decline);
        }
        return out;
    };
    const std::vector<std::string> first = run();
    EXPECT_EQ(run(), first);
}

TEST_F(JobGeneration, WorldsWithoutDrawableTownsOrIds) {
    // Only battle places: nothing is generated, and nothing hangs.
    g_towns.clear();
    // The town has a guild, but as a battle place it cannot be drawn. The generator must notice
    // that there is no candidate instead of drawing on and on.
    Town("전투1", 1, 1);
    db.RefillBoard();
    EXPECT_EQ(db.GetCount(), 0);

    // One town: the delivery has no other town to go to.
    Town("외딴마을", 0, 1);
    BJobDBItem c;
    c.Init("", 0);
    db.SetupJob(c, BJobDBItem::kDelivery, "외딴마을");
    // The destination stays empty rather than falling back to the origin.
    EXPECT_TRUE(c.destination.empty());

    // Every generated id taken: the next free one above them.
    db.Clear();
    // Fills the whole range of generated ids, 30000 to 38999, so a generator that kept drawing
    // until it hit a free one would not come to an end.
    for (int id = 30000; id < 39000; ++id) {
        auto taken = std::make_unique<BJobDBItem>();
        taken->id = id;
        taken->kind = 6;
        db.Add(std::move(taken));
    }
    db.SetupJob(c, BJobDBItem::kScouting, "외딴마을");
    EXPECT_EQ(c.id, 39000);
}

TEST_F(JobGeneration, OfferLinesByKindAndVariant) {
    BJobDBItem c;
    c.Init("", 0);
    // The texts insert these values, so each expected line can be checked against them: pay 1200,
    // 15 days and 3 wagons.
    c.pay = 1200;
    c.days = 15;
    c.wagons = 3;
    c.destination = "목적지";
    c.targetPlace = "알테아";
    c.team = 4;
    const struct {
        int kind, variant;
        const char* text;
    } cases[] = {
        {0, 0, "쉬운 배달의뢰지. 보수는 1200정도고, 기간은 15일 간인데, 해보겠나?"},
        {1, 2, "3대의 수송마차를 목적지까지 날라주면 되. 보수는 1200고, 기간은 15일 간인데, 해보겠나?"},
        {2, 0, "목적지까지 호위하면 되. 보수는 1200고, 기간은 15일 간인데, 해보겠나?"},
        {2, 2, "호위의뢰지. 보수는 1200고, 기간은 15일 간인데, 해보겠나?"},
        {3, 1, "영주가 용병단4에게 현상금을 걸었어. 보수는 1200고, 기간은 15일 간인데. 해보겠나?"},
        {4, 0, "용병단4 의 대장을 잡아다 주면 되. 보수는 1200고, 기간은 15일 간인데, 해보겠나?"},
        {7, 1, "알테아의 영주가 지원을 요청했어. 공성전인데........ 보수는 1200고, 기간은 15일 간인데, 해보겠나?"},
        {10, 1, "물건을 구해오기만 하면 되. 보수는 1200고, 기간은 15일 간인데, 해보겠나?"},
    };
    for (const auto& k : cases) {
        c.kind = k.kind;
        // A seed whose first draw gives the variant.
        uint32_t seed = 0;
        // The variant is the first draw modulo 3. The loop tries seeds until that draw gives the
        // wanted one; seeding again below replays the same draw for GetOfferText.
        for (;; ++seed) {
            GameSrand(seed);
            if (GameRand() % 3 == k.variant) break;
        }
        GameSrand(seed);
        std::string text;
        db.GetOfferText(c, text);
        EXPECT_EQ(text, k.text) << k.kind << " " << k.variant;
    }

    // No company name outside 1 to 22; an unknown kind leaves the text.
    c.kind = 4;
    // The hook has no name for company 23, so the expected text starts with the space that would
    // follow the name.
    c.team = 23;
    std::string text;
    for (uint32_t seed = 0;; ++seed) {
        GameSrand(seed);
        if (GameRand() % 3 == 2) {
            GameSrand(seed);
            break;
        }
    }
    db.GetOfferText(c, text);
    EXPECT_EQ(text, " 놈들 대장을 없애주게. 보수는 1200고, 기간은 15일 간인데, 해보겠나?");
    // Kind 11 is one past the last known kind. Both text methods must leave the caller's string as
    // it was.
    c.kind = 11;
    text = "unchanged";
    db.GetOfferText(c, text);
    db.GetAcceptText(c, text);
    EXPECT_EQ(text, "unchanged");
}

TEST_F(JobGeneration, AcceptAndDeclineLines) {
    BJobDBItem c;
    c.Init("", 0);
    const struct {
        int kind;
        const char* lines[3];
    } groups[] = {
        {2, {"잘 다녀오게나.", "무사히 도착하길 바라지.", "좋아. 서두르라고."}},
        {5, {"자, 기다릴테니 다녀오라구.", "무사히 마치고 오게나.", "좋아. 서두르게."}},
        {6, {"힘들꺼야, 조심하게.", "좋은 소식 기다리지.", "돈 준비하고 기다릴테니, 성공하게."}},
        {10, {"빠르면 빠를 수록 좋아. 갔다오게.", "의뢰주를 너무 기다리게 하면 곤란해.", "서두르게."}},
    };
    for (const auto& g : groups) {
        c.kind = g.kind;
        for (uint32_t seed = 0; seed < 6; ++seed) {
            GameSrand(seed);
            // Takes the draw that GetAcceptText will make, then seeds again so that the method
            // sees the same number.
            const int v = GameRand() % 3;
            GameSrand(seed);
            std::string text;
            db.GetAcceptText(c, text);
            EXPECT_EQ(text, g.lines[v]);
        }
    }
    std::set<std::string> declines;
    // Enough seeds to meet every decline line: the set ends with exactly eight, so a line added or
    // lost in the generator changes the count.
    for (uint32_t seed = 0; seed < 200; ++seed) {
        GameSrand(seed);
        std::string text;
        db.GetDeclineText(c, text);
        declines.insert(text);
    }
    EXPECT_EQ(declines.size(), 8u);
    EXPECT_TRUE(declines.count("싫다면 어쩔 수 없지."));
}

}  // namespace
