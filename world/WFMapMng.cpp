/*
 * Holds the world picture and the list of towns, and paints the part of the picture the camera
 * looks at. QueueDraw puts the map and its towns on the screen's draw list; Draw then picks a look
 * from g_WorldGame.state: plain, fully grey, or the cell-by-cell grey sweep, whose grid is stepped
 * inside Draw itself. All of these looks go through CopyView, which cuts the rectangle before the
 * blit. Loading a picture empties the town list, so towns have to be loaded after it.
 */
#include "world/WFMapMng.h"

#include <algorithm>

#include "engine/BColorLut.h"
#include "engine/BScreen.h"
#include "engine/RenderTarget.h"
#include "engine/GameRandom.h"
#include "platform/Platform.h"
#include "world/WFCamera.h"
#include "world/WFGameMng.h"

void WFMapMng::SetWorldSize(BSize size) {
    worldWidth = std::max(0, size.cx);
    worldHeight = std::max(0, size.cy);
}

void WFMapMng::QueueDraw() {
    g_CurScreen->Add(1, this);
    for (const auto& t : towns) t->QueueDraw();
}

int WFMapMng::LoadWorldPicture(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(path, bytes)) {
        RemoveAllTowns();
        return 0;
    }
    return LoadWorldPictureBytes(bytes.data(), bytes.size());
}

// The towns go before the picture is parsed, so a failed load leaves an empty list and the old
// world size.
int WFMapMng::LoadWorldPictureBytes(const uint8_t* data, size_t size) {
    RemoveAllTowns();
    if (!picture.LoadFromMemory(data, size)) return 0;
    SetWorldSize(BSize{picture.width, picture.height});
    return 1;
}

void WFMapMng::CopyView(int srcX, int srcY, int dstX, int dstY, int w, int h, const uint8_t* table) {
    // Cut to the picture, then to the target's clip, moving source and destination together.
    const auto cut = [](int& s, int& d, int& n, int sMax, int dMin, int dMax) {
        // With s = -5, d = 0, n = 640 and a clip starting at 0, skip is 5, giving s = 0, d = 5 and
        // at most 635 pixels. The clip's far edge is inclusive, hence the + 1 below.
        const int skip = std::max({0, -s, dMin - d});
        s += skip;
        d += skip;
        n = std::min({n - skip, sMax - s, dMax + 1 - d});
    };
    cut(srcX, dstX, w, picture.width, g_Target.clipLeft, g_Target.clipRight);
    cut(srcY, dstY, h, picture.height, g_Target.clipTop, g_Target.clipBottom);
    if (w <= 0 || h <= 0) return;
    blit.srcX = srcX;
    blit.srcY = srcY;
    blit.dstX = dstX;
    blit.dstY = dstY;
    blit.width = w;
    blit.height = h;
    blit.colorTable = table;
    if (table)
        picture.CopyRectRemap(blit);
    else
        picture.CopyRect(blit);
}

void WFMapMng::DrawGreyGrid(int cx, int cy) {
    // 80 cells of 8 by 6 pixels cover 640 by 480.
    constexpr int kCellW = 8, kCellH = 6;
    for (int r = 0; r < kGrid; ++r)
        for (int c = 0; c < kGrid; ++c) {
            const int v = greyGrid[r][c];
            // Grey ramps onto 64..68, 64..70, 64..72 and 64..75.
            const uint8_t* table = v > 0 ? g_colorTables[20 + std::min(v, 4)].table : nullptr;
            CopyView(cx + kCellW * c, cy + kCellH * r, kCellW * c, kCellH * r, kCellW, kCellH, table);
        }
}

void WFMapMng::Draw() {
    if (!camera) return;
    const int cx = camera->x, cy = camera->y;
    const uint8_t* grey = g_colorTables[5].table;  // the grey ramp onto 64..75
    switch (g_WorldGame.state) {
        case 1:
            // Every Draw in this state moves the sweep on, so a second one in the same frame would
            // age the cells twice.
            StepGreyGrid(g_WorldGame.framesInState);
            DrawGreyGrid(cx, cy);
            break;
        case 2:
            CopyView(cx, cy, 0, 0, 640, 480, grey);
            break;
        case 3:
            CopyView(cx, cy, 0, 0, camera->viewWidth, camera->viewHeight, g_WorldGame.framesInState < 10 ? grey : nullptr);
            break;
        default:
            CopyView(cx, cy, 0, 0, camera->viewWidth, camera->viewHeight, nullptr);
            break;
    }
}

// Cells do not fade back during a sweep, so the next one starts from plain colours only after
// this.
void WFMapMng::ClearGreyGrid() {
    for (auto& row : greyGrid) std::fill(std::begin(row), std::end(row), 0);
}

void WFMapMng::StepGreyGrid(int f) {
    // Ageing runs before marking, so a cell marked below keeps its first shade for this step
    // unless a ragged hit raises it.
    for (auto& row : greyGrid)
        for (int32_t& cell : row)
            if (cell >= 1 && cell <= 3) ++cell;
    // f = 1 gives 0, f = 2 gives 8 and f = 3 gives 17. The reach grows by 8 or 9 a step and the
    // band below is nine diagonals wide, so consecutive steps leave no gap.
    greyReach = static_cast<int32_t>((f - 1) * 8.6);
    const auto inside = [](int x, int y) { return x >= 0 && x < kGrid && y >= 0 && y < kGrid; };
    // Along the diagonals x - y = 80 - greyReach - k, with a ragged edge from the offsets.
    for (int k = 0; k <= 8; ++k)
        for (int j = 0; j < greyReach + k; ++j) {
            const int ox = GameRand() % 7 - 3;
            const int oy = GameRand() % 7 - 3;
            // For f = 3 and k = 0 the cells run from (63, 0) to (79, 16): the sweep starts in the
            // top right corner and moves toward the bottom left.
            const int x = kGrid - greyReach - k + j, y = j;
            if (!inside(x, y)) continue;
            if (greyGrid[y][x] == 0) greyGrid[y][x] = 1;
            if (inside(x + ox, y + oy) && greyGrid[y + oy][x + ox] < 4) ++greyGrid[y + oy][x + ox];
        }
}

int WFMapMng::LoadTowns(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(path, bytes)) return 0;
    return LoadTownBytes(bytes.data(), bytes.size());
}

int WFMapMng::LoadTownBytes(const uint8_t* data, size_t size) { return ReadTownFile(data, size, towns); }

int WFMapMng::SaveTowns(const std::string& path) const {
    // A longer list could not be read back.
    if (GetTownCount() > WFTownFile::kMaxTowns) return 0;
    const std::vector<uint8_t> bytes = SaveTownBytes();
    return plat::WriteFileAtomic(path, bytes.data(), bytes.size()) ? 1 : 0;
}

void WFMapMng::ResetTownStocks() {
    for (int i = 0; i < GetTownCount(); ++i) towns[static_cast<size_t>(i)]->ResetStock(i);
}

// The list owns the town. The returned pointer outlives later additions, but not RemoveAllTowns.
WFTownItem* WFMapMng::AddTown(std::unique_ptr<WFTownItem> town) {
    if (!town) return nullptr;
    towns.push_back(std::move(town));
    return towns.back().get();
}
