// Portraits: the big faces of the talk windows and the small faces of the party rows, one look
// per face number, drawn from the same description at two sizes so that both agree.
#include <string>
#include <vector>

#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Faces.h"
#include "tools/datakit/Kit.h"
#include "tools/datakit/Paint.h"

namespace {

// Settles how each numbered face looks, paints it twice and stores the two results as sprite
// files. LookOf asks NamedLook for a fixed look first and falls back on RandomLook, seeded from
// the face number, when there is none. DrawFace then turns the look into pixels, once per size.
// WriteFaceArea gathers the pictures in face order and saves them, while CheckFaceArea tells the
// checker how many frames both files need and what the known ones stand for. Nothing is kept
// between faces, so a look depends on its number alone.
enum Hair { Short, Long, Bald, Spiky, Tied };
enum Hat { NoHat, Helmet, Hood, Cap, Band };

// NamedLook fills its base look by position, so a field added, removed or moved here must be
// matched in that initializer. The five flags are the easiest to mix up, since swapping two of
// them still compiles.
struct FaceLook {
    int skin;          // level of the skin ramp
    Ramp hair;
    int hairLevel;
    Hair style;
    Hat hat;
    // Also colours the hood and the cap, while the helmet and the band have fixed colours of their
    // own.
    Ramp clothes;
    bool beard, female, old, scar, patch;
    uint8_t eyes;
};

// The order of the draws is part of the result: an extra or moved call to rnd changes every value
// drawn after it, and with it the look of the faces that have no role. Each number given to Below
// must equal the length of the table it indexes.
FaceLook RandomLook(KitRandom& rnd) {
    static const Ramp kHair[] = {col::Brown, col::Gold, col::Rust, col::Ash, col::Crimson, col::Steel, col::Violet};
    static const Ramp kClothes[] = {col::Cloth[0], col::Cloth[1], col::Cloth[2], col::Cloth[3], col::Brown,
                                    col::Steel,    col::Violet,   col::Teal,     col::Rock,     col::Rust};
    FaceLook f{};
    f.skin = rnd.Range(1, 7);
    f.hair = kHair[rnd.Below(7)];
    f.hairLevel = rnd.Range(2, 9);
    f.female = rnd.Chance(25);
    f.style = f.female ? (rnd.Chance(70) ? Long : Tied) : static_cast<Hair>(rnd.Below(5));
    f.hat = rnd.Chance(45) ? static_cast<Hat>(rnd.Range(1, 4)) : NoHat;
    f.clothes = kClothes[rnd.Below(10)];
    // For a female face the test stops before Chance, so no number is drawn and the later fields
    // get earlier numbers of the sequence than they would for a male one.
    f.beard = !f.female && rnd.Chance(35);
    f.old = rnd.Chance(20);
    f.scar = rnd.Chance(12);
    f.patch = !f.female && rnd.Chance(6);
    static const uint8_t kEyes[] = {col::Brown(8), col::Water(6), col::Forest(5), col::Ash(9)};
    f.eyes = kEyes[rnd.Below(4)];
    return f;
}

// The faces with a role: the heroes, the generic speakers and the fixed figures.
bool NamedLook(int face, FaceLook& f) {
    // Each case below states just its differences from this look. It is copied to f before the
    // switch, so f is overwritten even when the answer is false.
    const FaceLook base{3, col::Brown, 6, Short, NoHat, col::Cloth[0], false, false, false, false, false, col::Brown(8)};
    f = base;
    switch (face) {
        case kFaceFrank: f.hair = col::Brown; f.hairLevel = 4; f.style = Spiky; f.clothes = col::Cloth[2]; return true;
        case kFaceLayban: f.hair = col::Steel; f.hairLevel = 8; f.hat = Band; f.clothes = col::Cloth[0]; f.eyes = col::Water(6); return true;
        case kFaceSergio: f.hair = col::Ash; f.hairLevel = 5; f.beard = true; f.old = true; f.clothes = col::Steel; return true;
        case kFaceAnes: f.female = true; f.style = Long; f.hair = col::Crimson; f.hairLevel = 5; f.clothes = col::Cloth[1]; f.skin = 1; f.eyes = col::Forest(5); return true;
        case kFaceRoche: f.hair = col::Ash; f.hairLevel = 10; f.style = Tied; f.clothes = col::Violet; f.scar = true; return true;
        // A bald head still needs a hair colour: it paints the patch at the back of the head, the
        // brows and the beard.
        case kFaceGaraier: f.style = Bald; f.beard = true; f.hair = col::Rust; f.hairLevel = 6; f.clothes = col::Rock; f.skin = 6; return true;
        case kFaceMen: f.hat = Helmet; f.clothes = col::Cloth[0]; return true;
        case kFaceGeneric: f.hat = Hood; f.clothes = col::Rock; f.skin = 7; return true;
        case kFaceCarter: f.hat = Cap; f.beard = true; f.clothes = col::Brown; f.old = true; return true;
        case kFaceEnemyMen: f.hat = Helmet; f.clothes = col::Cloth[1]; f.skin = 5; f.patch = true; return true;
        case kFaceEscort: f.hat = Cap; f.clothes = col::Violet; f.skin = 1; f.hair = col::Gold; return true;
        case kFaceInnkeeper: f.style = Bald; f.beard = true; f.hair = col::Brown; f.hairLevel = 3; f.clothes = col::Sand; f.skin = 2; return true;
        case kFaceShopkeeper: f.hat = Cap; f.hair = col::Gold; f.hairLevel = 5; f.clothes = col::Teal; f.skin = 4; f.eyes = col::Water(6); return true;
        case kFaceGuildMaster: f.style = Tied; f.hair = col::Ash; f.hairLevel = 7; f.clothes = col::Rust; f.scar = true; f.beard = true; return true;
        case kFacePubKeeper: f.female = true; f.style = Long; f.hair = col::Rust; f.hairLevel = 3; f.clothes = col::Crimson; f.skin = 1; return true;
        case kFacePriest: f.hat = Hood; f.old = true; f.beard = true; f.hair = col::Snow; f.hairLevel = 2; f.clothes = col::Snow; f.skin = 3; return true;
        case kFaceGuard: f.hat = Helmet; f.clothes = col::Steel; f.skin = 5; return true;
        case kFaceLord: f.hat = Band; f.old = true; f.beard = true; f.hair = col::Ash; f.hairLevel = 4; f.clothes = col::Violet; f.eyes = col::Crimson(6); return true;
        default: return false;
    }
}

// Draws a head and shoulders facing left into a 100 x 128 box at (ox, oy), scaled by s.
void DrawFace(BPixmap& p, const FaceLook& f, double s, double ox, double oy) {
    auto X = [&](double v) { return ox + v * s; };
    auto Y = [&](double v) { return oy + v * s; };
    // A five-level window into the skin ramp that starts f.skin entries in, so one set of shading
    // levels serves every complexion. With f.skin at 3, skin(2) is the entry five places after the
    // start of the full ramp.
    const Ramp skin{static_cast<uint8_t>(col::Skin.first + f.skin), 5};
    // The second shade lies two levels further on, so a hairLevel of 10 asks the ramp for level
    // 12.
    const uint8_t hair = f.hair(f.hairLevel), hairDark = f.hair(f.hairLevel + 2);
    // Shoulders and neck.
    paint::ShadedEllipse(p, X(52), Y(128), 48 * s, 28 * s, f.clothes);
    p.FillRect(static_cast<int>(X(42)), static_cast<int>(Y(80)), static_cast<int>(X(60)), static_cast<int>(Y(104)), skin(2));
    // Goes over the neck but before the head, so that the face covers its front part and the rest
    // hangs behind.
    if (f.style == Long || f.style == Tied) paint::Ellipse(p, X(58), Y(74), 28 * s, 34 * s, hairDark);
    // Head.
    paint::ShadedEllipse(p, X(50), Y(58), (f.female ? 24 : 26) * s, 31 * s, skin);
    // Hair.
    switch (f.style) {
        case Short: paint::Ellipse(p, X(52), Y(36), 27 * s, 14 * s, hair); break;
        case Long:
            paint::Ellipse(p, X(52), Y(36), 28 * s, 15 * s, hair);
            paint::Ellipse(p, X(72), Y(62), 9 * s, 30 * s, hair);
            break;
        case Bald: paint::Ellipse(p, X(70), Y(54), 6 * s, 10 * s, hair); break;
        case Spiky:
            // Six triangles, 10 units wide and 9 apart, so that neighbours overlap by one and
            // leave no gap. Their tips alternate between heights 18 and 23, and the ellipse
            // painted afterwards hides their feet at 40.
            for (int k = 0; k < 6; ++k)
                paint::Polygon(p, {{X(26 + k * 9), Y(40)}, {X(30 + k * 9), Y(18 + (k % 2) * 5)}, {X(36 + k * 9), Y(40)}}, hair);
            paint::Ellipse(p, X(52), Y(38), 26 * s, 10 * s, hair);
            break;
        case Tied:
            paint::Ellipse(p, X(52), Y(35), 27 * s, 13 * s, hair);
            paint::Disc(p, X(80), Y(40), 8 * s, hair);
            break;
    }
    // Hats.
    switch (f.hat) {
        case NoHat: break;
        case Helmet:
            paint::ShadedEllipse(p, X(50), Y(38), 29 * s, 20 * s, col::Steel);
            p.FillRect(static_cast<int>(X(22)), static_cast<int>(Y(38)), static_cast<int>(X(78)), static_cast<int>(Y(44)), col::Steel(4));
            // The nose guard. Rectangle corners are cut to whole pixels: in the small face 38 and
            // 41 become 19.2 and 20.4, hence 19 and 20.
            p.FillRect(static_cast<int>(X(38)), static_cast<int>(Y(44)), static_cast<int>(X(41)), static_cast<int>(Y(68)), col::Steel(3));
            break;
        case Hood:
            paint::Ellipse(p, X(54), Y(50), 34 * s, 36 * s, f.clothes(2));
            // The hood has just covered the head, so the face is painted again inside it, smaller.
            // This is why the eyes, nose and mouth must come after the hats.
            paint::ShadedEllipse(p, X(46), Y(62), 21 * s, 26 * s, skin);
            break;
        case Cap:
            paint::Ellipse(p, X(50), Y(30), 34 * s, 7 * s, f.clothes(4));
            paint::Ellipse(p, X(52), Y(24), 22 * s, 12 * s, f.clothes(3));
            break;
        case Band: p.FillRect(static_cast<int>(X(24)), static_cast<int>(Y(40)), static_cast<int>(X(76)), static_cast<int>(Y(45)), col::Crimson(3)); break;
    }
    // Eyes looking left, brows, nose, mouth.
    for (const double ex : {36.0, 56.0}) {
        paint::Ellipse(p, X(ex), Y(56), 5.5 * s, 3.5 * s, col::White);
        // The pupil sits two units left of the middle of the white, which turns the gaze the way
        // the head faces.
        paint::Disc(p, X(ex - 2), Y(56), 2.4 * s, f.eyes);
        // Strokes are kept at least one pixel wide: 2 * s is 1.88 in the big face but just 0.8 in
        // the small one. Age lowers the right end of the brow from 48 to 50, below its left end at
        // 49.
        paint::Line(p, X(ex - 6), Y(49), X(ex + 5), Y(f.old ? 50 : 48), hairDark, std::max(1.0, 2 * s));
    }
    if (f.patch) {
        paint::Ellipse(p, X(56), Y(56), 7 * s, 6 * s, col::Black);
        paint::Line(p, X(30), Y(46), X(76), Y(52), col::Black, std::max(1.0, 1.5 * s));
    }
    paint::Polygon(p, {{X(44), Y(58)}, {X(37), Y(70)}, {X(45), Y(71)}}, skin(3));
    paint::Line(p, X(38), Y(80), X(52), Y(80), f.female ? col::Crimson(4) : skin(4), std::max(1.0, 2 * s));
    // The upper edge dips to 84 between x 38 and 60, which leaves the mouth at height 80 free
    // although the beard is painted after it.
    if (f.beard) paint::Polygon(p, {{X(28), Y(70)}, {X(36), Y(92)}, {X(52), Y(96)}, {X(70), Y(84)}, {X(72), Y(66)}, {X(60), Y(84)}, {X(38), Y(84)}}, hair);
    if (f.old) {
        paint::Line(p, X(28), Y(62), X(32), Y(66), skin(4));
        paint::Line(p, X(62), Y(62), X(66), Y(66), skin(4));
    }
    // Follows the beard, because its lower end at (68, 76) reaches into the whiskers of a face
    // that has both.
    if (f.scar) paint::Line(p, X(60), Y(60), X(68), Y(76), col::Crimson(6), std::max(1.0, 1.5 * s));
    // Has to stay last, as it is given just the picture and a colour and can take account only of
    // what is already painted.
    paint::Outline(p, col::Black);
}

FaceLook LookOf(int face) {
    FaceLook f;
    if (NamedLook(face, f)) return f;
    // The seed comes from the number alone, so a face looks the same on every run: 2 would give
    // 15855. The cast comes before the multiplication, which is thus done in 64 bits.
    KitRandom rnd(static_cast<uint64_t>(face) * 7919 + 17);
    return RandomLook(rnd);
}

}  // namespace

