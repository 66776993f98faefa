// The contract board of a new game, ".\Data\work.jdb", built from contract records and written
// with the board's own writer. It holds the story's two contracts, which the story hooks hand
// over and settle themselves: the escort 90501, taken at the 에드란 guild and settled on
// arrival at 훈트발룬, and the letter 90502, taken at the 에드란 pub and settled at the 히엔성
// pub. No town lists them among its contracts: they ask a fame no company reaches. Beside them
// stand the first guilds' contracts: the guilds of 히엔성 and 에드란, the first a new company
// reaches, offer four each from the first day, generated as the board generates its own, so
// that the company earns its first fame at once; the board's refills every fifth day add the
// rest in random towns. The checker also starts a new game on the set and refills the board
// as the title screen does.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/BJobDB.h"
#include "data/BMemberList.h"
#include "engine/GameRandom.h"
#include "story/BEventMng.h"
#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Kit.h"
#include "tools/datakit/SampleGame.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamMng.h"
#include "world/WorldHooks.h"

namespace {

const std::string kJobFile = ".\\Data\\work.jdb";
const std::string kTownFile = ".\\Field\\Main.twn";
const std::string kFlagFile = ".\\Data\\event.ecb";

// Towns list a contract only up to the company's fame; the story's contracts ask more than any
// fame reaches.
constexpr int32_t kNeverListed = INT32_MAX;
// One road point a frame at no stress, one game hour every five frames on the road.
constexpr int kRoadPointsPerDay = 24 * 5;
constexpr int kGeneratedBattle = 11001;
constexpr int kCartsVictory = 4;  // escort and transport: lost when the carts are gone

const char* const kTalkListNames[BJobDBItem::kTalkLists] = {"offer", "accepted", "declined", "success", "failure"};

struct TalkLine {
    const char* speaker;
    const char* text;
};

struct StoryContract {
    int id;
    const char* why;
    const char* title;
    int kind;
    const char* origin;  // where the story hands it over
    const char* destination;
    int placeKind;
    int fameReward, pay, days;
    int battleEventId;  // 0: no battle on the way
    int team;           // the rival company that lies in wait on the way, 0 none
    int wagons, turnLimit;
    std::vector<TalkLine> talk[BJobDBItem::kTalkLists];
};

// The escort fights at the battle places on its way like any generated escort, with the
// generated contracts' battle flags; the 켈리먼 도적단 hold the northern roads. The letter is
// a favour: the story settles it without paying anything.
const StoryContract kStory[] = {
    {90501, "the escort to 훈트발룬 of the story", "훈트발룬으로 귀부인의 호위의뢰", BJobDBItem::kEscort, "에드란", "훈트발룬",
     6, 40, 5000, 30, kGeneratedBattle, 22, 1, 20,
     {{{"길드장", "귀부인 한 분을 북쪽의 훈트발룬까지 모시는 일일세. 보수는 넉넉하게 준비되어 있네."},
       {"길드장", "다만 북쪽 길은 험하고, 켈리먼 도적단이 길목마다 숨어 있다네. 맡아 보겠나?"}},
      {{"호위인물", "잘 부탁드려요, 단장님. 훈트발룬에서 저를 기다리는 분이 계세요."},
       {"길드장", "훈트발룬에 닿으면 의뢰는 끝일세. 마차를 잃지 않도록 조심하게."}},
      {{"길드장", "이만한 의뢰를 마다하다니 아깝군. 마음이 바뀌면 다시 오게."}},
      {{"호위인물", "약속한 보수예요. 에드란의 길드장님께도 안부를 전해 주세요."},
       {"레이반", "고맙습니다. 부디 평안하십시오."}},
      {{"호위인물", "이래서야 용병을 믿을 수 있겠어요? 에드란 길드에 그대로 알리겠어요."},
       {"레이반", "면목이 없습니다..."}}}},
    {90502, "the letter to 히엔성 of the story", "히엔성의 주점으로 편지 배달의뢰", BJobDBItem::kDelivery, "에드란", "히엔성",
     1, 0, 0, 15, 0, 0, 0, 0,
     {{{"술집주인", "히엔성의 기사 메르큐스님께 편지 한 통을 전해 줄 사람을 찾고 있네."},
       {"술집주인", "남의 눈에 띄지 않게 히엔성 주점으로 가져가 주게."}},
      {{"술집주인", "고맙네. 편지는 꼭 메르큐스님 손에 직접 건네야 하네."}},
      {{"술집주인", "그런가... 이 이야기는 못 들은 걸로 해 주게."}},
      {{"메르큐스", "편지는 잘 받았네. 에드란 주점 주인에게 고맙다고 전해 주게."}},
      {{"술집주인", "편지가 늦게 닿았다더군. 메르큐스님이 몹시 언짢아하셨다네."}}}},
};

// The first guilds' contracts, by kind: deliveries, transports, escorts, scouting and the
// towns' attack and defence; their ids follow the story's, outside the generated range.
struct FirstGuild {
    const char* town;
    int kinds[4];
};
constexpr FirstGuild kFirstGuilds[] = {
    {"히엔성", {BJobDBItem::kDelivery, BJobDBItem::kEscort, BJobDBItem::kScouting, BJobDBItem::kTownDefence}},
    {"에드란", {BJobDBItem::kDelivery, BJobDBItem::kTransport, BJobDBItem::kScouting, BJobDBItem::kTownCapture}},
};
constexpr int kFirstGuildId = 91001;
// A new game's first guilds offer at least this many contracts each.
constexpr int kFirstGuildLeast = 3;

std::unique_ptr<BJobDBItem> Build(const StoryContract& s, const BDate& posted) {
    auto c = std::make_unique<BJobDBItem>();
    c->Init(s.title, s.id);
    c->kind = s.kind;
    c->fameReward = s.fameReward;
    c->pay = s.pay;
    c->days = s.days;
    c->payInAdvance = 0;
    c->placeKind = s.placeKind;
    c->destination = s.destination;
    c->origin = s.origin;
    c->fameToAppear = kNeverListed;
    c->autoBattle = s.battleEventId ? 1 : 0;
    c->victoryKind = kCartsVictory;  // a delivery carries it too, as generated
    c->battleEventId = s.battleEventId;
    c->team = s.team;
    c->turnLimit = s.turnLimit;
    c->wagons = s.wagons;
    c->posted = posted;
    for (int k = 0; k < BJobDBItem::kTalkLists; ++k)
        for (const TalkLine& line : s.talk[k]) c->AddTalkLine(k, line.speaker, line.text);
    return c;
}

// ---------------------------------------------------------------- checking

bool CartsBattle(int kind) { return kind == BJobDBItem::kTransport || kind == BJobDBItem::kEscort; }

void CheckTalk(Checker& check, const BJobDBItem& c, const std::string& which) {
    for (int k = 0; k < BJobDBItem::kTalkLists; ++k) {
        const std::string list = which + ", talk list " + std::to_string(k) + " (" + kTalkListNames[k] + ")";
        check.Expect(!c.talk[k].empty(), kJobFile, list + " is empty");
        for (size_t n = 0; n < c.talk[k].size(); ++n) {
            const BEventItem& line = c.talk[k][n];
            const std::string at = list + ", line " + std::to_string(n + 1);
            check.Expect(line.type == 1 && !line.speaker.empty(), kJobFile, at + " is not a talk line with a speaker");
            // Contract lines are queued as they stand: no tag is filled in.
            const std::string problem = TalkLineProblem(line.text, {});
            check.Expect(problem.empty(), kJobFile, at + ": " + problem);
        }
    }
}

bool IsTown(const WFTownItem* town) { return town && !town->battlePlace; }

void CheckPlaces(Checker& check, BJobDBItem& c, const std::string& which, WFMapMng& world) {
    WFTownItem* origin = world.FindTown(c.origin);
    WFTownItem* destination = world.FindTown(c.destination);
    const bool from = check.Expect(IsTown(origin), kTownFile, which + " is taken at " + c.origin + ", which is no town");
    const bool to = check.Expect(IsTown(destination), kTownFile, which + " is settled at " + c.destination + ", which is no town");
    if (!from || !to) return;
    check.Expect(c.placeKind == 6 || destination->HasBuilding(c.placeKind), kTownFile,
                 which + " is settled at place kind " + std::to_string(c.placeKind) + ", which " + c.destination + " lacks");
    const int32_t fame = g_Player.fame;
    g_Player.fame = kNeverListed - 1;
    origin->AddCommission(c);
    check.Expect(origin->lists[WFTownItem::kCommissions].empty(), kJobFile,
                 which + ": " + c.origin + " lists it among its contracts, but the story hands it over itself");
    origin->ClearList(WFTownItem::kCommissions);
    g_Player.fame = fame;
    // Twice the road at full pace leaves time for a stressed company and a visit or two.
    if (!check.Expect(world.FindRoute(*origin, *destination) == 1, kTownFile, which + ": no road from " + c.origin + " to " + c.destination))
        return;
    const int needed = (2 * world.GetBestTotal() + kRoadPointsPerDay - 1) / kRoadPointsPerDay;
    check.Expect(c.days >= needed, kJobFile,
                 which + " allows " + std::to_string(c.days) + " days, the road needs at least " + std::to_string(needed));
}

void CheckStoryContract(Checker& check, BJobDBItem& c, const StoryContract& s, WFMapMng* world) {
    const std::string which = "contract " + std::to_string(s.id) + " (" + s.why + ")";
    check.Expect(c.kind == s.kind, kJobFile, which + " is of kind " + std::to_string(c.kind) + ", the story needs " + std::to_string(s.kind));
    check.Expect(c.origin == s.origin && c.destination == s.destination && c.placeKind == s.placeKind, kJobFile,
                 which + " goes from " + s.origin + " to place kind " + std::to_string(s.placeKind) + " of " + s.destination);
    check.Expect(!c.accepted && !c.completed && !c.battleResult, kJobFile, which + " is taken, settled or fought before the game starts");
    // The story takes it without the guild, which alone pays in advance.
    check.Expect(!c.payInAdvance, kJobFile, which + " pays in advance, which the story never pays");
    if (CartsBattle(c.kind))
        check.Expect(c.victoryKind == kCartsVictory && c.wagons >= 1 && c.team >= 1 && c.team <= WFTeamMng::kTeams && c.battleEventId != 0, kJobFile,
                     which + ": its road battles need victory kind 4, a cart, a rival company 1-22 and a battle id");
    CheckTalk(check, c, which);
    if (world) CheckPlaces(check, c, which, *world);
}

// Lookups by id reach the first contract with it.
void CheckUniqueIds(Checker& check, const BJobDB& board, const std::string& what) {
    std::set<int> ids;
    for (const auto& c : board.contracts)
        check.Expect(ids.insert(c->id).second, kJobFile, what + " holds contract " + std::to_string(c->id) + " twice");
}

// A contract battle records itself in flags B, B + 1 and B + 2; absent flags ignore writes.
void CheckBattleFlags(Checker& check, const BJobDB& board) {
    auto events = std::make_unique<BEventMng>();
    if (events->LoadChecks(kFlagFile) != 1) return;  // reported with the story flags
    for (const auto& c : board.contracts) {
        const int b = c->battleEventId;
        if (b == 0) continue;
        check.Expect(events->IndexOfFlag(b) >= 0 && events->IndexOfFlag(b + 1) >= 0 && events->IndexOfFlag(b + 2) >= 0, kFlagFile,
                     "flags " + std::to_string(b) + " to " + std::to_string(b + 2) + " of contract " + std::to_string(c->id) + "'s battle");
    }
}

// What a generated contract gets wrong about the world; empty when nothing.
std::string GeneratedProblem(const BJobDBItem& c) {
    const WFTownItem* origin = g_WorldMap.FindTown(c.origin);
    const WFTownItem* destination = g_WorldMap.FindTown(c.destination);
    if (!IsTown(origin)) return "offered at " + c.origin + ", which is no town";
    if (!origin->HasBuilding(0)) return "offered at " + c.origin + ", which has no guild to offer it";
    if (!IsTown(destination)) return "reported at " + c.destination + ", which is no town";
    if (c.kind <= BJobDBItem::kEscort && destination == origin) return "reported where it is offered";
    // Deliveries, transports and item requests draw the building they are reported at.
    const bool drawnPlace = c.kind <= BJobDBItem::kTransport || c.kind == BJobDBItem::kItemRequest;
    if (drawnPlace && c.placeKind != 6 && !destination->HasBuilding(c.placeKind))
        return "reported at building " + std::to_string(c.placeKind) + ", which " + c.destination + " lacks";
    if (c.kind >= BJobDBItem::kScouting && c.kind <= BJobDBItem::kTownDefence && !g_WorldMap.HasTown(c.targetPlace))
        return "fought at " + c.targetPlace + ", which is no place of the world";
    return "";
}

// A new game: the board of work.jdb, refilled as the title screen's new game does, holds five
// open contracts of every kind but one company hunt, one bounty hunt and no castle contracts:
// 37 in all, the story's among them.
void CheckNewGameBoard(Checker& check) {
    const std::string bad = StartSampleGame();
    if (!check.Expect(bad.empty(), bad, "a new game cannot start: the file does not load")) return;
    constexpr int kExpected[BJobDBItem::kKinds] = {5, 5, 5, 1, 1, 5, 0, 0, 5, 5, 5};
    const int before = g_JobDB.GetCount();
    g_JobDB.RefillBoard();
    int open[BJobDBItem::kKinds] = {};
    for (int i = 0; i < g_JobDB.GetCount(); ++i) {
        const BJobDBItem& c = *g_JobDB.GetAt(i);
        if (!c.accepted && !c.completed && c.kind >= 0 && c.kind < BJobDBItem::kKinds) ++open[c.kind];
        if (i < before && c.id < kFirstGuildId) continue;  // the story's are checked on their own
        const std::string problem = GeneratedProblem(c);
        check.Expect(problem.empty(), kTownFile, "the new game's contract " + c.title + ": " + problem);
    }
    // The first guilds a new company reaches have work for it from the first day.
    for (const FirstGuild& guild : kFirstGuilds) {
        WFTownItem* town = g_WorldMap.FindTown(guild.town);
        if (!town) continue;  // reported with the town file
        int offered = 0;
        for (const auto& c : g_JobDB.contracts)
            offered += !c->accepted && !c->completed && c->fameToAppear <= g_Player.fame && town->IsNamed(c->origin);
        check.Expect(offered >= kFirstGuildLeast, kJobFile,
                     std::string("a new game's first guild ") + guild.town + " offers " + std::to_string(offered) +
                         " contracts, needs at least " + std::to_string(kFirstGuildLeast));
    }
    for (int k = 0; k < BJobDBItem::kKinds; ++k)
        check.Expect(open[k] == kExpected[k], kTownFile,
                     "a new game's board holds " + std::to_string(open[k]) + " open contracts of kind " + std::to_string(k) +
                         " after its refill, not " + std::to_string(kExpected[k]));
    CheckUniqueIds(check, g_JobDB, "a new game's board");
}

}  // namespace

