// The quarter-view projection values that lay a sprite back as a ground shadow.
#pragma once

#include <cstdint>

struct BProjection {
    int32_t heightFactor = 0;   // shadow height in 1/256 of the frame height
    int32_t rowMap[512] = {};   // frame row offset (from the foot) for each shadow row
    int32_t shear = 0;          // horizontal shift per shadow row, in 1/256 pixel
};

// Holds the values for the game's angles (60, -40) from the start, so shadows can be drawn
// before the battle code sets the projection up.
extern BProjection g_Projection;

// Computes the values from the view angle and the shear angle, in degrees.
void SetProjection(int angle, int shearAngle);
