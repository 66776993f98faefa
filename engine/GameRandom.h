// The game's one pseudo-random generator: state = state * 214013 + 2531011,
// result (state >> 16) & 0x7FFF. Seeded where the game seeds it, so a run can be repeated.
#pragma once

#include <cstdint>

constexpr int GAME_RAND_MAX = 32767;

void GameSrand(uint32_t seed);
int GameRand();
uint32_t GameRandState();
