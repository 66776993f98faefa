/*
 * Steps a soldier through frame ranges looked up by side and class, and works out his place on the
 * field from the same kind of tables. SetAction puts the frame at the start of a range; each
 * Update then moves it on, rebuilds the position and queues the soldier, and Draw shows the result
 * later. An action ends when the frame has left its range, which sends him back to idle. Striker
 * and magic must be set before a hit is stepped, because its first frame turns them into damage.
 * Death passes from the hit, which sets dead, to Draw, which blinks and then kills the member.
 */
#include "melee/BBattleActor.h"

#include <algorithm>

#include "battle/ZKFormulas.h"
#include "battle/ZKMember.h"
#include "data/BMemberItem.h"
#include "data/RuleTables.h"
#include "engine/BColorLut.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/GameRandom.h"
#include "melee/EffectLaunchers.h"
#include "melee/EffectResources.h"
#include "melee/MeleeActors.h"

BBattleActor* g_actorsA[9] = {};
BBattleActor* g_actorsB[9] = {};

namespace {

using Range = BBattleActor::Range;

// Per class: idle, attack, move/fly, hit, wounded; then the counter-attack's first frame.
struct ClassRanges {
    Range r[5];
    int counterStart;
};

// Marks a class without that movement. Frame 0 still counts as inside it, so users must also test
// for first equal to last.
constexpr Range kNone{0, 0};

// Both ends of a range belong to it. Ranges may overlap: class 7 attacks and flies with the same
// frames 9 to 42.
constexpr ClassRanges kRangesA[10] = {
    {{{0, 8}, {9, 16}, {23, 28}, {17, 22}, {29, 37}}, 9},
    {{{0, 13}, {14, 32}, {33, 42}, {43, 46}, {48, 52}}, 14},
    {{{0, 6}, {14, 25}, {7, 13}, {26, 32}, {33, 38}}, 14},
    {{{0, 8}, {9, 28}, {36, 42}, {30, 35}, {43, 51}}, 9},
    {{{0, 7}, {8, 32}, {33, 39}, {40, 48}, {49, 56}}, 8},
    {{{0, 9}, {10, 21}, kNone, {22, 27}, {28, 35}}, 10},
    {{{0, 7}, {26, 44}, {8, 44}, {45, 52}, {54, 61}}, 26},
    {{{0, 8}, {9, 42}, {9, 42}, {43, 47}, {48, 56}}, 26},
    {{{0, 7}, {8, 20}, {21, 26}, {27, 32}, {33, 38}}, 8},
    {{{0, 13}, {14, 24}, {25, 28}, {29, 35}, {36, 41}}, 14},
};

constexpr ClassRanges kRangesB[12] = {
    {{{0, 8}, {9, 19}, {20, 25}, {35, 40}, {26, 34}}, 9},
    {{{0, 18}, {19, 35}, {36, 51}, {52, 58}, {59, 64}}, 19},
    {{{0, 8}, {9, 17}, {18, 27}, {28, 34}, {35, 43}}, 9},
    {{{0, 6}, {7, 26}, {34, 40}, {28, 33}, {41, 49}}, 7},
    {{{0, 7}, {16, 39}, {8, 15}, {40, 49}, {50, 57}}, 8},
    {{{0, 7}, {8, 19}, kNone, {20, 25}, {26, 32}}, 8},
    {{{0, 7}, {32, 50}, {12, 50}, {51, 60}, {62, 70}}, 21},
    {{{0, 8}, {9, 52}, {9, 52}, {53, 59}, {60, 68}}, 35},
    {{{0, 9}, {10, 25}, {26, 32}, {33, 39}, {40, 48}}, 10},
    {{{0, 16}, {17, 26}, {27, 34}, {35, 39}, {40, 45}}, 17},
    {{{0, 8}, {9, 19}, kNone, {20, 24}, {25, 33}}, 9},
    {{{0, 7}, {8, 23}, {24, 34}, {44, 50}, {35, 43}}, 8},
};

struct Pair {
    int dx, dy;
};

// Added to the slot's formation offset, so that sprites of different size stand properly on the
// same slot.
constexpr Pair kStandA[10] = {{98, 235}, {98, 175}, {108, 205}, {68, 205}, {88, 208},
                              {110, 227}, {103, 180}, {88, 165}, {97, 152}, {103, 179}};
constexpr Pair kStandB[12] = {{251, 143}, {211, 82}, {172, 117}, {244, 135}, {285, 123}, {265, 151},
                              {279, 82},  {267, 55}, {201, 72},  {223, 123}, {225, 168}, {235, 138}};
// A dx of 0 also tells Step to leave out the row and column shares: {0, -60} only lifts the
// soldier, {0, 0} leaves him in place.
constexpr Pair kAdvanceA[10] = {{120, -60}, {120, -60}, {120, -60}, {120, -60}, {0, 0},
                                {0, 0},     {0, -60},   {0, -60},   {120, -60}, {120, -60}};
constexpr Pair kAdvanceB[12] = {{-120, 60}, {-120, 60}, {-120, 60}, {-120, 60}, {0, 0},    {0, 0},
                                {0, -60},   {0, -60},   {-120, 60}, {-120, 60}, {-100, 50}, {0, 0}};
constexpr Pair kShadowA[10] = {{11, -14}, {7, -15}, {11, -13}, {19, -17}, {23, -24},
                               {10, -9},  {7, -10}, {9, -10},  {12, -13}, {12, -11}};
constexpr Pair kShadowB[12] = {{10, -17}, {2, -10}, {24, -28}, {20, -18}, {18, -16}, {9, -12},
                               {7, -9},   {7, -8},  {16, -16}, {15, -15}, {22, -23}, {6, -8}};
// The frame at which the class's own sound plays, inside its attack range.
constexpr int kSoundFrameA[10] = {12, 26, 19, 10, 27, 17, 32, 38, 16, 18};
constexpr int kSoundFrameB[12] = {15, 31, 14, 8, 34, 15, 38, 48, 16, 20, 16, 19};

constexpr int kGriffon = 6, kDragon = 7;

// The row of the tables a class uses: side A has ten, side B twelve; anything else shows and
// moves as a cavalryman, the class that draws in its place.
int TableClass(int facing, int soldierClass) {
    const int rows = facing == 0 ? 10 : 12;
    return soldierClass >= 0 && soldierClass < rows ? soldierClass : 1;
}

const ClassRanges& RangesOf(int facing, int soldierClass) {
    const int c = TableClass(facing, soldierClass);
    return facing == 0 ? kRangesA[c] : kRangesB[c];
}

bool Outside(int frame, Range r) { return frame < r.first || frame > r.last; }

// Null stands for a slot outside 0 to 8 as well as for an empty one; a side other than 0 means
// side B.
BBattleActor* ActorAt(int side, int slot) {
    if (slot < 0 || slot > 8) return nullptr;
    return side == 0 ? g_actorsA[slot] : g_actorsB[slot];
}

}  // namespace