void WriteContractArea(Kit& kit) {
    // Posted on the first day of a new game, from the rules, reward table and towns the
    // earlier areas wrote; the rival companies' types as a new game draws them.
    g_MemberList.LoadRules(".\\Data\\member.inf");
    if (g_WorldMap.LoadTowns(kTownFile) != 1) {
        kit.failures.push_back(kJobFile + " (the towns, read back for the first guilds' contracts)");
        return;
    }
    ConnectWorldToData();
    g_WorldGame.SetStartDate();
    g_TeamMng = WFTeamMng();
    g_TeamMng.InitTypes();
    GameSrand(1);
    BDate start;
    g_WorldGame.GetDate(start);
    auto board = std::make_unique<BJobDB>();
    board->LoadIni(".\\Data\\Job.ini");
    for (const StoryContract& s : kStory) board->Add(Build(s, start));
    int id = kFirstGuildId;
    for (const FirstGuild& guild : kFirstGuilds)
        for (const int kind : guild.kinds) {
            auto c = std::make_unique<BJobDBItem>();
            board->SetupJob(*c, kind, guild.town);
            c->id = id++;
            board->Add(std::move(c));
        }
    kit.Bytes(kJobFile, board->SaveBytes());
}

void CheckContractArea(Checker& check) {
    auto board = std::make_unique<BJobDB>();
    if (!check.Expect(board->Load(kJobFile) == 1, kJobFile, "the contract file does not load")) return;
    auto world = std::make_unique<WFMapMng>();
    const bool towns = world->LoadTowns(kTownFile) == 1;  // reported with the town file
    for (const StoryContract& s : kStory) {
        BJobDBItem* c = board->FindById(s.id);
        if (check.Expect(c != nullptr, kJobFile, "contract " + std::to_string(s.id) + " (" + s.why + ")"))
            CheckStoryContract(check, *c, s, towns ? world.get() : nullptr);
    }
    CheckUniqueIds(check, *board, "the board");
    for (const auto& c : board->contracts)
        check.Expect(c->id < BJobDB::kFirstId || c->id >= BJobDB::kFirstId + BJobDB::kIdRange, kJobFile,
                     "contract " + std::to_string(c->id) + " takes an id of the generated contracts, 30000 to 38999");
    CheckBattleFlags(check, *board);
    CheckNewGameBoard(check);
}
