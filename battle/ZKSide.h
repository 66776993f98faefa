// One party to a battle (the player's company, an enemy, an ally or a neutral): it owns its
// squads and takes them together into the battle, through the start and end of its turns and
// through every frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/ZKGameMng.h"
#include "battle/ZKParty.h"
#include "engine/BDrawObj.h"

class ZKSide : public BDrawObj {
public:
    enum Value { kPlayer = 0, kEnemy = 1, kAlly = 2, kNeutral = 3 };

    // Value 1 is hostile to 0 and 2 and they to it; value 3 to nobody.
    static bool IsHostileValue(int a, int b) { return ZKGameMng::IsHostileValue(a, b) != 0; }
    // Two different sides of hostile values.
    static bool IsHostile(const ZKSide* a, const ZKSide* b) { return a && b && a != b && IsHostileValue(a->value, b->value); }

    // Deletes the squads; name, value and colour. 1.
    int Init(const std::string& sideName, int sideValue);
    // A new troop squad; 0 when the name is taken.
    int AddParty(const std::string& squadName);
    int RemoveParty(const std::string& squadName);
    int HasParty(const std::string& squadName) const { return IndexOfParty(squadName) >= 0 ? 1 : 0; }
    ZKParty* FindParty(const std::string& squadName) const { return GetParty(IndexOfParty(squadName)); }
    int IndexOfParty(const std::string& squadName) const;
    ZKParty* GetParty(int index) const;
    int GetPartyCount() const { return static_cast<int>(squads.size()); }
    const std::string& GetName() const { return name; }
    int GetValue() const { return value; }

    int AnyReady() const;
    int AnyActive();
    int BeginBattle();
    void BeginTurn();
    void EndTurn();
    void Update();
    void Draw() override {}

    std::string name;
    std::vector<std::unique_ptr<ZKParty>> squads;
    int32_t colour = 0;
    int32_t alive = 0;
    int32_t value = 0;
};
