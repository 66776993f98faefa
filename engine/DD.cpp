/*
 * Emulates a display mode on the platform's display. Surfaces are byte arrays with one byte per
 * pixel, and they reach the screen only through Flip or a Blt to the primary. CDirectDraw::Create
 * has to come before Init, which builds the primary, back buffer and palette, plus a clipper for a
 * window. Surfaces point at their palette and back buffer without owning them; CDirectDraw does.
 * Report stores a result code in lastResult and turns it into 1 for success or 0 for failure.
 */
#include "engine/DD.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/Platform.h"

int CDDEngine::Create() { return Report(DD_OK); }

// An unset variable and an empty one both give the built-in number.
std::string SupportPhone() {
    const char* v = std::getenv("VARNHEST_SUPPORT_PHONE");
    return v && *v ? v : "02-000-0000";
}

// ---------------------------------------------------------------- surfaces

int CDDSurface::Create(CDirectDraw* d, const DDSurfaceDesc& want) {
    // The old state goes first, so a failed Create leaves live unset, and the drawing calls then
    // refuse the surface.
    pixels.clear();
    live = false;
    display = d;
    if (!d || !d->hasInterface) return Report(DDERR_GENERIC);
    desc = want;
    // The primary ignores the size asked for and takes the display's, so Init has to set width and
    // height before it creates the primary.
    if (desc.caps & DDSCAPS_PRIMARYSURFACE) {
        desc.width = d->width;
        desc.height = d->height;
    }
    // With one byte per pixel, these bounds cap a surface at 8192 * 8192 = 67,108,864 bytes.
    if (desc.width <= 0 || desc.height <= 0 || desc.width > 8192 || desc.height > 8192) return Report(DDERR_GENERIC);
    desc.pitch = desc.width;  // memory surfaces are packed: the pitch equals the width
    desc.surface = nullptr;
    pixels.assign(static_cast<size_t>(desc.width) * desc.height, 0);
    live = true;
    return Report(DD_OK);
}

int CDDSurface::GetDesc(DDSurfaceDesc& out) {
    if (!live) return 0;
    out = desc;
    return Report(DD_OK);
}

CDDSurface* CDDSurface::GetAttachedSurface(uint32_t caps) {
    if (!live || !attached || (caps & DDSCAPS_BACKBUFFER) == 0) {
        Report(DDERR_GENERIC);
        return nullptr;
    }
    Report(DD_OK);
    return attached;
}

int CDDSurface::SetClipper(CDDClipper* c) { return Report(live && c ? DD_OK : DDERR_GENERIC); }

// Only the pointer is kept, so p must outlive its use here. On the primary, all 256 entries also
// go to the display, and the mark makes later SetEntries calls on p reach it too.
int CDDSurface::SetPalette(CDDPalette* p) {
    if (!live || !p || !p->live) return Report(DDERR_GENERIC);
    palette = p;
    if (IsPrimary()) {
        p->attachedToDisplay = true;
        plat::DisplaySetPalette(0, 256, p->entries);
    }
    return Report(DD_OK);
}

// Returns a new copy that the caller has to delete. Its attachedToDisplay stays false, so changing
// its entries alters neither this surface's palette nor the display.
CDDPalette* CDDSurface::GetPalette() {
    if (!live || !palette) {
        Report(DDERR_GENERIC);
        return nullptr;
    }
    auto* p = new CDDPalette;
    std::memcpy(p->entries, palette->entries, sizeof p->entries);
    p->live = true;
    Report(DD_OK);
    return p;
}

namespace {

// What the display shows: the primary in a window, or the back buffer after a flip.
void Show(const CDDSurface& s, const uint8_t* pixels) {
    // A surface smaller than the screen in either direction is not presented, though Flip still
    // reports success.
    if (s.desc.width >= plat::kScreenW && s.desc.height >= plat::kScreenH) plat::DisplayPresent(pixels, s.desc.pitch);
}

}  // namespace

