// The effects of the close-combat scene: what the soldiers' attacks show (blood, bomb, light
// pillar, defence flash, arrow, flame shot and burst, damage numbers) and the seven spells with
// their hits. Each is started by its launcher (EffectLaunchers.h); all but the casts, the ice
// shard and the rock piece are queued in the row the launcher gave.
#pragma once

#include <cstdint>

#include "melee/WEffect.h"

namespace fx {

// overlap[k] (Ovrlp10 .. Ovrlp90) and tint[k], k cut to the tables there are.
const uint8_t* const* Overlap(int k);
const uint8_t* Tint(int k);
// Orient of an effect on a side: 0 (mirrored) for side A, 1 for side B.
inline int OrientOf(int side) { return side == 0 ? 0 : 1; }

// A course from one point to another, kept as its lengths and directions.
struct Course {
    int ax = 0, ay = 0;  // |dx|, |dy|
    double distance = 0;
    int sx = 0, sy = 0;  // +1 or -1
    void Set(int fromX, int fromY, int toX, int toY);
    // Moves (x, y) one step of the speed along the course.
    void Move(int& x, int& y, int speed) const;
};

// Five points, newest last, for the glowing trails of the dragon and death casts.
struct Trail {
    int px[5] = {0, 0, 0, 0, 0};
    int py[5] = {-500, -500, -500, -500, -500};
    int n = 0;
    void Push(int x, int y);
};

}  // namespace fx

// Effects of the soldiers' attacks.
class WEffectBlood : public WEffect {
public:
    void Register() override { QueueIn(row); }
    void Draw() override;
};

class WEffectBomb : public WEffectBlood {
public:
    void Draw() override;
};

class WEffectDefense : public WEffect {
public:
    void Register() override { QueueIn(row); }
    void Draw() override;
};

class WEffectArrow : public WEffect {
public:
    void Register() override { QueueIn(row); }
    void Draw() override;
    int count = 0;
};

class WEffectDamage : public WEffect {
public:
    void Register() override { QueueIn(row); }
    void Draw() override;
    int count = 0;
};

class WEffectLight : public WEffect {
public:
    void Register() override { QueueIn(row); }
    void Draw() override;
    int boltFrame = 0;
    int burstFrame = 0;
};

class WEffectFlameShot : public WEffect {
public:
    void Register() override { QueueIn(row); }
    void Draw() override;
    bool started = false;
    int aimX = 0, aimY = 0;
    fx::Course course;
    int passes = 0;
    bool frontGolem = false;
    bool middleGolem = false;

private:
    void Burst(int targetSlot);
};

class WEffectFlameBurst : public WEffect {
public:
    void Register() override { QueueIn(row); }
    void Draw() override;
};

// The spell casts: queued in rows 1 and 40 (thunder in row 40 only); `side` is the caster's.
class WEffectCast : public WEffect {
public:
    void Register() override;
    void Draw() override;

    int step = 0;  // s: one per call, whatever the row
    int glow = 8;
    int fadeCount = 0;
    int bobCount = 0;
    int bobDir = 1;
    int hits = 0;
    int done = 0;

protected:
    int TargetSide() const { return side == 0 ? 1 : 0; }
    // The first call's position; whether the cast bobs up and down.
    virtual void Start() {}
    virtual bool TwoRows() const { return true; }
    // Every call, before its row's work: the casts that bob go up and down.
    virtual void Move();
    virtual void LowRow() {}
    virtual void HighRow() {}
    // The glow: fading in through overlap[glow] until `floor`, then drawn through overlap[floor]
    // (plainly when floor is below 0); once done, fading out until the level passes `last`.
    void Glow(int set, int orient, int floor, int last);
};

class WEffectPoison : public WEffectCast {
protected:
    void Start() override;
    void LowRow() override;
    void HighRow() override { Glow(15, fx::OrientOf(side), -1, 7); }
    int cloudFrame = 0;
    int cloudCount = 0;
    bool cloudShown = false;
};

class WEffectIce : public WEffectCast {
protected:
    void Start() override;
    void LowRow() override;
    void HighRow() override { Glow(18, fx::OrientOf(side), -1, 7); }
};

class WEffectThunder : public WEffectCast {
protected:
    void Start() override;
    void Move() override {}
    bool TwoRows() const override { return false; }
    void HighRow() override;
    int boltFrame = 0;
};

class WEffectDragon : public WEffectCast {
protected:
    void Start() override;
    void Move() override {}
    void LowRow() override;
    void HighRow() override;
    fx::Course course;
    fx::Trail trail;
};

class WEffectSkeleton : public WEffectCast {
protected:
    void Start() override;
    void Move() override {}
    void LowRow() override;
    void HighRow() override { Glow(24, 1, 5, 7); }
};

class WEffectDeath : public WEffectCast {
protected:
    void Start() override;
    void Move() override;
    void LowRow() override;
    void HighRow() override;
    double angle = 0;
    fx::Trail trail;
};

class WEffectRock : public WEffectCast {
protected:
    void Start() override;
    void LowRow() override;
    void HighRow() override { Glow(34, 1, 1, 3); }
    int rockFrame = 0;
    int rockCount = 0;
};

// The spell hits, in the impact list; `side` and `slot` are the soldier struck.
class WEffectSpellHit : public WEffect {
public:
    void Register() override { QueueIn(row); }
};

class WEffectPoisonHit : public WEffectSpellHit {
public:
    void Draw() override;
};

class WEffectIceHit : public WEffectSpellHit {
public:
    void Draw() override;
    int held = 0;
};

class WEffectIceShard : public WEffectSpellHit {
public:
    void Register() override { QueueIn(45); }
    void Draw() override;
    bool started = false;
    int driftX = 0, driftY = 0;
};

class WEffectThunderHit : public WEffectSpellHit {
public:
    void Draw() override;
};

class WEffectDragonHit : public WEffectSpellHit {
public:
    void Draw() override;
    bool started = false;
};

class WEffectSkeletonHit : public WEffectSpellHit {
public:
    void Draw() override;
};

class WEffectDeathHit : public WEffectSpellHit {
public:
    void Draw() override;
    int t = 0;
    int secondFrame = 0;
};

class WEffectRockPiece : public WEffectSpellHit {
public:
    void Register() override { QueueIn(45); }
    void Draw() override;
    bool started = false;
    int rise = 0;
    int pull = 0;
    int steps = 0;
};
