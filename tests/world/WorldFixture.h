// A clean world for each test: no towns, the clock on a fixed date, a fresh company, rival
// companies without types, an empty contract board, empty databases and rule tables, no story
// flags, talk or queued story actions, no hooks. Helpers build towns and roads from code.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/BDate.h"
#include "data/BItemDB.h"
#include "data/BJobDB.h"
#include "data/BMemberList.h"
#include "data/DataHooks.h"
#include "data/RuleTables.h"
#include "data/StepTables.h"
#include "engine/GameRandom.h"
#include "platform/Headless.h"
#include "story/BEventMng.h"
#include "story/BTalkMng.h"
#include "story/StoryHooks.h"
#include "world/BBuildParty.h"
#include "world/WFCamera.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamMng.h"
#include "world/WFTownMng.h"
#include "world/WorldHooks.h"

class WorldTest : public testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

    static void Clean() {
        g_WorldMap.RemoveAllTowns();
        g_WorldMap.SetWorldSize(BSize{1920, 1440});
        g_WorldMap.ClearGreyGrid();
        g_WorldGame.date.Set(460, 2, 10, 8);
        g_WorldGame.hourFrames = 0;
        g_WorldGame.state = 0;
        g_WorldGame.framesInState = 0;
        g_WorldGame.menu.Init(0);
        g_WorldGame.battleMap.clear();
        g_WorldGame.partyBuilding.reset();
        g_TownMng.Close();
        g_EventMng.actions.clear();
        g_EventMng.ClearChecks();
        g_TalkMng.Reset();
        g_TalkMng.sets.clear();
        g_StoryHooks = BStoryHooks();
        g_Player = WFPlayer();
        g_WorldCamera = WFCamera();
        g_WorldCamera.SetSizes(BSize{640, 480}, BSize{1920, 1440});
        g_TeamMng = WFTeamMng();
        g_JobDB.Clear();
        for (int32_t* table : {g_JobDB.fameTable, g_JobDB.payTable, g_JobDB.daysTable})
            std::fill(table, table + BJobDB::kTableSize, 0);
        g_ItemDB.RemoveAll();
        g_MemberList.RemoveAll();
        g_WorldHooks = WFWorldHooks();
        g_DataHooks = BDataHooks();
        ConnectWorldToData();
        FAME_STEP = 0;
        STEP_ITEM_UNIT = 0;
        SALARY = 0;
        for (int& v : TIME_TO_START_GAME) v = 0;
        for (int& v : PAY_SOLDIER) v = 0;
        for (int& v : STRESS) v = 0;
        for (int& v : StepPJ) v = 0;
        for (int& v : StepTeam) v = 0;
        for (auto& row : STEP_ITEM)
            for (int& v : row) v = 0;
        plat::headless::Reset();
        GameSrand(1);
    }

    static WFTownItem* Town(const std::string& name, int x, int y) {
        auto t = std::make_unique<WFTownItem>();
        t->Init(name, BPoint{x, y});
        return g_WorldMap.AddTown(std::move(t));
    }

    // A road of n points stored at a's exit ia, running in a straight line from a toward b;
    // b's exit ib leads back with no points.
    static void Road(WFTownItem* a, int ia, WFTownItem* b, int ib, int n) {
        a->SetExit(ia, b->name, b->position);
        b->SetExit(ib, a->name, a->position);
        std::vector<BPoint> points;
        for (int k = 0; k < n; ++k) points.push_back(BPoint{a->position.x + 1000 + k, a->position.y + 1000});
        a->SetRoute(ia, points);
    }

    static void AddItem(int id, const std::string& name) {
        BItemObj item;
        item.Init(name, id);
        g_ItemDB.Add(item);
    }

    static BMemberItem& AddMember(const std::string& name) {
        BMemberItem m;
        m.Set(name, 4, 80, 70, 60, 50, 30, 1000, 2);
        g_MemberList.Add(m);
        return *g_MemberList.GetAt(g_MemberList.GetSize() - 1);
    }

    // The texts of the pop-up messages shown so far, as the log has them (UTF-8).
    static std::vector<std::string> Popups() {
        std::vector<std::string> out;
        for (const std::string& line : plat::headless::Log())
            if (line.rfind("popup ", 0) == 0) out.push_back(line.substr(line.find(' ', 6) + 1));
        return out;
    }

    static std::string Utf8(const std::string& cp949) { return plat::Cp949ToUtf8(cp949); }

    static BDate Date(int y, int m, int d, int h = 8) {
        BDate date;
        date.Set(y, m, d, h);
        return date;
    }
};
