#include "world/WFMapMng.h"

#include <algorithm>

#include "engine/BScreen.h"
#include "engine/GameRandom.h"
#include "platform/Platform.h"

WFMapMng::WFMapMng() = default;

WFMapMng::~WFMapMng() { RemoveAllTowns(); }

void WFMapMng::SetWorldSize(BSize size) {
    worldWidth = std::max(0, size.cx);
    worldHeight = std::max(0, size.cy);
}

void WFMapMng::QueueDraw() {
    g_CurScreen->Add(1, this);
    for (const auto& t : towns) t->QueueDraw();
}

void WFMapMng::Draw() {}

void WFMapMng::ClearGreyGrid() {
    for (auto& row : greyGrid) std::fill(std::begin(row), std::end(row), 0);
}

void WFMapMng::StepGreyGrid(int f) {
    for (auto& row : greyGrid)
        for (int32_t& cell : row)
            if (cell >= 1 && cell <= 3) ++cell;
    greyReach = static_cast<int32_t>((f - 1) * 8.6);
    const auto inside = [](int x, int y) { return x >= 0 && x < kGrid && y >= 0 && y < kGrid; };
    // Along the diagonals x - y = 80 - greyReach - k, with a ragged edge from the offsets.
    for (int k = 0; k <= 8; ++k)
        for (int j = 0; j < greyReach + k; ++j) {
            const int ox = GameRand() % 7 - 3;
            const int oy = GameRand() % 7 - 3;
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

WFTownItem* WFMapMng::AddTown(std::unique_ptr<WFTownItem> town) {
    if (!town) return nullptr;
    towns.push_back(std::move(town));
    return towns.back().get();
}