// The counter-attack shares the attack's range, so it ends where the attack does and differs only
// in its first frame, from CounterStart.
Range BBattleActor::ActionRange(int facing, int soldierClass, int a) {
    const ClassRanges& cr = RangesOf(facing, soldierClass);
    switch (a) {
        case kIdle: return cr.r[0];
        case kAttack: case kCounter: return cr.r[1];
        case kMove: return cr.r[2];
        case kHit: return cr.r[3];
        case kWounded: return cr.r[4];
        default: return kNone;
    }
}

int BBattleActor::IdleCount(int facing, int soldierClass) {
    const Range r = RangesOf(facing, soldierClass).r[0];
    return r.last - r.first + 1;
}

int BBattleActor::CounterStart(int facing, int soldierClass) { return RangesOf(facing, soldierClass).counterStart; }

bool BBattleActor::Living() const { return member && member->IsAlive(); }

int BBattleActor::SoldierClass() const { return member ? member->soldierClass : kEmptyClass; }

bool BBattleActor::IsFlyer() const { return IsFlyerClass(SoldierClass()); }

// The remainder can serve as a frame number because the idle ranges start at 0: a count of 9 gives
// 0 to 8. The lower bound of 1 keeps the divisor from being 0.
int BBattleActor::RandomIdle() const { return GameRand() % std::max(1, IdleCount(facing, SoldierClass())); }

void BBattleActor::Reset(int isAttacker) {
    action = kIdle;
    magic = 0;
    // Where idle is shorter than eight frames, as {0, 6}, a 7 falls outside the range and the next
    // Animate puts it back to 0.
    frame = GameRand() % 8;
    attacker = isAttacker;
    guard = 0;
    poisoned = member ? member->poisoned : 0;
}

