// The close-combat command menu: a panel that slides open at the left with attack, magic,
// leave-to-the-computer and back; resting on magic lists the leader's scrolls, and clicking one
// chooses its magic and uses the scroll up. The scene reads the result once the menu has closed.
#pragma once

class BMemberItem;

// The scrolls the acting side may use this round: item ids 19..25 and the leader's item slots
// that hold them.
constexpr int kMaxUsableScrolls = 6;
struct UsableScrolls {
    int count = 0;
    int ids[kMaxUsableScrolls] = {};
    int slots[kMaxUsableScrolls] = {};
    void Clear() { *this = UsableScrolls{}; }
    // 1 when added; the list holds six at most.
    int Add(int id, int slot);
};
extern UsableScrolls g_usableScrolls;
// The side-A leader whose items the scrolls come from.
extern BMemberItem* g_scrollLeader;

class WCommandMenu {
public:
    enum State { kClosed = 0, kOpening = 1, kOpen = 2, kClosing = 3 };
    enum Command { kNone = 0, kAttack = 1, kComputer = 3, kBack = 4 };

    void Open();
    void SetClick();
    void ResetStep() { step = 0; }
    void Draw(int px, int py);

    int magicChoice = 0;
    int step = 0;
    int command = 0;
    int closedDone = 0;
    int magicListOpen = 0;
    int chosen = 0;
    int x = 0, y = 0;
    int clickX = 0, clickY = 0;
    int state = kClosed;

private:
    void DrawButtons();
    void DrawMagicList(int lx, int ly);
};
