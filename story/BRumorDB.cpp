/*
 * Reads talk lines into five groups of tables, picks one by chance and fills its tags with names
 * from the current world. LoadAll sends each file through LoadGroupText, which swaps in a group
 * only once it has been scanned to the end. SetTown draws two budgets per visit; while they last,
 * the pub and the townsfolk give specific lines, and afterwards general ones. Both speakers finish
 * in ExpandTags, which has PickContext choose a member, contract, company and class, then asks
 * TagValue for each tag. That context is shared state, overwritten for every line.
 */
#include "story/BRumorDB.h"

#include <algorithm>

#include "data/BJobDB.h"
#include "data/BJobDBItem.h"
#include "data/BMemberItem.h"
#include "data/BMemberList.h"
#include "data/StepTables.h"
#include "engine/DataReport.h"
#include "engine/GameRandom.h"
#include "platform/Platform.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamItem.h"
#include "world/WFTeamMng.h"
#include "world/WFTownItem.h"

namespace {

constexpr int kSelector = 1;
constexpr int kClassCount = 10;
// Draws of a random town before the towns are walked in order: a world without a town that
// fits must not hang the pub.
constexpr int kTownDraws = 64;

const char* const kClassNames[kClassCount] = {"전사", "기마병", "창병", "철퇴병", "궁수", "포병", "그리폰", "드래곤", "사이클롭스", "고렘"};
// Indexed by contract kind, so the order must follow the kind numbers; kinds 5 to 9 are the ones
// TagValue places at the target place.
const char* const kKindNames[11] = {"배달", "수송", "호위", "용병단 격퇴", "대장살해", "탐색", "공성전", "수성전", "마을습격", "마을방어", "물품 구입"};

int TeamNumber(const WFTeamItem* t) {
    if (!t) return 0;
    const auto* first = &g_TeamMng.teams[0];
    const auto n = t - first;
    // The number is the position in the team array plus 1. Null or a pointer outside the array
    // gives 0, which as a table index becomes -1 and so finds no lines.
    return n >= 0 && n < WFTeamMng::kTeams ? static_cast<int>(n) + 1 : 0;
}

// Entry (random mod length) + 1 of a list, wrapping to 0.
BGoods* PickEntry(const WFTownItem& town, int list) {
    const int length = town.GetListCount(list);
    if (length <= 0) return nullptr;
    // With 4 entries the draw gives 1 to 4 and 4 wraps to 0, so each entry can come up; a single
    // entry is always entry 0.
    int k = GameRand() % length + 1;
    if (k >= length) k = 0;
    return town.GetListItem(list, k);
}

// From after a random town, the first town (wrapping) that is not a battle place with entries in
// the list.
const WFTownItem* TownOffering(int list) {
    const int count = g_WorldMap.GetTownCount();
    if (count <= 0) return nullptr;
    const int start = GameRand() % count;
    // The drawn town itself is tried last. With 5 towns and start 3 the order is 4, 0, 1, 2, 3.
    for (int n = 1; n <= count; ++n) {
        const WFTownItem* t = g_WorldMap.GetTown((start + n) % count);
        if (t && !t->battlePlace && t->GetListCount(list) > 0) return t;
    }
    return nullptr;
}

}  // namespace

std::string RumourClassName(int soldierClass) {
    return soldierClass >= 0 && soldierClass < kClassCount ? kClassNames[soldierClass] : std::string();
}

std::string RumourKindName(int kind) { return kind >= 0 && kind < 11 ? kKindNames[kind] : std::string(); }

int BRumorDB::GroupSize(int group) {
    static const int kSizes[kGroups] = {kTeamTables, kTownTables, kJobTables, kStepTables, kPubTables};
    return group >= 0 && group < kGroups ? kSizes[group] : 0;
}