void BBattleActor::SetAction(int table, int newAction) {
    action = newAction;
    // The action is stored even for an empty slot, but the frame tables are read only for a
    // soldier.
    if (!Living()) return;
    // A flyer already hovering keeps his frame, so the flight goes on from there and does not
    // start again with the take-off.
    if (newAction == kMove && IsFlyer() && hovering) return;
    const int f = table == 1 ? 0 : 1;
    // For the classes that AnimateHit lets answer, this is the attack's first frame; other rows
    // may differ, as 26 against 9 for class 7 of side A.
    if (newAction == kCounter)
        frame = CounterStart(f, SoldierClass());
    else
        frame = ActionRange(f, SoldierClass(), newAction).first;
}

// Stepping comes before queuing, so the position is up to date when the screen draws him. Once
// Draw has killed the member, Living fails and he is neither stepped nor queued.
void BBattleActor::Update() {
    if (!Living()) return;
    Step();
    if (g_CurScreen) g_CurScreen->Add(depth, this);
}

void BBattleActor::Step() {
    // The division drops the remainder: with 95 at most the limit is 9, so 8 is wounded and 9 is
    // not. Only idle changes over, so no other action is cut short; each one ends in idle and
    // comes through here again.
    if (action == kIdle && member->GetHp() < member->GetMaxHp() / 10) action = kWounded;
    // This comes first because it may change advanced, which decides the place below. A hit
    // started in it therefore uses the x and y of the previous step.
    Animate();

    const int cls = TableClass(facing, SoldierClass());
    const SlotOffset off = FormationOffset(facing, slot);
    const Pair stand = facing == 0 ? kStandA[cls] : kStandB[cls];
    // The place is built anew on each step, so the advance below never adds up from frame to
    // frame.
    x = off.dx + stand.dx;
    y = off.dy + stand.dy;
    if (action != kAttack && !advanced) return;

    const Pair adv = facing == 0 ? kAdvanceA[cls] : kAdvanceB[cls];
    x += adv.dx;
    y += adv.dy;
    if (adv.dx == 0) return;
    const int row = slot / 3;
    // Rows further back have further to go. For class 0 of side A, row 0 moves by (120, -60), row
    // 1 by (180, -90) and row 2 by (240, -120).
    if (row == 1) {
        x += facing == 0 ? 60 : -60;
        y += facing == 0 ? -30 : 30;
    } else if (row == 2) {
        // Class 10 has a shorter first advance of (-100, 50), but the third row still needs the
        // full two-row distance, which makes (-220, 110) in all.
        if (facing == 1 && cls == 10) {
            x += -120;
            y += 60;
        } else {
            x += adv.dx;
            y += adv.dy;
        }
    }
    const int d = g_columnAdvance[slot % 3];
    // Each unit of the column's value adds another (60, -30), mirrored for side B; values other
    // than 1 and 2 add nothing.
    if (d == 1 || d == 2) {
        x += d * (facing == 0 ? 60 : -60);
        y += d * (facing == 0 ? -30 : 30);
    }
}

// A flyer aloft circles in his hover frames instead of idling.
void BBattleActor::Hover() {
    const int cls = SoldierClass();
    const Range fly = ActionRange(facing, cls, kMove);
    const bool griffon = cls == kGriffon;
    if (facing == 0) {
        if (Outside(frame, fly)) {
            if (griffon && frame >= 19 && frame <= 25) frame = 19;
            else if (!griffon && frame >= 16 && frame <= 25) frame = 16;
            else frame = fly.first;
        } else {
            ++frame;
            // The wrap follows the increment, so a griffon shows 19 to 25 and a dragon 16 to 25.
            // Frames past the skipped span run on to the end of the range and then start at its
            // first frame.
            if (griffon && frame > 25 && frame < 39) frame = 19;
            if (!griffon && frame > 25 && frame < 41) frame = 16;
        }
    } else {
        if (Outside(frame, fly)) {
            if (griffon && frame >= 20 && frame <= 31) frame = 20;
            else if (!griffon && frame >= 25 && frame <= 34) frame = 25;
            else frame = fly.first;
        } else {
            // Here the wrap comes before the increment: a griffon at 32 goes to 20 and then 21, so
            // he circles through 21 to 32.
            if (griffon && frame >= 32 && frame <= 45) frame = 20;
            if (!griffon && frame >= 35 && frame <= 50) frame = 25;
            ++frame;
        }
    }
}

