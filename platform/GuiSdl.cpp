// Drawing the dialogs with the SDL renderer, over the game picture and scaled with it.
#include <SDL.h>
#include <imgui.h>

#include <map>
#include <vector>

#include "platform/GuiState.h"
#include "platform/PlatformState.h"

namespace plat::detail {
namespace {

// Everything made on one renderer: the font atlas and one texture for each picture label. All of
// it is dropped together when the renderer changes.
struct Textures {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* font = nullptr;
    struct Picture {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
    };
    std::map<std::string, Picture> pictures;
};

Textures& T() {
    static Textures t;
    return t;
}

// Textures belong to one renderer; a new renderer (a lost device) makes them again.
void Bind(SDL_Renderer* r) {
    Textures& t = T();
    // Called before the cached textures are used, so the usual case is the same renderer and no
    // work. A null r only empties the cache.
    if (t.renderer == r) return;
    if (t.renderer) {
        if (t.font) SDL_DestroyTexture(t.font);
        for (auto& p : t.pictures)
            if (p.second.tex) SDL_DestroyTexture(p.second.tex);
    }
    t.font = nullptr;
    t.pictures.clear();
    t.renderer = r;
}

void EnsureFont(SDL_Renderer* r) {
    Textures& t = T();
    // When the atlas or its texture cannot be made, font stays null and the next drawing tries
    // again.
    if (t.font) return;
    int w = 0, h = 0;
    unsigned char* px = nullptr;
    if (!GuiFontAtlas(w, h, px) || !px) return;
    t.font = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t.font) return;
    SDL_UpdateTexture(t.font, nullptr, px, w * 4);
    SDL_SetTextureBlendMode(t.font, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.font, SDL_ScaleModeLinear);
    GuiSetFontTexture(t.font);
}

}  // namespace

SDL_Renderer* SdlRenderer();
void SdlRepresent();

void GuiRepresent() {
    if (S().backend == Backend::Sdl) SdlRepresent();
}

void* GuiPictureTexture(const std::string& label, const unsigned char* pixels, int width, int height,
                        const unsigned char* palette) {
    if (S().backend != Backend::Sdl || !pixels || width <= 0 || height <= 0) return nullptr;
    SDL_Renderer* r = SdlRenderer();
    if (!r) return nullptr;
    Bind(r);
    // One texture per label, remade only when the size changes. Pictures shown at the same time
    // need different labels, since a later upload would replace the earlier one before either is
    // drawn.
    auto& p = T().pictures[label];
    if (!p.tex || p.w != width || p.h != height) {
        if (p.tex) SDL_DestroyTexture(p.tex);
        p.tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        p.w = width;
        p.h = height;
        if (!p.tex) return nullptr;
    }
    std::vector<uint32_t> rgb(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < rgb.size(); ++i) {
        // A palette entry is red, green, blue and a fourth byte that is not read; alpha is forced
        // to opaque. Index 3 reads from byte 12, and an entry of 255, 128, 0 becomes 0xFFFF8000.
        const unsigned char* c = palette + pixels[i] * 4;
        rgb[i] = 0xFF000000u | (uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | c[2];
    }
    SDL_UpdateTexture(p.tex, nullptr, rgb.data(), width * 4);
    return p.tex;
}

// Renders every level's last frame into dst, the game picture's rectangle in the window.
void GuiRenderSdl(SDL_Renderer* r, const SDL_Rect& dst) {
    const auto levels = GuiLevels();
    if (levels.empty()) return;
    Bind(r);
    EnsureFont(r);
    // Dialogs are laid out in game pixels. With a 640x480 game picture shown 1440x1080 at dst.x
    // 240, sx is 2.25 and x = 100 lands at 100 * 2.25 + 240 = 465.
    const float sx = static_cast<float>(dst.w) / kScreenW, sy = static_cast<float>(dst.h) / kScreenH;
    std::vector<float> xy;
    // Bottom level first, so the innermost dialog is painted last and covers the others.
    for (GuiLevel* level : levels)
        for (ImDrawList* list : level->lists) {
            const ImDrawVert* v = list->VtxBuffer.Data;
            const int nv = list->VtxBuffer.Size;
            xy.resize(static_cast<size_t>(nv) * 2);
            for (int i = 0; i < nv; ++i) {
                xy[i * 2] = v[i].pos.x * sx + dst.x;
                xy[i * 2 + 1] = v[i].pos.y * sy + dst.y;
            }
            const ImDrawIdx* idx = list->IdxBuffer.Data;
            for (const ImDrawCmd& cmd : list->CmdBuffer) {
                if (cmd.UserCallback) continue;
                SDL_Rect clip;
                clip.x = static_cast<int>(cmd.ClipRect.x * sx) + dst.x;
                clip.y = static_cast<int>(cmd.ClipRect.y * sy) + dst.y;
                // ClipRect holds left, top, right and bottom in x, y, z and w, so the size is a
                // difference, rounded to the nearest pixel.
                clip.w = static_cast<int>((cmd.ClipRect.z - cmd.ClipRect.x) * sx + 0.5f);
                clip.h = static_cast<int>((cmd.ClipRect.w - cmd.ClipRect.y) * sy + 0.5f);
                if (clip.w <= 0 || clip.h <= 0) continue;
                SDL_RenderSetClipRect(r, &clip);
                // A command's indices count from its VtxOffset, so positions, colours and texture
                // coordinates all start there, and the vertex count is what remains of the list.
                // Only positions are copied and scaled; the rest is read from ImGui's own vertices
                // by stride.
                const ImDrawVert* base = v + cmd.VtxOffset;
                SDL_RenderGeometryRaw(r, static_cast<SDL_Texture*>(cmd.GetTexID()), xy.data() + cmd.VtxOffset * 2,
                                      sizeof(float) * 2, reinterpret_cast<const SDL_Color*>(&base->col), sizeof(ImDrawVert),
                                      &base->uv.x, sizeof(ImDrawVert), nv - static_cast<int>(cmd.VtxOffset),
                                      idx + cmd.IdxOffset, static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
            }
        }
    // The clip rectangle is renderer state; left set, it would cut whatever is drawn next.
    SDL_RenderSetClipRect(r, nullptr);
}

// Must run while the renderer still lives, because destroying an SDL renderer frees its textures
// too.
void GuiSdlForget() { Bind(nullptr); }

}  // namespace plat::detail
