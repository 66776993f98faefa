// The close-combat soldier sets (".\charqz7\"), their grade colour tables and the scene's
// markers. Every frame of a set shows its class posed for the action whose range holds it.
#include <cmath>
#include <string>
#include <vector>

#include "melee/EffectResources.h"
#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Figures.h"
#include "tools/datakit/Kit.h"
#include "tools/datakit/Paint.h"

namespace {

// Builds the sprite sets of twelve soldier classes, the tables that recolour them and the markers
// of the scene, and checks the stored files. The class number ties everything together: it picks
// the row of measures here, the frame ranges and pose of each picture, and for the first ten
// classes the code in the table names. Figures draws one view of a class, RampTable makes the
// colour tables and CheckBar collects the markers. The writer and the checker take frame counts
// and ranges from the same sources, so the two stay in step.
struct ClassFigure {
    const char* back;   // file name of the back view, null for front-only classes
    const char* front;
    int backFrames, frontFrames;
    int hotX, hotY;     // the guild row centres the front view on this point
    int height;         // of the figure
    int shadowBack, shadowFront;  // vertical shadow offsets of the scene: the feet stand there
};

// The row order is the class number, so a new row in the middle would shift the poses, ranges and
// grade codes of those after it. The last two classes have no back view and leave its count and
// shadow at zero.
constexpr ClassFigure kClasses[12] = {
    {"knitb", "knitf", 38, 41, 100, 70, 70, -14, -17},     {"gimab", "gimaf", 53, 65, 145, 122, 105, -15, -10},
    {"spearb", "spearf", 39, 44, 180, 98, 72, -13, -28},   {"hamb", "hamf", 52, 50, 109, 74, 72, -17, -18},
    {"archb", "archf", 57, 58, 63, 89, 70, -24, -16},      {"canb", "canf", 36, 33, 57, 60, 56, -9, -12},
    {"gfonb", "gfonf", 62, 71, 75, 126, 100, -10, -9},     {"drab", "draf", 57, 69, 75, 148, 130, -10, -8},
    {"cycb", "cycf", 39, 49, 150, 119, 130, -13, -16},     {"goremb", "goremf", 42, 46, 127, 75, 100, -11, -15},
    {nullptr, "wolf", 0, 34, 80, 60, 44, 0, -23},          {nullptr, "elf", 0, 51, 65, 89, 72, 0, -8},
};

const char* const kGradeCodes[10] = {"FI", "KN", "SP", "MI", "AR", "CA", "GR", "DR", "CY", "GO"};

std::string SetPath(const char* name) { return std::string(".\\charqz7\\") + name + ".qz7"; }

std::vector<BPixmap> Figures(int c, bool back) {
    const ClassFigure& k = kClasses[c];
    const int shadow = back ? k.shadowBack : k.shadowFront;
    // The feet stand at hotY + height / 2, which puts the middle of the figure on the hot point,
    // and the negative shadow offset adds room below them. For "knitb" that is 105 for the feet
    // and 105 + 14 = 119 rows, in a picture 200 wide.
    const int w = 2 * k.hotX, h = k.hotY + k.height / 2 - shadow;
    const int count = back ? k.backFrames : k.frontFrames;
    const FrameSpan* ranges = back ? BackRanges(c) : FrontRanges(c);
    std::vector<BPixmap> frames;
    for (int f = 0; f < count; ++f) {
        BPixmap p(w, h, col::Clear);
        DrawSoldier(p, c, PoseOfFrame(ranges, f), back, k.hotX, h + shadow, k.height);
        frames.push_back(std::move(p));
    }
    return frames;
}

// Every index as it is, but those of one ramp moved onto another.
std::vector<uint8_t> RampTable(Ramp from, Ramp to) {
    std::vector<uint8_t> t(256);
    for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    // Spreads the levels evenly so that both ends meet: from 5 levels to 9, level 2 goes to 2 * 8
    // / 4 = 4. A ramp of one level goes to level 0, which avoids a division by zero.
    for (int level = 0; level < from.count; ++level)
        t[from(level)] = to(from.count > 1 ? level * (to.count - 1) / (from.count - 1) : 0);
    return t;
}

BPixmap Marker(bool target, int phase) {
    BPixmap p(44, 22, col::Clear);
    const Ramp r = target ? col::Crimson : col::Gold;
    paint::Ellipse(p, 22, 11, 21, 10, r(2 + (phase % 4)));
    // Painting the clear colour over the middle leaves a ring, so it must follow the full ellipse
    // and come before the dot.
    paint::Ellipse(p, 22, 11, 17, 7, col::Clear);
    const double a = phase * 3.14159265 / 4;
    // Each phase moves the dot an eighth of a turn, so eight phases close the circle: phase 0 is
    // at (41, 11) and phase 2 at (22, 20).
    paint::Disc(p, 22 + 19 * std::cos(a), 11 + 9 * std::sin(a), 2.5, col::White);
    return p;
}

BPixmap RowArrow(bool target) {
    BPixmap p(30, 30, col::Clear);
    const Ramp r = target ? col::Crimson : col::Gold;
    paint::Polygon(p, {{4, 2}, {26, 2}, {15, 26}}, r(2));
    paint::Polygon(p, {{9, 5}, {21, 5}, {15, 18}}, r(0));
    paint::Outline(p, col::Black);
    return p;
}

std::vector<BPixmap> CheckBar() {
    // The first pair repeats the row arrows and keeps the places of frames 0 and 1, so that the
    // arrows named by the checker are 2 and 3 and the rings start at 4.
    std::vector<BPixmap> f = {RowArrow(false), RowArrow(true), RowArrow(false), RowArrow(true)};
    for (int k = 0; k < 8; ++k) f.push_back(Marker(false, k));  // 4-11
    for (int k = 0; k < 8; ++k) f.push_back(Marker(true, k));   // 12-19
    return f;
}

std::vector<FrameRange> Ranges(const FrameSpan* spans) {
    static const char* const kNames[5] = {"idle", "attack", "move or fly", "hit", "wounded"};
    std::vector<FrameRange> out;
    // The spans must come in the order of kNames. A negative first frame marks an action the view
    // does not have, and it gets no range.
    for (int a = 0; a < 5; ++a)
        if (spans[a].first >= 0) out.push_back({spans[a].first, spans[a].last, kNames[a]});
    return out;
}

}  // namespace

