// The contract board's generator: the reward table, new contracts for the board and the
// quest giver's lines.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <set>

#include "data/BItemDB.h"
#include "data/BJobDB.h"
#include "data/DataHooks.h"
#include "engine/GameRandom.h"
#include "platform/Platform.h"

namespace {

constexpr int kKinds = BJobDBItem::kKinds;
// The six buildings of BDataTown, indexes 0 to 5, plus one value for the town as a whole; the
// place tables below and RandomPlace share this numbering.
constexpr int kPlaces = 7;
constexpr int kTownItself = 6;
constexpr int kBattleEvent = 11001;
constexpr int kTeams = 22;
// Draws that must meet a condition give up after this many; the outcome is then chosen
// without chance, so a world where the condition cannot hold does not hang the game.
constexpr int kMaxDraws = 1000;

const char* const kPlacePhrase[kPlaces] = {"길드로", "주점으로", "사원으로", "상점으로", "성으로", "여관으로", "입구로"};
const char* const kDeliveryGoods[kPlaces] = {"편지", "술", "약품", "도구", "귀금속", "식량", "편지"};
const char* const kTransportGoods[kPlaces] = {"군수품", "군량", "의약품", "군수품", "군자금", "군량", "군수품"};
const char* const kEscorted[] = {"고위관리", "귀부인", "귀족", "사제"};
const char* const kRegions[] = {"소로스 평야", "베다의 숲", "켈리먼 산맥", "에티즈 평원", "훈트발룬", "프란시스 평원",
                                "라에프 평원", "드래곤 루트", "알테아", "히엔성", "벨라스"};
const char* const kCastles[] = {"히엔성", "브로만 성", "튀베르성", "알테아"};

// One row per contract kind. GetOfferText picks the arguments by kind, so the wordings of a row
// must take the same types in the same order; only the escort row differs, where the first wording
// names the destination and the other two start with the pay.
const char* const kOffers[kKinds][3] = {
    {"쉬운 배달의뢰지. 보수는 %d정도고, 기간은 %d일 간인데, 해보겠나?",
     "용병단 체면에 배달하는게 못마땅하겠지만, 꼭 피를 볼 필요야 없잖는가? 보수는 %d정도고, 기간은 %d일 간인데, 해보겠나?",
     "간단해. 목적지까지 배달만해주게. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?"},
    {"군수물품을 나르는 일이야. %d대의 수송마차를 노리는 녀석들이 습격할지도 모르니 조심하게. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?",
     "목적지까지 안전하게 날라주게. 수송마차는 %d대야. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?",
     "%d대의 수송마차를 목적지까지 날라주면 되. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?"},
    {"%s까지 호위하면 되. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?",
     "지체 높은 양반들을 목적지까지 안전하게 모셔다 드리면 되. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?",
     "호위의뢰지. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?"},
    {"%s 놈들이 소란이야. 놈들을 찾아서 없애주게나. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?",
     "영주가 %s에게 현상금을 걸었어. 보수는 %d고, 기간은 %d일 간인데. 해보겠나?",
     "현상금 사냥이나 마찬가지지. %s 놈들을 없애주게. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?"},
    {"%s 의 대장을 잡아다 주면 되. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?",
     "영주가 %s의 대장 목에 현상금을 걸었어. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?",
     "%s 놈들 대장을 없애주게. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?"},
    {"%s 지방을 탐색해주게. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?",
     "영주가 %s 지역 탐색을 요청했어. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?",
     "정찰의뢰지. %s 지역을 정찰하면 되. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?"},
    {"%s에서 공성전이 벌어지고 있는데, 성을 공략해주게. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?",
     "영주가 %s 지역 성을 공격했어. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?",
     "%s의 성을 공략하는 의뢰지. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?"},
    {"%s 성이 공격받고 있어. 공성전이 분명하고 보수는 %d, 기간은 %d일 간인데, 해보겠나?",
     "%s의 영주가 지원을 요청했어. 공성전인데........ 보수는 %d고, 기간은 %d일 간인데, 해보겠나?",
     "%s의 성을 방어하는 의뢰지. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?"},
    {"%s 지역을 공격하는 의뢰지. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?",
     "영주가 %s 지역 공격을 요청했어. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?",
     "%s 지방을 공격하면 되. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?"},
    {"%s 지역이 공격받고 있는데 방어해볼텐가? 보수는 %d고, 기간은 %d일 간인데, 해보겠나?",
     "%s 지방이 적의 공격을 받는데, 방어해볼텐가? 보수는 %d고, 기간은 %d일 간인데, 해보겠나?",
     "%s 지역을 방어만 하면되는거야. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?"},
    {"상점에서 요청인데 물건을 구해다주면 되, 보수는 %d고, 기간은 %d일 간인데, 해보겠나?",
     "물건을 구해오기만 하면 되. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?",
     "날짜만 맞춰서 요청한 물건만 가져다 주면 되는 의뢰야. 보수는 %d고, 기간은 %d일 간인데, 해보겠나?"},
};

// By kind group: 0 to 2, 3 to 5, 6 to 9, 10.
const char* const kAccepts[4][3] = {
    {"잘 다녀오게나.", "무사히 도착하길 바라지.", "좋아. 서두르라고."},
    {"자, 기다릴테니 다녀오라구.", "무사히 마치고 오게나.", "좋아. 서두르게."},
    {"힘들꺼야, 조심하게.", "좋은 소식 기다리지.", "돈 준비하고 기다릴테니, 성공하게."},
    {"빠르면 빠를 수록 좋아. 갔다오게.", "의뢰주를 너무 기다리게 하면 곤란해.", "서두르게."},
};

const char* const kDeclines[8] = {
    "어쩔 수 없지. 알았네.", "그럼 다른거나 해보게.", "맘에 안드는가보군.", "좋은 것을 할 수 있으면 더 없이 좋지. 알았네.",
    "그러게나.", "아쉽군. 다른걸 해보든가.", "다른 의뢰도 많으니 다른걸 해보게.", "싫다면 어쩔 수 없지.",
};

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // This pass only measures, and it uses up args, so the second pass needs its own copy.
    // vsnprintf also writes a terminating zero: a text of 10 bytes needs 11, and the last resize
    // drops the zero again. A negative n, a formatting error, leaves the result empty.
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, again);
        out.resize(static_cast<size_t>(n));
    }
    va_end(again);
    return out;
}

