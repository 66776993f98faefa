// The town screen while the company is inside a town: the town's picture sliding in, its name,
// the row of building buttons, and, once a building is chosen, its option menu and then its
// building screen as the panel. The world map drives it in its town state; the story runs
// building commands through OnCommand.
#pragma once

#include <string>

#include "engine/BButtonList.h"
#include "engine/BCanvas.h"
#include "engine/BDrawObj.h"
#include "engine/BPcxImage.h"
#include "world/ShopGuild.h"
#include "world/ShopInn.h"
#include "world/ShopItem.h"
#include "world/ShopPub.h"
#include "world/ShopTemple.h"
#include "world/ShopText.h"
#include "world/WFMenuBox.h"

class WFTownItem;

class WFTownMng : public BDrawObj {
public:
    // Building commands.
    static constexpr int kLeave = 0x20010000;
    static constexpr int kItemShop = 0x20020000;
    static constexpr int kGuild = 0x20030000;
    static constexpr int kInn = 0x20040000;
    static constexpr int kPub = 0x20050000;
    static constexpr int kCastle = 0x20060000;
    static constexpr int kTemple = 0x20070000;
    // Results of the building screens when they close themselves.
    static constexpr int kItemShopDone = 0x40010000;
    static constexpr int kGuildDone = 0x40020000;
    static constexpr int kInnDone = 0x40030000;
    static constexpr int kTempleDone = 0x40040000;
    static constexpr int kPubDone = 0x40060000;
    // Options of the building menus.
    enum Option {
        kBuy = 0x50010000, kSell = 0x50020000, kHireMembers = 0x50030000, kDismissMembers = 0x50040000,
        kHireSoldiers = 0x50050000, kDismissSoldiers = 0x50060000, kCommissions = 0x50070000, kSave = 0x50080000,
        kLoad = 0x50090000, kStay = 0x500A0000, kTempleGoods = 0x500B0000, kTraining = 0x500C0000,
        kRumour = 0x500D0000, kTownsfolk = 0x500E0000, kCompanies = 0x500F0000,
    };

    WFTownMng() = default;
    ~WFTownMng() override;
    WFTownMng(const WFTownMng&) = delete;
    WFTownMng& operator=(const WFTownMng&) = delete;

    // The town's picture, name, record and building buttons, without a panel; 1. The name must
    // be one the world map knows.
    int EnterTown(const std::string& name);
    // Frees the picture and the building buttons; an open panel is closed.
    void Close();
    // One frame of the world map's town state.
    void Run();
    // A building command, from the building buttons or the story.
    void OnCommand(int command);

    // Input, only in the world map's town state: to the panel, or else to the building buttons.
    int OnKeyDown(int key);
    int OnLButtonDown(BPoint p);
    int OnLButtonUp(BPoint p);
    int OnRButtonDown(BPoint p);
    int OnRButtonUp(BPoint p);

    // Row 160: the picture sliding in or out, with the town's name.
    void Draw() override;

    std::string townName;
    std::string backgroundPath;
    BPcxImage background;
    BBlitDesc desc;
    WFTownItem* town = nullptr;  // not owned
    BButtonList buttons;
    WFMenuBox* panel = nullptr;  // one of the boxes below, or null
    ShopItem shop;
    ShopGuild guild;
    ShopInn inn;
    ShopPub pub;
    ShopTemple temple;
    ShopCastle castle;
    ShopText options;

private:
    bool InTownState() const;
    void BuildMenu();
    // The building's picture, its option menu as the panel, and its entry hook.
    void OpenBuildingMenu(int command);
    // The pub's menu again after a talk: no picture, no hook, the options placed a little apart.
    void ReopenPubMenu();
    void Dispatch(int result);
    void BackToTown();
    // The guild's lists (0 mercenaries, 1 soldiers, 2 commissions; hire 1 or 0) and the inn's
    // modes (0 save, 1 load, 2 stay).
    void OpenGuild(int list, int hire);
    void OpenInn(int mode);
};

// ".\Town\Townbg%d.pcx" of a town index.
std::string TownBackgroundPath(int townIndex);

extern WFTownMng g_TownMng;
