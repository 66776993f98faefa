/*
 * Keeps a frame's pixels in a system-memory surface and paints the draw queue and its text into
 * them. Create makes the queue, the surface and a default font; DrawRows then takes the pixel
 * address, attaches the text context to it and lets the queued objects paint. Text calls work
 * through dc, which is set only during that paint, so outside it they do nothing, except that
 * GetTextExtent can still measure. Colours and background mode are plain fields that the text
 * calls pass on each time.
 */
#include "engine/BScreen.h"

#include "engine/RenderTarget.h"

BScreen::~BScreen() { Free(); }

int BScreen::Create(BSize size, int rowCountArg, int slotsPerRowArg, CDirectDraw* directDraw) {
    surface.reset();
    BDrawQueue::Create(size, rowCountArg, slotsPerRowArg);
    // The pixels are the surface's, not the picture's own.
    pixels.clear();
    pixels.shrink_to_fit();
    surface = std::make_unique<CDDSurface>();
    DDSurfaceDesc d;
    d.flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    // Width and height are the queue's own members, so BDrawQueue::Create has to come first.
    d.width = width;
    d.height = height;
    d.caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    // A surface that cannot be made is dropped, and Lock then returns null.
    if (!surface->Create(directDraw, d)) surface.reset();
    CreateFont("굴림", 0, 19, 700, 0x20);
    bkMode = TRANSPARENT;
    bkColor = 0;
    textColor = 0xFFFFFF;
    return 1;
}

int BScreen::CreateFont(const std::string& face, int w, int h, int weight, int pitchAndFamily) {
    font = std::make_unique<CFont>();
    if (font->Create(face, w, h, weight, pitchAndFamily)) return 1;
    font.reset();
    return 0;
}

CFont* BScreen::MakeFont(const std::string& face, int w, int h, int weight, int pitchAndFamily) {
    auto f = std::make_unique<CFont>();
    if (!f->Create(face, w, h, weight, pitchAndFamily)) return nullptr;
    return f.release();
}

uint8_t* BScreen::Lock() {
    // Locks do not nest: a second Lock releases the first, and a single Unlock ends it.
    if (locked) Unlock();
    locked = 1;
    return surface ? surface->Lock() : nullptr;
}

void BScreen::Unlock() {
    if (!locked) return;
    if (surface) surface->Unlock();
    locked = 0;
}

void BScreen::DrawRows(int first, int last) {
    if (!BeginDraw(this)) return;
    // The address must be read while the surface is still locked.
    uint8_t* bits = g_Target.base;
    Unlock();
    if (!bits) return;
    // Memory surfaces do not move, so the address stays good for the whole paint.
    context.Attach(bits, width, width, height);
    context.SetBkMode(bkMode);
    context.SetBkColor(bkColor);
    context.SetTextColor(textColor);
    CFont* previous = context.SelectFont(font.get());
    dc = &context;
    PaintRows(first, last);
    context.SelectFont(previous);
    context.Detach();
    dc = nullptr;
    // Text settings last for one paint; whatever an object left behind is reset before the next.
    bkMode = TRANSPARENT;
    bkColor = 0;
    textColor = 0xFFFFFF;
    EndDraw();
}

CFont* BScreen::SelectFont(CFont* f) { return dc ? dc->SelectFont(f) : nullptr; }

void BScreen::TextOut(int x, int y, std::string_view text) {
    if (!dc) return;
    // Passed on at every call, so an object may change the fields between two texts.
    dc->SetBkMode(bkMode);
    dc->SetBkColor(bkColor);
    dc->SetTextColor(textColor);
    dc->TextOut(x, y, text);
}

void BScreen::ClippedTextOut(int x, int y, const BRect& clip, std::string_view text) {
    if (!dc) return;
    dc->SetBkMode(bkMode);
    dc->SetBkColor(bkColor);
    dc->SetTextColor(textColor);
    dc->TextOutClipped(x, y, clip, text);
}

void BScreen::ShadowTextOut(int x, int y, std::string_view text) {
    if (!dc) return;
    dc->SetBkMode(bkMode);
    dc->SetBkColor(bkColor);
    // Black goes down first, one pixel right and below, so that the coloured text covers it.
    dc->SetTextColor(0);
    dc->TextOut(x + 1, y + 1, text);
    dc->SetTextColor(textColor);
    dc->TextOut(x, y, text);
}

BSize BScreen::GetTextExtent(std::string_view text, size_t length) {
    if (dc) return dc->GetTextExtent(text, length);
    // Outside a paint, measure with the screen's own font.
    CDC measure;
    measure.SelectFont(font.get());
    return measure.GetTextExtent(text, length);
}

int BScreen::Free() {
    FreeRows();
    // Must come before the surface is dropped, since Unlock still calls into it.
    Unlock();
    surface.reset();
    font.reset();
    width = height = 0;
    return 1;
}