// A draw from the table until it differs from excluded; the first that differs when chance
// does not find one.
template <size_t N>
std::string DrawOther(const char* const (&table)[N], const std::string& excluded) {
    for (int tries = 0; tries < kMaxDraws; ++tries) {
        const char* name = table[GameRand() % static_cast<int>(N)];
        if (excluded != name) return name;
    }
    for (const char* name : table)
        if (excluded != name) return name;
    return table[0];
}

int32_t ClampToInt32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

bool ValidPlace(int placeKind) { return placeKind >= 0 && placeKind < kPlaces; }

}  // namespace

// ---------------------------------------------------------------- the reward table

int BJobDB::LoadIni(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(path, bytes)) return 0;
    return LoadIniText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int BJobDB::LoadIniText(std::string_view text) {
    // Values go into copies that start as the current tables and are written back only after the
    // whole text has been read. A scanner error midway thus leaves all three tables as they were,
    // while a section the text lacks keeps its earlier values.
    int32_t tables[3][kTableSize];
    std::copy(std::begin(fameTable), std::end(fameTable), tables[0]);
    std::copy(std::begin(payTable), std::end(payTable), tables[1]);
    std::copy(std::begin(daysTable), std::end(daysTable), tables[2]);

    scanner.SetText(text);
    // Registered after SetText, which deletes the keywords. The ids must stay consecutive and in
    // the order of tables, because the id minus 49 picks the table: PAY is 50, so its values go to
    // tables[1], the pay table.
    scanner.AddKeyword("FAME", 49);
    scanner.AddKeyword("PAY", 50);
    scanner.AddKeyword("DATE", 51);
    BToken token;
    for (;;) {
        int keyword = 0;
        while (!keyword) {
            if (scanner.AtEnd()) {
                std::copy(tables[0], tables[0] + kTableSize, fameTable);
                std::copy(tables[1], tables[1] + kTableSize, payTable);
                std::copy(tables[2], tables[2] + kTableSize, daysTable);
                return 1;
            }
            if (!scanner.NextToken(token)) return 0;
            if (token.kind == BToken::Delimiter && token.text == ";")
                scanner.SkipLine();
            else if (token.kind == BToken::Keyword)
                keyword = token.sub;
        }
        int32_t* table = tables[keyword - 49];
        if (!scanner.NextToken(token)) return 0;  // "="
        // Each section is read as exactly kKinds pairs of value and separator. A line end serves
        // as a separator like any other token, so a list that is too short takes its missing
        // values from the lines that follow.
        for (int k = 0; k < kKinds; ++k) {
            if (!scanner.NextToken(token)) return 0;
            table[k] = TokenToInt(token.text);
            if (!scanner.NextToken(token)) return 0;  // "," or the line end, whatever it is
        }
    }
}