// Moves the frame by one step per call. The test for the end of an action comes first, so the
// return to idle happens on the call after the frame has left the range.
void BBattleActor::Animate() {
    const int cls = SoldierClass();
    const Range r = ActionRange(facing, cls, action);
    switch (action) {
        case kIdle:
        case kWounded:
            if (IsFlyer() && advanced) {
                Hover();
            } else {
                frame = Outside(frame, r) ? r.first : frame + 1;
                if (frame > r.last) frame = r.first;
            }
            break;
        case kAttack:
            if (!Outside(frame, r)) {
                // The sound is matched against the frame before it moves on; after the increment
                // the range's first frame would be missed.
                AttackSound();
                advanced = 1;
                ++frame;
            } else {
                frame = RandomIdle();
                action = kIdle;
                // A flyer goes back to his own place, while the others stay forward: within this
                // class only flyers have advanced cleared.
                advanced = IsFlyer() ? 0 : 1;
            }
            break;
        case kMove:
            if (!IsFlyer()) {
                // A class without a move has the range (0, 0) and was put at frame 0, which counts
                // as inside; the second test sends it to idle at once.
                if (Outside(frame, r) || r.last == r.first) {
                    frame = RandomIdle();
                    action = kIdle;
                } else {
                    ++frame;
                }
                break;
            }
            if (Outside(frame, r)) {
                advanced = 0;
                action = kIdle;
                frame = RandomIdle();
                break;
            }
            advanced = 1;
            {
                const bool griffon = cls == kGriffon;
                // The flight has three parts: rise and circle, a skipped span, and the landing
                // from latchBelow on. For a griffon of side A the circle is 19 to 25, the span 26
                // to 38 and the landing 39 to 44.
                const int latchBelow = facing == 0 ? (griffon ? 39 : 41) : (griffon ? 46 : 51);
                const int spanLo = facing == 0 ? 26 : (griffon ? 32 : 35);
                const int spanHi = facing == 0 ? (griffon ? 38 : 40) : (griffon ? 45 : 50);
                const int circle = facing == 0 ? (griffon ? 19 : 16) : (griffon ? 21 : 25);
                // The latch lets hovering be set once per flight. Without it, clearing hovering to
                // bring the flyer down would be undone on the next step.
                if (frame < latchBelow && hoverLatch == 0) hovering = hoverLatch = 1;
                ++frame;
                if (frame >= spanLo && frame <= spanHi) {
                    // A griffon of side A reaching 26 goes back to 19 while hovering, otherwise on
                    // to 39. Releasing the latch there is harmless for this flight, since the
                    // landing frames are not below latchBelow, and readies the next one.
                    if (!hovering) {
                        frame = latchBelow;
                        hoverLatch = 0;
                    } else {
                        frame = circle;
                    }
                }
            }
            break;
        case kHit:
            AnimateHit();
            break;
        case kCounter:
            if (!Outside(frame, r)) {
                AttackSound();
                ++frame;
            } else {
                frame = RandomIdle();
                action = kIdle;
                mayCounter = 0;
            }
            break;
        default:
            break;
    }
}

