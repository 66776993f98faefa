// The rules file, the three step tables and the contract reward table, as CR LF text, each
// checked through the game's own loader.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/BJobDB.h"

#include "data/BMemberList.h"
#include "data/BTokenizer.h"
#include "data/RuleTables.h"
#include "data/StepTables.h"
#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Kit.h"

namespace {

// How many values a keyword takes: a fixed count, a list up to the line end, or a row number
// followed by a list.
enum class Values { Count, List, Rows };

// An entry's position counts as much as its fields, because CheckRules matches scanned lines to
// entries by index.
struct Keyword {
    const char* name;
    Values form;
    int count;  // Count: exactly; List and Rows: at most (Rows: the values after the row number)
};

// The rules file's keywords in the order the loader registers them.
constexpr Keyword kRuleKeywords[34] = {
    {"AT_RANGE", Values::Count, 12},         {"MV_RANGE_1", Values::Count, 12},        {"MV_RANGE_2", Values::Count, 12},
    {"MV_RANGE_3", Values::Count, 12},       {"MV_RANGE_4", Values::Count, 12},        {"MV_RANGE_5", Values::Count, 12},
    {"AP", Values::Count, 12},               {"DP", Values::Count, 12},                {"DX", Values::Count, 12},
    {"MAX_HP", Values::Count, 12},           {"LEVEL", Values::Count, 3},              {"MEMBER_WEIGHT", Values::Count, 1},
    {"HIT_CANNON", Values::Count, 4},        {"SALARY", Values::Count, 1},             {"LEVEL_UP", Values::Count, 1},
    {"LEVEL_UP_PARAMETER", Values::Count, 1}, {"POISON", Values::Count, 1},            {"FAME_STEP", Values::Count, 1},
    {"SOLDIER_PAY_1", Values::List, 16},     {"SOLDIER_PAY_2", Values::List, 16},      {"SOLDIER_PAY_3", Values::List, 16},
    {"REQ_INT_FOR_SCROLL", Values::List, 7}, {"REQ_INT_FOR_INC", Values::Count, 2},    {"STRESS", Values::List, 10},
    {"PAY_SOLDIER", Values::List, 20},       {"PAY_INN", Values::Count, 1},            {"WOOD_ATTR", Values::Count, 4},
    {"ARCH_CAN_ATTACK", Values::Count, 2},   {"STEP_ENEMY_NUM_AUTO", Values::List, 30}, {"STEP_ENEMY_NUM_JOB", Values::List, 30},
    {"TIME_TO_START_GAME", Values::Count, 3}, {"STEP_ITEM_UNIT", Values::Count, 1},    {"STEP_ITEM", Values::Rows, 30},
    {"MAGIC_SCROLL", Values::Rows, 10},
};

// One line of the written rules file. A keyword may fill several lines, as STEP_ITEM and
// MAGIC_SCROLL do, each starting with its row number.
struct RuleLine {
    const char* comment;  // a line of its own before the keyword, or null
    const char* keyword;
    std::vector<int> values;
};

// Classes 0-11: F K S M A C G D Y R W E.
const std::vector<RuleLine> kRules = {
    {"; 병과별 사거리, 지형별 이동 비용 (평지, 거친 땅, 숲, 물, 절벽), 능력치", "AT_RANGE", {1, 1, 1, 1, 4, 6, 1, 2, 1, 1, 1, 4}},
    {nullptr, "MV_RANGE_1", {5, 4, 5, 5, 5, 7, 4, 4, 5, 6, 4, 5}},
    {nullptr, "MV_RANGE_2", {7, 8, 7, 7, 7, 10, 4, 4, 6, 8, 5, 6}},
    {nullptr, "MV_RANGE_3", {10, 12, 10, 10, 10, 15, 4, 4, 8, 12, 7, 7}},
    {nullptr, "MV_RANGE_4", {999, 999, 999, 999, 999, 999, 4, 4, 999, 999, 999, 999}},
    {nullptr, "MV_RANGE_5", {999, 999, 999, 999, 999, 999, 6, 6, 999, 999, 999, 999}},
    {nullptr, "AP", {50, 65, 55, 60, 45, 70, 70, 100, 90, 80, 45, 50}},
    {nullptr, "DP", {20, 30, 15, 25, 10, 10, 25, 35, 35, 30, 10, 10}},
    {nullptr, "DX", {40, 45, 45, 35, 50, 20, 55, 40, 30, 20, 55, 60}},
    {nullptr, "MAX_HP", {100, 120, 100, 110, 80, 70, 150, 250, 220, 160, 80, 80}},
    {"; 등급별 비율, 용병 가중치, 포격 피해, 월급 비율, 레벨업 경험치", "LEVEL", {100, 120, 140}},
    {nullptr, "MEMBER_WEIGHT", {50}},
    {nullptr, "HIT_CANNON", {4, 20, 3, 2}},
    {nullptr, "SALARY", {10}},
    {nullptr, "LEVEL_UP", {100}},
    {nullptr, "LEVEL_UP_PARAMETER", {5}},
    {nullptr, "POISON", {10}},
    {nullptr, "FAME_STEP", {20}},
    {"; 병사 고용 가격 (등급 1, 2, 3), 스크롤 지식, 수행 비용과 일수", "SOLDIER_PAY_1", {100, 250, 120, 150, 150, 300, 500, 1500, 800, 900, 100, 200, 150}},
    {nullptr, "SOLDIER_PAY_2", {200, 500, 240, 300, 300, 600, 1000, 3000, 1600, 1800, 200, 400, 300}},
    {nullptr, "SOLDIER_PAY_3", {400, 1000, 480, 600, 600, 1200, 2000, 6000, 3200, 3600, 400, 800, 600}},
    {nullptr, "REQ_INT_FOR_SCROLL", {80, 50, 40, 90, 50, 70, 60}},
    {nullptr, "REQ_INT_FOR_INC", {500, 14}},
    {"; 피로, 병사 월급, 여관비, 숲의 효과, 원거리 공격 조건", "STRESS", {1, 1, 10, 10, 30}},
    {nullptr, "PAY_SOLDIER", {10, 25, 12, 15, 15, 30, 50, 150, 80, 90, 10, 20, 15}},
    {nullptr, "PAY_INN", {5}},
    {nullptr, "WOOD_ATTR", {50, 20, 10, 5}},
    {nullptr, "ARCH_CAN_ATTACK", {60, 50}},
    {"; 단계별 적의 수", "STEP_ENEMY_NUM_AUTO", {1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 9, 9, 9, 9}},
    {nullptr, "STEP_ENEMY_NUM_JOB", {2, 2, 2, 2, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
    {"; 시작 날짜 (년, 월, 일), 아이템 단계 기간 (달), 단계별 아이템", "TIME_TO_START_GAME", {472, 3, 1}},
    {nullptr, "STEP_ITEM_UNIT", {2}},
    {nullptr, "STEP_ITEM", {0, 1, 2, 3, 5, 6, 7, 9, 11, 13, 17, 18, 20, 21, 26, 27, 29}},
    {nullptr, "STEP_ITEM", {1, 4, 8, 12, 14, 23, 28, 31}},
    {nullptr, "STEP_ITEM", {2, 10, 16, 19, 22, 24, 25, 30, 32}},
    {nullptr, "STEP_ITEM", {3, 15, 33, 34, 35, 36}},
    {"; 마법 스크롤: 독, 얼음 (고렘, 그 밖), 번개, 드래곤, 해골 (괴물, 그 밖), 죽음, 바위", "MAGIC_SCROLL", {0, 30}},
    {nullptr, "MAGIC_SCROLL", {1, 60, 30}},
    {nullptr, "MAGIC_SCROLL", {2, 50}},
    {nullptr, "MAGIC_SCROLL", {3, 80}},
    {nullptr, "MAGIC_SCROLL", {4, 20, 50}},
    {nullptr, "MAGIC_SCROLL", {5, 100}},
    {nullptr, "MAGIC_SCROLL", {6, 60}},
};

// Puts a space before the first value and a comma and space before the others: LEVEL with 100,
// 120, 140 becomes "LEVEL = 100, 120, 140". An empty list still gives the keyword and its equals
// sign, which StepFile relies on for steps without entries.
std::string Joined(const char* keyword, const std::vector<int>& values) {
    std::string line = std::string(keyword) + " =";
    for (size_t i = 0; i < values.size(); ++i) line += (i ? ", " : " ") + std::to_string(values[i]);
    return line;
}

// Steps by team 1-22, following their starting fame.
constexpr int kTeamStep[22] = {3, 3, 1, 6, 4, 5, 2, 4, 5, 7, 2, 5, 3, 6, 4, 4, 3, 2, 5, 1, 6, 0};
// First step of each soldier class at grade 1 (grades 2 and 3 come 3 and 6 steps later), for
// the towns and for the enemy; -1: never offered.
constexpr int kTownStep[13] = {0, 1, 0, 1, 0, 3, 5, 9, 6, 7, -1, -1, -1};
// Unlike the town row this has no -1, so all 13 classes turn up among enemy squads. Both rows are
// indexed by class from 0, while the codes made from them count from 1.
constexpr int kEnemyStep[13] = {0, 1, 0, 1, 0, 2, 4, 8, 5, 6, 0, 1, 2};

// Turns (code, step) pairs around into one line per step, keeping the order of the pairs within a
// step. Companies 3 and 20 both have step 1, which gives "STEP1 = 3, 20". All 21 lines are
// written, even the empty ones, because CheckSteps wants every keyword. A pair whose step lies
// outside 0 to 20 would not appear at all.
std::vector<std::string> StepFile(const char* title, const std::vector<std::pair<int, int>>& entries) {
    std::vector<std::string> lines = {std::string("; ") + title};
    for (int step = 0; step <= 20; ++step) {
        std::vector<int> codes;
        for (const auto& [code, s] : entries)
            if (s == step) codes.push_back(code);
        lines.push_back(Joined(("STEP" + std::to_string(step)).c_str(), codes));
    }
    return lines;
}

// Expects 13 first steps and makes three codes for each class that is offered. Town class 7 starts
// at step 9, so 801, 802 and 803 come at steps 9, 12 and 15. The cap at 20 keeps a late class
// within the steps StepFile writes; the present rows reach 15 at most.
std::vector<std::pair<int, int>> SoldierSteps(const int* first) {
    std::vector<std::pair<int, int>> out;
    for (int c = 0; c < 13; ++c)
        for (int g = 0; g < 3; ++g)
            if (first[c] >= 0) out.push_back({(c + 1) * 100 + g + 1, std::min(20, first[c] + 3 * g)});
    return out;
}

// ---------------------------------------------------------------- checking

std::string TextOf(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// For every keyword line of the text: the numbers up to the line end, through the game's scanner.
struct KeywordLine {
    // Position of the keyword in the list handed to KeywordLines, counted from 0, not the
    // scanner's own id.
    int id;
    std::vector<int> numbers;
};

// Keyword ids start at 49, as the game's loaders register them (0 is no keyword).
std::vector<KeywordLine> KeywordLines(const std::string& text, const std::vector<std::string>& keywords) {
    constexpr int firstId = 49;
    BTokenizer s;
    s.SetText(text);
    // Ids run on without gaps in list order, so subtracting firstId from a token gives back the
    // list position.
    for (size_t i = 0; i < keywords.size(); ++i) s.AddKeyword(keywords[i], firstId + static_cast<int>(i));
    std::vector<KeywordLine> out;
    BToken t;
    while (!s.AtEnd() && s.NextToken(t)) {
        // Drops the whole line, so that words and numbers in a comment, such as the 100 in the
        // soldier files' titles, are not taken for data.
        if (t.IsCommentStart()) {
            s.SkipLine();
            continue;
        }
        // Line ends and other tokens outside a keyword's line are passed over here.
        if (t.kind != BToken::Keyword) continue;
        KeywordLine line{t.sub - firstId, {}};
        // This token is dropped without a look, so the collecting below begins after the equals
        // sign.
        s.NextToken(t);  // "="
        // Commas fall through, as only numbers are kept. The end-of-text test closes a last line
        // that has no line end of its own.
        while (s.NextToken(t) && !t.IsLineEnd() && !(t.kind == BToken::Delimiter && t.sub == BToken::EndOfText))
            if (t.kind == BToken::Number) line.numbers.push_back(TokenToInt(t.text));
        // A line without numbers is kept too: CheckSteps counts an empty step as present, and
        // CheckRules sees 0 values.
        out.push_back(std::move(line));
    }
    return out;
}

// Tests the file twice: the game's loader must accept it, then a separate scan counts the values
// on each line. The scan goes on even when the loader has stopped, so the wrong line can still be
// named.
void CheckRules(Checker& check) {
    const std::string path = ".\\Data\\member.inf";
    std::vector<uint8_t> bytes;
    if (!check.Read(path, bytes)) return;
    // Has to run before the range tests at the end, which read the loaded rule variables and not
    // the scanned lines.
    check.Expect(g_MemberList.LoadRules(path) == 1, path, "the rules loader stops at a bad token");
    std::vector<std::string> names;
    for (const Keyword& k : kRuleKeywords) names.push_back(k.name);
    const std::vector<KeywordLine> lines = KeywordLines(TextOf(bytes), names);
    for (int k = 0; k < 34; ++k) {
        const Keyword& kw = kRuleKeywords[k];
        bool found = false;
        // Goes through all lines without stopping at the first match, since a keyword with rows
        // appears once per row and each row is checked by itself.
        for (const KeywordLine& line : lines) {
            if (line.id != k) continue;
            found = true;
            // For a row this includes the row number, hence the n - 1 below. "MAGIC_SCROLL = 1,
            // 60, 30" has n = 3: row 1, below 10, with two values. The same count limits both the
            // row number and the number of values.
            const int n = static_cast<int>(line.numbers.size());
            if (kw.form == Values::Count)
                check.Expect(n == kw.count, path, std::string(kw.name) + " has " + std::to_string(n) + " values, needs " + std::to_string(kw.count));
            else if (kw.form == Values::List)
                check.Expect(n >= 1 && n <= kw.count, path, std::string(kw.name) + " needs 1 to " + std::to_string(kw.count) + " values");
            else
                check.Expect(n >= 2 && line.numbers[0] < kw.count && n - 1 <= kw.count, path,
                             std::string(kw.name) + " needs a row below " + std::to_string(kw.count) + " and its values");
        }
        // Reported once per keyword, after all lines have been searched.
        check.Expect(found, path, std::string("keyword ") + kw.name);
    }
    // Values the program divides by or counts with.
    check.Expect(LEVEL_UP >= 1 && FAME_STEP >= 1 && STEP_ITEM_UNIT >= 1, path, "LEVEL_UP, FAME_STEP and STEP_ITEM_UNIT must be at least 1");
    // Element 1 is the month and element 2 the day; the year in element 0 is not limited.
    check.Expect(TIME_TO_START_GAME[1] >= 1 && TIME_TO_START_GAME[1] <= 12 && TIME_TO_START_GAME[2] >= 1 && TIME_TO_START_GAME[2] <= 30,
                 path, "TIME_TO_START_GAME needs a month 1-12 and a day 1-30");
}

// Shared by the three step files. The load argument is the game's loader for that file, and teams
// chooses between company numbers and soldier codes, and whether every company must appear.
void CheckSteps(Checker& check, const char* path, int (*load)(const std::string&), bool teams) {
    std::vector<uint8_t> bytes;
    if (!check.Read(path, bytes)) return;
    check.Expect(load(path) == 1, path, "the step loader stops at a bad token");
    std::vector<std::string> names;
    for (int s = 0; s <= 20; ++s) names.push_back("STEP" + std::to_string(s));
    const std::vector<KeywordLine> lines = KeywordLines(TextOf(bytes), names);
    // Sized to be indexed directly: steps 0 to 20, and companies 1 to 22 with slot 0 left unused.
    std::vector<bool> seen(21, false), teamSeen(23, false);
    for (const KeywordLine& line : lines) {
        seen[static_cast<size_t>(line.id)] = true;
        for (const int n : line.numbers) {
            // A soldier code splits into class and grade: 803 gives 803 / 100 = 8 and 803 % 100 =
            // 3 and passes, while 804 fails on the grade and 1701 on the class. Classes up to 16
            // are accepted, though the sample set stops at 13.
            const bool ok = teams ? n >= 1 && n <= 22 : n % 100 >= 1 && n % 100 <= 3 && n / 100 >= 1 && n / 100 <= 16;
            check.Expect(ok, path, "STEP" + std::to_string(line.id) + " names " + std::to_string(n) + ", outside the table");
            // The ok test also guards the index, as a number above 22 would fall outside teamSeen.
            if (teams && ok) teamSeen[static_cast<size_t>(n)] = true;
        }
    }
    // Only the keyword has to be there; its list may be empty.
    for (int s = 0; s <= 20; ++s) check.Expect(seen[static_cast<size_t>(s)], path, "keyword STEP" + std::to_string(s));
    // Companies must each be named at least once. Soldier codes need not be, since the town file
    // leaves out the classes marked -1.
    if (teams)
        for (int t = 1; t <= 22; ++t) check.Expect(teamSeen[static_cast<size_t>(t)], path, "a step for rival company " + std::to_string(t));
}

// Gives CheckSteps a function of the exact type its load pointer takes.
int LoadTeams(const std::string& path) { return LoadStepTeam(path); }

// The contract reward table through the board's own loader: FAME, PAY and DATE, one value per
// contract kind. A table the file leaves out keeps the mark it was filled with.
void CheckRewardTable(Checker& check) {
    const std::string path = ".\\Data\\Job.ini";
    std::vector<uint8_t> bytes;
    if (!check.Read(path, bytes)) return;
    // Lies below every least value in the table list, so a slot still holding it can't pass for a
    // real reward.
    constexpr int32_t kUnread = INT32_MIN;
    auto board = std::make_unique<BJobDB>();
    // The pointers lead into board's own arrays, so filling and checking go straight to the object
    // LoadIni works on.
    const struct {
        const char* keyword;
        int32_t* table;
        int least;  // a contract of 0 days is late the day it is taken
    } tables[] = {{"FAME", board->fameTable, 0}, {"PAY", board->payTable, 0}, {"DATE", board->daysTable, 1}};
    // Must come before LoadIni; afterwards a mark still in slot 0 shows that the table was not
    // read.
    for (const auto& t : tables) std::fill(t.table, t.table + BJobDB::kTableSize, kUnread);
    // Stops here on failure, because a table after the bad token would only be reported a second
    // time as unread.
    if (!check.Expect(board->LoadIni(path) == 1, path, "the reward table loader stops at a bad token")) return;
    for (const auto& t : tables) {
        const std::string unread = " is not read: its line of 11 values, one per contract kind, is missing or swallowed by a shorter one";
        // Moves on to the next table, so one missing line gives one message instead of one per
        // contract kind.
        if (!check.Expect(t.table[0] != kUnread, path, t.keyword + unread)) continue;
        // The bound is per table: a FAME or PAY of 0 passes, a DATE of 0 does not. A later slot
        // still holding the mark fails here as well.
        for (int k = 0; k < BJobDBItem::kKinds; ++k)
            check.Expect(t.table[k] >= t.least, path,
                         std::string(t.keyword) + " of contract kind " + std::to_string(k) + " is " + std::to_string(t.table[k]) +
                             ", needs at least " + std::to_string(t.least));
    }
}

}  // namespace

// Writes five text files from the tables above. Values changed there must still meet the counts
// and ranges that CheckRulesArea applies to the finished files.
void WriteRulesArea(Kit& kit) {
    std::vector<std::string> rules = {";용병단 게임 규칙"};
    for (const RuleLine& r : kRules) {
        // Only the first line of a group carries a comment; the others have null, which must not
        // reach push_back as a string.
        if (r.comment) rules.push_back(r.comment);
        rules.push_back(Joined(r.keyword, r.values));
    }
    kit.Text(".\\Data\\member.inf", rules);
    std::vector<std::pair<int, int>> teams;
    // The array counts from 0 and companies from 1, so kTeamStep[21] = 0 puts company 22 at step
    // 0.
    for (int t = 0; t < 22; ++t) teams.push_back({t + 1, kTeamStep[t]});
    kit.Text(".\\Data\\StepTeam.ini", StepFile("rival companies by step", teams));
    kit.Text(".\\Data\\StepPJ.ini", StepFile("soldiers for hire in towns by step: (class + 1) * 100 + grade", SoldierSteps(kTownStep)));
    kit.Text(".\\Data\\StepEJ.ini", StepFile("soldiers in enemy squads by step: (class + 1) * 100 + grade", SoldierSteps(kEnemyStep)));
    // A value's position is its contract kind, so the three lists must keep the same order and
    // length, 11 values each.
    kit.Text(".\\Data\\Job.ini", {";의뢰 종류별: 배달, 수송, 호위, 용병단 사냥, 현상금 사냥, 정찰, 성 점령, 성 방어, 마을 점령, 마을 방어, 아이템",
                                  Joined("FAME", {10, 15, 20, 25, 25, 15, 40, 35, 30, 25, 15}),
                                  Joined("PAY", {500, 1000, 1500, 3000, 2500, 800, 6000, 5000, 4000, 3500, 500}),
                                  Joined("DATE", {20, 25, 25, 30, 30, 20, 40, 35, 35, 30, 30})});
}

// Each check reads its own file and returns by itself when that can't be read, so the remaining
// files are still checked.
void CheckRulesArea(Checker& check) {
    CheckRules(check);
    CheckSteps(check, ".\\Data\\StepTeam.ini", LoadTeams, true);
    CheckSteps(check, ".\\Data\\StepPJ.ini", LoadStepPJ, false);
    CheckSteps(check, ".\\Data\\StepEJ.ini", LoadStepEJ, false);
    CheckRewardTable(check);
}
