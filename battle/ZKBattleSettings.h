// The battle's two scroll speeds, in pixels a frame: the view runs edgeScrollSpeed with the
// mouse at a screen edge and keyScrollSpeed with an arrow key held (half that downward and
// upward). The options page changes them; they last from battle to battle.
#pragma once

#include <cstdint>

struct ZKBattleSettings {
    // Adds n; a sum below 0 becomes 5 and one above 50 becomes 50, so steps of 5 from 5 reach
    // 0 (no scrolling) and then 5 again.
    void AddEdgeScrollSpeed(int n) { edgeScrollSpeed = Step(edgeScrollSpeed, n); }
    void AddKeyScrollSpeed(int n) { keyScrollSpeed = Step(keyScrollSpeed, n); }

    int32_t edgeScrollSpeed = 20;
    int32_t keyScrollSpeed = 30;

private:
    static int32_t Step(int32_t speed, int n);
};

extern ZKBattleSettings g_BattleSettings;