// ---------------------------------------------------------------- random choices

int BJobDB::NewId() const {
    for (int tries = 0; tries < kMaxDraws; ++tries) {
        const int id = GameRand() % kIdRange + kFirstId;
        if (!HasId(id)) return id;
    }
    // The generated ids are (nearly) all taken: the first free id from the first one up.
    std::set<int> used;
    for (const auto& c : contracts) used.insert(c->id);
    // The search has no upper bound: with the whole range taken it goes past the ids the draws can
    // give, but the result still differs from every id in contracts.
    int id = kFirstId;
    while (used.count(id)) ++id;
    return id;
}

namespace {

// A town drawn at rand() % count until one is accepted; the first accepted town when chance
// finds none, "" when no town is.
template <class Accept>
std::string DrawTown(Accept accept) {
    const int n = DataTownCount();
    BDataTown town;
    // Each call may overwrite town, so it holds an accepted town only directly after a true
    // result. That is why the name is returned at once, and why first is tested again at the end.
    const auto eligible = [&](int i) { return DataTownAt(i, town) && accept(town); };
    int first = -1;
    // The scan settles whether any town qualifies before chance is tried. Returning when none does
    // also keeps the modulo below from dividing by zero in a world without towns.
    for (int i = 0; i < n && first < 0; ++i)
        if (eligible(i)) first = i;
    if (first < 0) return std::string();
    for (int tries = 0; tries < kMaxDraws; ++tries)
        if (eligible(GameRand() % n)) return town.name;
    eligible(first);
    return town.name;
}

// Only a town's mercenary guild shows and accepts contracts.
bool HasGuild(const BDataTown& town) { return town.battlePlace != 1 && town.buildings[0]; }

bool AnyGuild() {
    BDataTown town;
    for (int i = 0; i < DataTownCount(); ++i)
        if (DataTownAt(i, town) && HasGuild(town)) return true;
    return false;
}

bool OfferedByAGuild(const BJobDBItem& c) {
    BDataTown town;
    return DataTownAt(DataTownIndex(c.origin), town) && HasGuild(town);
}

}  // namespace

std::string BJobDB::RandomTown(const std::string* excluded) const {
    return DrawTown([&](const BDataTown& town) { return town.battlePlace != 1 && (!excluded || town.name != *excluded); });
}

// Without any guild this falls back to any town that is no battle place, in step with RefillBoard,
// which then counts every open contract. The result is empty only when there is no such town
// either.
std::string BJobDB::RandomGuildTown() const {
    std::string name = DrawTown(HasGuild);
    return name.empty() ? RandomTown(nullptr) : name;
}

