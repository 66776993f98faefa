// The pub: the keeper's rumours and the townsfolk's talk, and the list of rival companies the
// company's fame lets it know of. Also the castle's box, which a castle hook may show.
#pragma once

#include "world/WFMenuBox.h"

class WFTeamItem;

// A rival company with its emblem, leader and fame; clicks do nothing.
class SItemTeam : public SItem {
public:
    SItemTeam(WFTeamItem* teamArg, int numberArg) : team(teamArg), number(numberArg) {}
    void Draw(int cx, int cy) override;
    void OnLeftClick() override {}
    void OnRightClick() override {}

    WFTeamItem* team = nullptr;  // not owned
    int number = 0;              // 1 to 22
};

class ShopPub : public WFMenuBox {
public:
    static constexpr int kCode = 0x500F0000;
    static constexpr int kDone = 0x40060000;

    ~ShopPub() override;

    // The keeper's rumour and a townsfolk's line, queued as talk when the tables make one.
    static void PubRumour();
    static void TownsfolkTalk();

    // The companies known by fame, four to a page, with OK and next page only; 1.
    int Open();

    void Draw() override;
    void Update() override;
    void OnKeyDown(int key) override;
    void OnOK() override;
    void OnCancel() override;
};

class ShopCastle : public WFMenuBox {
public:
    enum Phase { kOpening = 0, kShown = 1, kClosing = 2 };

    ~ShopCastle() override;

    void Draw() override;
    void Update() override;
    void OnKeyDown(int key) override;
    // Both start the closing; the box closes itself a few frames later.
    void OnOK() override;
    void OnCancel() override;

    int phase = kOpening;
    int counter = 0;
};
