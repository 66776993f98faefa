// The colour-table editor's table files: any length is taken, up to 256 entries; the editor
// then draws its grids and the soldier preview through the table.
#include "FuzzTarget.h"
#include "editors/CColorTbl.h"
#include "engine/BScreen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CColorTbl editor;
    editor.table.MakeIdentity();
    editor.LoadBytes(data, size);
    for (int i = 0; i < 256; ++i)
        if (editor.table.table[i] != (i < static_cast<int>(size) ? data[i] : i)) __builtin_trap();
    // Presses anywhere keep the cursor on an entry.
    for (size_t i = 0; i + 3 < size && i < 64; i += 4) {
        editor.OnLButtonDown(data[i] * 3 - 40, data[i + 1] * 2 - 20);
        if (data[i + 2] & 1) editor.OnRButtonDown(0, 0);
        if (editor.cursor < 0 || editor.cursor > 255) __builtin_trap();
    }
    return 0;
}
