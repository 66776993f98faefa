/*
 * Runs the battle map's short-lived effects and applies the damage of projectiles. The start and
 * launch methods put an effect in the list, whose Update steps the active ones; each picks its
 * frame from its counter and, if still active, queues itself for Draw. A projectile that arrives
 * goes through Land, which hurts the target and starts new effects in the same list. The battle
 * code reaches the list through hooks set by ConnectExtraItems.
 */
#include "battle/ZKExtraItem.h"

#include <algorithm>
#include <cstdlib>

#include "app/Modes.h"
#include "battle/BQTCamera.h"
#include "battle/ZKBattleField.h"
#include "battle/ZKBattleHooks.h"
#include "battle/ZKFormulas.h"
#include "battle/ZKParty.h"
#include "data/BItemDB.h"
#include "engine/BOverlapTbl.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/BWaveSound.h"
#include "engine/GameRandom.h"
#include "engine/RenderTarget.h"

namespace {

constexpr int kMapBottom = 382;

// A number outside the loaded sounds is ignored.
void PlaySound(int n) {
    if (n >= 0 && n < static_cast<int>(g_Sounds.size())) g_Sounds[static_cast<size_t>(n)].Play(0, 0);
}

// The overlap table of 10 * n percent, n 1 to 9; null outside.
const uint8_t* const* Overlap(int n) { return n >= 1 && n <= 9 ? g_overlapTables[n - 1].rowPtr : nullptr; }

// An overlap outside 1 to 9, such as the default 0, draws the frame without blending.
void DrawEffect(int x, int y, int frame, int orient, int overlap = 0) {
    const uint8_t* const* rows = Overlap(overlap);
    if (rows)
        g_sprEffect.DrawBlend(x, y, frame, orient, rows);
    else
        g_sprEffect.Draw(x, y, frame, orient);
}

// Where the soldier of a slot is drawn in its squad's cell, as a world position.
BPoint SoldierWorld(const ZKParty& squad, int slot) {
    // Looks for the slot in the squad's 3 by 3 layout. A slot that is not there falls back to the
    // cell's own point.
    const BPoint w = BattleField().CellToWorld(squad.cellX, squad.cellY);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (squad.SlotAtLayout(r, c) == slot) {
                const BPoint o = ZKParty::LayoutOffset(r, c);
                return {w.x + o.x, w.y + o.y};
            }
    return w;
}

}  // namespace


// A replaceable function; this default does nothing while there is no mode object.
void (*ZKExtraItem::shakeScreen)(int dx, int dy) = [](int dx, int dy) {
    if (AppModes* modes = Modes()) modes->SetShake(dx, dy);
};

// The longer axis decides and a tie counts as horizontal: 30 right and 30 down gives 3. Two equal
// points give 2.
int ZKExtraItem::FlightDirection(BPoint from, BPoint to) {
    const int dx = to.x - from.x, dy = to.y - from.y;
    if (std::abs(dx) < std::abs(dy)) return from.y < to.y ? 1 : 0;
    return from.x < to.x ? 3 : 2;
}

// Multiplies before dividing to keep the precision of whole numbers. From x 100 to 298 with the
// counter at 48: 100 + 198 * 48 / 99 = 196.
BPoint ZKExtraItem::FlightPosition() const {
    return {position.x + (destination.x - position.x) * counter / kFlightEnd,
            position.y + (destination.y - position.y) * counter / kFlightEnd};
}

// The kind is stepped first, so an effect that ends in this update is not queued again.
void ZKExtraItem::Update() {
    UpdateKind();
    if (active) g_CurScreen->Add(kRow, this);
}