void WriteFaceArea(Kit& kit) {
    std::vector<BPixmap> big, small;
    // The place in the vectors is the face number, so every face adds exactly one picture to each,
    // with none skipped.
    for (int face = 0; face < kFaceCount; ++face) {
        const FaceLook look = LookOf(face);
        BPixmap b(132, 120, col::Clear);  // the top talk window's box ends 120 pixels down
        // At 0.94 the 128 units of height become 120.3 pixels, so the shoulders are cut at the
        // lower edge. The figure takes up 94 of the 132 columns, starting at the left.
        DrawFace(b, look, 0.94, 0, 0);
        big.push_back(std::move(b));
        BPixmap s(48, 50, col::Clear);
        // At 0.4 the box is 40 pixels wide, and the shift of 4 centres it in 48. Its bottom falls
        // at 51.2 - 1 = 50.2, just past the last row.
        DrawFace(s, look, 0.4, 4, -1);
        small.push_back(std::move(s));
    }
    kit.Sprites(".\\Spr\\Face.Qz7", big);
    kit.Sprites(".\\Spr\\SFace.Qz7", small);
}

void CheckFaceArea(Checker& check) {
    // Each entry gives a first and a last frame, the same number twice for a single face. Ranges
    // may overlap: 34-45 also takes in face 38. That range is written in plain numbers and does
    // not follow the constants.
    const std::vector<FrameRange> named = {{kFaceFrank, kFaceFrank, "face 1: 프랭크, and face 1 of the roster"},
                                           {kFaceLayban, kFaceLayban, "face 7: 레이반"},
                                           {kFaceMen, kFaceMen, "face 18: 레이반's men and heroes not hired"},
                                           {kFaceGeneric, kFaceGeneric, "face 27: any other speaker"},
                                           {34, 45, "faces 34-45: townsfolk and merchants"},
                                           {kFaceCarter, kFaceCarter, "face 38: 마부"},
                                           {kFaceEnemyMen, kFaceEnemyMen, "face 60: an enemy's men"},
                                           {kFaceEscort, kFaceEscort, "face 104: 호위인물"}};
    const SpriteNeed needs[] = {{".\\Spr\\Face.Qz7", kFaceCount, named}, {".\\Spr\\SFace.Qz7", kFaceCount, named}};
    check.Sprites(needs);
}