int BJobDB::RandomPlace(const std::string& townName) const {
    BDataTown town;
    const bool found = DataTownAt(DataTownIndex(townName), town);
    for (int tries = 0; tries < kMaxDraws; ++tries) {
        const int a = GameRand() % kPlaces;
        // The test for kTownItself has to come first, as buildings ends at index 5. That value
        // fits any town, so an unknown one always gets 6, while a town with only a guild and a pub
        // gets 0, 1 or 6.
        if (a == kTownItself || (found && town.buildings[a])) return a;
    }
    return kTownItself;
}

std::string BJobDB::RandomRegion(const std::string& excluded) const { return DrawOther(kRegions, excluded); }

std::string BJobDB::RandomCastle(const std::string& excluded) const { return DrawOther(kCastles, excluded); }

// The draw is a company number from 1 to 22, but the contract stores the type that DataTeamType
// gives for it, which is what DataTeamName expects.
int BJobDB::RandomTeam() const { return DataTeamType(GameRand() % kTeams + 1); }

void BJobDB::RandomItems(BJobDBItem& contract) const {
    std::fill(std::begin(contract.itemCounts), std::end(contract.itemCounts), 0);
    // One to four draws, with counts of 2 to 9. A repeated item replaces its earlier count instead
    // of adding to it: drawn with 3 and again with 7, it ends at 7.
    const int n = GameRand() % 4 + 1;
    for (int i = 0; i < n; ++i) {
        const BItemObj* item = g_ItemDB.RandomLoot(0);
        if (!item) continue;
        // Counts are kept by position in the item database, not by item id; SetRewards reads them
        // back with GetAt on the same positions. An item beyond kItemCounts is left out.
        const int position = g_ItemDB.IndexOfId(item->id);
        const int count = GameRand() % 8 + 2;
        if (position >= 0 && position < BJobDBItem::kItemCounts) contract.itemCounts[position] = count;
    }
}

// ---------------------------------------------------------------- one contract

void BJobDB::SetDestination(BJobDBItem& c, int kind) const {
    c.fameToAppear = 0;
    c.appearFlag = 0;
    if (kind == BJobDBItem::kDelivery || kind == BJobDBItem::kTransport) {
        c.payInAdvance = 0;
        // The destination is set before the place, since RandomPlace looks at the buildings of
        // that town.
        c.destination = RandomTown(&c.origin);
        c.placeKind = RandomPlace(c.destination);
    } else if (kind == BJobDBItem::kEscort) {
        c.payInAdvance = 0;
        c.destination = RandomTown(&c.origin);
        c.placeKind = kTownItself;
    } else if (kind >= BJobDBItem::kCompanyHunt && kind <= BJobDBItem::kTownDefence) {
        c.payInAdvance = 0;
        // These contracts end where they began: the destination is the origin, and place 0 is its
        // guild. Where and whom to fight is kept in targetPlace and team, which SetupJob sets.
        c.destination = c.origin;
        c.placeKind = 0;
    } else if (kind == BJobDBItem::kItemRequest) {
        c.payInAdvance = 1;
        // Nothing is excluded here, so the goods may be wanted in the very town that offers the
        // contract.
        c.destination = RandomTown(nullptr);
        c.placeKind = RandomPlace(c.destination);
    }
}

void BJobDB::SetRewards(BJobDBItem& c) const {
    if (c.kind < 0 || c.kind >= kKinds) return;
    c.fameReward = fameTable[c.kind];
    c.days = daysTable[c.kind];
    if (c.kind != BJobDBItem::kItemRequest) {
        c.pay = payTable[c.kind];
        return;
    }
    // An item request pays its table value plus price times count for each item: 100 in the table,
    // 3 items at 50 and 2 at 20 give 100 + 150 + 40 = 290. The sum runs in 64 bits, because large
    // prices could pass the int range, and is clamped when stored.
    int64_t pay = payTable[c.kind];
    const int n = std::min(g_ItemDB.GetSize(), BJobDBItem::kItemCounts);
    for (int i = 0; i < n; ++i)
        if (c.itemCounts[i] > 0) pay += int64_t{g_ItemDB.GetAt(i)->price} * c.itemCounts[i];
    c.pay = ClampToInt32(pay);
}

