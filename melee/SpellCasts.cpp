// The seven spell casts. Each but thunder is painted twice a frame: in row 1 it does its work
// on the struck side (clouds, shards, hits), in row 40 it draws its glow over the whole scene.
// The step counter s counts both calls, so row-1 calls have even s and row-40 calls odd s.
#include <cmath>

#include "app/Modes.h"
#include "engine/GameRandom.h"
#include "melee/CombatEffects.h"
#include "melee/EffectLaunchers.h"
#include "melee/EffectResources.h"
#include "melee/MeleeActors.h"

namespace {

// The slots struck one after another by the poison, ice and skeleton casts.
constexpr int kStrikeOrder[9] = {4, 1, 3, 8, 2, 5, 7, 0, 6};

void Shake(int dx, int dy) {
    if (AppModes* modes = Modes()) modes->SetShake(dx, dy);
}

// The trail of five points, newest first, each more translucent.
void DrawTrail(BSprite* set, const fx::Trail& trail, int orient) {
    if (!set) return;
    for (int i = 4, k = 0; i >= 0; --i, k += 2) set->DrawBlend(trail.px[i], trail.py[i], 0, orient, fx::Overlap(k));
}

}  // namespace

void WEffectCast::Register() {
    if (TwoRows()) QueueIn(1);
    QueueIn(40);
}

void WEffectCast::Move() {
    ++bobCount;
    if (bobCount % 15 == 0) bobDir = -bobDir;
    y += bobDir;
}

void WEffectCast::Draw() {
    // Start has to run before Move, which shifts the position from where it stands. The step rises
    // only after the painting, so Start runs once and LowRow and HighRow each see the step of
    // their own call.
    if (step == 0) Start();
    Move();
    if (TwoRows() && PaintingRow() == 1) LowRow();
    else HighRow();
    ++step;
}

// Three stages share the glow counter. While the cast works, glow falls by one every second call
// until it reaches floor; then the picture is held, solid if floor is negative. Once done is set,
// glow climbs by one per call and the cast finishes when it passes last: from -1 with last 7 that
// takes nine calls. The counters run without a sprite too, so a missing set does not keep the cast
// alive.
void WEffectCast::Glow(int set, int orient, int floor, int last) {
    BSprite* s = EffectSprite(set);
    if (!done) {
        if (glow > floor) {
            if (s) s->DrawBlend(x, y, 0, orient, fx::Overlap(glow));
            if (fadeCount % 2 == 0) --glow;
            ++fadeCount;
        } else if (s) {
            if (floor < 0) s->Draw(x, y, 0, orient);
            else s->DrawBlend(x, y, 0, orient, fx::Overlap(floor));
        }
        return;
    }
    ++glow;
    if (s) s->DrawBlend(x, y, 0, orient, fx::Overlap(glow));
    if (glow > last) finished = 1;
}

// ---------------------------------------------------------------- poison

void WEffectPoison::Start() {
    x = side == 0 ? 22 : 228;
    y = side == 0 ? -28 : -9;
}

void WEffectPoison::LowRow() {
    if (step <= 30) return;
    if (!cloudShown) {
        cloudShown = true;
        PlayEffectSound(kSoundPoisonCloud);
    }
    BSprite* cloud = EffectSprite(kSetPoison1);
    const int count = cloud ? cloud->frameCount : 0;
    // The strikes of cloud frames 3 to 11 come whatever the length of the set.
    const int run = count > 12 ? count : 12;
    if (cloudFrame < run) {
        if (cloud && cloudFrame < count) {
            if (side == 0) cloud->Draw(332, 148, cloudFrame, 1);
            else cloud->Draw(44, 289, cloudFrame, 1);
        }
        if (cloudCount % 2 == 0) ++cloudFrame;
        ++cloudCount;
    }
    if (cloudFrame >= run) done = 1;
    // cloudFrame keeps its value for two calls and the parity test picks the second, so each slot
    // gets one hit. Counting from zero, call 6 has frame 3 and strikes slot 4; call 22 has frame
    // 11 and strikes slot 6.
    if (cloudFrame >= 3 && cloudFrame <= 11 && cloudCount % 2 == 0) {
        const int target = kStrikeOrder[cloudFrame - 3];
        LaunchPoisonHit(target, melee::DepthOf(TargetSide(), target) + 1, TargetSide());
    }
}

// ---------------------------------------------------------------- ice

void WEffectIce::Start() {
    x = side == 0 ? 22 : 228;
    y = side == 0 ? -28 : -9;
}

void WEffectIce::LowRow() {
    // Row-1 steps 0 to 74 are 38 calls, 190 shards in all. The hits are counted from step 72, so
    // the first blow at step 76 follows directly on the last shards.
    if (step < 75)
        for (int k = 0; k < 5; ++k) LaunchIceShard(TargetSide());
    if (step <= 70) return;
    ++hits;
    if (hits >= 3 && hits <= 11) {
        const int target = kStrikeOrder[hits - 3];
        LaunchIceHit(target, melee::DepthOf(TargetSide(), target) + 1, TargetSide());
    }
    if (hits > 11) done = 1;
}

// ---------------------------------------------------------------- thunder

void WEffectThunder::Start() {
    x = side == 0 ? 310 : 17;
    y = side == 0 ? 95 : 246;
}

void WEffectThunder::HighRow() {
    // Painted in row 40 alone, this cast takes one step per update. Steps 11 to 69 launch 59 hits,
    // and step 70 ends it without a fade.
    if (step > 69) {
        finished = 1;
        return;
    }
    if (step < 11) return;
    if (BSprite* bolt = EffectSprite(kSetThunder1)) {
        bolt->Draw(x, y, boltFrame, side == 0 ? 1 : 0);
        ++boltFrame;
        if (boltFrame > bolt->frameCount - 1) boltFrame = 0;
    }
    // One random slot per call, empty or dead ones included.
    const int target = GameRand() % 9;
    LaunchThunderHit(target, melee::DepthOf(TargetSide(), target) + 1, TargetSide());
}

