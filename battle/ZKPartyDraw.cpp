// How a squad appears on the quarter-view map: its soldiers inside the diamond cell turned by
// the facing, trees on forest cells, carts, the banner and ready marker, the move or hit-point
// bar, the reach markers over hostile squads and the dust of a charge.
#include <algorithm>
#include <cstdlib>

#include "battle/ZKBattleField.h"
#include "battle/ZKBattleHooks.h"
#include "battle/ZKParty.h"
#include "battle/ZKRange.h"
#include "battle/ZKSide.h"
#include "data/BJobDB.h"
#include "engine/BColorLut.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/RenderTarget.h"

namespace {

// Shared by the clip rectangle in Draw and the test on the strength bar, so both stop at the same
// screen line.
constexpr int kMapBottom = 382;

// Gives -1 when no contract is active, so callers can compare the result without a null check.
int ActiveContractKind() {
    const BJobDBItem* c = g_JobDB.FindActive();
    return c ? c->kind : -1;
}

// A missing frame counts as zero wide, which keeps the centring sums below usable without a null
// check in each of them.
int FrameWidth(const BSprite& set, int frame) {
    const BSpriteFrame* f = set.Frame(frame);
    return f ? f->width : 0;
}

int FrameHeight(const BSprite& set, int frame) {
    const BSpriteFrame* f = set.Frame(frame);
    return f ? f->height : 0;
}

// Colours other than 0 and 1 all fall to the last set.
BSprite* SoldierSet(int colour) { return colour == 0 ? &g_sprCharB : colour == 1 ? &g_sprCharR : &g_sprCharY; }

// Sprites are drawn as stored for facings 0 and 1, mirrored for 2 and 3.
int OrientFor(int facing) { return facing >= 2 ? 0 : 1; }

}  // namespace

// Each class owns eight frames, four for facings 1 and 3, then four for 0 and 2; the mirroring in
// OrientFor makes four directions of these two. Class 3 in slot 5 (row 1, column 2) with facing 1
// and actionFrames 6 gives phase (6 + 3) / 3 % 4 = 3 and frame 0 + 24 + 3 = 27.
int ZKParty::SoldierFrame(int slot) const {
    const ZKMember& m = Member(slot);
    const int v = facing == 0 || facing == 2 ? 4 : 0;
    const int r = slot / 3, c = slot % 3;
    // Row plus column shifts the phase, so neighbouring diagonals of the formation move out of
    // step instead of all nine soldiers moving as one.
    const int pose = (actionFrames + r + c) / 4 % 4;
    if (m.soldierClass == 4 && (action == kVolley || action == kBombardAndVolley)) return 112 + v + pose;
    if (m.soldierClass == 5 && (action == kBombard || action == kBombardAndVolley)) return 104 + v + pose;
    if (m.soldierClass == 11 && (action == kVolley || action == kBombardAndVolley)) return 120 + v + pose;
    // Only a squad of the side now on turn freezes when it is done or inactive; squads of the
    // other sides keep marching on the spot.
    const bool still = side && side == BattleCurrentSide() && !IsReady();
    const int phase = still ? 0 : (actionFrames + r + c) / 3 % 4;
    return v + m.soldierClass * 8 + phase;
}

void ZKParty::DrawSoldiers(int x, int y) {
    const ZKBattleField& field = BattleField();
    // On a blocked cell the soldiers are raised by whatever the tile has above the plain height of
    // 71, so that they stand on top of it.
    const int lift = field.IsBlocked(cellX, cellY) ? field.TileHeight(cellX, cellY) - 71 : 0;
    BSprite& set = soldierSprites ? *soldierSprites : *SoldierSet(side ? side->colour : 0);
    // Layout positions sorted by row plus column, so each diagonal is painted over the one before
    // it. The order stays fixed while SlotAtLayout turns the soldiers under it.
    static const int kOrder[9][2] = {{0, 0}, {0, 1}, {1, 0}, {0, 2}, {1, 1}, {2, 0}, {1, 2}, {2, 1}, {2, 2}};
    const bool forest = field.HasFlag80(cellX, cellY) != 0;
    // Picks one of three groups of four tree frames from the cell alone, so a forest looks the
    // same on every redraw. Cell (2, 5) gives (3 + 7) % 3 = 1 and so frames 4 to 7. The first
    // three trees go in before soldiers 0, 3 and 6 of the order, the fourth after them all, which
    // sets the soldiers among the trees.
    const int tree = ((std::abs(cellX - cellY) + cellX + cellY) % 3) * 4;
    auto drawTree = [&](int k) { g_sprWood.Draw(x, y - FrameHeight(g_sprWood, tree + k) + 71, tree + k, 1); };
    for (int i = 0; i < 9; ++i) {
        if (forest && i % 3 == 0) drawTree(i / 3);
        const int r = kOrder[i][0], c = kOrder[i][1];
        const int slot = SlotAtLayout(r, c);
        const ZKMember& m = Member(slot);
        if (!m.IsLive()) continue;
        const int frame = SoldierFrame(slot);
        const BPoint off = LayoutOffset(r, c);
        // The layout offset is the point under the soldier's feet: the frame is centred on it and
        // ends at it, so frames of different sizes share one footing.
        const int sx = x + off.x - FrameWidth(set, frame) / 2;
        const int sy = y + off.y - FrameHeight(set, frame) - lift;
        if (m.poisoned)
            set.DrawRemap(sx, sy, frame, OrientFor(facing), g_colorTables[7].table);
        else
            set.Draw(sx, sy, frame, OrientFor(facing));
    }
    if (forest) drawTree(3);
}

