/*
 * Turns the data set's requirements into counted passes and printed failures by loading files
 * through the engine's loaders. Sprite sets go through one cache keyed by path, which the checker
 * owns and DrawnFrames later walks, so DrawnFrames has to run after the calls that load the sets
 * it should cover. The free functions judge a single line or frame and return the problem as text.
 */
#include "tools/datakit/Checker.h"

#include <cctype>
#include <cstdio>

#include "engine/BImgSet.h"
#include "engine/BPcxImage.h"
#include "engine/BSprite.h"
#include "platform/Platform.h"
#include "story/BTalkWindow.h"

// Stops at the first problem. Tags match by exact, case-sensitive text without their brackets, so
// "<>" is unknown unless the list holds an empty name. A '>' with no '<' before it is ordinary
// text.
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
    // The line is laid out by the talk window itself, so the count follows the game's own wrapping
    // and not an estimate made here.
    BTalkWindow window;
    window.text = text;
    window.Layout();
    if (window.lineCount > 50) return "a text of more than 50 lines";
    return "";
}

namespace {

// Game paths are not case-sensitive.
bool SamePath(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

// Decodes the frame's runs, counting opaque pixels and watching for a second colour. An 8x8 frame
// holding 64 pixels of index 9 is "one colour"; with 63 of them it passes, since one pixel is
// clear. A 3x20 frame is not "tiny", because both sides must be 4 or less.
std::string PlaceholderProblem(const BSpriteFrame& frame) {
    // A frame this small cannot be told apart on the screen, whatever it holds.
    if (frame.width <= 4 && frame.height <= 4) return "tiny";
    int opaque = 0;
    bool oneColour = true;
    int first = -1;
    for (int r = 0; r < frame.height; ++r) {
        const uint8_t* p = frame.data + frame.rowOffsets[static_cast<size_t>(r)];
        for (;;) {  // runs of (skip, count, pixels) up to 0xFFFF; checked when the set loaded
            // Skip and count are 16-bit values, low byte first. The end mark stands where a skip
            // would, so it must be tested before a count is read.
            const int skip = p[0] | p[1] << 8;
            if (skip == 0xFFFF) break;
            const int count = p[2] | p[3] << 8;
            if (skip > 0) oneColour = false;
            for (int i = 0; i < count; ++i) {
                if (first < 0) first = p[4 + i];
                oneColour = oneColour && p[4 + i] == first;
            }
            opaque += count;
            // Four bytes of header plus one byte for each pixel lead to the next run.
            p += 4 + count;
        }
    }
    if (opaque == 0) return "empty";
    // A flat block of one colour is a stand-in; a shape of one colour on a clear ground is not.
    if (oneColour && opaque == frame.width * frame.height) return "one colour";
    return "";
}

// Defined here, where BSprite is a complete type; the header only declares it, and destroying the
// map of unique_ptrs needs the full class.
Checker::Checker() = default;
Checker::~Checker() = default;

// Both strings are converted from CP949 for printing, so a message may quote game text as it
// stands in the files.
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

// A failed load is cached as null, so a bad path is counted and printed once however many areas
// ask for it. The checker keeps ownership of the returned set.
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
        // The load failure is already reported, so its frames add no further failures.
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
        // With a need of 640x480, an 800x600 picture passes unless the need is exact.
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

void Checker::DrawnFrames(std::span<const UndrawnFrames> undrawn) {
    // Loads the listed sets first, so that their remaining frames are checked too and the cache
    // does not grow during the walk below.
    for (const UndrawnFrames& u : undrawn) Sprite(u.path);
    for (const auto& [path, set] : sprites) {
        if (!set) continue;
        for (int f = 0; f < set->frameCount; ++f) {
            bool spare = false;
            // Paths are compared without case because the cache keeps the spelling of whoever
            // loaded the set, which may differ from the list's.
            for (const UndrawnFrames& u : undrawn) spare = spare || (SamePath(u.path, path) && f >= u.first && f <= u.last);
            const BSpriteFrame* frame = set->Frame(f);
            if (spare || !frame) continue;
            const std::string problem = PlaceholderProblem(*frame);
            Expect(problem.empty(), path, "frame " + std::to_string(f) + " is drawn but is a placeholder (" + problem + ")");
        }
    }
}

// A missing file and an empty one give the same message. The buffer is cleared first so that bytes
// of an earlier read cannot pass for this file's content.
bool Checker::Read(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    return Expect(plat::ReadFile(path, out) && !out.empty(), path, "the file is missing");
}
