#include "engine/Projection.h"

#include <cmath>

namespace {

// What SetProjection(60, -40) computes: cos 60 comes out just above 0.5 with the game's
// degree factor, so 1 / c is just under 2 and row i maps to 2i - 1.
constexpr BProjection GameProjection() {
    BProjection p;
    p.heightFactor = 128;
    p.shear = -305;
    for (int i = 1; i < 512; ++i) p.rowMap[i] = 2 * i - 1;
    return p;
}

constexpr double kRadiansPerDegree = 0.01745328888888889;

int32_t Truncate(double v) {
    if (!(v > -2147483648.0)) return INT32_MIN;
    if (!(v < 2147483647.0)) return INT32_MAX;
    return static_cast<int32_t>(v);
}

}  // namespace

BProjection g_Projection = GameProjection();

void SetProjection(int angle, int shearAngle) {
    const double c = std::cos(angle * kRadiansPerDegree);
    g_Projection.heightFactor = Truncate(256.0 * c);
    // A view from straight above (c <= 0) has no shadow; the shadow blitter then draws nothing.
    for (int i = 0; i < 512; ++i) g_Projection.rowMap[i] = c > 0 ? Truncate(i / c) : 0;
    g_Projection.shear = shearAngle == 0 ? 0 : Truncate(256.0 / std::tan(shearAngle * kRadiansPerDegree));
}
