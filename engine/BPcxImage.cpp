/*
 * Reads and writes run-length encoded PCX pictures with one byte per pixel. Loading takes the size
 * from the header and decodes row by row, ignoring the file's palette; WritePcx fetches the
 * screen's pixels and palette, has EncodePcx build the whole file in memory, and then writes it
 * atomically.
 */
#include "engine/BPcxImage.h"

#include <memory>

#include "engine/BScreen.h"
#include "engine/ByteReader.h"
#include "platform/Platform.h"

namespace {
constexpr size_t kHeaderSize = 128;
constexpr int kMaxRun = 63;
}  // namespace

int BPcxImage::Load(const std::string& path) {
    std::vector<uint8_t> file;
    if (!plat::ReadFile(path, file)) return 0;
    return LoadFromMemory(file.data(), file.size());
}

int BPcxImage::LoadFromMemory(const uint8_t* data, size_t size) {
    BByteReader r(data, size);
    uint16_t xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    if (size < kHeaderSize || !r.Seek(4) || !r.U16(xmin) || !r.U16(ymin) || !r.U16(xmax) || !r.U16(ymax)) return 0;
    if (xmax < xmin || ymax < ymin) return 0;
    // The corners are inclusive: xmin 0 and xmax 639 make 640 columns. EncodePcx writes width - 1
    // for the same reason.
    const int w = xmax - xmin + 1, h = ymax - ymin + 1;
    // One encoded byte gives at most 63 pixels: a header promising more than the file can
    // hold is refused before anything is allocated.
    const auto total = static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
    if (total > static_cast<uint64_t>(size - kHeaderSize) * kMaxRun) return 0;

    // Decoded into a separate buffer, so data that ends early leaves the current picture
    // untouched.
    std::vector<uint8_t> out(static_cast<size_t>(total));
    size_t pos = kHeaderSize;
    uint8_t* row = out.data();
    for (int y = 0; y < h; ++y, row += w) {
        int x = 0;
        while (x < w) {
            if (pos >= size) return 0;
            int count = 1;
            uint8_t value = data[pos++];
            // Two set top bits mark a run whose length is the low six bits: 200 repeats the next
            // byte 8 times. A length of 0 consumes both bytes and draws nothing.
            if (value >= 192) {
                count = value & kMaxRun;
                if (pos >= size) return 0;
                value = data[pos++];
            }
            // A run past the row's end is cut there.
            for (; count > 0 && x < w; --count) row[x++] = value;
        }
    }
    pixels = std::move(out);
    Init(0, BSize{w, h});
    return 1;
}

std::vector<uint8_t> EncodePcx(int width, int height, int pitch, const uint8_t* pixels, const uint8_t* palette) {
    BByteWriter out;
    out.U8(10);  // manufacturer
    out.U8(5);   // version
    out.U8(1);   // run-length encoding
    out.U8(8);   // bits per pixel
    out.I16(0);
    out.I16(0);
    out.I16(static_cast<int16_t>(width - 1));
    out.I16(static_cast<int16_t>(height - 1));
    out.I16(static_cast<int16_t>(width));  // resolution
    out.I16(static_cast<int16_t>(height));
    out.Zeros(48);  // 16-colour palette
    out.U8(0);
    out.U8(1);  // planes
    out.I16(static_cast<int16_t>(width));  // bytes per line
    out.PadTo(kHeaderSize);
    // Room for the worst case, two bytes per pixel, plus the palette marker and 768 colour bytes.
    out.data.reserve(kHeaderSize + static_cast<size_t>(width) * height * 2 + 769);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width;) {
            const uint8_t v = row[x];
            int run = 1;
            while (run < kMaxRun && x + run < width && row[x + run] == v) ++run;
            // Values from 192 up would read back as run lengths, so even a single one needs a
            // prefix: 200 becomes 193, 200. Three pixels of 5 become 195, 5.
            if (run > 1 || v >= 192) out.U8(static_cast<uint8_t>(192 + run));
            out.U8(v);
            x += run;
        }
    }
    // The value 12 announces the 256-colour palette at the end of the file.
    out.U8(12);
    // Palette entries are four bytes apart and the fourth is dropped; without a palette the
    // colours are written as black.
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) out.U8(palette ? palette[i * 4 + c] : 0);
    return std::move(out.data);
}

int WritePcx(const std::string& path, BScreen& screen) {
    uint8_t palette[256 * 4] = {};
    std::unique_ptr<CDDPalette> attached(screen.surface ? screen.surface->GetPalette() : nullptr);
    // The display's palette stands in when the surface has none or its entries cannot be read.
    if (!attached || !attached->GetEntries(0, 256, palette)) plat::DisplayGetPalette(palette);
    const uint8_t* bits = screen.GetBits();
    std::vector<uint8_t> file;
    if (bits) file = EncodePcx(screen.width, screen.height, screen.width, bits, palette);
    // Unlocked even when GetBits gave nothing, and before the disk write, which needs only the
    // encoded copy.
    screen.Unlock();
    if (file.empty()) return 0;
    return plat::WriteFileAtomic(path, file.data(), file.size()) ? 1 : 0;
}