// Runs only for a living soldier, so member is set. The first frame applies the damage, the rest
// play the hit, and the last part chooses between idle and an answer.
void BBattleActor::AnimateHit() {
    const int cls = SoldierClass();
    const Range r = ActionRange(facing, cls, kHit);
    if (frame == r.first) {
        // 100 marks a defender who will strike back once the hit has played out; a counter of 0
        // means he was not going to.
        if (!attacker && Living() && counter != 0 && mayCounter) counter = 100;
        PlayEffectSound(kSoundBlowHit);
        LaunchBlood(x, y, cls, depth + 1, facing);
        if (magic == 0)
            TakeBlow();
        else
            TakeMagic();
    }
    if (!Outside(frame, r)) {
        if (member->GetHp() > 0) {
            ++frame;
        } else {
            // A dying soldier is held one frame before the end, at 21 for the range {17, 22}, and
            // marked dead there. He never leaves the range, so the code below is reached by
            // survivors only.
            if (frame < r.last - 1) ++frame;
            if (frame >= r.last - 1) dead = 1;
        }
        if (!Outside(frame, r)) return;
    }
    // The hit is over.
    const bool mayAnswer = cls != 4 && cls != 5 && cls != 6 && cls != 7 && cls != 10 && cls != 11;
    if (!mayAnswer) counter = 0;
    // Only a defender answers, and only a blow: a spell leaves him idle. The table argument is his
    // facing plus 1.
    if (!attacker && Living() && mayAnswer && counter == 100 && magic == 0) {
        SetAction(facing == 0 ? 1 : 2, kCounter);
    } else {
        frame = RandomIdle();
        action = kIdle;
    }
    if (magic == 1) {
        poisoned = 1;
        member->SetPoisoned();
        // The golem loses the actor's own poison flag again, so this hit does not make Draw tint
        // it.
        if (member->soldierClass == kClassGolem) poisoned = 0;
    }
    // Cleared last, because the tests above still read it; left set, it would make the next blow
    // count as a spell.
    magic = 0;
}

void BBattleActor::AttackSound() {
    const int cls = TableClass(facing, SoldierClass());
    const int soundFrame = facing == 0 ? kSoundFrameA[cls] : kSoundFrameB[cls];
    // An exact match gives one sound per pass. The table row doubles as the sound number, so a
    // class outside the tables sounds like class 1.
    if (frame == soundFrame) PlayEffectSound(cls);
    // Class 1 has a second sound at the first frame of its attack, left out when it
    // counter-attacks.
    if (action == kAttack && cls == 1 && frame == (facing == 0 ? 14 : 19)) PlayEffectSound(kSoundCavalry2);
}

void BBattleActor::TakeBlow() {
    // With no striker set the damage is 0, and the number is shown all the same.
    const int damage = striker ? ComputeDamage(*striker, *member) : 0;
    member->SetHp(member->GetHp() - damage);
    if (advanced == 1)
        LaunchRowDamageNumber(numberSlot, depth + 1, facing, damage);
    else
        LaunchDamageNumber(numberSlot, depth + 1, facing, damage);
}

void BBattleActor::TakeMagic() {
    const int f = 1 - magicDefence / 100;
    const int cls = SoldierClass();
    int amount = 0;
    // Spell n reads row n - 1 of the table. Two rows have a second column: spell 2 sets the golem
    // apart from the rest, spell 5 sets classes 6 to 11 apart. Values outside 1 to 7 do no damage.
    switch (magic) {
        case 1: amount = f * MAGIC_SCROLL[0][0]; break;
        case 2: amount = f * MAGIC_SCROLL[1][cls == kClassGolem ? 0 : 1]; break;
        case 3: amount = f * MAGIC_SCROLL[2][0]; break;
        case 4: amount = f * MAGIC_SCROLL[3][0]; break;
        case 5: amount = f * MAGIC_SCROLL[4][cls >= 6 && cls <= 11 ? 0 : 1]; break;
        case 6: amount = f * MAGIC_SCROLL[5][0]; break;
        case 7: amount = f * MAGIC_SCROLL[6][0]; break;
        default: break;
    }
    member->SetHp(member->GetHp() - amount);
    LaunchDamageNumber(numberSlot, depth + 1, facing, amount);
}

void BBattleActor::DrawBody(int cls) {
    BSprite& set = facing == 0 ? g_sprCharBack[std::min(cls, 9)] : g_sprCharFront[cls];
    const int grade = member ? member->grade : 0;
    // Each class has two tables, for grades 1 and 2: class 0 uses 25 and 26, class 11 uses 47 and
    // 48. Other grades keep the stored colours.
    const int table = 24 + grade + 2 * cls;
    const uint8_t* gradeTable = (grade == 1 || grade == 2) && table < 55 ? g_colorTables[table].table : nullptr;
    if (sideTable) {
        uint8_t both[256];
        // Both remaps become one table, grade first and then side, so the sprite is drawn once;
        // the order matters, as the side's table expects the grade's result.
        for (int i = 0; i < 256; ++i) both[i] = sideTable[gradeTable ? gradeTable[i] : i];
        set.DrawRemap(x, y, frame, 1, both);
    } else if (gradeTable) {
        set.DrawRemap(x, y, frame, 1, gradeTable);
    } else {
        set.Draw(x, y, frame, 1);
    }
}

