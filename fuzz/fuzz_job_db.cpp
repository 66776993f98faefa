// Contract board (.jdb) loader, with the same bytes read as a reward table (Job.ini); what
// loads is saved and read back, offered, accepted and refilled.
// VARNHEST_WRITE_SEEDS=DIR writes the seeds (fuzz/seeds/job_db) with the board's writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSeeds.h"
#include "data/BItemDB.h"
#include "data/BJobDB.h"
#include "data/DataHooks.h"

namespace {

// Writes an empty board, a board of two contracts and a reward table, since the entry point reads
// the same bytes both as a board and as text.
void WriteSeeds(const std::string& dir) {
    BJobDB board;
    WriteSeed(dir, "empty.jdb", board.SaveBytes());
    auto c = std::make_unique<BJobDBItem>();
    c->Init("히엔성의 길드로 편지 배달의뢰", 30001);
    c->destination = "벨라스";
    c->pay = 500;
    c->days = 20;
    c->AddTalkLine(BJobDBItem::kOfferTalk, "길드장", "편지를 전해주게.");
    board.Add(std::move(c));
    c = std::make_unique<BJobDBItem>();
    c->Init("상점 아이템 요청의뢰", 30002);
    // The second contract fills what the first leaves alone: item counts in two separate slots,
    // the accepted mark and a failure line.
    c->kind = BJobDBItem::kItemRequest;
    c->itemCounts[0] = 3;
    c->itemCounts[40] = 2;
    c->accepted = 1;
    c->AddTalkLine(BJobDBItem::kFailureTalk, "길드장", "늦었군.");
    board.Add(std::move(c));
    WriteSeed(dir, "two.jdb", board.SaveBytes());
    const std::string ini = ";kinds 0-10\r\nFAME = 10,15,20,30,30,10,50,40,35,30,15\r\n"
                            "PAY = 500,1000,1500,3000,2500,800,6000,5000,4000,3500,500\r\n"
                            "DATE = 20,25,25,30,30,20,40,35,35,30,30\r\n";
    WriteSeed(dir, "Job.ini", std::vector<uint8_t>(ini.begin(), ini.end()));
}

bool Prepare() {
    for (int id = 1; id <= 60; ++id) {
        BItemObj item;
        item.Init("item", id);
        item.price = id;
        // Cycles through 0, 1 and -1 for ids 1, 2 and 3, so the items carry negative, zero and
        // positive limits.
        item.countLimit = id % 3 - 1;
        g_ItemDB.Add(item);
    }
    // Three towns stand in for the world: town 1 has buildings 0 and 3, town 2 is a battle place
    // and town 0 has neither. An index outside 0 to 2 returns false and leaves out untouched.
    g_DataHooks.townCount = [] { return 3; };
    g_DataHooks.townAt = [](int i, BDataTown& out) {
        if (i < 0 || i >= 3) return false;
        out.name = "town" + std::to_string(i);
        out.battlePlace = i == 2;
        out.buildings[0] = out.buildings[3] = i == 1;
        return true;
    };
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteSeedsWhenAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = Prepare();
    (void)prepared;
    // The board is kept between inputs. The reward text is read first and its result ignored, so
    // bytes that are no table still go on to the board loader, and the refill below comes after
    // both.
    static BJobDB board;
    board.LoadIniText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!board.LoadBytes(data, size)) return 0;
    const std::vector<uint8_t> saved = board.SaveBytes();
    // Reads the saved bytes back into the same board, so the steps below work on the reloaded
    // contracts.
    if (!board.LoadBytes(saved.data(), saved.size()) || board.SaveBytes() != saved) std::abort();
    std::string text;
    for (const auto& c : board.contracts) {
        board.GetOfferText(*c, text);
        board.GetAcceptText(*c, text);
        board.GetDeclineText(*c, text);
        board.FindById(c->id);
        // Accepted only after its three texts are made; the search for an active contract below
        // then runs on a board where each one has been through Accept.
        c->Accept();
    }
    board.FindActive();
    board.AbandonActive();
    // Keep the refill short on boards that are already large.
    if (board.GetCount() < 200) board.RefillBoard();
    return 0;
}
