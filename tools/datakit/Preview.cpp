/*
 * Turns a data directory into a flat folder of PNG files, using the game's own loaders.
 * WritePreview sets the data root, loads the palette, then walks the tree and picks a loader by
 * file extension; sprite sets pass through Sheet first. All pictures share the one colour table
 * built from the palette. A missing palette ends the run at once, while a file that fails is
 * reported and counted and the walk goes on.
 */
#include "tools/datakit/Preview.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/BImgSet.h"
#include "engine/BPalette.h"
#include "engine/BPcxImage.h"
#include "engine/BSprite.h"
#include "engine/RenderTarget.h"
#include "platform/Platform.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Frames laid out in rows of at most 1024 pixels, 4 pixels apart, on palette grey 72, drawn
// with the game's own blitter.
BImage Sheet(BSprite& set) {
    constexpr int kMaxWidth = 1024, kGap = 4;
    std::vector<BPoint> at;
    int x = kGap, y = kGap, rowHeight = 0, width = 1;
    for (int i = 0; i < set.frameCount; ++i) {
        const int w = set.FrameWidth(i), h = set.FrameHeight(i);
        // The x > kGap test keeps a frame wider than the limit from wrapping out of an empty row.
        // Three frames 500 wide start at x = 4, 508 and again 4, since 1012 + 500 passes 1024.
        if (x > kGap && x + w > kMaxWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        at.push_back({x, y});
        width = std::max(width, x + w + kGap);
        rowHeight = std::max(rowHeight, h);
        x += w + kGap;
    }
    BImage sheet;
    // The size is known only after the layout pass, so drawing needs a second loop. A set with no
    // frames still gives a sheet of 1 x 8.
    sheet.Create(BSize{width, y + rowHeight + kGap}, 72);
    BeginDraw(&sheet);
    for (int i = 0; i < set.frameCount; ++i) set.Draw(at[static_cast<size_t>(i)].x, at[static_cast<size_t>(i)].y, i, 1);
    EndDraw();
    return sheet;
}

}  // namespace

int WritePreview(const std::string& dataDir, const std::string& outDir) {
    plat::SetDataRoot(dataDir);
    BPalette palette;
    if (!palette.Load(".\\Data\\sample.pal")) {
        std::fprintf(stderr, "datakit: no palette in %s\n", dataDir.c_str());
        return 1;
    }
    uint8_t entries[256 * 4];
    for (int i = 0; i < 256; ++i) {
        entries[i * 4] = palette.loaded[i].red;
        entries[i * 4 + 1] = palette.loaded[i].green;
        entries[i * 4 + 2] = palette.loaded[i].blue;
        entries[i * 4 + 3] = 0;
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);
    int failures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dataDir, ec)) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = fs::relative(entry.path(), dataDir).generic_string();
        const std::string ext = Lower(entry.path().extension().string());
        // The folders become part of the name, and the extension stays in it: "Field/WField.qz7"
        // is written as "Field_WField.qz7.png". Files that differ only in extension therefore do
        // not overwrite each other.
        std::string name = rel;
        std::replace(name.begin(), name.end(), '/', '_');
        const std::string out = (fs::path(outDir) / (name + ".png")).string();
        const std::string gamePath = ".\\" + rel;
        bool ok = true;
        if (ext == ".pcx") {
            BPcxImage picture;
            ok = picture.Load(gamePath) &&
                 plat::WritePng(out, picture.pixels.data(), picture.width, picture.height, picture.width, entries);
        } else if (ext == ".img") {
            BImgSet set;
            // Only frame 0 is written. first points at the set's frame, so set must stay alive
            // until WritePng returns.
            const auto* first = set.Load(gamePath) ? static_cast<const BImage*>(set.FrameAt(0)) : nullptr;
            ok = first && plat::WritePng(out, first->pixels.data(), first->width, first->height, first->width, entries);
        } else if (ext == ".qz7") {
            BSprite set;
            ok = set.Load(gamePath) != 0;
            if (ok) {
                const BImage sheet = Sheet(set);
                ok = plat::WritePng(out, sheet.pixels.data(), sheet.width, sheet.height, sheet.width, entries);
            }
        } else {
            // Other file types are passed over and do not count as failures.
            continue;
        }
        if (!ok) {
            std::fprintf(stderr, "datakit: could not preview %s\n", rel.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
