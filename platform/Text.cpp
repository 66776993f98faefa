// Text in place of GDI: TrueType fonts drawn solid, in one palette index, into 8-bit pixels.
#include <SDL.h>
#include <SDL_ttf.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/Platform.h"
#include "platform/GuiState.h"
#include "platform/PlatformState.h"

namespace plat {
namespace {

// A slot in the font table; a null ttf marks a font that has been freed, and Find treats such a
// slot as no font.
struct Font {
    TTF_Font* ttf = nullptr;
    int cellHeight = 0;
};

struct TextState {
    bool ready = false;
    std::vector<Font> fonts;  // id - 1
};

TextState& T() {
    static TextState t;
    return t;
}

const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/baekmuk/gulim.ttf",
    "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
    "/usr/share/fonts/truetype/baekmuk/dotum.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// A non-empty environment setting wins without a check that its file opens; otherwise the first
// listed file that can be read is taken. An empty result makes FontCreate return 0.
std::string FontFile() {
    if (const char* env = std::getenv("VARNHEST_FONT"); env && *env) return env;
    for (const char* f : kFontFiles)
        if (FILE* fp = std::fopen(f, "rb")) {
            std::fclose(fp);
            return f;
        }
    return {};
}

// Converts what it can and never reports failure: with no converter for the pair, the input comes
// back unchanged.
std::string Convert(const char* from, const char* to, std::string_view in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    std::string out;
    // Four output bytes for each input byte leave ample room, since a two-byte CP949 character
    // needs at most three bytes in UTF-8.
    out.resize(in.size() * 4 + 4);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    while (srcLeft > 0) {
        // iconv moves src and dst past whatever it converted even when it fails, so the next round
        // resumes at the offending byte instead of starting again.
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
        if (errno == EILSEQ) {
            // A byte that starts no character: show it as '?' and go on.
            if (dstLeft == 0) break;
            *dst++ = '?';
            --dstLeft;
            ++src;
            --srcLeft;
        } else {
            break;  // EINVAL: an incomplete character at the end is left out
        }
    }
    // dstLeft is the unused tail. One input letter gives a buffer of 8 with 7 left over, so the
    // result is 1 byte long.
    out.resize(out.size() - dstLeft);
    iconv_close(cd);
    return out;
}

Font* Find(FontId id) {
    auto& v = T().fonts;
    if (id <= 0 || static_cast<size_t>(id) > v.size() || !v[id - 1].ttf) return nullptr;
    return &v[id - 1];
}

}  // namespace

std::string Cp949ToUtf8(std::string_view cp949) { return Convert("CP949", "UTF-8", cp949); }
std::string Utf8ToCp949(std::string_view utf8) { return Convert("UTF-8", "CP949", utf8); }

namespace detail {

std::string KoreanFontFile() { return FontFile(); }

bool TextInit() {
    if (T().ready) return true;
    if (TTF_Init() != 0) return false;
    T().ready = true;
    return true;
}

// Fonts are closed before TTF_Quit because closing one needs the library still running. Clearing
// the table restarts ids at 1, so ids from before a shutdown must not be kept.
void TextShutdown() {
    for (auto& f : T().fonts)
        if (f.ttf) TTF_CloseFont(f.ttf);
    T().fonts.clear();
    if (T().ready) TTF_Quit();
    T().ready = false;
}

}  // namespace detail

FontId FontCreate(const std::string& face, int height, int weight) {
    if (!T().ready || height <= 0 || height > 200) return 0;
    const std::string file = FontFile();
    if (file.empty()) return 0;
    // A GDI height is the cell height: take the largest size whose line height fits it.
    TTF_Font* chosen = nullptr;
    // For height 16 the loop tries 16 points, then 15 and so on until the line height is at most
    // 16. Size 4 is accepted even if too tall, and a height below 4 opens nothing and yields 0.
    for (int pt = height; pt >= 4 && !chosen; --pt) {
        TTF_Font* f = TTF_OpenFont(file.c_str(), pt);
        if (!f) return 0;
        if (TTF_FontHeight(f) <= height || pt == 4)
            chosen = f;
        else
            TTF_CloseFont(f);
    }
    if (!chosen) return 0;
    TTF_SetFontHinting(chosen, TTF_HINTING_MONO);
    if (weight >= 600) TTF_SetFontStyle(chosen, TTF_STYLE_BOLD);
    T().fonts.push_back({chosen, height});
    return static_cast<FontId>(T().fonts.size());
}

// The slot stays in the table, so the ids of other fonts don't shift and this id is not handed out
// again before a shutdown.
void FontFree(FontId id) {
    if (Font* f = Find(id)) {
        TTF_CloseFont(f->ttf);
        f->ttf = nullptr;
    }
}

void TextDraw(FontId id, uint8_t* pixels, int pitch, const TextClip& clip, int x, int y, const char* text, size_t len,
              uint8_t colour) {
    Font* f = Find(id);
    if (!f || !pixels || !text || len == 0) return;
    const std::string utf8 = Cp949ToUtf8(std::string_view(text, len));
    if (utf8.empty()) return;
    SDL_Surface* s = TTF_RenderUTF8_Solid(f->ttf, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return;
    if (SDL_LockSurface(s) == 0) {
        // Clip edges are inclusive, hence the - 1: text 5 wide at x 10 covers 10 to 14, and a
        // clip.right of 12 leaves three columns. Nothing else bounds the writes, so the clip must
        // lie inside the pixel buffer.
        const int x0 = std::max(x, clip.left), x1 = std::min(x + s->w - 1, clip.right);
        const int y0 = std::max(y, clip.top), y1 = std::min(y + s->h - 1, clip.bottom);
        for (int py = y0; py <= y1; ++py) {
            const auto* src = static_cast<const uint8_t*>(s->pixels) + (py - y) * s->pitch;
            uint8_t* dst = pixels + py * pitch;
            for (int px = x0; px <= x1; ++px)
                if (src[px - x]) dst[px] = colour;
        }
        SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
}

// Both results are set to 0 first, so an unknown font measures 0 by 0. Empty text still gets the
// font's line height, with width 0.
void TextExtent(FontId id, const char* text, size_t len, int& width, int& height) {
    width = 0;
    height = 0;
    Font* f = Find(id);
    if (!f) return;
    height = TTF_FontHeight(f->ttf);
    if (!text || len == 0) return;
    const std::string utf8 = Cp949ToUtf8(std::string_view(text, len));
    int w = 0, h = 0;
    if (!utf8.empty() && TTF_SizeUTF8(f->ttf, utf8.c_str(), &w, &h) == 0) width = w;
}

}  // namespace plat
