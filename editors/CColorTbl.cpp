/*
 * Edits and previews a 256-entry colour remap on the game screen. KeyStep polls the keys and
 * queues this object on the current screen, whose drawing then comes through Draw; mouse presses
 * change the table or the cursor directly. The cursor is the entry being edited: a press in the
 * left grid gives it a colour and moves on, a press in the right grid selects another entry.
 */
#include "editors/CColorTbl.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "editors/EditorCommon.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/GameRandom.h"
#include "platform/Gui.h"
#include "platform/Platform.h"

extern BSprite g_sprCharFront[12];
extern BSprite g_sprCharBack[10];

namespace {

const char* const kFilter = "컬러테이블 데이터 (*.tbl)|*.tbl||";

// Steps a picture counter, back to 0 at the set's frame count.
int NextFrame(int frame, const BSprite& set) {
    ++frame;
    // Testing with >= also brings back a counter left over from a longer set after the preview
    // class changes. An empty set gives 0, which DrawCentred then rejects.
    return frame >= set.frameCount ? 0 : frame;
}

void DrawCentred(BSprite& set, int frame, int cx, int cy, const uint8_t* table) {
    if (frame < 0 || frame >= set.frameCount) return;
    set.DrawRemap(cx - set.FrameWidth(frame) / 2, cy - set.FrameHeight(frame) / 2, frame, 1, table);
}

}  // namespace

void CColorTbl::KeyStep() {
    if (plat::KeyHeld('S')) Save();
    if (plat::KeyHeld('L')) Load();
    if (plat::KeyHeld('C')) Clear();
    if (plat::KeyHeld('J')) NextPreviewSet();
    if (plat::KeyHeld(plat::VK_BACK)) table.table[cursor] = static_cast<uint8_t>(cursor);
    g_CurScreen->Add(160, this);
}

void CColorTbl::Draw() {
    BScreen& s = *g_CurScreen;
    s.Clear(0);
    if (plat::KeyHeld(plat::VK_SHIFT)) {
        BSprite& front = g_sprCharFront[previewSet];
        BSprite& back = g_sprCharBack[previewSet];
        frontFrame = NextFrame(frontFrame, front);
        backFrame = NextFrame(backFrame, back);
        DrawCentred(front, frontFrame, 200, 240, table.table);
        DrawCentred(back, backFrame, 440, 240, table.table);
        return;
    }
    for (int i = 0; i < 256; ++i) {
        // Cells run down the columns: index 37 is column 2, row 5, so its left cell starts at x
        // 52, y 120 and its right one at x 392. OnLButtonDown reverses this layout and must change
        // with it.
        const int c = i / 16, r = i % 16;
        s.FillRect(16 * c + 20, 20 * r + 20, 16 * c + 33, 20 * r + 35, i);
        s.FillRect(16 * c + 360, 20 * r + 20, 16 * c + 373, 20 * r + 35, table.table[i]);
        if (i == cursor) {
            // The cursor flickers: a new colour every frame.
            s.DrawRect(16 * c + 19, 20 * r + 19, 16 * c + 34, 20 * r + 36, GameRand() & 0xFF);
            s.DrawRect(16 * c + 359, 20 * r + 19, 16 * c + 374, 20 * r + 36, GameRand() & 0xFF);
        }
    }
}

void CColorTbl::OnLButtonDown(int x, int y) {
    const int sx = x * 640 / 639;
    const int sy = y * 480 / 479;
    if (sy < 20) return;
    const int row = (sy - 20) / 20;
    if (row > 15) return;
    if (sx <= 330) {
        if (sx < 20) return;
        const int column = (sx - 20) / 16;
        if (column > 15) return;
        // A press at (52, 120) gives column 2, row 5, so colour 37 goes to the cursor's entry. The
        // cursor then advances, so successive presses fill entries in order, wrapping after 255.
        table.table[cursor] = static_cast<uint8_t>(column * 16 + row);
        cursor = cursor == 255 ? 0 : cursor + 1;
    } else {
        if (sx < 360) return;
        const int column = (sx - 360) / 16;
        if (column > 15) return;
        cursor = row + column * 16;
    }
}

// Steps back one entry wherever the press lands, for redoing the last one; the table itself
// doesn't change.
void CColorTbl::OnRButtonDown(int, int) { cursor = cursor == 0 ? 255 : cursor - 1; }

void CColorTbl::LoadBytes(const uint8_t* data, size_t size) {
    if (data && size) std::memcpy(table.table, data, std::min<size_t>(size, 256));
}

void CColorTbl::Load() {
    std::string path;
    if (!plat::gui::OpenFileDialog(kFilter, path)) return;
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(path, bytes)) return;
    LoadBytes(bytes.data(), bytes.size());
}

void CColorTbl::Save() {
    std::string path;
    if (!plat::gui::SaveFileDialog(kFilter, path)) return;
    // The file is the bare table without a header, which is the form LoadBytes copies back.
    plat::WriteFileAtomic(path, table.table, sizeof table.table);
}

void CColorTbl::Clear() {
    if (editors::Ask("초기화할까요?") == plat::ID_YES) table.MakeIdentity();
}

// Wraps after 9 because the back pictures have only 10 sets, though the front ones have 12; the
// same index serves both.
void CColorTbl::NextPreviewSet() { previewSet = previewSet >= 9 ? 0 : previewSet + 1; }