int BRumorDB::LoadGroup(int group, const std::string& path) {
    std::vector<uint8_t> bytes;
    if (group < 0 || group >= kGroups || !plat::ReadFile(path, bytes)) return 0;
    return LoadGroupText(group, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int BRumorDB::LoadGroupText(int group, std::string_view text) {
    if (group < 0 || group >= kGroups) return 0;
    scanner.SetText(text);
    // Both keyword sets yield the same token kind, so the loop below treats ID, NAME and STEP
    // alike.
    if (group == kStep) {
        scanner.AddKeyword("STEP", kSelector);
    } else {
        scanner.AddKeyword("ID", kSelector);
        scanner.AddKeyword("NAME", kSelector);
    }
    // Lines are gathered aside, so a scan that fails halfway leaves the group's present tables
    // untouched.
    std::vector<Table> loaded(static_cast<size_t>(GroupSize(group)));
    // The company tables are numbered from 1.
    const int offset = group == kTeam ? 1 : 0;
    // A line before any selector goes to table 0, except in the company group, where 0 - 1 = -1
    // drops it.
    int selected = 0;
    BToken token;
    for (;;) {
        if (!scanner.NextToken(token)) return 0;
        if (token.kind == BToken::Delimiter && token.sub == BToken::EndOfText) break;
        if (token.IsCommentStart()) {
            scanner.SkipLine();
        } else if (token.kind == BToken::Keyword) {
            // The token between the selector and its number is thrown away unchecked, but both
            // must be there or the load fails.
            BToken skipped, number;
            if (!scanner.NextToken(skipped) || !scanner.NextToken(number)) return 0;
            selected = TokenToInt(number.text);
        } else if (token.kind == BToken::String) {
            // Lines of a number no table has are dropped.
            const int index = selected - offset;
            if (index >= 0 && index < static_cast<int>(loaded.size())) loaded[static_cast<size_t>(index)].push_back(token.text);
        }
    }
    tables[group] = std::move(loaded);
    return 1;
}

int BRumorDB::LoadAll() {
    // Joined with &= and not &&, so a failed file does not keep the later ones from being loaded.
    int ok = CheckDataFile(LoadTeamTalk(".\\Data\\T-Team.tlk"), ".\\Data\\T-Team.tlk");
    ok &= CheckDataFile(LoadTownTalk(".\\Data\\T-Town.tlk"), ".\\Data\\T-Town.tlk");
    ok &= CheckDataFile(LoadJobTalk(".\\Data\\T-Job.tlk"), ".\\Data\\T-Job.tlk");
    ok &= CheckDataFile(LoadStepTalk(".\\Data\\T-Step.tlk"), ".\\Data\\T-Step.tlk");
    ok &= CheckDataFile(LoadPubTalk(".\\Data\\T-Pub.tlk"), ".\\Data\\T-Pub.tlk");
    return ok;
}

int BRumorDB::SetTown(const std::string& name) {
    currentTown = name;
    // The pub gets 3 to 5 and the townsfolk 3 to 6. Budgets are tested for being below 0, so a pub
    // budget of 3 allows four specific rumours, at 3, 2, 1 and 0.
    pubBudget = 3 + GameRand() % 3;
    townsfolkBudget = 3 + GameRand() % 4;
    return 1;
}

bool BRumorDB::HasLines(int group, int index) const {
    return index >= 0 && index < static_cast<int>(tables[group].size()) && !tables[group][static_cast<size_t>(index)].empty();
}

bool BRumorDB::RandomLine(int group, int index, std::string& text) const {
    if (!HasLines(group, index)) return false;
    const Table& t = tables[group][static_cast<size_t>(index)];
    text = t[static_cast<size_t>(GameRand()) % t.size()];
    return true;
}

// RandomLine leaves text unchanged when a table is empty, and the result is judged by whether text
// is empty, so pass an empty string. Of ten draws, 0 gives a town rumour, 1 to 4 a company and 5
// to 9 the fame level.
int BRumorDB::MakePubRumor(std::string& text) {
    if (pubBudget < 0) {
        RandomLine(kPub, 3, text);
    } else {
        const int r = GameRand() % 10;
        if (r == 0) {
            // The smaller count keeps the index valid for both the map and the tables: with 40
            // towns only the first 37 are drawn.
            const int count = std::min(g_WorldMap.GetTownCount(), kTownTables);
            if (count <= 0) return 0;
            int index = -1;
            for (int n = 0; n < kTownDraws && index < 0; ++n) {
                const int drawn = GameRand() % count;
                if (HasLines(kTown, drawn)) index = drawn;
            }
            for (int i = 0; i < count && index < 0; ++i)
                if (HasLines(kTown, i)) index = i;
            if (index < 0) return 0;
            RandomLine(kTown, index, text);
        } else if (r <= 4) {
            // No known company, or one without lines, falls back to the pub's table 3, the same
            // one used when the budget is spent.
            const int number = TeamNumber(g_TeamMng.PickKnownTeam());
            if (!RandomLine(kTeam, number - 1, text)) RandomLine(kPub, 3, text);
        } else {
            if (!RandomLine(kStep, g_Player.GetFameLevel(), text)) RandomLine(kPub, 3, text);
        }
        --pubBudget;
    }
    ExpandTags(text);
    return text.empty() ? 0 : 1;
}

int BRumorDB::MakeTownsfolkTalk(std::string& speaker, std::string& text) {
    static const char* const kSpeakers[3] = {"마을사람", "상인", "마을상인"};
    speaker = kSpeakers[GameRand() % 3];
    const BJobDBItem* active = g_JobDB.FindActive();
    // A spent budget takes effect only if pub table 5 has lines; otherwise the choice goes on as
    // before.
    if (townsfolkBudget < 0 && HasLines(kPub, 5)) {
        RandomLine(kPub, 5, text);
    } else if (active && GameRand() % 10 != 0) {
        const int k = active->kind;
        if (k == 3 || k == 4) {
            // Two times in ten pub table 6 is tried first; if it is empty, the contract kind's own
            // table still supplies the line.
            if (!(GameRand() % 10 < 2 && RandomLine(kPub, 6, text))) RandomLine(kJob, k, text);
        } else if (k == 10) {
            if (!(GameRand() % 10 < 2 && RandomLine(kPub, 2, text))) RandomLine(kJob, 10, text);
        } else {
            RandomLine(kJob, k, text);
        }
    } else {
        RandomLine(kPub, GameRand() % 10 < 5 ? 0 : 1, text);
    }
    ExpandTags(text);
    // Spent on every call, the general lines included; only its sign matters.
    --townsfolkBudget;
    return text.empty() ? 0 : 1;
}

void BRumorDB::PickContext() {
    member = nullptr;
    contract = nullptr;
    // A null member or contract is normal here, when no town has one on offer; TagValue then has
    // no value for the tags that need it.
    if (const WFTownItem* t = TownOffering(WFTownItem::kMembers))
        if (const BGoods* e = PickEntry(*t, WFTownItem::kMembers)) member = g_MemberList.Find(e->name);
    if (const WFTownItem* t = TownOffering(WFTownItem::kCommissions))
        if (const BGoods* e = PickEntry(*t, WFTownItem::kCommissions)) contract = e->contract;

    const BJobDBItem* active = g_JobDB.FindActive();
    // An active contract that names a rival fixes the company, so talk about the job speaks of the
    // right one; otherwise it is a known company by chance.
    team = active && active->team > 0 ? g_TeamMng.GetTeam(active->team) : g_TeamMng.PickKnownTeam();

    // The class whose step the fame reaches, at its highest grade reached.
    const int level = g_Player.GetFameLevel();
    // Starts at a random class and takes the first whose requirement the fame meets. If none of
    // the ten does, the drawn class stays with grade 0.
    int c = GameRand() % kClassCount;
    soldierClass = c;
    grade = 0;
    for (int n = 0; n < kClassCount; ++n, c = (c + 1) % kClassCount) {
        // StepPJ holds three values in a row per class, so class 4 uses 12 to 14. Testing grade 2
        // first finds the highest grade reached.
        int reached = -1;
        for (int g = 2; g >= 0 && reached < 0; --g)
            if (level >= StepPJ[c * 3 + g]) reached = g;
        if (reached >= 0) {
            soldierClass = c;
            grade = reached;
            break;
        }
    }
}

// Tags are compared byte by byte, so these literals must have the same encoding as the talk
// tables. A branch that finds no value falls through to the end, and the tag's text appears
// without its brackets.
std::string BRumorDB::TagValue(const std::string& tag) const {
    const int towns = g_WorldMap.GetTownCount();
    auto townName = [](int i) {
        const WFTownItem* t = g_WorldMap.GetTown(i);
        return t ? t->name : std::string();
    };
    const int teamNumber = TeamNumber(team);
    if (tag == "용병대기장소") {
        if (member && towns > 0) {
            for (int i = 0; i < towns; ++i)
                if (g_WorldMap.GetTown(i)->OffersMember(*member)) return townName(i);
            // When no town offers the member, the last town is named instead.
            return townName(towns - 1);
        }
    } else if (tag == "용병이름") {
        if (member) return member->name;
    } else if (tag == "통솔가능직업") {
        if (member) {
            const int start = GameRand() % kClassCount;
            for (int n = 0; n < kClassCount; ++n) {
                const int c = (start + n) % kClassCount;
                if (member->leadFlags[c]) return kClassNames[c];
            }
        }
    } else if (tag == "의뢰대기장소") {
        if (contract) return contract->origin;
    } else if (tag == "의뢰명") {
        if (contract) return contract->title;
    } else if (tag == "의뢰종류") {
        if (contract) return RumourKindName(contract->kind);
    } else if (tag == "의뢰지" || tag == "의뢰장소") {
        // Kinds 5 to 9 name the target place, the others the destination.
        if (contract) return contract->kind >= 5 && contract->kind <= 9 ? contract->targetPlace : contract->destination;
    } else if (tag == "직업명") {
        return RumourClassName(soldierClass);
    } else if (tag == "직업레벨") {
        // Grades are 0 to 2 inside and shown as 1 to 3.
        return std::to_string(grade + 1);
    } else if (tag == "직업출현도시명") {
        if (towns > 0) {
            const int start = GameRand() % towns;
            for (int n = 1; n <= towns; ++n) {
                const WFTownItem* t = g_WorldMap.GetTown((start + n) % towns);
                if (t->soldierFlags[soldierClass][grade]) return t->name;
            }
        }
    } else if (tag == "용병단") {
        if (team) return WFTeamMng::GetTeamName(team->type);
    } else if (tag == "상대용병단") {
        const BJobDBItem* active = g_JobDB.FindActive();
        if (active && active->team > 0)
            if (const WFTeamItem* t = g_TeamMng.GetTeam(active->team)) return WFTeamMng::GetTeamName(t->type);
        if (team) return WFTeamMng::GetTeamName(team->type);
    } else if (tag == "용병단위치") {
        if (team && towns > 0) {
            // A company that stands at no town is given a random town's name.
            if (const WFTownItem* t = g_WorldMap.FindTownAt(team->position.x, team->position.y)) return t->name;
            return townName(GameRand() % towns);
        }
    } else if (tag == "다른용병단") {
        // Up to 23 draws look for a company other than the one in the context; if all fail, the
        // tag's text stands.
        for (int n = 0; n < 23; ++n) {
            const WFTeamItem* other = g_TeamMng.PickKnownTeam();
            if (other && TeamNumber(other) != teamNumber) return WFTeamMng::GetTeamName(other->type);
        }
    }
    return tag;  // no value: the tag's own text
}

void BRumorDB::ExpandTags(std::string& text) {
    // Picked once per line, so several tags in it agree: a contract's title and its place belong
    // to the same contract.
    PickContext();
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Two-byte characters are copied whole, so the second byte is never taken for a lead byte
        // or a bracket.
        if (c >= 0x80 && i + 1 < text.size()) {
            out.append(text, i, 2);
            i += 2;
        } else if (c == '<') {
            const size_t close = text.find('>', i + 1);
            // An opening bracket that is never closed is plain text, copied with the rest of the
            // line.
            if (close == std::string::npos) {
                out.append(text, i, std::string::npos);
                break;
            }
            // The value goes straight to the output and is not scanned for tags again. With
            // soldierClass 0, "<직업명>" becomes "전사".
            out += TagValue(text.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            out += static_cast<char>(c);
            ++i;
        }
    }
    text = std::move(out);
}
