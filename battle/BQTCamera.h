// The quarter-view camera: lays the battle map's cells out as diamonds 136 pixels wide and 68
// high in a world area, scrolls the 640 by 480 view over it, glides to centre a cell, and picks
// the cell under a screen point.
#pragma once

#include <cstdint>
#include <string>

#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"

class ZKMapInfo;

// What the camera asks of the battle's sides when a talk line names its speaker; set by the
// sides manager. Each answers 1 with the cell of an alive squad that has a leader.
struct BQTCameraUnits {
    int (*squadLedBy)(const std::string& name, BPoint& cell) = nullptr;
    int (*firstSquadOfSide)(const std::string& side, BPoint& cell) = nullptr;
    int (*firstSquadHostileTo)(const std::string& side, BPoint& cell) = nullptr;
};
extern BQTCameraUnits g_CameraUnits;

class BQTCamera : public BDrawObj {
public:
    static constexpr int kTileWidth = 136;
    static constexpr int kTileHeight = 68;

    int SetUp(BSize view, const ZKMapInfo* map);
    // Moves the view, kept inside the world area; ends a glide where the view is.
    void Scroll(int dx, int dy);
    void CenterOn(BPoint cell);
    // Only during a battle on the world map: the speaker's squad, else for a hero the player's
    // first squad, else the first squad of a side hostile to the player.
    void CenterOnUnit(const std::string& name);
    // Once a battle frame: queued in row 172 (draws nothing), and one glide step.
    void Update();
    void Draw() override {}

    BPoint CellToWorld(BPoint cell) const {
        return {originX + 68 * (cell.x - cell.y) - 68, 120 + 34 * (cell.x + cell.y)};
    }
    BPoint CellToScreen(BPoint cell) const {
        const BPoint w = CellToWorld(cell);
        return {w.x - scrollX, w.y - scrollY};
    }
    BPoint ScreenToWorld(BPoint p) const { return {p.x + scrollX, p.y + scrollY}; }
    BPoint WorldToScreen(BPoint p) const { return {p.x - scrollX, p.y - scrollY}; }
    // May answer a cell outside the map.
    BPoint ScreenToCell(BPoint p) const;
    static bool IsHeroName(const std::string& name);

    const ZKMapInfo* map = nullptr;
    int32_t worldWidth = 0, worldHeight = 0;
    int32_t originX = 0, originY = 0;
    int32_t scrollX = 0, scrollY = 0;
    int32_t viewWidth = 0, viewHeight = 0;
    int32_t gliding = 0;
    int32_t glideTotal = 0, glideLeft = 0;
    int32_t glideTargetX = 0, glideTargetY = 0;
    int32_t glideDx = 0, glideDy = 0;

private:
    void Clamp();
};

extern BQTCamera g_QTCamera;
