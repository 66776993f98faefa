// The victory rules and side hostility, as tables of battle standings.
#include <gtest/gtest.h>

#include "battle/ZKGameMng.h"

namespace {

// Fills ZKSideStanding by position, so the argument order must follow the member order of that
// struct. Only the sides that are gone pass alive; the others take the default of true.
ZKSideStanding Side(const char* name, int value, bool active, bool troop, bool alive = true) {
    return {name, value, active, troop, alive};
}

// Both operands of the EXPECT_EQ in Rules come through here. gtest compares two const char* values
// as pointers, not as text, so a plain literal in the table would be no reliable match for the
// result.
const char* Name(ZKVictory v) {
    switch (v) {
        case ZKVictory::Won: return "won";
        case ZKVictory::Lost: return "lost";
        default: return "undecided";
    }
}

}  // namespace

// Hostility is symmetric in these rows: it is 1 just where one value is 1 and the other is 0 or 2.
// Equal values, the pair 0 and 2, and the pairs with a 3 give 0.
TEST(Victory, Hostility) {
    const struct {
        int a, b, hostile;
    } cases[] = {
        {0, 1, 1}, {1, 0, 1}, {2, 1, 1}, {1, 2, 1},
        {1, 1, 0},  // enemies are allies of each other
        {0, 0, 0}, {0, 2, 0}, {2, 2, 0},
        {3, 0, 0}, {3, 1, 0}, {1, 3, 0}, {3, 3, 0},  // neutrals are attacked by nobody
    };
    for (const auto& c : cases) EXPECT_EQ(ZKGameMng::IsHostileValue(c.a, c.b), c.hostile) << c.a << " " << c.b;
}

// Loss outranks victory: with both sides gone the result is Lost, and kind 2 is lost with the
// player gone even though the castle flag is set.
TEST(Victory, Rules) {
    const ZKSideStanding player = Side("플레이어1", 0, true, true);
    const ZKSideStanding playerGone = Side("플레이어1", 0, false, false, false);
    const ZKSideStanding enemy = Side("적1", 1, true, true);
    const ZKSideStanding enemyGone = Side("적1", 1, false, false, false);
    const ZKSideStanding enemyCartsOnly = Side("적1", 1, true, false);
    const ZKSideStanding castle = Side("성1", 1, true, false);
    const ZKSideStanding carts = Side("마차1", 2, true, false);
    const ZKSideStanding cartsGone = Side("마차1", 2, false, false, false);
    const ZKSideStanding neutral = Side("중립1", 3, true, true);
    // After the sides come the kind, the turn limit, the current turn and the castle flag. A limit
    // of 0 means none, so turn 60 stays undecided. A limit is broken only once the turn exceeds
    // it: with limit 5, turn 5 is undecided and turn 6 is lost. The flag wins for kind 2, loses
    // for kind 3 and changes nothing for kind 7.
    const struct {
        const char* what;
        ZKBattleStanding standing;
        ZKVictory result;
    } cases[] = {
        {"enemies stand", {{player, enemy}, 0, 0, 3, false}, ZKVictory::Undecided},
        {"last enemy troop fell", {{player, enemyGone}, 0, 0, 3, false}, ZKVictory::Won},
        {"the player's side is gone", {{playerGone, enemyGone}, 0, 0, 0, false}, ZKVictory::Lost},
        {"enemy carts keep nothing going", {{player, enemyCartsOnly}, 0, 0, 0, false}, ZKVictory::Won},
        {"a lone enemy castle keeps nothing going", {{player, enemyGone, castle}, 0, 0, 0, false}, ZKVictory::Won},
        {"neutrals need not be beaten", {{player, neutral}, 0, 0, 0, false}, ZKVictory::Won},
        {"turn limit 5, turn 5", {{player, enemy}, 0, 5, 5, false}, ZKVictory::Undecided},
        {"turn limit 5, turn 6", {{player, enemy}, 0, 5, 6, false}, ZKVictory::Lost},
        {"turn limit 5, turn 6, enemies gone first", {{player, enemyGone}, 0, 5, 5, false}, ZKVictory::Won},
        {"no turn limit", {{player, enemy}, 0, 0, 60, false}, ZKVictory::Undecided},
        {"kind 1 ignores the turn limit", {{player, enemy}, 1, 5, 6, false}, ZKVictory::Undecided},
        {"kind 1 won", {{player, enemyGone}, 1, 0, 0, false}, ZKVictory::Won},
        {"kind 2: troops gone, castle held", {{player, enemyGone, castle}, 2, 0, 0, false}, ZKVictory::Undecided},
        {"kind 2: castle cell empty", {{player, enemy, castle}, 2, 0, 0, true}, ZKVictory::Won},
        {"kind 2: player gone", {{playerGone, enemy}, 2, 0, 0, true}, ZKVictory::Lost},
        {"kind 3: castle taken", {{player, enemy}, 3, 0, 0, true}, ZKVictory::Lost},
        {"kind 3: held and enemies gone", {{player, enemyGone}, 3, 0, 0, false}, ZKVictory::Won},
        {"kind 3: held", {{player, enemy}, 3, 0, 0, false}, ZKVictory::Undecided},
        {"kind 4: carts gone", {{player, enemyGone, cartsGone}, 4, 0, 0, false}, ZKVictory::Lost},
        {"kind 4: carts saved", {{player, enemyGone, carts}, 4, 0, 0, false}, ZKVictory::Won},
        {"kind 4: underway", {{player, enemy, carts}, 4, 0, 0, false}, ZKVictory::Undecided},
        {"other kinds: troops", {{player, enemy}, 7, 0, 0, true}, ZKVictory::Undecided},
        {"other kinds: won", {{player, enemyGone}, 7, 0, 0, true}, ZKVictory::Won},
    };
    for (const auto& c : cases) EXPECT_EQ(Name(ZKGameMng::TestVictory(c.standing)), Name(c.result)) << c.what;
}

// The arguments are the victory kind and the turn limit. For kind 0 a limit replaces the goal of
// destroying the enemies, whereas kind 4 shows the same two lines even with a limit of 9.
TEST(Victory, GoalLines) {
    EXPECT_EQ(ZKGameMng::GoalLines(0, 5), std::vector<std::string>{"5 턴까지 아군 생존"});
    EXPECT_EQ(ZKGameMng::GoalLines(0, 0), std::vector<std::string>{"모든 적 전멸"});
    EXPECT_EQ(ZKGameMng::GoalLines(1, 0), std::vector<std::string>{"적 대장팀 전멸"});
    EXPECT_EQ(ZKGameMng::GoalLines(2, 0), std::vector<std::string>{"성 함락"});
    EXPECT_EQ(ZKGameMng::GoalLines(3, 0), (std::vector<std::string>{"모든 적 전멸", "성이 적에게 함락되면 안됨"}));
    EXPECT_EQ(ZKGameMng::GoalLines(4, 9), (std::vector<std::string>{"모든 적 전멸", "모든 마차 생존"}));
}
