// One named mercenary: the player's heroes, guild mercenaries, enemy squad leaders and the two
// fixed figures "마부" and "호위인물".
#pragma once

#include <cstdint>
#include <string>

#include "data/BDate.h"

class BMemberItem {
public:
    static constexpr int kItemSlots = 6;
    static constexpr int kFormationSlots = 9;
    static constexpr int kLeadFlags = 16;
    static constexpr int kMaxLevel = 20;
    static constexpr int kSecondNameMax = 63;  // bytes, in a 64-byte field

    BMemberItem() { Reset(); }

    // Clears everything but trainingStart.
    void Reset();
    int Set(const std::string& memberName, int memberJob, int memberAp, int memberDp, int memberDx, int memberInt,
            int memberLoyalty, int memberHireCost, int memberFace);
    void CopyFrom(const BMemberItem& other) { *this = other; }

    int GetAP() const { return ap; }
    int GetDP() const { return dp; }
    int GetDX() const { return dx; }
    int GetINT() const { return intel; }
    int GetLevel() const { return level; }
    std::string GetName() const { return name; }
    // 0 for the heroes (names beginning with a hero's name), 1 for everyone else.
    int IsCommon() const;

    // Level is experience / LEVEL_UP, at most 20; a hired member's rise runs the skill-up hook.
    void AddExp(int n);

    void StayAtTemple(const std::string& townName);
    void ReturnFromTemple();
    // 1 once the training length (second REQ_INT_FOR_INC value, in days) has passed before today.
    int IsStayOver() const;

    // Leader bonuses: (item sum + level * LEVEL_UP_PARAMETER * value / 100 + value - 60)
    // * MEMBER_WEIGHT / 100, so a value of 60 with no level or items adds 0.
    int GetEffAP() const;
    int GetEffDP() const;
    int GetEffDX() const;
    int GetItemKnowledge() const;

    // Sums over the equipped items (item k at g_ItemDB index k - 1; missing items count 0).
    int SumItemAttack() const;
    int SumItemDefence() const;
    int SumItemAgility() const;
    int SumItemKnowledge() const;
    int SumItemMagicDefence() const;
    int SumItemTrapDefence() const;
    int SumItemHP() const;
    int SumItemLongRange() const;
    int SumItemMovement() const;

    // His lead flag for the class, or an equipped lead item (33 to 36: classes 7, 6, 8, 9).
    int CanLead(int soldierClass) const;
    int HasFlyingItem() const;

    std::string name;
    std::string secondName;
    int32_t job = 0;
    int32_t ap = 0;
    int32_t dp = 0;
    int32_t dx = 0;
    int32_t intel = 0;
    int32_t loyalty = 0;
    int32_t hireCost = 0;
    int32_t face = 0;
    int32_t fameToAppear = 0;
    int32_t fameToHire = 0;
    uint8_t leadFlags[kLeadFlags] = {};
    int32_t level = 0;
    int32_t exp = 0;
    int32_t valueA = 0;
    int32_t valueB = 0;
    std::string remark;
    int32_t hired = 0;
    int32_t extra = 0;
    int32_t training = 0;
    int32_t townIndex = 0;
    BDate trainingStart;
    int32_t items[kItemSlots] = {};
    int32_t formation[kFormationSlots] = {};

private:
    int EffValue(int sum, int value) const;
};
