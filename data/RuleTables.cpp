#include "data/RuleTables.h"

#include <vector>

#include "data/BTokenizer.h"

namespace {

enum class Form {
    Count,     // exactly `count` value pairs, whatever the tokens are
    List,      // numbers up to the end of the line
    PayGrade,  // a list whose i-th number goes to entry 3 i + offset
    Rows,      // a row number, then a list into that row of `count` columns
};

struct Rule {
    const char* keyword;
    int* data;
    int size;  // ints the table holds
    Form form;
    int count;  // values (Count), offset (PayGrade) or columns (Rows)
};

constexpr int kFirstId = 49;

// Registered in this order, with the ids 49 upward.
const Rule kRules[] = {
    {"AT_RANGE", AT_RANGE, 20, Form::Count, 12},
    {"MV_RANGE_1", MV_RANGE[0], 20, Form::Count, 12},
    {"MV_RANGE_2", MV_RANGE[1], 20, Form::Count, 12},
    {"MV_RANGE_3", MV_RANGE[2], 20, Form::Count, 12},
    {"MV_RANGE_4", MV_RANGE[3], 20, Form::Count, 12},
    {"MV_RANGE_5", MV_RANGE[4], 20, Form::Count, 12},
    {"AP", AP, 20, Form::Count, 12},
    {"DP", DP, 20, Form::Count, 12},
    {"DX", DX, 20, Form::Count, 12},
    {"MAX_HP", MAX_HP, 20, Form::Count, 12},
    {"LEVEL", LEVEL, 3, Form::Count, 3},
    {"MEMBER_WEIGHT", &MEMBER_WEIGHT, 1, Form::Count, 1},
    {"HIT_CANNON", HIT_CANNON, 4, Form::Count, 4},
    {"SALARY", &SALARY, 1, Form::Count, 1},
    {"LEVEL_UP", &LEVEL_UP, 1, Form::Count, 1},
    {"LEVEL_UP_PARAMETER", &LEVEL_UP_PARAMETER, 1, Form::Count, 1},
    {"POISON", &POISON, 1, Form::Count, 1},
    {"FAME_STEP", &FAME_STEP, 1, Form::Count, 1},
    {"SOLDIER_PAY_1", SOLDIER_PAY, 48, Form::PayGrade, 0},
    {"SOLDIER_PAY_2", SOLDIER_PAY, 48, Form::PayGrade, 1},
    {"SOLDIER_PAY_3", SOLDIER_PAY, 48, Form::PayGrade, 2},
    {"REQ_INT_FOR_SCROLL", REQ_INT_FOR_SCROLL, 7, Form::List, 0},
    {"REQ_INT_FOR_INC", REQ_INT_FOR_INC, 2, Form::Count, 2},
    {"STRESS", STRESS, 10, Form::List, 0},
    {"PAY_SOLDIER", PAY_SOLDIER, 20, Form::List, 0},
    {"PAY_INN", &PAY_INN, 1, Form::Count, 1},
    {"WOOD_ATTR", WOOD_ATTR, 4, Form::Count, 4},
    {"ARCH_CAN_ATTACK", ARCH_CAN_ATTACK, 2, Form::Count, 2},
    {"STEP_ENEMY_NUM_AUTO", STEP_ENEMY_NUM_AUTO, 30, Form::List, 0},
    {"STEP_ENEMY_NUM_JOB", STEP_ENEMY_NUM_JOB, 30, Form::List, 0},
    {"TIME_TO_START_GAME", TIME_TO_START_GAME, 3, Form::Count, 3},
    {"STEP_ITEM_UNIT", &STEP_ITEM_UNIT, 1, Form::Count, 1},
    {"STEP_ITEM", STEP_ITEM[0], 30 * 30, Form::Rows, 30},
    {"MAGIC_SCROLL", MAGIC_SCROLL[0], 10 * 10, Form::Rows, 10},
};
constexpr int kRuleCount = static_cast<int>(sizeof kRules / sizeof kRules[0]);

// Every table once, for undoing a load that fails.
struct Region {
    int* data;
    int size;
};
const Region kRegions[] = {
    {AT_RANGE, 20}, {MV_RANGE[0], 5 * 20}, {AP, 20}, {DP, 20}, {DX, 20}, {MAX_HP, 20}, {LEVEL, 3},
    {&MEMBER_WEIGHT, 1}, {HIT_CANNON, 4}, {&SALARY, 1}, {&LEVEL_UP, 1}, {&LEVEL_UP_PARAMETER, 1},
    {&POISON, 1}, {&FAME_STEP, 1}, {SOLDIER_PAY, 48}, {REQ_INT_FOR_SCROLL, 7}, {REQ_INT_FOR_INC, 2},
    {STRESS, 10}, {PAY_SOLDIER, 20}, {&PAY_INN, 1}, {WOOD_ATTR, 4}, {ARCH_CAN_ATTACK, 2},
    {STEP_ENEMY_NUM_AUTO, 30}, {STEP_ENEMY_NUM_JOB, 30}, {TIME_TO_START_GAME, 3}, {&STEP_ITEM_UNIT, 1},
    {STEP_ITEM[0], 30 * 30}, {MAGIC_SCROLL[0], 10 * 10},
};

std::vector<int> SaveTables() {
    std::vector<int> saved;
    for (const Region& r : kRegions) saved.insert(saved.end(), r.data, r.data + r.size);
    return saved;
}

void RestoreTables(const std::vector<int>& saved) {
    size_t at = 0;
    for (const Region& r : kRegions)
        for (int i = 0; i < r.size; ++i) r.data[i] = saved[at++];
}

// A value is its token and the separator token after it; scanner errors inside values are
// passed over, the value then comes from the cleared token.
int ReadValue(BTokenizer& s, BToken& sep) {
    BToken value;
    s.NextToken(value);
    s.NextToken(sep);
    return TokenToInt(value.text);
}

// Numbers up to a line end; store(i, v) takes the i-th and drops what does not fit.
template <typename Store>
void ReadList(BTokenizer& s, Store store) {
    BToken value, sep;
    for (int i = 0;; ++i) {
        s.NextToken(value);
        if (value.kind != BToken::Number) return;
        s.NextToken(sep);
        store(i, TokenToInt(value.text));
        if (sep.IsLineEnd()) return;
    }
}

void ReadRule(BTokenizer& s, const Rule& rule) {
    BToken sep;
    switch (rule.form) {
        case Form::Count:
            for (int i = 0; i < rule.count; ++i) rule.data[i] = ReadValue(s, sep);
            break;
        case Form::List:
            ReadList(s, [&](int i, int v) {
                if (i < rule.size) rule.data[i] = v;
            });
            break;
        case Form::PayGrade:
            ReadList(s, [&](int i, int v) {
                if (i < rule.size / 3) rule.data[3 * i + rule.count] = v;
            });
            break;
        case Form::Rows: {
            const int row = ReadValue(s, sep);
            const bool inside = row >= 0 && row < rule.size / rule.count;
            ReadList(s, [&](int i, int v) {
                if (inside && i < rule.count) rule.data[row * rule.count + i] = v;
            });
            break;
        }
    }
}

}  // namespace

int LoadRuleText(BTokenizer& s, std::string_view text) {
    s.SetText(text);
    s.ClearKeywords();
    for (int i = 0; i < kRuleCount; ++i) s.AddKeyword(kRules[i].keyword, kFirstId + i);

    const std::vector<int> saved = SaveTables();
    BToken token;
    while (!s.AtEnd()) {
        if (!s.NextToken(token)) {
            RestoreTables(saved);
            return 0;
        }
        if (token.IsCommentStart()) {
            s.SkipLine();
            continue;
        }
        if (token.kind != BToken::Keyword) continue;
        BToken equals;
        s.NextToken(equals);
        ReadRule(s, kRules[token.sub - kFirstId]);
    }
    return 1;
}