void BBattleActor::Draw() {
    int cls = SoldierClass();
    if (cls < 0 || cls > 11) cls = 1;
    if (facing == 0 && cls > 9) cls = 1;  // side A has back views of classes 0..9 only
    BSprite& set = facing == 0 ? g_sprCharBack[cls] : g_sprCharFront[cls];
    const Pair sh = facing == 0 ? kShadowA[cls] : kShadowB[cls];
    // The frame can be missing; its height then counts as 0 and the shadow is placed from y alone.
    const BCanvas* f = set.FrameAt(frame);
    const int h = f ? f->height : 0;
    // The shadow is measured from the sprite's lower edge: class 0 of side A with a frame 80 high
    // gets it at x + 11 and y + 67.
    auto shadow = [&] { set.DrawShadow(x + sh.dx, y + h + 1 + sh.dy, frame, 1, g_colorTables[50].table); };

    if (!dead) {
        shadow();
        // A poisoned soldier loses his plain body during the light flash and shows only through
        // the tints.
        if (!(lightFlash && poisoned)) DrawBody(cls);
        if (blueFlash == 1) set.DrawShade(x, y, frame, 1, g_effectTints[kTintPoison].table);
        if (lightFlash) set.DrawShade(x, y, frame, 1, g_effectTints[kTintDark].table);
    } else if (!gone) {
        shadow();
        if (blinkCount % 2 == 0)
            set.DrawShade(x, y, frame, 1, g_effectTints[kTintRed].table);
        else
            DrawBody(cls);
        // Ten draws, red and plain in turn starting with red, then the member is killed. Killing
        // him sooner would end Living, and with it the queuing that keeps the blink going.
        if (++blinkCount > 9) {
            blinkCount = 0;
            if (member) member->Kill();
            gone = 1;
        }
    }
    if (poisoned) {
        ++blueCount;
        // Of every eight draws, those with remainder 5, 6 and 7 turn the tint on; being set after
        // the drawing above, it shows from the next draw.
        const int m = blueCount % 8;
        blueFlash = m >= 5 ? 1 : 0;
    } else {
        blueCount = 0;
    }
}

// The hooks look the soldier up on each call and keep no pointer, so the arrays may be refilled
// without installing them again. An empty slot gets a default answer or is passed over.
void InstallActorHooks() {
    g_meleeActors.living = [](int side, int slot) {
        BBattleActor* a = ActorAt(side, slot);
        return a && a->Living() ? 1 : 0;
    };
    g_meleeActors.soldierClass = [](int side, int slot) {
        BBattleActor* a = ActorAt(side, slot);
        return a ? a->SoldierClass() : -1;
    };
    g_meleeActors.hp = [](int side, int slot) {
        BBattleActor* a = ActorAt(side, slot);
        return a && a->member ? a->member->GetHp() : 0;
    };
    g_meleeActors.depth = [](int side, int slot) {
        BBattleActor* a = ActorAt(side, slot);
        return a ? a->depth : 2;
    };
    g_meleeActors.hit = [](int side, int slot) {
        if (BBattleActor* a = ActorAt(side, slot)) a->SetAction(side + 1, BBattleActor::kHit);
    };
    g_meleeActors.setMagic = [](int side, int slot, int magic) {
        if (BBattleActor* a = ActorAt(side, slot)) a->magic = magic;
    };
    g_meleeActors.setStriker = [](int side, int slot, int strikerSide, int strikerSlot) {
        BBattleActor* a = ActorAt(side, slot);
        BBattleActor* s = ActorAt(strikerSide, strikerSlot);
        // Keeps the striker's member, not his actor; it must still exist when TakeBlow reads it.
        if (a && s) a->striker = s->member;
    };
    g_meleeActors.setLightFlash = [](int side, int slot, int on) {
        if (BBattleActor* a = ActorAt(side, slot)) a->lightFlash = on;
    };
}

void DeleteActors() {
    for (BBattleActor** arr : {g_actorsA, g_actorsB})
        for (int i = 0; i < 9; ++i) {
            // The member belongs to someone else, so only the actor is freed. Emptying the slot
            // makes the hooks see nobody there and lets this run twice.
            if (arr[i]) arr[i]->ClearMember();
            delete arr[i];
            arr[i] = nullptr;
        }
}
