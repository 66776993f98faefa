/*
 * Draws run-length encoded frames into g_Target, and checks run data before a frame accepts it.
 * Set passes its input through CheckRuns; after that the blitters rely on counts and terminators
 * without testing them. Draw, DrawRemap, DrawShade and DrawBlend go through Run, which asks Place
 * how the frame lies to the clip and picks FastBlit or ClipBlit. These walk the runs and hand each
 * visible piece to an op, whose Fwd or Rev does the pixels. DrawShadow goes round Run and calls
 * ClipRow itself, because its rows are squeezed and sheared.
 */
#include "engine/BSpriteFrame.h"

#include <cstring>
#include <utility>

#include "engine/Projection.h"
#include "engine/RenderTarget.h"

namespace {

// The marker stands where a skip would, with no count after it, so the skip of a run can be at
// most 65534.
constexpr uint32_t kRowEnd = 0xFFFF;

inline uint32_t Rd16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8); }

// Runs start at arbitrary byte addresses, so words go through memcpy; reading through a cast
// pointer would break the alignment and aliasing rules.
template <class T>
inline T Load(const void* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class T>
inline void Store(void* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

// Spans: n >= 1 pixels of one run. Fwd writes d[0..n-1] from s[0..n-1]; Rev writes leftwards,
// d[-i] from s[i]. Runs are short in characters and long in pictures: short plain runs are
// moved as overlapping words rather than through a call.

inline void CopyFwd(uint8_t* d, const uint8_t* s, uint32_t n) {
    if (n >= 16) {
        if (n >= 1024) {
            std::memcpy(d, s, n);
            return;
        }
        uint32_t i = 0;
        for (; i + 16 <= n; i += 16) std::memcpy(d + i, s + i, 16);
        if (i < n) std::memcpy(d + n - 16, s + n - 16, 16);
    } else if (n >= 8) {
        // Two words cover the run between them: n = 11 moves bytes 0 to 7, then 3 to 10. Nothing
        // outside the run is written, so transparent neighbours keep their pixels.
        Store(d, Load<uint64_t>(s));
        Store(d + n - 8, Load<uint64_t>(s + n - 8));
    } else if (n >= 4) {
        Store(d, Load<uint32_t>(s));
        Store(d + n - 4, Load<uint32_t>(s + n - 4));
    } else if (n >= 2) {
        Store(d, Load<uint16_t>(s));
        Store(d + n - 2, Load<uint16_t>(s + n - 2));
    } else {
        *d = *s;
    }
}

// Each word is byte-swapped so that its first source byte lands at the highest address. With n =
// 11 the first store fills d - 7 to d, the second d - 10 to d - 3 from source bytes 3 to 10.
inline void CopyRev(uint8_t* d, const uint8_t* s, uint32_t n) {
    if (n >= 8) {
        uint32_t i = 0;
        for (; i + 8 <= n; i += 8) Store(d - i - 7, __builtin_bswap64(Load<uint64_t>(s + i)));
        if (i < n) Store(d - n + 1, __builtin_bswap64(Load<uint64_t>(s + n - 8)));
    } else if (n >= 4) {
        Store(d - 3, __builtin_bswap32(Load<uint32_t>(s)));
        Store(d - n + 1, __builtin_bswap32(Load<uint32_t>(s + n - 4)));
    } else if (n >= 2) {
        Store(d - 1, __builtin_bswap16(Load<uint16_t>(s)));
        Store(d - n + 1, __builtin_bswap16(Load<uint16_t>(s + n - 2)));
    } else {
        *d = *s;
    }
}

struct CopyOp {
    void Fwd(uint8_t* d, const uint8_t* s, uint32_t n) const { CopyFwd(d, s, n); }
    void Rev(uint8_t* d, const uint8_t* s, uint32_t n) const { CopyRev(d, s, n); }
};

// Table modes: one lookup a pixel, four pixels a step so that the loads overlap.
inline void MapFwd(uint8_t* d, const uint8_t* s, uint32_t n, const uint8_t* t) {
    uint32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const uint8_t a = t[s[i]], b = t[s[i + 1]], c = t[s[i + 2]], e = t[s[i + 3]];
        d[i] = a;
        d[i + 1] = b;
        d[i + 2] = c;
        d[i + 3] = e;
    }
    // The tail goes pixel by pixel. ShadeOp passes one pointer as both source and target, so an
    // overlapping tail as in CopyFwd would map some pixels twice.
    for (; i < n; ++i) d[i] = t[s[i]];
}

inline void MapRev(uint8_t* d, const uint8_t* s, uint32_t n, const uint8_t* t) {
    uint32_t i = 0;
    for (; i + 4 <= n; i += 4, d -= 4) {
        const uint8_t a = t[s[i]], b = t[s[i + 1]], c = t[s[i + 2]], e = t[s[i + 3]];
        d[0] = a;
        d[-1] = b;
        d[-2] = c;
        d[-3] = e;
    }
    for (; i < n; ++i, --d) *d = t[s[i]];
}

struct RemapOp {
    const uint8_t* t;
    void Fwd(uint8_t* d, const uint8_t* s, uint32_t n) const { MapFwd(d, s, n, t); }
    void Rev(uint8_t* d, const uint8_t* s, uint32_t n) const { MapRev(d, s, n, t); }
};

// Shade reads only the target: the span is the same whichever way the frame faces.
struct ShadeOp {
    const uint8_t* t;
    void Fwd(uint8_t* d, const uint8_t*, uint32_t n) const { MapFwd(d, d, n, t); }
    // d is the rightmost pixel of the run, hence the start at d - n + 1.
    void Rev(uint8_t* d, const uint8_t*, uint32_t n) const { MapFwd(d - n + 1, d - n + 1, n, t); }
};

// Four blends from a word of sources over a word of targets.
inline uint32_t Blend4(uint32_t s, uint32_t d, const uint8_t* const* rows) {
    // The source byte picks the row and the target byte the entry in it; equal byte positions in s
    // and d must belong to the same pixel.
    return static_cast<uint32_t>(rows[s & 0xFF][d & 0xFF]) | static_cast<uint32_t>(rows[(s >> 8) & 0xFF][(d >> 8) & 0xFF]) << 8 |
           static_cast<uint32_t>(rows[(s >> 16) & 0xFF][(d >> 16) & 0xFF]) << 16 |
           static_cast<uint32_t>(rows[s >> 24][d >> 24]) << 24;
}

struct BlendOp {
    const uint8_t* const* rows;
    void Fwd(uint8_t* d, const uint8_t* s, uint32_t n) const {
        uint32_t i = 0;
        for (; i + 4 <= n; i += 4) Store(d + i, Blend4(Load<uint32_t>(s + i), Load<uint32_t>(d + i), rows));
        for (; i < n; ++i) d[i] = rows[s[i]][d[i]];
    }
    // The swap puts s[i] in the top byte, over d[0], and s[i + 3] in the bottom byte, over d[-3].
    // Blending reads the target, so leftover pixels are done singly: an overlapping word would
    // blend some twice.
    void Rev(uint8_t* d, const uint8_t* s, uint32_t n) const {
        uint32_t i = 0;
        for (; i + 4 <= n; i += 4, d -= 4)
            Store(d - 3, Blend4(__builtin_bswap32(Load<uint32_t>(s + i)), Load<uint32_t>(d - 3), rows));
        for (; i < n; ++i, --d) *d = rows[s[i]][*d];
    }
};

// The whole frame inside the clip: the runs are read straight through, row after row.
// row points at the frame's first pixel in the target: (x, y), or (x + w - 1, y) mirrored.
template <bool Mirror, class Op>
void FastBlit(const uint8_t* p, uint8_t* row, int h, int pitch, const Op& op) {
    for (int r = 0; r < h; ++r, row += pitch) {
        uint8_t* d = row;
        for (;;) {
            const uint32_t skip = Rd16(p);
            if (skip == kRowEnd) {
                // CheckRuns demands rows without gaps, so the byte after a terminator starts the
                // next row and rowOffsets is not needed here.
                p += 2;
                break;
            }
            const uint32_t n = Rd16(p + 2);
            p += 4;
            // A skip counts from the end of the previous run. With w = 10 at column 0, the runs
            // (skip 2, count 3) and (skip 1, count 2) fill columns 2 to 4 and 6 to 7; mirrored, d
            // starts at 9 and they fill 7 down to 5 and 3 down to 2.
            if constexpr (Mirror) {
                d -= skip;
                op.Rev(d, p, n);
                d -= n;
            } else {
                d += skip;
                op.Fwd(d, p, n);
                d += n;
            }
            p += n;
        }
    }
}

// One row cut to the columns left..right. rowBase is column 0 of the target row; c is the
// frame's first column: its left column, or its right column when mirrored. Clipping is
// decided per run; the rest of a row past the clip is not walked.
template <bool Mirror, class Op>
void ClipRow(const uint8_t* p, uint8_t* rowBase, int c, int left, int right, const Op& op) {
    for (;;) {
        const uint32_t skip = Rd16(p);
        if (skip == kRowEnd) return;
        const int n = static_cast<int>(Rd16(p + 2));
        p += 4;
        if constexpr (Mirror) {
            c -= static_cast<int>(skip);
            // Columns only fall from here, so no later run can reach the clip. Stopping in mid-row
            // is possible because the callers find each row through rowOffsets.
            if (c < left) return;
            // The run covers c - n + 1 .. c, its pixel i at column c - i.
            const int hi = c > right ? right : c;
            const int lo = c - n + 1 < left ? left : c - n + 1;
            // Pixels cut at the right are the first of a mirrored run: c = 12, n = 5 and right =
            // 10 draw columns 10 down to 8, starting at source pixel 2.
            if (lo <= hi) op.Rev(rowBase + hi, p + (c - hi), static_cast<uint32_t>(hi - lo + 1));
            c -= n;
        } else {
            c += static_cast<int>(skip);
            if (c > right) return;
            const int lo = c < left ? left : c;
            const int hi = c + n - 1 > right ? right : c + n - 1;
            // With c = -2, n = 5 and left = 0, three pixels go to columns 0 to 2 from p + 2. A run
            // wholly left of the clip gives lo > hi and is just stepped over.
            if (lo <= hi) op.Fwd(rowBase + lo, p + (lo - c), static_cast<uint32_t>(hi - lo + 1));
            c += n;
        }
        p += n;
    }
}

template <bool Mirror, class Op>
void ClipBlit(const uint8_t* data, const int32_t* rowOffsets, int x, int y, int w, int h, const Op& op) {
    const RenderTarget& t = g_Target;
    // first and last are frame rows, and the clip bounds are inclusive: y = -3 with clipTop 0
    // starts at row 3, and y = 95, h = 10 with clipBottom 99 ends at row 4.
    const int first = y < t.clipTop ? t.clipTop - y : 0;
    const int last = y + h - 1 > t.clipBottom ? t.clipBottom - y : h - 1;
    const int c = Mirror ? x + w - 1 : x;
    uint8_t* row = t.base + static_cast<ptrdiff_t>(y + first) * t.pitch;
    for (int r = first; r <= last; ++r, row += t.pitch)
        ClipRow<Mirror>(data + rowOffsets[r], row, c, t.clipLeft, t.clipRight, op);
}

enum class Fit { Outside, Inside, Clipped };

// The sums are done in long long so that x + w - 1 cannot overflow near the int limits. Inside
// must hold on all four sides, because FastBlit writes without any clip test.
Fit Place(long long x, long long y, long long w, long long h) {
    const RenderTarget& t = g_Target;
    if (w <= 0 || h <= 0 || !t.base) return Fit::Outside;
    if (y > t.clipBottom || y + h - 1 < t.clipTop || x > t.clipRight || x + w - 1 < t.clipLeft) return Fit::Outside;
    if (x >= t.clipLeft && x + w - 1 <= t.clipRight && y >= t.clipTop && y + h - 1 <= t.clipBottom) return Fit::Inside;
    return Fit::Clipped;
}

}  // namespace

