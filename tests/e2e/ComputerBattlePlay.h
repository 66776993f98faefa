// A battle of the sample data set played out in the real battle mode with the computer's own
// behaviour commanding the company's side as well as the enemy's: the squads go for the
// nearest enemy, strike when beside it and shoot when in reach, the close-combat scenes are
// played by the computer. Each battle prints one line, e.g.
// "battle s07-01 won rounds 6 squads 4/4 enemy 0/4 soldiers 34/36", the measure the data
// set's numbers are chosen by. VARNHEST_BATTLE_SEED=N plays that course of the dice every
// time; VARNHEST_BATTLE_TRACE=1 prints every squad at the start of every round.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "MainWindowPlay.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKRunNPc.h"
#include "battle/ZKSide.h"
#include "engine/GameRandom.h"
#include "melee/ZKMeleeMng.h"
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "story/BEventMng.h"

class ComputerBattlePlay : public MainWindowPlay {
protected:
    struct Outcome {
        std::string result;  // won, lost, scripted or undecided
        int rounds = 0;
        int companyLeft = 0, companySquads = 0;
        int enemyLeft = 0, enemySquads = 0;
        int soldiersLeft = 0, soldiers = 0;  // the company's, at the end and at the start
    };

    // The won or lost battle by the flag its victory sets; the story's scripted ends are the
    // story fixture's to tell.
    virtual std::string Result(const std::string&) { return g_EventMng.GetFlag(wonFlag) ? "won" : "lost"; }

    // A fresh window on a fresh copy of the set, for the next course of the dice.
    void Fresh() {
        TearDown();
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(entry.path());
        SetUp();
    }

    // The game seeds its dice from the wall clock; pinned, the course does not hang on how
    // long the start-up's movie played.
    void PinClock() { plat::headless::SetWallSeconds(1000000002); }

    // A fixed course of the dice, or another one to see how the battle fares by chance.
    static void SeedCourse(uint32_t course) {
        const char* seed = std::getenv("VARNHEST_BATTLE_SEED");
        GameSrand(seed ? static_cast<uint32_t>(std::atoi(seed)) : course);
    }

    // Each squad's soldiers, hit points and cell at the start of a round, for the one who tunes.
    static void TraceRound(int round) {
        for (int i = 0; i < g_ObjectMng.GetSideCount(); ++i) {
            const ZKSide* side = g_ObjectMng.GetSide(i);
            std::string line = "  round " + std::to_string(round) + " " + plat::Cp949ToUtf8(side->GetName()) + ":";
            for (const auto& squad : side->squads) {
                int hp = 0, soldiers = 0;
                for (const ZKMember& m : squad->members)
                    if (m.IsLive()) hp += m.hp, ++soldiers;
                line += " " + std::to_string(soldiers) + "/" + std::to_string(hp) + "hp@" + std::to_string(squad->cellX) + "," +
                        std::to_string(squad->cellY);
            }
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    }

    static void Count(const ZKSide* side, int& left, int& all) {
        left = all = 0;
        if (!side) return;
        for (const auto& squad : side->squads) {
            if (squad->kind != ZKParty::kTroop) continue;
            ++all;
            left += squad->active ? 1 : 0;
        }
    }

    static int LiveSoldiers(const ZKSide* side) {
        int n = 0;
        if (side)
            for (const auto& squad : side->squads)
                if (squad->kind == ZKParty::kTroop)
                    for (const ZKMember& m : squad->members) n += m.IsLive() ? 1 : 0;
        return n;
    }

    // Plays until the battle is decided or maxRounds have passed; the company's side is
    // commanded by the computer unless it idles, when it ends every turn at once.
    Outcome Play(const std::string& label, bool idle, int maxRounds) {
        ZKRunNPc pilot;
        bool piloting = false;
        int lastTurn = -1;
        const bool trace = std::getenv("VARNHEST_BATTLE_TRACE") != nullptr;
        Outcome out;
        out.soldiers = LiveSoldiers(g_ObjectMng.FindSide(ZKObjectMng::kPlayerSide));
        for (int frame = 0; frame < 400000 && g_GameMng.turn < maxRounds; ++frame) {
            if (g_GameMng.state == ZKGameMng::kDecided || wnd->mode != 6) break;
            const bool companyTurn = g_GameMng.state == ZKGameMng::kSideTurn && g_GameMng.GetSideValue() == 0 &&
                                     g_GameMng.goalsShown && g_TalkMng.IsIdle(nullptr) && !g_GameMng.sceneRunning;
            if (companyTurn && !piloting) {
                piloting = true;
                if (idle)
                    g_GameMng.playerRunner.SideDone();
                else
                    pilot.BeginTurn(g_GameMng.GetCurrentSide());
            } else if (piloting && !g_GameMng.sceneRunning) {
                if (g_GameMng.state != ZKGameMng::kSideTurn || g_GameMng.GetSideValue() != 0)
                    piloting = false;
                else if (!idle)
                    pilot.Update();
            }
            // The company's close combat played by the computer, as the scene's own menu offers.
            for (ZKMeleeMng& scene : g_MeleeScenes)
                if (scene.running && scene.control == 1) scene.control = 2;
            if (trace && g_GameMng.turn != lastTurn) {
                lastTurn = g_GameMng.turn;
                TraceRound(lastTurn);
            }
            Frame();
            if (g_TalkMng.NewestWindow() >= 0) Click(BPoint{320, 240});
        }
        out.rounds = g_GameMng.turn + (g_GameMng.state == ZKGameMng::kDecided ? 1 : 0);
        if (g_GameMng.state != ZKGameMng::kDecided && wnd->mode == 6)
            out.result = "undecided";
        else
            out.result = Result(label);
        const ZKSide* company = g_ObjectMng.FindSide(ZKObjectMng::kPlayerSide);
        Count(company, out.companyLeft, out.companySquads);
        out.soldiersLeft = LiveSoldiers(company);
        int left = 0, all = 0;
        for (int i = 0; i < g_ObjectMng.GetSideCount(); ++i)
            if (const ZKSide* s = g_ObjectMng.GetSide(i); s->GetValue() == 1) {
                Count(s, left, all);
                out.enemyLeft += left;
                out.enemySquads += all;
            }
        std::printf("battle %s %s rounds %d squads %d/%d enemy %d/%d soldiers %d/%d\n", label.c_str(), out.result.c_str(),
                    out.rounds, out.companyLeft, out.companySquads, out.enemyLeft, out.enemySquads, out.soldiersLeft, out.soldiers);
        std::fflush(stdout);
        Shot("battle-" + label);
        return out;
    }

    int wonFlag = 0;  // the flag the battle's victory sets: its battle id
};
