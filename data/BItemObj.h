// One item of the game: equipment, scrolls, lead items and trade goods.
#pragma once

#include <cstdint>
#include <string>

class BItemObj {
public:
    // Ids with a meaning in the program.
    static constexpr int kFlyingItem = 15;
    static constexpr int kFirstScroll = 19, kLastScroll = 25;
    static constexpr int kFirstGoods = 37, kLastGoods = 51;  // never equipped, always available
    static constexpr int kEnglishNameMax = 47;              // bytes, in a 48-byte field

    int Init(const std::string& itemName, int itemId);
    int GetCountLimit() const { return countLimit; }
    int AddCountLimit(int n);
    int IsEquippable() const;
    int GetRequiredInt() const;
    // Goods always; others once their STEP_ITEM row (0 to the item steps passed) has opened.
    int IsAvailableNow() const;
    std::string GetName() const { return name; }

    int32_t attack = 0;
    int32_t defence = 0;
    int32_t agility = 0;
    int32_t knowledge = 0;
    int32_t hp = 0;
    int32_t price = 0;
    int32_t movement = 0;
    int32_t magicDefence = 0;
    int32_t trapDefence = 0;
    int32_t longRange = 0;
    int32_t littlePicture = 0;
    int32_t bigPicture = 0;
    std::string name;
    std::string englishName;
    int32_t id = 0;
    int32_t countLimit = 0;
};
