// The effects of the soldiers' attacks: blood, bomb, defence flash, arrow, damage number,
// light pillar, flame shot and flame burst.
#include <cmath>
#include <string>

#include "app/Modes.h"
#include "engine/BOverlapTbl.h"
#include "engine/BSprFont.h"
#include "melee/CombatEffects.h"
#include "melee/EffectLaunchers.h"
#include "melee/EffectResources.h"
#include "melee/MeleeActors.h"

namespace fx {

// Levels outside 0..8 are clamped, so a fade counter can be passed in directly without reading
// past the tables.
const uint8_t* const* Overlap(int k) {
    if (k < 0) k = 0;
    if (k > 8) k = 8;
    return g_overlapTables[k].rowPtr;
}

const uint8_t* Tint(int k) {
    if (k < 0) k = 0;
    if (k >= kEffectTintCount) k = kEffectTintCount - 1;
    return g_effectTints[k].table;
}

void Course::Set(int fromX, int fromY, int toX, int toY) {
    const int dx = fromX - toX, dy = fromY - toY;
    ax = std::abs(dx);
    ay = std::abs(dy);
    // The products are taken in double so that large differences cannot overflow int.
    distance = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    // Later rules win on ties.
    if (dx <= 0 && dy <= 0) sx = 1, sy = 1;
    if (dx <= 0 && dy >= 0) sx = 1, sy = -1;
    if (dx >= 0 && dy <= 0) sx = -1, sy = 1;
    if (dx >= 0 && dy >= 0) sx = -1, sy = -1;
}

void Course::Move(int& px, int& py, int speed) const {
    // This also prevents a division by zero when start and end are the same point.
    if (distance <= 0) return;  // already there
    // Each step is cut to whole pixels: a course of 300 by 400 has distance 500, so speed 45 moves
    // 27 and 36. Nothing stops the point at its target; callers must test for the arrival
    // themselves.
    px += sx * static_cast<int>(ax * speed / distance);
    py += sy * static_cast<int>(ay * speed / distance);
}

void Trail::Push(int x, int y) {
    if (n <= 4) {
        px[n] = x;
        py[n] = y;
        ++n;
        return;
    }
    for (int i = 0; i < 4; ++i) {
        px[i] = px[i + 1];
        py[i] = py[i + 1];
    }
    px[4] = x;
    py[4] = y;
    n = 4;
}

}  // namespace fx

namespace {

void Shake(int dx, int dy) {
    if (AppModes* modes = Modes()) modes->SetShake(dx, dy);
}

}  // namespace

void WEffectBlood::Draw() {
    x += 2;
    y += 1;
    if (sprite) {
        if (frame <= 4) sprite->Draw(x, y, frame, 1);
        else sprite->DrawBlend(x, y, frame, 1, fx::Overlap(4));
    }
    // The last frame is drawn before the effect finishes, and an empty set finishes on the first
    // call.
    if (frame >= FrameCount() - 1) finished = 1;
    else ++frame;
}

void WEffectBomb::Draw() {
    // The final 0 sets the shake back to rest at frame 4, so the bomb has to run at least that
    // far.
    static const int kShake[5] = {17, 17, 10, 8, 0};
    if (frame >= 0 && frame <= 4) {
        // The shake of the frame being shown.
        const int d = kShake[frame];
        Shake(0, d);
    }
    WEffectBlood::Draw();
}

void WEffectDefense::Draw() {
    if (sprite) sprite->DrawBlend(x, y, frame, 1, fx::Overlap(4));
    ++frame;
    if (frame > FrameCount() - 1) finished = 1;
}

void WEffectArrow::Draw() {
    const int j = slot % 3;
    const int nearX = 200 + 60 * j, nearY = 256 + 30 * j;  // the column's side-A end
    const int farX = 271 + 60 * j, farY = 219 + 30 * j;
    if (sprite && (count == 1 || count == 2)) {
        const bool towardB = side != 0;
        const bool first = count == 1;
        // The arrow is shown twice, first at the shooter's end and then at the struck side's end.
        // Towards side B that is near then far, towards side A far then near. For slot 4 the
        // column is 1, with ends at (260, 286) and (331, 249).
        if (first == towardB) sprite->Draw(nearX, nearY, frame, 1);
        else sprite->Draw(farX, farY, frame, 1);
    }
    if (count == 5) finished = 1;
    ++count;
}

void WEffectDamage::Draw() {
    --y;
    g_fontMenu.DrawText(x, y, std::to_string(value), 0);
    ++count;
    if (count > 13) finished = 1;
}