int CDDSurface::Blt(const DDRect* dstRect, CDDSurface* src, const DDRect* srcRect, uint32_t) {
    if (!live || !src || !src->live) return Report(DDERR_GENERIC);
    const DDRect d = dstRect ? *dstRect : DDRect{0, 0, desc.width, desc.height};
    const DDRect s = srcRect ? *srcRect : DDRect{0, 0, src->desc.width, src->desc.height};
    const int dw = d.right - d.left, dh = d.bottom - d.top, sw = s.right - s.left, sh = s.bottom - s.top;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return Report(DDERR_GENERIC);
    // Nothing is stored in the primary's own pixels. The destination rectangle is only checked for
    // being non-empty, and a source rectangle of any size but the screen's shows nothing and still
    // returns 1.
    if (IsPrimary()) {
        // A window shows the source whole; the platform scales it into the client area.
        if (sw == plat::kScreenW && sh == plat::kScreenH)
            plat::DisplayPresent(src->pixels.data() + s.top * src->desc.pitch + s.left, src->desc.pitch);
        return Report(DD_OK);
    }
    for (int y = 0; y < dh; ++y) {
        const int dy = d.top + y;
        if (dy < 0 || dy >= desc.height) continue;
        // Scaling picks one source row and rounds down: with sh = 2 and dh = 4, rows 0 to 3 read
        // source rows 0, 0, 1, 1. Columns work the same way, and positions outside either surface
        // are skipped.
        const int sy = s.top + static_cast<int>(static_cast<long long>(y) * sh / dh);
        if (sy < 0 || sy >= src->desc.height) continue;
        for (int x = 0; x < dw; ++x) {
            const int dx = d.left + x;
            const int sx = s.left + static_cast<int>(static_cast<long long>(x) * sw / dw);
            if (dx < 0 || dx >= desc.width || sx < 0 || sx >= src->desc.width) continue;
            pixels[static_cast<size_t>(dy) * desc.pitch + dx] = src->pixels[static_cast<size_t>(sy) * src->desc.pitch + sx];
        }
    }
    return Report(DD_OK);
}

int CDDSurface::BltFast(int x, int y, CDDSurface* src, const DDRect* srcRect, uint32_t) {
    if (!live || !src || !src->live) return Report(DDERR_GENERIC);
    DDRect s = srcRect ? *srcRect : DDRect{0, 0, src->desc.width, src->desc.height};
    s.left = std::max(s.left, 0);
    s.top = std::max(s.top, 0);
    s.right = std::min(s.right, src->desc.width);
    s.bottom = std::min(s.bottom, src->desc.height);
    // Drawing on a primary that has a back buffer lands in the back buffer, so it shows at the
    // next Flip.
    CDDSurface* target = IsPrimary() && attached ? attached : this;
    for (int sy = s.top; sy < s.bottom; ++sy) {
        const int dy = y + sy - s.top;
        if (dy < 0 || dy >= target->desc.height) continue;
        // Cuts the row to the target: x = -3 with 10 columns gives x0 = 0 and x1 = 7, and the copy
        // starts x0 - x = 3 bytes into the source row.
        const int x0 = std::max(x, 0), x1 = std::min(x + (s.right - s.left), target->desc.width);
        if (x1 <= x0) continue;
        std::memcpy(&target->pixels[static_cast<size_t>(dy) * target->desc.pitch + x0],
                    &src->pixels[static_cast<size_t>(sy) * src->desc.pitch + s.left + (x0 - x)], static_cast<size_t>(x1 - x0));
    }
    return Report(DD_OK);
}

// The two surfaces do not change places. The back buffer is presented and keeps its pixels, so the
// next frame is drawn over the last one.
int CDDSurface::Flip(uint32_t) {
    if (!live || !attached) return Report(DDERR_GENERIC);
    Show(*attached, attached->pixels.data());
    return Report(DD_OK);
}

uint8_t* CDDSurface::Lock() {
    if (!live) {
        Report(DDERR_GENERIC);
        return nullptr;
    }
    // The address points straight into pixels, so it is good only until Create refills the vector
    // or the surface is destroyed.
    desc.surface = pixels.data();
    Report(DD_OK);
    return desc.surface;
}

void CDDSurface::Unlock() { desc.surface = nullptr; }

// ---------------------------------------------------------------- clipper and palette

int CDDClipper::Create(CDirectDraw* d) { return Report(d && d->hasInterface ? DD_OK : DDERR_GENERIC); }

int CDDPalette::Create(CDirectDraw* d, uint32_t, const uint8_t* e) {
    if (!d || !d->hasInterface || !e) return Report(DDERR_GENERIC);
    std::memcpy(entries, e, sizeof entries);
    live = true;
    return Report(DD_OK);
}

int CDDPalette::GetEntries(int first, int count, uint8_t* out) {
    // A range may end exactly at 256: first = 255 passes with count = 1 and fails with count = 2.
    if (!live || first < 0 || count < 0 || first + count > 256) return Report(DDERR_GENERIC);
    std::memcpy(out, entries + first * 4, static_cast<size_t>(count) * 4);
    return Report(DD_OK);
}