// Works from the stored destination, place, team and target, so those must be set first. The
// escorted person is drawn here and kept only in the title, so a second call may name someone
// else.
void BJobDB::MakeTitle(BJobDBItem& c) const {
    const char* phrase = ValidPlace(c.placeKind) ? kPlacePhrase[c.placeKind] : "";
    const char* delivery = ValidPlace(c.placeKind) ? kDeliveryGoods[c.placeKind] : "";
    const char* transport = ValidPlace(c.placeKind) ? kTransportGoods[c.placeKind] : "";
    switch (c.kind) {
        case 0: c.title = Format("%s의 %s %s 배달의뢰", c.destination.c_str(), phrase, delivery); break;
        case 1: c.title = Format("%s의 %s %s 수송의뢰", c.destination.c_str(), phrase, transport); break;
        case 2: c.title = Format("%s로 %s의 호위의뢰", c.destination.c_str(), kEscorted[GameRand() % 4]); break;
        case 3: c.title = Format("%s의 소탕의뢰", DataTeamName(c.team).c_str()); break;
        case 4: c.title = Format("%s의 대장살해", DataTeamName(c.team).c_str()); break;
        case 5: c.title = Format("%s 지역의 탐색의뢰", c.targetPlace.c_str()); break;
        case 6: c.title = Format("%s의 공성전", c.targetPlace.c_str()); break;
        case 7: c.title = Format("%s의 수성전", c.targetPlace.c_str()); break;
        case 8: c.title = Format("%s의 점령의뢰", c.targetPlace.c_str()); break;
        case 9: c.title = Format("%s의 방어의뢰", c.targetPlace.c_str()); break;
        case 10: c.title = Format("%s의 상점 아이템 요청의뢰", c.destination.c_str()); break;
        default: break;
    }
}

// The order of steps matters: items come before SetRewards, which prices them, and destination,
// team and target before MakeTitle, which names them. The contract is not put on the board here;
// the caller does that with Add.
void BJobDB::SetupJob(BJobDBItem& c, int kind, const std::string& originTown) {
    c.kind = kind;
    c.origin = originTown;
    if (kind == BJobDBItem::kItemRequest) RandomItems(c);
    SetDestination(c, kind);

    // The battle settings; the draws come in the order targetPlace, team, wagons.
    c.battleFile.clear();
    c.teamFile.clear();
    // Clears what another kind may have left, so the cases below set only what differs. A case
    // that does not mention turnLimit keeps -1, not 0.
    if (kind >= 0 && kind < kKinds) {
        c.targetPlace.clear();
        c.autoBattle = c.victoryKind = c.battleEventId = c.team = c.wagons = 0;
        c.turnLimit = -1;
    }
    switch (kind) {
        case BJobDBItem::kDelivery:
            c.victoryKind = 4;
            c.turnLimit = 0;
            break;
        case BJobDBItem::kTransport:
        case BJobDBItem::kEscort:
            c.victoryKind = 4;
            c.team = RandomTeam();
            c.turnLimit = 20;
            c.wagons = kind == BJobDBItem::kTransport ? GameRand() % 3 + 2 : 1;
            break;
        case BJobDBItem::kCompanyHunt:
            c.team = RandomTeam();
            c.turnLimit = 0;
            break;
        case BJobDBItem::kBountyHunt:
            c.victoryKind = 1;
            c.team = RandomTeam();
            c.turnLimit = 15;
            break;
        case BJobDBItem::kScouting:
            c.targetPlace = RandomRegion(c.origin);
            c.team = RandomTeam();
            break;
        case BJobDBItem::kSiege:
        case BJobDBItem::kCastleDefence:
            c.victoryKind = kind == BJobDBItem::kSiege ? 2 : 3;
            c.targetPlace = RandomCastle(c.origin);
            c.team = RandomTeam();
            break;
        case BJobDBItem::kTownCapture:
        case BJobDBItem::kTownDefence:
            c.targetPlace = RandomTown(&c.origin);
            c.team = RandomTeam();
            break;
        default: break;
    }
    // The range test relies on the numbers from kTransport to kTownDefence being consecutive.
    // Deliveries and item requests lie outside it and keep 0 in both fields.
    if (kind >= BJobDBItem::kTransport && kind <= BJobDBItem::kTownDefence) {
        c.autoBattle = 1;
        c.battleEventId = kBattleEvent;
    }

    c.id = NewId();
    c.accepted = c.completed = c.battleResult = 0;
    SetRewards(c);
    MakeTitle(c);
    DataToday(c.posted);
}