void WriteFigureArea(Kit& kit) {
    for (int c = 0; c < 12; ++c) {
        if (kClasses[c].back) kit.Sprites(SetPath(kClasses[c].back), Figures(c, true));
        kit.Sprites(SetPath(kClasses[c].front), Figures(c, false));
    }
    // Stops at ten because the last two classes have no grade code. The names come out as FI2.tbl,
    // FI3.tbl and so on.
    for (int c = 0; c < 10; ++c)
        for (int grade = 2; grade <= 3; ++grade)
            kit.Bytes(".\\Data\\" + std::string(kGradeCodes[c]) + std::to_string(grade) + ".tbl",
                      RampTable(GradeSource(c), GradeTarget(c, grade)));
    // The close-combat scene dresses sides of colour 1 and 2 in red and yellow, as on the map.
    kit.Bytes(SideTablePath(1), RampTable(col::Cloth[0], col::Cloth[1]));
    kit.Bytes(SideTablePath(2), RampTable(col::Cloth[0], col::Cloth[3]));
    kit.Sprites(".\\charqz7\\checkbar.qz7", CheckBar());
}

void CheckFigureArea(Checker& check) {
    std::vector<std::string> paths;
    std::vector<SpriteNeed> needs;
    // The needs are built from pointers to the text of these strings, so the vector must not grow
    // and move them. Ten classes with two views and two with one make 22 paths, which fit; more
    // classes need a larger number.
    paths.reserve(23);
    for (int c = 0; c < 12; ++c) {
        const ClassFigure& k = kClasses[c];
        if (k.back) {
            paths.push_back(SetPath(k.back));
            needs.push_back({paths.back().c_str(), k.backFrames, Ranges(BackRanges(c))});
        }
        paths.push_back(SetPath(k.front));
        needs.push_back({paths.back().c_str(), k.frontFrames, Ranges(FrontRanges(c))});
    }
    needs.push_back({".\\charqz7\\checkbar.qz7", 20, {{2, 3, "row markers"}, {4, 19, "soldier markers"}}});
    check.Sprites(needs);
    for (int c = 0; c < 10; ++c)
        for (int grade = 2; grade <= 3; ++grade) {
            const std::string path = ".\\Data\\" + std::string(kGradeCodes[c]) + std::to_string(grade) + ".tbl";
            std::vector<uint8_t> bytes;
            // The size is judged only after a successful read. One byte for each of the 256 colour
            // indices is what RampTable produces.
            if (check.Read(path, bytes)) check.Expect(bytes.size() == 256, path, "a colour table of 256 bytes");
        }
}
