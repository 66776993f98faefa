#include "tools/datakit/Checker.h"

#include <cstdio>

#include "engine/BImgSet.h"
#include "engine/BPcxImage.h"
#include "engine/BSprite.h"
#include "platform/Platform.h"
#include "story/BTalkWindow.h"

std::string TagProblem(const std::string& line, std::span<const std::string_view> known) {
    for (size_t i = line.find('<'); i != std::string::npos; i = line.find('<', i + 1)) {
        const size_t end = line.find('>', i);
        if (end == std::string::npos) return "an unclosed tag";
        const std::string_view tag = std::string_view(line).substr(i + 1, end - i - 1);
        bool found = false;
        for (const std::string_view k : known) found = found || k == tag;
        if (!found) return "the unknown tag " + line.substr(i, end - i + 1);
    }
    return "";
}

std::string TalkLineProblem(const std::string& text, std::span<const std::string_view> known) {
    if (text.empty()) return "an empty line";
    if (std::string tags = TagProblem(text, known); !tags.empty()) return tags;
    BTalkWindow window;
    window.text = text;
    window.Layout();
    if (window.lineCount > 50) return "a text of more than 50 lines";
    return "";
}

Checker::Checker() = default;
Checker::~Checker() = default;

void Checker::Fail(const std::string& file, const std::string& what) {
    ++failed;
    std::printf("MISSING %s: %s\n", plat::Cp949ToUtf8(file).c_str(), plat::Cp949ToUtf8(what).c_str());
}

bool Checker::Expect(bool ok, const std::string& file, const std::string& what) {
    if (ok)
        ++passed;
    else
        Fail(file, what);
    return ok;
}

const BSprite* Checker::Sprite(const std::string& path) {
    auto it = sprites.find(path);
    if (it == sprites.end()) {
        auto set = std::make_unique<BSprite>();
        if (!set->Load(path)) set.reset();
        it = sprites.emplace(path, std::move(set)).first;
        Expect(it->second != nullptr, path, "the sprite set does not load");
    }
    return it->second.get();
}

void Checker::Sprites(std::span<const SpriteNeed> needs) {
    for (const SpriteNeed& n : needs) {
        const BSprite* set = Sprite(n.path);
        if (!set) continue;
        Expect(set->frameCount >= n.minFrames, n.path,
               "has " + std::to_string(set->frameCount) + " frames, needs " + std::to_string(n.minFrames));
        for (const FrameRange& r : n.frames)
            for (int f = r.first; f <= r.last; ++f)
                Expect(set->FrameWidth(f) > 0 && set->FrameHeight(f) > 0, n.path,
                       "frame " + std::to_string(f) + " (" + r.what + ")");
    }
}

void Checker::Pictures(std::span<const PictureNeed> needs) {
    for (const PictureNeed& n : needs) {
        BPcxImage picture;
        if (!Expect(picture.Load(n.path) == 1, n.path, "the picture does not load")) continue;
        const bool ok = n.exact ? picture.width == n.width && picture.height == n.height
                                : picture.width >= n.width && picture.height >= n.height;
        Expect(ok, n.path,
               "is " + std::to_string(picture.width) + "x" + std::to_string(picture.height) + ", needs " +
                   (n.exact ? "" : "at least ") + std::to_string(n.width) + "x" + std::to_string(n.height));
    }
}

void Checker::PictureSets(std::span<const PictureSetNeed> needs) {
    for (const PictureSetNeed& n : needs) {
        BImgSet set;
        if (!Expect(set.Load(n.path) == 1, n.path, "the picture set does not load")) continue;
        Expect(set.frameCount >= n.minFrames, n.path,
               "has " + std::to_string(set.frameCount) + " pictures, needs " + std::to_string(n.minFrames));
        Expect(set.FrameWidth(0) >= n.width && set.FrameHeight(0) >= n.height, n.path,
               "picture 0 is smaller than " + std::to_string(n.width) + "x" + std::to_string(n.height));
    }
}

bool Checker::Read(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    return Expect(plat::ReadFile(path, out) && !out.empty(), path, "the file is missing");
}
