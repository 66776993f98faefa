// The close-combat effects on a screen of their own: effect sets of solid frames, the effect
// sounds on the headless device, and eighteen stand-in soldiers that record what the effects
// do to them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/UiFixtures.h"
#include "engine/ArtWriters.h"
#include "engine/BScreen.h"
#include "melee/EffectResources.h"
#include "melee/MeleeActors.h"
#include "melee/WEffect.h"
#include "platform/Headless.h"

// Nine soldiers a side: class, HP and life by slot, and a log of "hit B4", "magic B4 1",
// "striker B4 A1", "flash B4 1".
struct StandInSoldiers {
    int cls[2][9];
    int hp[2][9];
    bool living[2][9];
    std::vector<std::string> log;

    StandInSoldiers() {
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < 9; ++i) cls[s][i] = 0, hp[s][i] = 10, living[s][i] = true;
    }
    static std::string Name(int side, int slot) { return std::string(side == 0 ? "A" : "B") + std::to_string(slot); }
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    // The slots hit, in order.
    std::vector<int> Hits(int side) const {
        std::vector<int> out;
        const std::string prefix = "hit " + std::string(side == 0 ? "A" : "B");
        for (const std::string& l : log)
            if (l.rfind(prefix, 0) == 0) out.push_back(std::stoi(l.substr(prefix.size())));
        return out;
    }
};

inline StandInSoldiers* g_standIns = nullptr;

class EffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        dd.Create();
        ASSERT_EQ(screen.Create(BSize{640, 480}, 180, 100, &dd), 1);
        saved = g_CurScreen;
        g_CurScreen = &screen;
        MakeSets(20);
        device.Create("test");
        const std::vector<uint8_t> wave = WaveOfMs(100);
        for (BWaveSound& s : g_effectSounds) s.CreateFromMemory(&device, wave.data(), wave.size());
        g_standIns = &soldiers;
        g_meleeActors.living = [](int side, int slot) { return g_standIns->living[side][slot] ? 1 : 0; };
        g_meleeActors.soldierClass = [](int side, int slot) { return g_standIns->cls[side][slot]; };
        g_meleeActors.hp = [](int side, int slot) { return g_standIns->hp[side][slot]; };
        g_meleeActors.hit = [](int side, int slot) { g_standIns->log.push_back("hit " + StandInSoldiers::Name(side, slot)); };
        g_meleeActors.setMagic = [](int side, int slot, int magic) {
            g_standIns->log.push_back("magic " + StandInSoldiers::Name(side, slot) + " " + std::to_string(magic));
        };
        g_meleeActors.setStriker = [](int side, int slot, int strikerSide, int strikerSlot) {
            g_standIns->log.push_back("striker " + StandInSoldiers::Name(side, slot) + " " + StandInSoldiers::Name(strikerSide, strikerSlot));
        };
        g_meleeActors.setLightFlash = [](int side, int slot, int on) {
            g_standIns->log.push_back("flash " + StandInSoldiers::Name(side, slot) + " " + std::to_string(on));
        };
    }
    void TearDown() override {
        ClearEffectList();
        ClearImpactList();
        g_meleeActors = MeleeActorHooks{};
        g_standIns = nullptr;
        FreeEffectSprites();
        ReleaseEffectSounds();
        device.Release();
        g_CurScreen = saved;
    }

    // Every effect set with `frames` solid 4 x 4 frames of colour set + 1.
    void MakeSets(int frames) {
        for (int i = 0; i < kEffectSpriteCount; ++i) MakeSet(i, frames);
    }
    void MakeSet(int index, int frames) {
        g_effectSprites[static_cast<size_t>(index)] = std::make_unique<BSprite>();
        if (frames > 0) {
            std::vector<BPixmap> f(static_cast<size_t>(frames), BPixmap(4, 4, static_cast<uint8_t>(index + 1)));
            MakeSprite(*g_effectSprites[static_cast<size_t>(index)], f, -1);
        }
    }

    // One frame of the scene's effects: both lists updated, the rows painted and emptied.
    void Frame() {
        UpdateEffectList();
        UpdateImpactList();
        screen.DrawRows(0, 179);
        screen.ClearRows(0, 1999);
    }
    // Frames until both lists are empty; the number run, or -1 past the limit.
    int RunOut(int limit = 3000) {
        for (int n = 0; n < limit; ++n) {
            if (EffectListCount() == 0 && ImpactListCount() == 0) return n;
            Frame();
        }
        return -1;
    }
    int Plays(int sound) const { return plat::headless::GetSound(g_effectSounds[static_cast<size_t>(sound)].buffer).plays; }

    CDirectDraw dd;
    BScreen screen;
    BScreen* saved = nullptr;
    BSoundDevice device;
    StandInSoldiers soldiers;
};