bool BSpriteFrame::CheckRuns(int w, int h, const uint8_t* p, size_t size, const int32_t* offsets) {
    if (w < 0 || h < 0 || (h > 0 && (!p || !offsets))) return false;
    size_t pos = 0;
    for (int r = 0; r < h; ++r) {
        // FastBlit reads the rows in sequence while ClipBlit jumps by offset; this test makes both
        // see the same rows.
        if (offsets[r] < 0 || static_cast<size_t>(offsets[r]) != pos) return false;
        uint32_t column = 0;
        for (;;) {
            // pos never passes size, so the unsigned difference cannot wrap.
            if (size - pos < 2) return false;
            const uint32_t skip = Rd16(p + pos);
            pos += 2;
            if (skip == kRowEnd) break;
            if (size - pos < 2) return false;
            const uint32_t n = Rd16(p + pos);
            pos += 2;
            column += skip + n;
            // A count of 0 is refused because CopyFwd and CopyRev would still write one pixel for
            // it. Testing column after each run keeps it at most w before the next addition, so
            // the sum cannot wrap.
            if (n == 0 || column > static_cast<uint32_t>(w) || size - pos < n) return false;
            pos += n;
        }
    }
    return true;
}

int BSpriteFrame::Set(BSize size, std::vector<uint8_t> runs, std::vector<int32_t> table) {
    if (size.cy < 0 || table.size() != static_cast<size_t>(size.cy) ||
        !CheckRuns(size.cx, size.cy, runs.data(), runs.size(), table.data()))
        return 0;
    runData = std::move(runs);
    rowOffsets = std::move(table);
    // data points into the storage of runData, so it must be renewed whenever that vector is
    // replaced.
    data = runData.data();
    Init(size);
    return 1;
}

