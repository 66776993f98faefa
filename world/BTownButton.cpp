/*
 * Draws a building button and, in a draw row of its own, a name label that is a sprite frame and
 * not text. Update queues the same object twice, and Draw tells the two passes apart by the
 * screen's current row.
 */
#include "world/BTownButton.h"

#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/GameWindow.h"

namespace {
constexpr int kLabelRow = 178;
}  // namespace

int BTownButton::LabelFrame(const std::string& text) {
    static const struct {
        const char* label;
        int frame;
    } kLabels[] = {
        {"용병길드", 16}, {"주점", 17}, {"사원", 18}, {"상점", 15}, {"성", 19}, {"여관", 20}, {"나가기", 14},
    };
    for (const auto& l : kLabels)
        if (text == l.label) return l.frame;
    return -1;
}

void BTownButton::Update() {
    if (!visible) return;
    BPoint p;
    GetGameCursorPos(p);
    hovered = HitTest(p);
    g_CurScreen->Add(drawRow, this);
    g_CurScreen->Add(kLabelRow, this);
}

void BTownButton::Draw() {
    if (g_CurScreen->currentRow != kLabelRow) {
        BButton::Draw();
        return;
    }
    const int frame = LabelFrame(label);
    if (frame < 0 || !sprite) return;
    // Centred below the button: edges 100 and 200 with a frame 60 wide start it at 120.
    sprite->Draw((left + right) / 2 - sprite->FrameWidth(frame) / 2, bottom + 1, frame, 1);
}
