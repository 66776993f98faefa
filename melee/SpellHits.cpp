// The hits of the spells, started by the casts into the impact list. Where a blow falls at a
// set frame, the hit runs at least to that frame, whatever the length of its set.
#include "engine/GameRandom.h"
#include "melee/CombatEffects.h"
#include "melee/EffectResources.h"
#include "melee/MeleeActors.h"

namespace {

enum Magic { kPoison = 1, kIce = 2, kThunder = 3, kDragon = 4, kSkeleton = 5, kDeath = 6, kRock = 7 };

}  // namespace

void WEffectPoisonHit::Draw() {
    if (sprite) sprite->Draw(x, y, frame, fx::OrientOf(side));
    if (frame == 6 && melee::ClassOf(side, slot) != kClassGolem) melee::Blow(side, slot, kPoison);
    ++frame;
    if (frame > FrameCount() - 1 && frame > 6) finished = 1;
}

void WEffectIceHit::Draw() {
    if (sprite) sprite->Draw(x, y, frame, fx::OrientOf(side));
    // Frame 6 is painted six times: five calls raise held, the sixth moves on to frame 7. The
    // sound and the blow come as frame 7 is entered, before it is painted.
    if (frame == 6 && held < 5) {
        ++held;
    } else {
        ++frame;
        if (frame == 7) {
            PlayEffectSound(kSoundIceBreak);
            melee::Blow(side, slot, kIce);
        }
    }
    if (frame > FrameCount() - 1 && frame > 7) finished = 1;
}

void WEffectIceShard::Draw() {
    if (!started) {
        started = true;
        if (side == 0) {
            x = 250 + GameRand() % 600;
            y = -100 + GameRand() % 250;
            driftX = -(GameRand() % 2 + 25);
        } else {
            x = -250 + GameRand() % 600;
            y = -150 + GameRand() % 200;
            driftX = GameRand() % 2 + 25;
        }
        driftY = GameRand() % 3 + 16;
    }
    x += driftX;
    y += driftY;
    if (sprite) sprite->Draw(x, y, frame, fx::OrientOf(side));
    ++frame;
    if (frame > FrameCount() - 1) frame = 0;
    // Both limits must be passed, since a shard may cross either one first. The slowest on side 0
    // starts at x 849 and y -100 with drifts -25 and 16: x is below 0 after 34 calls, y above 490
    // only after 37.
    if (side == 0 ? (x < 0 && y > 490) : (x > 650 && y > 490)) finished = 1;
}

void WEffectThunderHit::Draw() {
    if (sprite) sprite->Draw(x, y, frame, fx::OrientOf(side));
    ++frame;
    if (frame > FrameCount() - 1) {
        // The cast throws far more hits than there are slots, so the target may already have died
        // when this picture ends.
        if (melee::HpOf(side, slot) > 0) melee::Blow(side, slot, kThunder);
        finished = 1;
    }
}

void WEffectDragonHit::Draw() {
    if (!started) {
        started = true;
        // The random first frame sets the hits out of step: the blow at frame 17 comes on call 18
        // when starting from 0, on call 14 when starting from 4.
        frame = GameRand() % 5;
    }
    if (sprite) sprite->Draw(x, y, frame, fx::OrientOf(side));
    if (frame == 17) melee::Blow(side, slot, kDragon);
    ++frame;
    if (frame > FrameCount() - 1 && frame > 17) finished = 1;
}

void WEffectSkeletonHit::Draw() {
    if (sprite) sprite->Draw(x, y, frame, fx::OrientOf(side));
    if (frame == 6) melee::Blow(side, slot, kSkeleton);
    ++frame;
    if (frame > FrameCount() - 1 && frame > 6) finished = 1;
}

void WEffectDeathHit::Draw() {
    if (t < 33) {
        if (sprite) sprite->Draw(x, y, frame, fx::OrientOf(side));
        ++frame;
        if (frame > FrameCount() - 1) frame = FrameCount() > 8 ? 8 : 0;
    } else {
        BSprite* second = EffectSprite(kSetDeath2);
        if (second) second->Draw(x - 16, y - 30, secondFrame, 1);
        ++secondFrame;
        // Finishing at t 40 does not lose the blow: it is struck further down in the same call,
        // and the list removes the effect only at its next update.
        if (secondFrame > (second ? second->frameCount : 0) - 1 && t >= 40) finished = 1;
    }
    if (t == 40) {
        PlayEffectSound(kSoundDeathBlow);
        melee::Blow(side, slot, kDeath);
    }
    ++t;
}

void WEffectRockPiece::Draw() {
    // The pull grows at these steps, so the piece rises faster and faster.
    static const int kPullSteps[9] = {4, 8, 10, 12, 15, 20, 22, 24, 30};
    if (!started) {
        started = true;
        rise = 10 + GameRand() % 18;
    }
    if (sprite) sprite->Draw(x, y, frame, fx::OrientOf(side));
    ++frame;
    if (frame > FrameCount() - 1) frame = 0;
    for (int k = 0; k < 9; ++k)
        if (steps == kPullSteps[k]) pull = k + 1;
    // With a rise of 10 the piece climbs 11 pixels at step 4 and 19 a call from step 30 on.
    y -= rise + pull;
    if (steps == 2) melee::Blow(side, slot, kRock);
    ++steps;
    if (y < -50) finished = 1;
}