void BSpriteFrame::Free() {
    runData.clear();
    rowOffsets.clear();
    data = nullptr;
    // A zero width or height makes Place answer Outside, which keeps the draws away from the null
    // data.
    Init(BSize{0, 0});
}

// The table of an operation is set only when the frame is not rejected.
template <class Op, class SetTable>
int BSpriteFrame::Run(int x, int y, int orient, const Op& op, SetTable setTable) const {
    const Fit fit = Place(x, y, width, height);
    if (fit == Fit::Outside) return 0;
    setTable();
    if (fit == Fit::Inside) {
        uint8_t* row = g_Target.base + static_cast<ptrdiff_t>(y) * g_Target.pitch;
        if (orient == 1)
            FastBlit<false>(data, row + x, height, g_Target.pitch, op);
        else
            FastBlit<true>(data, row + x + width - 1, height, g_Target.pitch, op);
    } else if (orient == 1) {
        ClipBlit<false>(data, rowOffsets.data(), x, y, width, height, op);
    } else {
        ClipBlit<true>(data, rowOffsets.data(), x, y, width, height, op);
    }
    return 1;
}

int BSpriteFrame::Draw(int x, int y, int orient) const {
    return Run(x, y, orient, CopyOp{}, [] {});
}

int BSpriteFrame::DrawRemap(int x, int y, int orient, const uint8_t* table) const {
    if (!table) return 0;
    // The pixel loops read the table held by the op, not the one given to SetColorTable.
    return Run(x, y, orient, RemapOp{table}, [table] { SetColorTable(table); });
}

