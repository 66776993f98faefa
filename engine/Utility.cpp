/*
 * Holds a geometric test built on cross-product signs and two path helpers that search for the
 * last dot and backslash.
 */
#include "engine/Utility.h"

namespace {

struct Vec {
    long long x, y;
};

// Differences of ints fit 64 bits and their products 128, so no input overflows.
int CrossSign(Vec u, Vec v) {
    const __int128 c = static_cast<__int128>(u.x) * v.y - static_cast<__int128>(u.y) * v.x;
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

Vec Sub(BPoint a, BPoint b) { return {static_cast<long long>(a.x) - b.x, static_cast<long long>(a.y) - b.y}; }

}  // namespace

int QuadWedgeTest(BPoint a, BPoint b, BPoint c, BPoint d, BPoint p) {
    const int g = CrossSign(Sub(b, a), Sub(p, a));
    const int m = CrossSign(Sub(d, a), Sub(p, a));
    const int l = CrossSign(Sub(b, c), Sub(p, c));
    const int h = CrossSign(Sub(d, c), Sub(p, c));
    // A product is negative only when b and d lie strictly on opposite sides. A point on the line,
    // or p equal to a or c, gives 0 and fails the test.
    return (g * m < 0 && l * h < 0) ? 1 : 0;
}

int ReplaceExtension(std::string& path, const std::string& ext) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('\\');
    // A dot before the last backslash belongs to a folder: "a.b\c" with "dat" becomes "a.b\c.dat".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        path = path.substr(0, dot + 1) + ext;
    else
        path += "." + ext;
    return 1;
}

int FileNamePart(std::string& out, const std::string& path) {
    const size_t slash = path.rfind('\\');
    out = slash == std::string::npos ? path : path.substr(slash + 1);
    return 1;
}