// ---------------------------------------------------------------- dragon

void WEffectDragon::Start() {
    x = side == 0 ? -350 : 650;
    y = -240;
    if (side == 0) course.Set(x, y, 335, 10);
    else course.Set(x, y, 18, 153);
    trail = fx::Trail{};
}

void WEffectDragon::LowRow() {
    static const int kOrderA[9] = {0, 6, 3, 4, 7, 1, 8, 2, 5};  // struck by a side-A caster
    static const int kOrderB[9] = {0, 1, 2, 4, 5, 3, 8, 6, 7};
    if (step <= 70) return;
    ++hits;
    if (hits >= 2 && hits <= 10) {
        const int* order = side == 0 ? kOrderA : kOrderB;
        const int target = order[hits - 2];
        LaunchDragonHit(target, melee::DepthOf(TargetSide(), target) + 1, TargetSide());
    }
    if (hits > 11) done = 1;
}

void WEffectDragon::HighRow() {
    const int orient = fx::OrientOf(side);
    if (done) {
        ++glow;
        if (sprite) sprite->DrawBlend(x, y, frame, orient, fx::Overlap(glow));
        if (glow > 7) finished = 1;
        return;
    }
    DrawTrail(EffectSprite(kSetDragon3), trail, orient);
    if (sprite) {
        sprite->Draw(x, y, frame, orient);
        ++frame;
        if (frame > sprite->frameCount - 1) frame = 0;
    }
    glow = 0;
    // The trail takes the position just painted, before the course changes it, so its points lie
    // behind the body. Row-40 steps are odd; the last one that moves the dragon is 89, at 89 * 2 /
    // 3 = 59.
    if (step > 1) trail.Push(x, y);
    if (step < 90) course.Move(x, y, step * 2 / 3);
}

// ---------------------------------------------------------------- skeleton

void WEffectSkeleton::Start() {
    x = 64;
    y = 5;
}

void WEffectSkeleton::LowRow() {
    if (step <= 40) return;
    ++hits;
    if (hits > 20) done = 1;
    if (hits >= 3 && hits <= 11) {
        const int target = kStrikeOrder[hits - 3];
        // A dead slot still uses up its turn in the order, so the timing does not depend on how
        // many are alive.
        if (melee::Living(TargetSide(), target))
            LaunchSkeletonHit(target, melee::DepthOf(TargetSide(), target) + 1, TargetSide());
    }
}

// ---------------------------------------------------------------- death

void WEffectDeath::Start() {
    x = side == 0 ? 300 : 270;
    y = side == 0 ? 100 : 270;
    angle = 0;
    trail = fx::Trail{};
}

// Sine and cosine give the change of position, not the position itself, so the path curves round
// as angle grows. At 0.08 per call, in both rows, a full turn takes about 79 calls. Side 1 runs
// the same curve mirrored.
void WEffectDeath::Move() {
    const int mx = static_cast<int>(11 * std::sin(angle));
    const int my = static_cast<int>(10 * std::cos(angle));
    if (side == 0) {
        x += mx;
        y += my;
    } else {
        x -= mx;
        y -= my;
    }
    angle += 0.08;
}

void WEffectDeath::LowRow() {
    // Row-1 steps are even, so all three values are met. Each stands for a column and draws a
    // random row: step 60 gives column 1 and one of the slots 1, 4 or 7.
    if (step == 30 || step == 60 || step == 90) {
        const int column = step / 30 - 1;
        const int target = (GameRand() % 3) * 3 + column;
        LaunchDeathHit(target, melee::DepthOf(TargetSide(), target) + 1, TargetSide());
    }
    if (step <= 100) return;
    ++hits;
    if (hits > (side == 0 ? 20 : 40)) done = 1;
}

void WEffectDeath::HighRow() {
    BSprite* s = EffectSprite(kSetDeath3);
    if (done) {
        Glow(kSetDeath3, 1, -1, 7);
        return;
    }
    // Glow fades the figure in until the counter reaches -1; from then on the solid figure and its
    // trail are drawn here. The trail is fed during the fade as well, so it has points when it
    // first shows.
    if (glow >= 0) {
        Glow(kSetDeath3, 1, -1, 7);
    } else {
        DrawTrail(s, trail, 0);
        if (s) s->Draw(x, y, 0, 1);
    }
    trail.Push(x, y);
}

// ---------------------------------------------------------------- rock

void WEffectRock::Start() {
    x = side == 0 ? 369 : 85;
    y = side == 0 ? -28 : 85;
}

void WEffectRock::LowRow() {
    if (step <= 30) return;
    if (BSprite* rocks = EffectSprite(kSetRock2)) {
        if (side == 0) rocks->Draw(332, 147, rockFrame, 1);
        else rocks->Draw(42, 300, rockFrame, 1);
        if (rockCount % 2 == 0 && rockFrame < rocks->frameCount - 1) ++rockFrame;
        ++rockCount;
    }
    // Only even steps arrive here: 32 and 34 give -25, 36 and 38 give -10. The last shake is set
    // at step 148, and step 152 puts the offset back to zero.
    if (step < 149) Shake(0, step % 7 < 4 ? -10 : -25);
    if (step > 150) {
        done = 1;
        Shake(0, 0);
    }
    const int target = GameRand() % 9;
    const int piece = GameRand() % 5;
    LaunchRockHit(target, melee::DepthOf(TargetSide(), target) + 1, TargetSide(), piece);
}