int BSpriteFrame::DrawShade(int x, int y, int orient, const uint8_t* table) const {
    if (!table) return 0;
    return Run(x, y, orient, ShadeOp{table}, [table] { SetColorTable(table); });
}

int BSpriteFrame::DrawBlend(int x, int y, int orient, const uint8_t* const* blendRows) const {
    if (!blendRows) return Draw(x, y, orient);
    return Run(x, y, orient, BlendOp{blendRows}, [blendRows] { SetBlendTable(blendRows); });
}

int BSpriteFrame::DrawShadow(int x, int y, int orient, const uint8_t* table) const {
    const RenderTarget& t = g_Target;
    const BProjection& pr = g_Projection;
    if (!table || !t.base || width <= 0 || height <= 0) return 0;
    // heightFactor counts in 256ths: height 100 with factor 128 gives n = 50 shadow rows, from y
    // up to y - 49.
    const long long n = (static_cast<long long>(height) * pr.heightFactor) >> 8;
    if (n <= 0) return 0;
    if (y - n + 1 > t.clipBottom || y < t.clipTop) return 0;
    // The shadow leans one way; its far end is shifted by (n * shear) >> 8.
    const long long lean = (n * pr.shear) >> 8;
    // The shift rounds down for negative values too: n = 50 with shear -64 gives a lean of -13, so
    // the left bound is x - 13.
    const long long left = x + (lean < 0 ? lean : 0);
    const long long right = static_cast<long long>(x) + width - 1 + (lean > 0 ? lean : 0);
    if (left > t.clipRight || right < t.clipLeft) return 0;
    SetColorTable(table);
    const ShadeOp op{table};
    // Rows past the projection's table, or above the frame's top, have no shape to take.
    const long long rows = n < 512 ? n : 512;
    // i counts rows upwards from the foot. Starting at y - clipBottom passes over the rows below
    // the clip.
    for (long long i = y > t.clipBottom ? y - t.clipBottom : 0; i < rows; ++i) {
        const long long ty = y - i;
        if (ty < t.clipTop) break;
        // rowMap picks the source row, counted up from the bottom of the frame, so each row is
        // looked up in rowOffsets instead of read on from the last.
        const long long src = height - 1 - static_cast<long long>(pr.rowMap[i]);
        if (src < 0 || src >= height) break;
        const long long shift = (i * pr.shear) >> 8;
        const long long c = x + shift + (orient == 1 ? 0 : width - 1);
        // Keeps c in a range where ClipRow can add skips and counts as int. Other rows have
        // another shift, so the loop goes on.
        if (c < -(1LL << 30) || c > (1LL << 30)) continue;
        uint8_t* rowBase = t.base + static_cast<ptrdiff_t>(ty) * t.pitch;
        const uint8_t* p = data + rowOffsets[static_cast<size_t>(src)];
        if (orient == 1)
            ClipRow<false>(p, rowBase, static_cast<int>(c), t.clipLeft, t.clipRight, op);
        else
            ClipRow<true>(p, rowBase, static_cast<int>(c), t.clipLeft, t.clipRight, op);
    }
    return 1;
}
