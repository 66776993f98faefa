// A 640x480 frame: a draw queue whose pixels live in an off-screen memory surface, with text.
#pragma once

#include <memory>
#include <string_view>

#include "engine/BDrawQueue.h"
#include "engine/DD.h"
#include "engine/GdiText.h"

class BScreen : public BDrawQueue {
public:
    ~BScreen() override;

    int Create(BSize size, int rowCount, int slotsPerRow, CDirectDraw* directDraw);
    int CreateFont(const std::string& face, int width, int height, int weight, int pitchAndFamily);
    // A new font owned by the caller, or null.
    static CFont* MakeFont(const std::string& face, int width, int height, int weight, int pitchAndFamily);

    uint8_t* GetBits() override { return Lock(); }
    void Unlock() override;
    uint8_t* Lock();

    // Paints the queued rows with the screen as render target and its text context ready.
    void DrawRows(int first, int last);

    // Text, valid only while DrawRows runs.
    CFont* SelectFont(CFont* font);
    void TextOut(int x, int y, std::string_view text);
    void ClippedTextOut(int x, int y, const BRect& clip, std::string_view text);
    void ShadowTextOut(int x, int y, std::string_view text);
    BSize GetTextExtent(std::string_view text, size_t length);

    int Free();

    std::unique_ptr<CDDSurface> surface;
    int locked = 0;
    std::unique_ptr<CFont> font;
    CDC* dc = nullptr;
    int bkMode = TRANSPARENT;
    COLORREF bkColor = 0;
    COLORREF textColor = 0xFFFFFF;

private:
    CDC context;
};

extern BScreen g_Screen;
extern BScreen g_Screen2;
extern BScreen* g_CurScreen;