void ZKExtraItem::UpdateKind() {
    switch (kind) {
        case kArrow: {
            // The frame comes from the counter before it moves. The counter runs 0, 6, up to 96,
            // which picks index 9, and the 17th update makes it 102 and lands the arrow.
            static const int kFrames[10] = {0, 1, 2, 3, 3, 3, 3, 4, 4, 5};
            frame = kFrames[std::min(counter / 10, 9)];
            counter += 6;
            if (counter >= kFlightEnd) Land();
            break;
        }
        case kShell: {
            static const int kFrames[11] = {48, 49, 50, 51, 52, 52, 52, 51, 50, 49, 48};
            frame = kFrames[std::min(counter / 9, 10)];
            counter += 6;
            if (counter >= kFlightEnd) Land();
            break;
        }
        case kExplosion:
            // Counted before the frame is chosen, so the first frame queued is 22 and the last is
            // 35. The shake covers the first five updates.
            ++counter;
            frame = counter + 21;
            if (counter >= 1 && counter <= 5) shakeScreen(GameRand() % 5, 12);
            if (frame > 35) active = 0;
            break;
        case kPoisonCloud:
            frame = counter + 36;
            ++counter;
            if (frame > 47) active = 0;
            break;
        case kDust: {
            static const int kBounce[8] = {-2, 4, 0, -4, 0, 1, -1, 0};
            // Only the height changes, while the frame stays as started. Eight updates bounce, and
            // the ninth ends the effect.
            if (counter < 8) yOffset = kBounce[counter];
            ++counter;
            if (counter > 8) active = 0;
            break;
        }
        case kCastleCloud: {
            static const int kFrames[8] = {89, 90, 91, 91, 92, 92, 92, 92};
            // Tested before the table is read, which keeps the index within its eight entries.
            if (counter > 7) {
                active = 0;
                break;
            }
            frame = kFrames[counter++];
            break;
        }
        case kFire:
            position.x += driftX;
            position.y -= driftUp;
            if (counter > 12) {
                active = 0;
                break;
            }
            // The counter runs from 0 to 12 here, two updates to a frame, giving frames 80 to 86.
            frame = counter / 2 + 80;
            ++counter;
            break;
        case kItemGlow:
            if (counter > 33) {
                active = 0;
                break;
            }
            // Three updates to a frame: counter 0 gives 93 and counter 33 gives 104.
            frame = counter / 3 + 93;
            ++counter;
            break;
        default: active = 0; break;
    }
}

// Applies the hit and ends the flight. Target and shooter are plain pointers held since the
// launch, so both squads must still exist when the projectile arrives. Without a target it just
// disappears.
void ZKExtraItem::Land() {
    active = 0;
    if (!targetParty) return;
    if (kind == kArrow) {
        // Row 2, column 1 is slot 7. The soldier is looked up on arrival, so whoever is in that
        // slot now takes the hit.
        const int slot = targetRow * 3 + targetColumn;
        if (slot < 0 || slot > 8) return;
        ZKMember& m = targetParty->Member(slot);
        if (!m.IsLive()) return;  // fallen before the arrow came
        // The loss is applied before the hit is resolved, so ResolveProjectileHit sees the new hit
        // points.
        m.AddHp(-damage);
        ResolveProjectileHit(shooter, *targetParty, slot);
        g_ExtraItemList.StartDust(destination);
        return;
    }
    // The explosion comes even if no soldier of the squad is left alive.
    g_ExtraItemList.StartExplosion(destination);
    for (int i = 0; i < 9; ++i) {
        ZKMember& m = targetParty->Member(i);
        if (!m.IsLive()) continue;
        // A shell ignores the damage field. Its value is worked out per soldier at this moment,
        // and the squad is asked about its golem anew after earlier soldiers were hit.
        m.AddHp(-GetCannonHitValue(*targetParty, m));
        // Taken before the hit is resolved, so the dust's place does not depend on what that call
        // does to the squad.
        const BPoint at = SoldierWorld(*targetParty, i);
        ResolveProjectileHit(shooter, *targetParty, i);
        g_ExtraItemList.StartDust(at);
    }
}