// ---------------------------------------------------------------- the board

void BJobDB::RefillBoard() {
    // A contract whose town has no guild can never be taken, so it does not fill its kind's
    // places; in a world without guilds every open contract counts.
    const bool guilds = AnyGuild();
    // Counts the contracts still waiting, per kind. Only the gap up to kOpenPerKind is filled, so
    // raising a counter by hand holds that kind back.
    int open[kKinds] = {};
    for (const auto& c : contracts)
        if (!c->accepted && !c->completed && c->kind >= 0 && c->kind < kKinds && (!guilds || OfferedByAGuild(*c)))
            ++open[c->kind];
    // Castle contracts are never generated; at most one new company and bounty hunt each.
    open[BJobDBItem::kSiege] = open[BJobDBItem::kCastleDefence] = kOpenPerKind;
    // Leaves room for one at most. Were the limit 3, counts of 0, 1 or 2 would all end as 2 and
    // allow one new hunt, and a count of 3 none.
    open[BJobDBItem::kCompanyHunt] = std::max(open[BJobDBItem::kCompanyHunt], kOpenPerKind - 1);
    open[BJobDBItem::kBountyHunt] = std::max(open[BJobDBItem::kBountyHunt], kOpenPerKind - 1);
    for (int kind = 0; kind < kKinds; ++kind)
        for (; open[kind] < kOpenPerKind; ++open[kind]) {
            const std::string town = RandomGuildTown();
            // The choice of towns does not depend on the kind, so an empty name ends the whole
            // refill.
            if (town.empty()) return;  // no town may offer contracts
            auto c = std::make_unique<BJobDBItem>();
            SetupJob(*c, kind, town);
            Add(std::move(c));
        }
}

// ---------------------------------------------------------------- the quest giver's lines

void BJobDB::GetOfferText(const BJobDBItem& c, std::string& out) const {
    // The draw comes before the check, so an unknown kind still uses up a random number while out
    // keeps its old content; GetAcceptText does the same.
    const int v = GameRand() % 3;
    if (c.kind < 0 || c.kind >= kKinds) return;
    const char* format = kOffers[c.kind][v];
    switch (c.kind) {
        case BJobDBItem::kTransport: out = Format(format, c.wagons, c.pay, c.days); break;
        case BJobDBItem::kEscort:
            out = v == 0 ? Format(format, c.destination.c_str(), c.pay, c.days) : Format(format, c.pay, c.days);
            break;
        case BJobDBItem::kCompanyHunt:
        case BJobDBItem::kBountyHunt: out = Format(format, DataTeamName(c.team).c_str(), c.pay, c.days); break;
        case BJobDBItem::kDelivery:
        case BJobDBItem::kItemRequest: out = Format(format, c.pay, c.days); break;
        default: out = Format(format, c.targetPlace.c_str(), c.pay, c.days); break;
    }
}

void BJobDB::GetAcceptText(const BJobDBItem& c, std::string& out) const {
    const int v = GameRand() % 3;
    if (c.kind < 0 || c.kind >= kKinds) return;
    const int group = c.kind <= 2 ? 0 : c.kind <= 5 ? 1 : c.kind <= 9 ? 2 : 3;
    out = kAccepts[group][v];
}

void BJobDB::GetDeclineText(const BJobDBItem&, std::string& out) const { out = kDeclines[GameRand() % 8]; }
