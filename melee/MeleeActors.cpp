/*
 * Forwards the effects' questions and orders about soldiers to the hooks in g_meleeActors, after
 * checking the slot and that the hook is set. Effects can therefore run before the soldiers exist,
 * getting neutral answers.
 */
#include "melee/MeleeActors.h"

namespace melee {

namespace {

bool InRange(int slot) { return slot >= 0 && slot <= 8; }

// The scene's draw rows by slot, side A and side B.
constexpr int kDepthA[9] = {8, 20, 32, 10, 22, 34, 12, 24, 36};
// A column adds 12 on either side; a rank further back adds 2 on side A and takes 2 off on side B,
// so slot 4 is row 22 on A and 16 on B.
constexpr int kDepthB[9] = {6, 18, 30, 4, 16, 28, 2, 14, 26};

}  // namespace

bool Living(int side, int slot) { return InRange(slot) && g_meleeActors.living && g_meleeActors.living(side, slot); }

int ClassOf(int side, int slot) {
    return InRange(slot) && g_meleeActors.soldierClass ? g_meleeActors.soldierClass(side, slot) : -1;
}

int HpOf(int side, int slot) { return InRange(slot) && g_meleeActors.hp ? g_meleeActors.hp(side, slot) : 0; }

int DepthOf(int side, int slot) {
    if (!InRange(slot)) return 2;
    if (g_meleeActors.depth) return g_meleeActors.depth(side, slot);
    return side == 0 ? kDepthA[slot] : kDepthB[slot];
}

void Blow(int side, int slot, int magic) {
    // With no living hook set, Living is false and the blow is dropped, even if the hit hook is
    // set.
    if (!Living(side, slot)) return;
    if (g_meleeActors.hit) g_meleeActors.hit(side, slot);
    // A magic of 0 leaves the soldier's pending kind as it was; it does not clear it.
    if (magic != 0 && g_meleeActors.setMagic) g_meleeActors.setMagic(side, slot, magic);
}

void SetStriker(int side, int slot, int strikerSide, int strikerSlot) {
    if (InRange(slot) && g_meleeActors.setStriker) g_meleeActors.setStriker(side, slot, strikerSide, strikerSlot);
}

void SetLightFlash(int side, int slot, int on) {
    if (InRange(slot) && g_meleeActors.setLightFlash) g_meleeActors.setLightFlash(side, slot, on);
}

}  // namespace melee
