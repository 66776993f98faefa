// The display wrapper: a display mode with a primary surface, a back buffer and a palette,
// and off-screen surfaces in memory. It is the only engine code that talks to the platform's
// display; every other class draws into surfaces' pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Results, with the values of the interface this layer stands in for.
constexpr int DD_OK = 0;
constexpr int DDERR_GENERIC = static_cast<int>(0x80004005u);
constexpr int DDERR_SURFACELOST = static_cast<int>(0x887601C2u);

// Surface capabilities and description flags the game uses.
constexpr uint32_t DDSCAPS_BACKBUFFER = 0x4;
constexpr uint32_t DDSCAPS_OFFSCREENPLAIN = 0x40;
constexpr uint32_t DDSCAPS_PRIMARYSURFACE = 0x200;
constexpr uint32_t DDSCAPS_SYSTEMMEMORY = 0x800;
constexpr uint32_t DDSCAPS_VIDEOMEMORY = 0x4000;
constexpr uint32_t DDSD_CAPS = 0x1;
constexpr uint32_t DDSD_HEIGHT = 0x2;
constexpr uint32_t DDSD_WIDTH = 0x4;

struct DDSurfaceDesc {
    uint32_t flags = 0;
    int width = 0;
    int height = 0;
    int pitch = 0;
    uint32_t caps = 0;
    int backBufferCount = 0;
    uint8_t* surface = nullptr;  // the locked address
};

struct DDRect {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

class CDDObject {
public:
    virtual ~CDDObject() = default;
    int lastResult = 0;

protected:
    int Report(int hr) {
        lastResult = hr;
        return hr >= 0 ? 1 : 0;
    }
};

class CDDEngine : public CDDObject {
public:
    // Makes the display interface; there is one display, so this cannot fail.
    int Create();
};

class CDirectDraw;
class CDDPalette;
class CDDClipper;

class CDDSurface : public CDDObject {
public:
    CDDSurface() = default;
    CDDSurface(const CDDSurface&) = delete;
    CDDSurface& operator=(const CDDSurface&) = delete;

    int Create(CDirectDraw* display, const DDSurfaceDesc& desc);
    int GetDesc(DDSurfaceDesc& out);
    // The attached back buffer (owned by the display, not by the caller), or null.
    CDDSurface* GetAttachedSurface(uint32_t caps);
    int SetClipper(CDDClipper* clipper);
    int SetPalette(CDDPalette* palette);
    CDDPalette* GetPalette();
    // Copies a rectangle of src into dst (stretched when the sizes differ).
    int Blt(const DDRect* dst, CDDSurface* src, const DDRect* srcRect, uint32_t flags);
    int BltFast(int x, int y, CDDSurface* src, const DDRect* srcRect, uint32_t flags);
    int Flip(uint32_t flags);
    uint8_t* Lock();
    void Unlock();

    bool HasSurface() const { return live; }
    bool IsPrimary() const { return (desc.caps & DDSCAPS_PRIMARYSURFACE) != 0; }

    DDSurfaceDesc desc;

private:
    friend class CDirectDraw;
    bool live = false;
    std::vector<uint8_t> pixels;
    CDDSurface* attached = nullptr;  // the primary's back buffer
    CDDPalette* palette = nullptr;
    CDirectDraw* display = nullptr;
};

class CDDClipper : public CDDObject {
public:
    int Create(CDirectDraw* display);
};

class CDDPalette : public CDDObject {
public:
    // entries: 256 x (red, green, blue, flags).
    int Create(CDirectDraw* display, uint32_t flags, const uint8_t* entries);
    int GetEntries(int first, int count, uint8_t* out);
    int SetEntries(int first, int count, const uint8_t* entries);
    bool live = false;
    bool attachedToDisplay = false;
    uint8_t entries[256 * 4] = {};
};

class CDirectDraw : public CDDObject {
public:
    ~CDirectDraw() override;

    int Create();
    int Init(const std::string& caption, int width, int height, int bitsPerPixel, int fullScreen);
    int SetCooperativeLevel(int flags);
    void ReleaseAll();
    void OnActivateApp(int active);

    bool hasInterface = false;
    std::unique_ptr<CDDSurface> primary;
    std::unique_ptr<CDDSurface> backBuffer;
    std::unique_ptr<CDDClipper> clipper;
    std::unique_ptr<CDDPalette> palette;
    int backBufferNotInVideo = 0;
    int width = 0, height = 0;
    int bitsPerPixel = 8;
    int displayModeChanged = 0;
};

// The support line shown in the display's start-up errors (a setting; see README).
std::string SupportPhone();
