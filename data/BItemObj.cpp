/*
 * Sets up an item and answers questions about it from its id, using fixed id ranges and the rule
 * tables.
 */
#include "data/BItemObj.h"

#include <algorithm>

#include "data/DataHooks.h"
#include "data/RuleTables.h"

int BItemObj::Init(const std::string& itemName, int itemId) {
    name = itemName;
    id = itemId;
    attack = defence = agility = knowledge = hp = price = 0;
    movement = magicDefence = trapDefence = longRange = littlePicture = bigPicture = 0;
    countLimit = -1;
    return 1;
}

int BItemObj::AddCountLimit(int n) {
    // Adds as unsigned so that overflow wraps; the return value is n, not the new limit.
    countLimit = static_cast<int32_t>(static_cast<uint32_t>(countLimit) + static_cast<uint32_t>(n));
    return n;
}

int BItemObj::IsEquippable() const { return id >= kFirstGoods && id <= kLastGoods ? 0 : 1; }

int BItemObj::GetRequiredInt() const {
    return id >= kFirstScroll && id <= kLastScroll ? REQ_INT_FOR_SCROLL[id - kFirstScroll] : 0;
}

int BItemObj::IsAvailableNow() const {
    if (id >= kFirstGoods && id <= kLastGoods) return 1;
    if (id == 0) return 0;  // empty entries of the table are 0
    // Rows add up: after 3 steps rows 0 to 3 are searched, and from 29 on rows 0 to 29.
    const int rows = std::min(DataItemStepsSinceStart(), 29);
    for (int r = 0; r <= rows; ++r)
        for (int v : STEP_ITEM[r])
            if (v == id) return 1;
    return 0;
}