void ZKParty::DrawCart(int x, int y) {
    const int base = facing == 0 || facing == 2 ? 4 : 0;
    const int frame = base + (ActiveContractKind() == BJobDBItem::kEscort ? 40 : 32) + (actionFrames / 4) % 4;
    g_sprInfo.Draw(x, y - FrameHeight(g_sprInfo, frame) + 71, frame, OrientFor(facing));
}

void ZKParty::DrawDust() {
    const ZKBattleField& field = BattleField();
    // The cloud covers the way to the other cell in 30 steps. A charge that breaks through takes
    // one step per frame count, any other half a step, so at actionFrames 30 the first has arrived
    // and the second is midway.
    const int n = breaksThrough ? actionFrames : actionFrames / 2;
    const BPoint a = field.CellToScreen(cellX, cellY);
    const BPoint b = field.CellToScreen(otherCellX, otherCellY);
    const BPoint p{a.x + (b.x - a.x) * n / 30, a.y + (b.y - a.y) * n / 30};
    const int frame = 72 + (n * 15 / 30) % 8;
    g_sprEffect.Draw(p.x + 68 - FrameWidth(g_sprEffect, frame) / 2, p.y + 68 - FrameHeight(g_sprEffect, frame), frame, 1);
}

void ZKParty::DrawBanner(int x, int y) {
    const int colour = side ? side->colour : 0;
    // Set before the ready test, because DrawSoldiers runs next and takes its sprites from here
    // even when no banner is shown.
    soldierSprites = SoldierSet(colour);
    if (!IsReady()) return;
    g_sprEffect.Draw(x - FrameWidth(g_sprEffect, 21) / 2 + 70, y - FrameHeight(g_sprEffect, 21) + 35, 21, 1);
    const int frame = actionFrames % 6 + (colour == 0 ? 0 : colour == 1 ? 14 : 7);
    const int sum = SumHp(), max = SumMaxHp();
    // The banner sinks as the squad is hurt: offset 35 above two thirds of full hit points, 47
    // between, 59 below one third. With 20 of 100 left, 60 < 100 gives 59. The products avoid the
    // rounding of a division.
    const int h = sum * 3 < max ? 59 : sum * 3 > max * 2 ? 35 : 47;
    g_sprEffect.Draw(x - FrameWidth(g_sprEffect, frame) / 2 + 70, y + h - FrameHeight(g_sprEffect, frame), frame, 1);
}

void ZKParty::Draw() {
    // The clip is narrowed for the whole method and put back on the last line, so a return added
    // in between would leave it narrowed for later drawing.
    const RenderTarget saved = g_Target;
    SetTargetClip(0, 0, 639, kMapBottom);
    const int row = g_CurScreen->currentRow;
    const BPoint at = BattleField().CellToScreen(cellX, cellY);
    const int x = at.x, y = at.y;
    if (row == 110) {
        if (BattleShowsMoveRange() && g_Range.HostileAt(cellX, cellY)) {
            if (g_Range.InMeleeReach(cellX, cellY)) g_sprInfo.Draw(x, y - 10, 8 + actionFrames % 3, 1);
            if (g_Range.InVolleyReach(cellX, cellY)) g_sprInfo.Draw(x, y - 20, 11, 1);
            if (g_Range.InBombardReach(cellX, cellY)) g_sprInfo.Draw(x, y - 20, 12, 1);
        }
    } else if (row == 150 || kind != kTroop) {
        g_sprInfo.Draw(x, y - 20, 20, 1);
        const int points = MovePoints();
        if (points > 0) {
            const int max = SumMaxHp();
            // Full width is 88 pixels. A troop shows its unspent move points, so 2 spent of 6
            // gives 4 * 88 / 6 = 58; a cart or castle shows its hit points. The -1 for a zero
            // maximum, like overspent points, fails the range test below and draws no bar.
            const int d = kind != kTroop ? (max > 0 ? SumHp() * 88 / max : -1) : (points - movePointsSpent) * 88 / points;
            // The bar keeps to the map area, like everything the squad draws.
            if (d >= 0 && d <= 88 && y - 17 <= kMapBottom)
                g_CurScreen->FillRect(x + 26, y - 17, x + 26 + d, std::min(y - 15, kMapBottom), attacked ? 54 : 101);
        }
        // During a bounty hunt the first squad in the enemy side's list carries the mark, so the
        // order of that list matters here.
        if (ActiveContractKind() == BJobDBItem::kBountyHunt && side && side->value == ZKSide::kEnemy && !side->squads.empty() &&
            side->squads.front().get() == this)
            g_sprEffect.Draw(x, y - 35, 105 + actionFrames % 7, 1);
        if (kind == kCart) DrawCart(x, y);
    } else if (action == kCharge || action == kDash) {
        DrawDust();
    } else {
        // The banner must come first: it picks the sprite set for the soldiers, who are then
        // painted over it.
        DrawBanner(x, y);
        DrawSoldiers(x, y);
    }
    SetTargetClip(saved.clipLeft, saved.clipTop, saved.clipRight, saved.clipBottom);
}
