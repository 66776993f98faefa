#include "battle/ZKBattleField.h"

namespace {
ZKBattleField s_emptyField;
ZKBattleField* s_field = nullptr;
}  // namespace

ZKBattleField& BattleField() { return s_field ? *s_field : s_emptyField; }

void SetBattleField(ZKBattleField* field) { s_field = field; }
