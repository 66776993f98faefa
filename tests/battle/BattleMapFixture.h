// A data folder with small battle-map sets: tile set k (terrain k) has 12 frames of 2 by 2
// pixels, frame t of colour 100 + t, and an attribute file where tiles 3 and 9 are blocked and
// tile 5 has the flag with base frame 2; wood and border sets of distinct colours; a plain
// background picture. The battle map, its camera and the overlay hooks are reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BQTCamera.h"
#include "battle/BQTVPrn.h"
#include "battle/ZkrinMapMng.h"
#include "engine/ArtWriters.h"
#include "engine/BSprite.h"
#include "platform/Headless.h"
#include "TestSupport.h"

inline std::vector<BPixmap> ColouredFrames(int count, int w, int h, int firstColour) {
    std::vector<BPixmap> frames;
    for (int i = 0; i < count; ++i) frames.emplace_back(w, h, static_cast<uint8_t>(firstColour + i));
    return frames;
}

inline void WriteBattleMapSets(const std::string& dir) {
    ScopedDataRoot root(dir);
    for (int k = 0; k < ZkrinMapMng::kTerrains; ++k) {
        WriteQz7(ZkrinMapMng::TileSetPath(k), ColouredFrames(12, 2, 2, 100), -1);
        const std::string mas =
            "TILENUM = 12\r\nTILE0 = 1\r\nTILE1 = 1\r\nTILE2 = 1\r\nTILE3 = 0\r\nTILE4 = 1\r\nTILE5 = 1, 1, 2\r\n"
            "TILE6 = 1\r\nTILE7 = 1\r\nTILE8 = 1\r\nTILE9 = 0\r\nTILE10 = 1\r\nTILE11 = 1\r\n";
        plat::WriteFileAtomic(ZkrinMapMng::AttributePath(k), mas.data(), mas.size());
        WriteQz7(ZkrinMapMng::BorderSetPath(k), ColouredFrames(6, 2, 2, 60), -1);
    }
    WriteQz7(".\\ZkmapQz7\\Woodg.qz7", ColouredFrames(16, 2, 2, 30), -1);
    WriteQz7(".\\ZkmapQz7\\Woodw.qz7", ColouredFrames(16, 2, 2, 30), -1);
    WritePcxFile(ZkrinMapMng::kBackground, BPixmap(640, 480, 7), nullptr);
}

class BattleMapTest : public testing::Test {
protected:
    void SetUp() override {
        Clean();
        WriteBattleMapSets(dir.path());
        root = std::make_unique<ScopedDataRoot>(dir.path());
    }
    void TearDown() override {
        root.reset();
        Clean();
    }
    static void Clean() {
        g_BattleMap.grid.Free();
        g_BattleMap.tiles.Clear();
        g_BattleMap.borders.Clear();
        g_BattleMap.attributes.Clear();
        g_BattleMap.background.Free();
        g_BattleMap.cellValues.clear();
        g_BattleMap.hasCastle = 0;
        g_BattleMap.camera = nullptr;
        g_sprWood.Clear();
        g_QTCamera = BQTCamera();
        g_MapOverlay = BMapOverlay();
        plat::headless::Reset();
    }
    // A map file of w by h cells with the given words, written under name.
    static ZKMapInfo MapOf(int w, int h, int terrain = 0, int border = 0) {
        ZKMapInfo m;
        m.Create(w, h);
        m.terrain = terrain;
        m.border = border;
        return m;
    }

    TempDir dir;
    std::unique_ptr<ScopedDataRoot> root;
};