void WEffectLight::Draw() {
    static const int kSteps[12] = {65, 65, 66, 67, 67, 66, 67, 67, 66, 66, 65, 65};
    const SlotOffset o = FormationOffset(side, slot);
    if (sprite && frame <= FrameCount() - 1) {
        // A column of the frame rising to the top of the screen, then one of frame 1 over it.
        const int step = frame >= 0 && frame < 12 ? kSteps[frame] : 65;
        // The step is the spacing between stacked copies and must stay above 0 for the loop to
        // end. At 65 to 67 pixels, eight copies fill the 480 rows.
        for (int h = 0; h < 480; h += step) sprite->DrawShade(x, y - h, frame, 1, fx::Tint(tint));
        for (int h = 0; h < 480; h += 65) sprite->DrawShade(x, y - h, 1, 1, fx::Tint(tint));
        if (tint < 9) ++tint;
    }
    if (frame >= 3 && frame <= 5) {
        if (BSprite* bolt = EffectSprite(kSetThunder)) {
            if (side == 0) bolt->Draw(o.dx + 116, o.dy - 90, boltFrame, 1);
            else bolt->Draw(o.dx + 298, o.dy - 180, boltFrame, 1);
            // The bolt stops on its last frame if it has fewer than three.
            if (boltFrame < bolt->frameCount - 1) ++boltFrame;
        }
    }
    if (frame >= 6) {
        BSprite* burst = EffectSprite(kSetLbomb);
        const int bx = side == 0 ? o.dx + 99 : o.dx + 279;
        const int by = side == 0 ? o.dy + 206 : o.dy + 116;
        if (burst) {
            if (burstFrame <= 1) burst->Draw(bx, by, burstFrame, 1);
            else burst->DrawBlend(bx, by, burstFrame, 1, fx::Overlap(4));
        }
        ++burstFrame;
        // The blow at step 10 comes whatever the length of the burst.
        if (burstFrame > (burst ? burst->frameCount : 0) - 1 && frame >= 10) finished = 1;
    }
    if (frame >= 6 && frame <= 9) melee::SetLightFlash(side, slot, 1);
    if (frame == 10) {
        melee::SetLightFlash(side, slot, 0);
        melee::Blow(side, slot, 0);
    }
    ++frame;
}

void WEffectFlameShot::Burst(int targetSlot) {
    // In this class side and slot are the shooter's, so the burst is aimed at the opposite side
    // and takes its row from the soldier struck.
    const int other = side == 0 ? 1 : 0;
    LaunchFlameBurst(slot, targetSlot, melee::DepthOf(other, targetSlot) + 1, other);
}

void WEffectFlameShot::Draw() {
    const int c = slot % 3;
    const int other = side == 0 ? 1 : 0;
    // The course is set on the first draw because the launcher gives the side and slot only after
    // Init.
    if (!started) {
        started = true;
        aimX = side == 0 ? 312 + 60 * c : 162 + 60 * c;
        aimY = side == 0 ? 181 + 30 * c : 267 + 30 * c;
        course.Set(x, y, aimX, aimY);
    }
    course.Move(x, y, 45);
    if (passes == 0 && sprite) {
        sprite->Draw(x, y, frame, fx::OrientOf(side));
        ++frame;
        if (frame > FrameCount() - 1) frame = 0;
    }
    // The shot keeps moving beyond its aim, so passes goes up by one on each later draw and serves
    // as the clock for the bursts. From slot 0 of side A, x runs 205, 246, 287, 328 and passes the
    // aim of 312 on the third draw.
    if (side == 0 ? x > aimX : x < aimX) ++passes;
    // A golem in front takes all three bursts and shields the soldiers behind him.
    switch (passes) {
        case 1:
            Burst(c);
            frontGolem = melee::ClassOf(other, c) == kClassGolem;
            break;
        case 5:
            if (frontGolem) {
                Burst(c);
            } else {
                Burst(c + 3);
                middleGolem = melee::ClassOf(other, c + 3) == kClassGolem;
            }
            break;
        case 7:
            if (frontGolem) Burst(c);
            break;
        case 10:
            if (!frontGolem) Burst(middleGolem ? c + 3 : c + 6);
            break;
        default: break;
    }
    if (passes == 25) finished = 1;
}

void WEffectFlameBurst::Draw() {
    // Odd frames light the soldier and even ones darken him. Frame 9 leaves the light on, so frame
    // 10 has to switch it off.
    if (frame >= 2 && frame <= 9) melee::SetLightFlash(side, slot, frame % 2);
    if (frame == 10) melee::SetLightFlash(side, slot, 0);
    if (frame == 11) {
        // The striker is named before the blow so that it is already known when the hit hook runs.
        // The shooter's side is the opposite of the side struck.
        melee::SetStriker(side, slot, side == 0 ? 1 : 0, value);
        melee::Blow(side, slot, 0);
    }
    if (sprite) {
        if (frame % 2 == 0) sprite->Draw(x, y, frame, 1);
        else sprite->DrawBlend(x, y, frame, 1, fx::Overlap(4));
    }
    ++frame;
    // The blow at frame 11 comes whatever the length of the set.
    if (frame > FrameCount() - 1 && frame > 11) finished = 1;
}
