// Soldier figures drawn by code: one recognisable figure per soldier class (weapon, mount or
// body), posed by action and by how far into the action a frame lies, seen from the front
// (facing left) or from behind (facing right).
#pragma once

#include "engine/ArtWriters.h"
#include "tools/datakit/Colours.h"

enum class Action { Idle, Attack, Move, Hit, Wounded };

struct Pose {
    Action action = Action::Idle;
    double t = 0;  // 0 at the first frame of the action, towards 1 at its last
};

// Draws class c (0 to 12) with its feet at (cx, foot), about `height` pixels tall.
void DrawSoldier(BPixmap& p, int soldierClass, const Pose& pose, bool back, double cx, double foot, double height);

// The ramp a class is drawn in that its grade tables recolour, and the ramps of grades 2 and 3.
// People wear the player's blue (col::Cloth[0]), which the side tables recolour.
Ramp GradeSource(int soldierClass);
Ramp GradeTarget(int soldierClass, int grade);  // grade 2 or 3

// The close-combat animation ranges: per class and action the first and last frame,
// for side A (back views, classes 0-9) and side B (front views, classes 0-11); -1 when empty.
struct FrameSpan {
    int first, last;
};
const FrameSpan* BackRanges(int soldierClass);   // 5 spans: idle, attack, move, hit, wounded
const FrameSpan* FrontRanges(int soldierClass);
// The pose of frame f of a set with these ranges (frames in no range stand idle).
Pose PoseOfFrame(const FrameSpan* ranges, int frame);