void ZKExtraItem::Draw() {
    // Kept so the clip can be put back at the end; the target is shared with whatever draws next.
    const RenderTarget saved = g_Target;
    SetTargetClip(0, 0, 639, kMapBottom);
    // A projectile's position field stays at its start, so its present place has to be worked out.
    const BPoint world = kind == kArrow || kind == kShell ? FlightPosition() : position;
    const BPoint p = g_QTCamera.WorldToScreen(world);
    const int w = g_sprEffect.FrameWidth(frame), h = g_sprEffect.FrameHeight(frame);
    switch (kind) {
        case kArrow: {
            // First frame by direction: up 60, down 66, left and right 54, with the flight's frame
            // 0 to 5 added. Left and right share pictures and differ in the orientation passed to
            // Draw. The size is measured again because this is not the frame measured above.
            static const int kBase[4] = {60, 66, 54, 54};
            const int f = kBase[direction & 3] + frame;
            const int fw = g_sprEffect.FrameWidth(f), fh = g_sprEffect.FrameHeight(f);
            g_sprEffect.Draw(p.x - fw / 2, p.y - fh - 10, f, direction == 2 ? 0 : 1);
            break;
        }
        case kShell: DrawEffect(p.x - w / 2, p.y - h, frame, 1); break;
        // Drawn without blending up to frame 29, then frames 30 to 35 use overlap 4 to 9.
        case kExplosion: DrawEffect(p.x - w / 2, p.y - h + 15, frame, 1, frame >= 30 ? frame - 26 : 0); break;
        case kPoisonCloud: DrawEffect(p.x - w / 2, p.y - h, frame, 1, 5); break;
        case kDust: DrawEffect(p.x - w / 2, p.y + yOffset - h, frame, 1); break;
        // Frames 89 to 92 use overlap 2, 4, 6 and 8.
        case kCastleCloud: DrawEffect(p.x - w / 2, p.y - h, frame, 1, frame >= 89 ? 2 * (frame - 88) : 0); break;
        // Frames 80 to 86 use overlap 3 to 9.
        case kFire: DrawEffect(p.x - w / 2, p.y - h, frame, 1, frame >= 80 ? frame - 77 : 0); break;
        case kItemGlow: {
            // The item's icon shows only while the counter is below 27, with overlap 1 rising to
            // 9. An unknown item or one without a picture leaves just the glow.
            const int step = counter / 3;
            if (step < 9) {
                const BItemObj* item = g_ItemDB.FindById(itemId);
                const int icon = item ? item->littlePicture : -1;
                if (icon >= 0) {
                    const int iw = g_sprItem.FrameWidth(icon), ih = g_sprItem.FrameHeight(icon);
                    const int cx = p.x + 5, cy = p.y - 39;
                    // One copy stays in the middle and four move away from it, a pixel for each
                    // count.
                    const BPoint at[5] = {{cx, cy}, {cx - counter, cy}, {cx + counter, cy}, {cx, cy - counter}, {cx, cy + counter}};
                    for (const BPoint& a : at) g_sprItem.DrawBlend(a.x - iw / 2, a.y - ih / 2, icon, 1, Overlap(step + 1));
                }
            }
            if (frame >= 93 && frame <= 104) DrawEffect(p.x - w / 2, p.y - h, frame, 1);
            break;
        }
        default: break;
    }
    SetTargetClip(saved.clipLeft, saved.clipTop, saved.clipRight, saved.clipBottom);
}

// ---------------------------------------------------------------- the list

ZKExtraItem& ZKExtraItemList::Add(std::unique_ptr<ZKExtraItem> effect) {
    // The list takes ownership. The returned reference survives growth of the list, as the effect
    // itself does not move, but ends when the effect is removed.
    items.push_back(std::move(effect));
    return *items.back();
}

void ZKExtraItemList::Update() {
    // Effects started during the walk (dust, explosions) join at the end and wait a frame.
    const size_t n = items.size();
    // Walks by index because a landing adds to items, which may move the vector's storage and
    // would break an iterator.
    for (size_t i = 0; i < n; ++i)
        if (items[i]->active) items[i]->Update();
    // An effect that ended goes, unless a draw row still holds it from an earlier frame.
    std::vector<std::unique_ptr<ZKExtraItem>> kept;
    kept.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        if (i >= n || items[i]->active || items[i]->QueuedCount() > 0) kept.push_back(std::move(items[i]));
    items = std::move(kept);
}

