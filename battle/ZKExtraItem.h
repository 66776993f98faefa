// Battle-map effects: arrows and shells flying to their target and hurting it on arrival,
// explosions, poison clouds, dust, castle clouds, fire and item glows. Each lives in the one
// global list, which updates them once a battle frame and deletes those that have ended.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"

class ZKParty;

class ZKExtraItem : public BDrawObj {
public:
    enum Kind { kArrow = 1, kShell = 2, kExplosion = 3, kPoisonCloud = 4, kDust = 5, kCastleCloud = 6, kFire = 7, kItemGlow = 8 };
    static constexpr int kRow = 161;
    static constexpr int kFlightEnd = 99;  // arrows and shells land once the counter reaches it
    static constexpr int kExplosionSound = 17;
    static constexpr int kDustSound = 14;

    // One update: the effect's frame and counter; an arrow or shell that lands hurts its target.
    // Queued in its draw row while it goes on.
    void Update();
    void Draw() override;

    // Where an arrow or shell is now, between its start and its destination.
    BPoint FlightPosition() const;
    // The direction of a flight from one point to another: 0 up, 1 down, 2 left, 3 right.
    static int FlightDirection(BPoint from, BPoint to);
    // Explosions shake the main window's screen.
    static void (*shakeScreen)(int dx, int dy);

    int32_t active = 1;
    int32_t kind = 0;
    BPoint position{0, 0};
    int32_t yOffset = 0;
    int32_t counter = 0;
    int32_t frame = 0;
    int32_t direction = 0;
    BPoint destination{0, 0};
    ZKParty* targetParty = nullptr;
    int32_t targetRow = 0, targetColumn = 0;
    int32_t damage = 0;
    int32_t driftX = 0, driftUp = 0;
    int32_t itemId = 0;
    ZKParty* shooter = nullptr;

private:
    void Land();
    void UpdateKind();
};

class ZKExtraItemList {
public:
    ZKExtraItemList() = default;
    ZKExtraItemList(const ZKExtraItemList&) = delete;
    ZKExtraItemList& operator=(const ZKExtraItemList&) = delete;

    ZKExtraItem& Add(std::unique_ptr<ZKExtraItem> effect);
    // Every active effect updates; those that have ended are removed.
    void Update();
    // Only while no draw row holds any of them.
    void RemoveAll() { items.clear(); }
    size_t Count() const { return items.size(); }
    ZKExtraItem* At(size_t i) const { return i < items.size() ? items[i].get() : nullptr; }

    ZKExtraItem& LaunchArrow(BPoint from, BPoint to, ZKParty* shooter, ZKParty* target, int row, int column, int damage);
    ZKExtraItem& LaunchShell(BPoint from, BPoint to, ZKParty* shooter, ZKParty* target);
    ZKExtraItem& StartExplosion(BPoint at);
    ZKExtraItem& StartPoisonCloud(BPoint at);
    ZKExtraItem& StartDust(BPoint at);
    ZKExtraItem& StartCastleCloud(BPoint at);
    ZKExtraItem& StartFire(BPoint at);
    ZKExtraItem& StartItemGlow(BPoint at, int itemId);

    std::vector<std::unique_ptr<ZKExtraItem>> items;

private:
    ZKExtraItem& Start(int kind, BPoint at, int frame);
};

extern ZKExtraItemList g_ExtraItemList;

// Points the squads' projectile and effect hooks at the list.
void ConnectExtraItems();
