// What the effects ask of and do to the eighteen soldiers of the close-combat scene, by side
// (0 A, 1 B) and formation slot. The scene's soldiers set these hooks when they exist; an unset
// hook answers as an empty slot and does nothing.
#pragma once

struct MeleeActorHooks {
    // 1 when the slot holds a living soldier.
    int (*living)(int side, int slot) = nullptr;
    // The soldier class of the slot's soldier, -1 for an empty slot.
    int (*soldierClass)(int side, int slot) = nullptr;
    int (*hp)(int side, int slot) = nullptr;
    // The soldier's draw row.
    int (*depth)(int side, int slot) = nullptr;
    // The hit animation (SetAction(side + 1, 3)).
    void (*hit)(int side, int slot) = nullptr;
    // The kind of spell whose hit is pending, 1 poison .. 7 rock.
    void (*setMagic)(int side, int slot, int magic) = nullptr;
    // Whose blow it is: the soldier at strikerSlot of strikerSide.
    void (*setStriker)(int side, int slot, int strikerSide, int strikerSlot) = nullptr;
    void (*setLightFlash)(int side, int slot, int on) = nullptr;
};

extern MeleeActorHooks g_meleeActors;

constexpr int kClassArtillery = 5;
constexpr int kClassGolem = 9;

namespace melee {

bool Living(int side, int slot);
int ClassOf(int side, int slot);
int HpOf(int side, int slot);
// The soldier's draw row; without soldiers, the row the scene gives that slot.
int DepthOf(int side, int slot);
// A blow of a spell kind (0 none): the hit animation and the kind, for a living soldier only.
void Blow(int side, int slot, int magic);
void SetStriker(int side, int slot, int strikerSide, int strikerSlot);
void SetLightFlash(int side, int slot, int on);

}  // namespace melee
