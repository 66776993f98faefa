// The data-set checker: loads a data set through the game's own loaders and reports every
// file, frame, name, id or value that the code relies on and the set lacks. Each area lists its
// requirements in tables of the kinds below and hands them to the checker.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class BSprite;
class BSpriteFrame;

struct FrameRange {
    int first, last;   // inclusive
    const char* what;  // what the code draws with them
};

// A sprite set: at least minFrames frames, and every frame of the ranges present and not empty.
struct SpriteNeed {
    const char* path;
    int minFrames;
    std::vector<FrameRange> frames;
};

// A PCX picture, exactly width x height when exact, else at least that.
struct PictureNeed {
    const char* path;
    int width, height;
    bool exact;
};

// An .img picture set with at least minFrames pictures, picture 0 at least width x height.
struct PictureSetNeed {
    const char* path;
    int minFrames;
    int width, height;
};

// Frames of a sprite set that no screen draws: the only frames that may stay placeholders.
struct UndrawnFrames {
    const char* path;
    int first, last;  // inclusive
    const char* why;
};

// Why a frame is not a picture a player can see ("empty", "tiny", "one colour"), or "" when it is.
std::string PlaceholderProblem(const BSpriteFrame& frame);

// What is wrong with the "<tag>"s of a talk or rumour line: an unclosed tag or one the game does
// not fill in; empty when nothing is.
std::string TagProblem(const std::string& line, std::span<const std::string_view> known);
// What a talk window cannot show of a line: an empty text, a tag problem, a text longer than the
// window's 50 line starts; empty when it can show it.
std::string TalkLineProblem(const std::string& text, std::span<const std::string_view> known);

class Checker {
public:
    Checker();
    ~Checker();

    // One problem of a file; printed at once.
    void Fail(const std::string& file, const std::string& what);
    // Counts a requirement met, or reports it.
    bool Expect(bool ok, const std::string& file, const std::string& what);
    int problems() const { return failed; }
    int checks() const { return passed + failed; }

    // The game's sprite loader, once per path; null (and reported) when the file does not load.
    const BSprite* Sprite(const std::string& path);
    void Sprites(std::span<const SpriteNeed> needs);
    void Pictures(std::span<const PictureNeed> needs);
    void PictureSets(std::span<const PictureSetNeed> needs);
    // Every frame of every sprite set loaded so far (and of the sets undrawn names) must be a
    // picture, except the frames undrawn lists.
    void DrawnFrames(std::span<const UndrawnFrames> undrawn);
    // A whole file; false (and reported) when it cannot be read or is empty.
    bool Read(const std::string& path, std::vector<uint8_t>& out);

private:
    std::map<std::string, std::unique_ptr<BSprite>> sprites;
    int passed = 0;
    int failed = 0;
};
