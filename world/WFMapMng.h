// The world map: the world picture, the towns in town-file order (a town's place in the list
// is its town index), the grey-out sweep shown while the company enters a town, the town
// file, and the town lookups and cheapest-route search over the roads.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"
#include "engine/BPcxImage.h"
#include "world/WFTownFile.h"
#include "world/WFTownItem.h"

class WFCamera;

// One leg of a route: from a town through one of its exits to the neighbour.
struct WFRouteLeg {
    const WFTownItem* from = nullptr;
    const WFTownItem* to = nullptr;
    int exit = 0;
    int cost = 0;
};

class WFMapMng : public BDrawObj {
public:
    static constexpr int kGrid = 80;
    static constexpr int kMaxLegs = 500;
    static constexpr int kNoRoute = 10066329;

    // Deletes the towns, loads the picture and takes its size as the world size.
    int LoadWorldPicture(const std::string& path);
    int LoadWorldPictureBytes(const uint8_t* data, size_t size);
    void SetCamera(WFCamera* worldCamera) { camera = worldCamera; }
    BSize GetWorldSize() const { return BSize{worldWidth, worldHeight}; }
    void SetWorldSize(BSize size);

    void QueueDraw();
    void Draw() override;
    void ClearGreyGrid();
    // One step of the grey-out sweep; f is the frames already spent entering the town.
    void StepGreyGrid(int f);

    // The town file. A file that does not open or does not parse keeps the current towns (0).
    int LoadTowns(const std::string& path);
    int SaveTowns(const std::string& path) const;
    int LoadTownBytes(const uint8_t* data, size_t size);
    std::vector<uint8_t> SaveTownBytes() const { return WriteTownFile(towns); }

    void ResetTownStocks();
    void RemoveAllTowns() { towns.clear(); }
    // Appends a town (for the editors and the data kit); its index is the new last one.
    WFTownItem* AddTown(std::unique_ptr<WFTownItem> town);
    const WFTownList& GetTowns() const { return towns; }
    int GetTownCount() const { return static_cast<int>(towns.size()); }

    // Lookups: a town is named by its name or its alias, byte for byte.
    int HasTown(const std::string& name) const { return FindTown(name) ? 1 : 0; }
    WFTownItem* FindTown(const std::string& name) const;
    WFTownItem* FindTownAt(int x, int y) const;
    WFTownItem* GetTown(int i) const;
    int GetTownIndex(const std::string& name) const;
    int IndexOf(const WFTownItem* town) const;
    // The first town less than sqrt(20) tiles from the point: point and name become its own.
    int FindTownNear(BPoint& point, std::string& name) const;
    int CountBattlePlaces() const;
    WFTownItem* GetBattlePlace(int n) const;

    // The cheapest route by road points (of equal ones, the first in exit order, depth first);
    // 1 when one was found. A failed search keeps the previous legs but sets the length to 0.
    int FindRoute(const WFTownItem& from, const WFTownItem& to);
    int GetBestTotal() const;
    int GetBestLength() const { return bestLength; }
    int GetBestLeg(int i, const WFTownItem*& from, const WFTownItem*& to, int& exit) const;
    // Road points between neighbouring towns, counted on whichever side stores them.
    int LegCost(const WFTownItem& a, const WFTownItem& b) const;
    // Step k of the road from a to b, in tiles; 0 and the point unchanged when there is none.
    int GetRoadPoint(const WFTownItem& a, const WFTownItem& b, int k, BPoint& point) const;

    BPcxImage picture;
    BBlitDesc blit;
    int32_t worldWidth = 0;
    int32_t worldHeight = 0;
    WFCamera* camera = nullptr;
    int32_t greyGrid[kGrid][kGrid] = {};
    int32_t greyReach = 0;

private:
    // Copies a rectangle of the picture to the screen, cut to both; through table when given.
    void CopyView(int srcX, int srcY, int dstX, int dstY, int w, int h, const uint8_t* table);
    void DrawGreyGrid(int cx, int cy);
    void ComputeRemaining();
    void Search(const WFTownItem& town, const WFTownItem* previous);
    bool OnExploredRoute(const WFTownItem& town) const;

    WFTownList towns;
    std::array<WFRouteLeg, kMaxLegs> path{};
    int pathLength = 0;
    int pathTotal = 0;
    std::array<WFRouteLeg, kMaxLegs> best{};
    int bestLength = 0;
    std::string target;
    std::vector<int> remaining;  // by town index: the least cost left to the target
    int cheapest = kNoRoute;
};

extern WFMapMng g_WorldMap;