// The data at e begins with the entry for first, not with entry 0, and a palette attached to the
// display passes on just the changed range.
int CDDPalette::SetEntries(int first, int count, const uint8_t* e) {
    if (!live || first < 0 || count < 0 || first + count > 256) return Report(DDERR_GENERIC);
    std::memcpy(entries + first * 4, e, static_cast<size_t>(count) * 4);
    if (attachedToDisplay) plat::DisplaySetPalette(first, count, e);
    return Report(DD_OK);
}

// ---------------------------------------------------------------- display

CDirectDraw::~CDirectDraw() {
    ReleaseAll();
    hasInterface = false;
}

int CDirectDraw::Create() {
    ReleaseAll();
    hasInterface = true;
    return Report(DD_OK);
}

int CDirectDraw::SetCooperativeLevel(int) { return Report(hasInterface ? DD_OK : DDERR_GENERIC); }

// Leaves hasInterface alone, so Init can run again without another Create. The primary goes before
// the back buffer and palette it points to.
void CDirectDraw::ReleaseAll() {
    displayModeChanged = 0;
    primary.reset();
    backBuffer.reset();
    clipper.reset();
    palette.reset();
    backBufferNotInVideo = 0;
}

// Sends the whole palette to the display again through SetPalette; without a palette or a primary
// it does nothing.
void CDirectDraw::OnActivateApp(int active) {
    if (active && palette && primary) primary->SetPalette(palette.get());
}

namespace {

// The full-screen set-up's errors: the place and a number to call.
void ShowSetupError(const char* code, const std::string& caption) {
    plat::MessageBox(std::string("에러: ") + code + "\n(주)Tolmaran으로 연락주시기 바랍니다. " + SupportPhone() + "\n", caption,
                     plat::MB_OK);
}

}  // namespace

int CDirectDraw::Init(const std::string& caption, int w, int h, int bits, int fullScreen) {
    ReleaseAll();
    if (!hasInterface) return Report(DDERR_GENERIC);
    // No display to show the primary surface on.
    if (!plat::DisplayOpen(caption, fullScreen != 0)) {
        // Only full-screen set-up opens a message box; a window's failure is told by the result
        // alone.
        if (fullScreen) ShowSetupError("DD-01", caption);
        return Report(DDERR_GENERIC);
    }
    if (fullScreen) displayModeChanged = 1;
    width = w;
    height = h;
    // A window is always treated as 8-bit, so its palette is attached below. A full-screen mode of
    // 16 bits or more gets a palette object that no surface uses yet.
    bitsPerPixel = fullScreen ? bits : 8;

    DDSurfaceDesc d;
    d.flags = DDSD_CAPS;
    d.caps = DDSCAPS_PRIMARYSURFACE;
    primary = std::make_unique<CDDSurface>();
    if (!primary->Create(this, d)) {
        primary.reset();
        if (fullScreen) ShowSetupError("DD-01", caption);
        return Report(DDERR_GENERIC);
    }
    DDSurfaceDesc b;
    b.flags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    b.caps = fullScreen ? DDSCAPS_BACKBUFFER | DDSCAPS_SYSTEMMEMORY : DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    b.width = w;
    b.height = h;
    backBuffer = std::make_unique<CDDSurface>();
    if (!backBuffer->Create(this, b)) {
        primary.reset();
        backBuffer.reset();
        if (fullScreen) ShowSetupError("DD-02", caption);
        return Report(DDERR_GENERIC);
    }
    primary->attached = backBuffer.get();
    if (!fullScreen) {
        clipper = std::make_unique<CDDClipper>();
        if (!clipper->Create(this) || !primary->SetClipper(clipper.get())) return Report(DDERR_GENERIC);
    }
    backBufferNotInVideo = 1;

    // Start from the palette the display holds now.
    uint8_t entries[256 * 4];
    plat::DisplayGetPalette(entries);
    // The fourth byte of each entry holds flags, not colour, so it is overwritten for the chosen
    // mode.
    for (int i = 0; i < 256; ++i) entries[i * 4 + 3] = fullScreen ? 2 : 0;
    palette = std::make_unique<CDDPalette>();
    if (!palette->Create(this, 0x44, entries)) return Report(DDERR_GENERIC);
    if (bitsPerPixel < 16) {
        if (!primary->SetPalette(palette.get()) || !backBuffer->SetPalette(palette.get())) return Report(DDERR_GENERIC);
    }
    return Report(DD_OK);
}
