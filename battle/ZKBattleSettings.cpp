#include "battle/ZKBattleSettings.h"

int32_t ZKBattleSettings::Step(int32_t speed, int n) {
    const int64_t sum = int64_t{speed} + n;
    if (sum < 0) return 5;
    if (sum > 50) return 50;
    return static_cast<int32_t>(sum);
}