// Sets what the kinds have in common; other fields keep their defaults unless the caller fills
// them in. For dust this frame is the one that stays, as its update does not set one.
ZKExtraItem& ZKExtraItemList::Start(int kind, BPoint at, int frame) {
    auto e = std::make_unique<ZKExtraItem>();
    e->kind = kind;
    e->position = at;
    e->frame = frame;
    return Add(std::move(e));
}

ZKExtraItem& ZKExtraItemList::LaunchArrow(BPoint from, BPoint to, ZKParty* shooter, ZKParty* target, int row, int column, int damage) {
    ZKExtraItem& e = Start(ZKExtraItem::kArrow, from, 0);
    e.destination = to;
    e.direction = ZKExtraItem::FlightDirection(from, to);
    e.shooter = shooter;
    e.targetParty = target;
    e.targetRow = row;
    e.targetColumn = column;
    // Fixed at launch, unlike a shell's damage, which is worked out on landing.
    e.damage = damage;
    return e;
}

ZKExtraItem& ZKExtraItemList::LaunchShell(BPoint from, BPoint to, ZKParty* shooter, ZKParty* target) {
    ZKExtraItem& e = Start(ZKExtraItem::kShell, from, 48);
    e.destination = to;
    e.direction = ZKExtraItem::FlightDirection(from, to);
    e.shooter = shooter;
    e.targetParty = target;
    return e;
}

ZKExtraItem& ZKExtraItemList::StartExplosion(BPoint at) {
    PlaySound(ZKExtraItem::kExplosionSound);
    return Start(ZKExtraItem::kExplosion, at, 21);
}

ZKExtraItem& ZKExtraItemList::StartPoisonCloud(BPoint at) { return Start(ZKExtraItem::kPoisonCloud, at, 36); }

ZKExtraItem& ZKExtraItemList::StartDust(BPoint at) {
    PlaySound(ZKExtraItem::kDustSound);
    return Start(ZKExtraItem::kDust, at, 53);
}

ZKExtraItem& ZKExtraItemList::StartCastleCloud(BPoint at) { return Start(ZKExtraItem::kCastleCloud, at, 89); }

ZKExtraItem& ZKExtraItemList::StartFire(BPoint at) {
    ZKExtraItem& e = Start(ZKExtraItem::kFire, at, 80);
    // Sideways and upward drift are drawn once here and hold for the whole life of the fire.
    e.driftX = GameRand() % 3 - 1;
    e.driftUp = GameRand() % 3;
    return e;
}

ZKExtraItem& ZKExtraItemList::StartItemGlow(BPoint at, int itemId) {
    ZKExtraItem& e = Start(ZKExtraItem::kItemGlow, at, 93);
    e.itemId = itemId;
    return e;
}

void ConnectExtraItems() {
    g_BattleHooks.launchArrow = [](BPoint from, BPoint to, ZKParty* shooter, ZKParty* target, int row, int column, int damage) {
        g_ExtraItemList.LaunchArrow(from, to, shooter, target, row, column, damage);
    };
    g_BattleHooks.launchShell = [](BPoint from, BPoint to, ZKParty* shooter, ZKParty* target) {
        g_ExtraItemList.LaunchShell(from, to, shooter, target);
    };
    // Arrows and shells are not started here, since they need a target and have their own hooks.
    // Other kinds are ignored, and itemId matters only to the glow.
    g_BattleHooks.startEffect = [](int effectKind, BPoint at, int itemId) {
        switch (effectKind) {
            case ZKExtraItem::kExplosion: g_ExtraItemList.StartExplosion(at); break;
            case ZKExtraItem::kPoisonCloud: g_ExtraItemList.StartPoisonCloud(at); break;
            case ZKExtraItem::kDust: g_ExtraItemList.StartDust(at); break;
            case ZKExtraItem::kCastleCloud: g_ExtraItemList.StartCastleCloud(at); break;
            case ZKExtraItem::kFire: g_ExtraItemList.StartFire(at); break;
            case ZKExtraItem::kItemGlow: g_ExtraItemList.StartItemGlow(at, itemId); break;
            default: break;
        }
    };
}
