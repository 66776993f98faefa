// One launcher per effect kind: it makes the effect, places it from a formation slot, sets its
// draw row and target, plays its starting sound and hands it to its list. `side` is 0 for
// side A and 1 (or any other value) for side B; `row` is the draw row the caller passes, the
// struck soldier's row + 1, which the casts, ice shards, rock pieces and text lines ignore.
#pragma once

// Per column of the acting side: how many rows deep into the enemy its soldier stands (0..2;
// other values when the column has no target).
extern int g_columnAdvance[3];

void LaunchBlood(int x, int y, int soldierClass, int row, int facing);
void LaunchBomb(int side);
void LaunchLight(int slot, int row, int side);
void LaunchDefense(int slot, int row, int side);
// frame 0 an arrow, 1 an elf's arrow; side is the side struck.
void LaunchArrow(int frame, int slot, int row, int side);
// slot and side are the shooter's.
void LaunchFlameShot(int slot, int row, int side);
void LaunchFlameBurst(int shooterSlot, int slot, int row, int side);
// The casts: side is the caster's.
void LaunchPoison(int side);
void LaunchIce(int side);
void LaunchThunder(int side);
void LaunchDragon(int side);
void LaunchSkeleton(int side);
void LaunchDeath(int side);
void LaunchRock(int side);
// The hits: side is the side struck.
void LaunchPoisonHit(int slot, int row, int side);
void LaunchIceHit(int slot, int row, int side);
void LaunchIceShard(int side);
void LaunchThunderHit(int slot, int row, int side);
void LaunchDragonHit(int slot, int row, int side);
void LaunchSkeletonHit(int slot, int row, int side);
void LaunchDeathHit(int slot, int row, int side);
void LaunchRockHit(int slot, int row, int side, int piece);
// The sequences' text lines (Sequences.h).
void LaunchOpeningLine(int x, int y, int line);
void LaunchEndingLine(int x, int y, int line);
void LaunchDamageNumber(int slot, int row, int side, int damage);
// As LaunchDamageNumber, placed where the soldier of that column stands after advancing.
void LaunchRowDamageNumber(int slot, int row, int side, int damage);
