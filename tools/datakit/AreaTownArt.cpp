// Towns and buildings: the town backgrounds, the building pictures, the building buttons with
// their labels, the building screens' buttons and the place names.
#include <cmath>
#include <string>
#include <vector>

#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Kit.h"
#include "tools/datakit/Paint.h"
#include "tools/datakit/Widgets.h"

namespace {

// ---------------------------------------------------------------- building buttons

enum Building { Leave, Shop, Guild, Pub, Temple, Castle, Inn };

// Paints one symbol and leaves the rest of the sheet untouched. Later shapes cover earlier ones,
// so the order within a case matters. Coordinates stay between 10 and 46 on the 56-pixel sheet,
// which leaves room for the outline that BuildingButton adds.
void Glyph(BPixmap& p, Building b) {
    switch (b) {
        case Leave:
            p.FillRect(14, 12, 42, 44, col::Brown(7));
            p.FillRect(18, 16, 38, 44, col::Black);
            paint::Polygon(p, {{20, 30}, {32, 20}, {32, 26}, {40, 26}, {40, 34}, {32, 34}, {32, 40}}, col::Gold(1));
            break;
        case Shop:
            paint::Ellipse(p, 28, 34, 14, 12, col::Brown(4));
            paint::Line(p, 20, 22, 36, 22, col::Brown(7), 3);
            paint::Disc(p, 28, 35, 6, col::Gold(1));
            Font12().DrawCentred(p, 28, 35, "G", col::Brown(9));
            break;
        case Guild:
            paint::Line(p, 14, 14, 42, 42, col::Steel(1), 3);
            paint::Line(p, 42, 14, 14, 42, col::Steel(1), 3);
            paint::Line(p, 17, 36, 22, 41, col::Gold(3), 4);
            paint::Line(p, 39, 36, 34, 41, col::Gold(3), 4);
            break;
        case Pub:
            p.FillRect(16, 18, 34, 44, col::Gold(4));
            p.FillRect(16, 14, 34, 20, col::Snow(0));
            paint::Ellipse(p, 38, 30, 6, 8, col::Gold(4));
            // The clear ellipse cuts the hole of the handle. This needs a sheet of the glyph's
            // own: painted straight onto a button, it would cut through the button's face as well.
            paint::Ellipse(p, 38, 30, 3, 5, col::Clear);
            break;
        case Temple:
            paint::Polygon(p, {{10, 24}, {28, 10}, {46, 24}}, col::Gold(3));
            for (int c = 13; c <= 41; c += 7) p.FillRect(c, 24, c + 3, 42, col::Snow(1));
            p.FillRect(10, 42, 46, 46, col::Snow(3));
            break;
        case Castle:
            p.FillRect(12, 24, 44, 46, col::Rock(3));
            for (int t : {10, 24, 38}) {
                p.FillRect(t, 14, t + 8, 46, col::Rock(2));
                // k takes the values 0 and 2, so each tower gets two merlons, at t and t + 6, with
                // a gap between them.
                for (int k = 0; k < 3; k += 2) p.FillRect(t + k * 3, 10, t + k * 3 + 2, 14, col::Rock(2));
            }
            p.FillRect(24, 34, 32, 46, col::Black);
            break;
        case Inn:
            p.FillRect(12, 30, 44, 42, col::Crimson(5));
            p.FillRect(12, 26, 22, 32, col::Snow(0));
            p.FillRect(10, 24, 12, 46, col::Brown(7));
            p.FillRect(44, 30, 46, 46, col::Brown(7));
            Font12().DrawCentred(p, 36, 18, "Zz", col::Water(2));
            break;
    }
}

// The hover frame differs from the normal one in two ways: its face uses step 2 of the brown ramp
// instead of 5, and a yellow frame runs one pixel inside the edge.
BPixmap BuildingButton(Building b, bool hover) {
    BPixmap p(56, 56, col::Clear);
    paint::Bevel(p, 0, 0, 55, 55, col::Brown, hover ? 2 : 5);
    // The glyph gets its own clear sheet so that Outline follows the symbol's shape. On the
    // finished button there would be no clear pixels around the symbol to tell it from the face.
    BPixmap glyph(56, 56, col::Clear);
    Glyph(glyph, b);
    paint::Outline(glyph, col::Black);
    paint::Stamp(p, glyph, 0, 0);
    if (hover) paint::Rect(p, 1, 1, 54, 54, col::Yellow);
    return p;
}

// A frame's place in the list is its number, so the enum's order fixes the layout: building b has
// its normal frame at 2b, its hover frame at 2b + 1 and its label at 14 + b. Temple is 4, which
// gives frames 8 and 9 and label 18. A new building would move every label.
std::vector<BPixmap> TownMenu() {
    std::vector<BPixmap> f;
    // Buttons 0-13 in pairs (normal, hover): leave, shop, guild, pub, temple, castle, inn.
    for (int b = Leave; b <= Inn; ++b) {
        f.push_back(BuildingButton(static_cast<Building>(b), false));
        f.push_back(BuildingButton(static_cast<Building>(b), true));
    }
    // Labels 14-20 in the same order, each narrower than the 60 pixels between two buttons.
    for (const char* label : {"나가기", "상점", "용병길드", "주점", "사원", "성", "여관"})
        f.push_back(Label(label, Font12(), col::White, col::Black));
    return f;
}

// ---------------------------------------------------------------- building screens

BPixmap MoneyPanel() {
    // The middle stays clear. The three frames are nested one pixel apart, and the last column and
    // row are 179 and 149 because the coordinates count from 0.
    BPixmap p(180, 150, col::Clear);
    paint::Rect(p, 0, 0, 179, 149, col::Black);
    paint::Rect(p, 1, 1, 178, 148, col::Gold(3));
    paint::Rect(p, 2, 2, 177, 147, col::Gold(1));
    Font15().DrawCentred(p, 90, 16, "거래", col::Gold(0), col::Black);
    for (int y : {58, 98}) paint::Line(p, 10, y, 170, y, col::Gold(4));
    return p;
}

// Frames are numbered by the order they are pushed: 1 panel, 6 for OK and Cancel, 3 for Next, 3
// labels and 23 options of three frames each, 82 in all. CheckTownArtArea names the same numbers,
// so anything inserted here has to be carried over there.
std::vector<BPixmap> ShopMenu() {
    std::vector<BPixmap> f;
    f.push_back(MoneyPanel());  // 0
    // Buttons as (normal, hover, pressed) triples: 1-9 OK, Cancel and Next.
    for (const char* label : {"확인", "취소"})
        for (const BPixmap& b : ButtonTriple(58, 24, label, Font12(), col::Teal)) f.push_back(b);
    // The next-page button leaves its left part to the page number ("1/2") drawn over it and
    // shows an arrow in the rest; 40 wide, it ends where the title's load panel puts OK.
    const std::vector<BPixmap> next = ButtonTriple(40, 24, "", Font12(), col::Teal);
    for (size_t k = 0; k < next.size(); ++k) {
        // Each frame is copied before the arrow goes on, since the triple is const. The arrow's
        // tip at y 12 is the middle of the 24-pixel button.
        BPixmap b = next[k];
        const double down = k == 2 ? 1 : 0;  // the pressed frame's face sits a pixel lower
        paint::Polygon(b, {{29 + down, 7 + down}, {36 + down, 12 + down}, {29 + down, 17 + down}}, k == 1 ? col::Yellow : col::Gold(1));
        f.push_back(b);
    }
    for (const char* label : {"소지금", "합계", "잔액"}) f.push_back(Label(label, Font12(), col::Gold(1)));  // 10-12
    // 13-81: the building option buttons.
    const char* options[] = {"구입",   "판매",   "나가기", "용병 고용", "용병 해고", "병사 고용", "병사 해고",
                             "의뢰",   "나가기", "대화",   nullptr,     nullptr,     nullptr,     "저장",
                             "불러오기", "숙박", "나가기", "소문",      "용병단",    "물품",      "수행",
                             "나가기", "나가기"};
    // Option n, counted from 0, starts at frame 13 + 3n: "저장" is n = 13 and starts at 52. A null
    // entry still pushes three tiny blanks, here frames 43 to 51, because dropping them would
    // shift the inn, pub and temple options behind them.
    for (const char* label : options)
        for (const BPixmap& b : label ? ButtonTriple(160, 38, label, Font19(), col::Rust) : std::vector<BPixmap>(3, Blank(2, 2)))
            f.push_back(b);
    return f;
}

// ---------------------------------------------------------------- pictures

void HouseFront(BPixmap& p, int x, int base, int w, int h, uint8_t wall, uint8_t roof, bool snow) {
    // x is the left wall and base the ground line; everything is measured upwards from base. The
    // roof reaches 8 pixels past each wall and rises 0.45 of the width above it.
    p.FillRect(x, base - h, x + w, base, wall);
    paint::Polygon(p, {{x - 8.0, static_cast<double>(base - h)}, {x + w / 2.0, base - h - w * 0.45}, {x + w + 8.0, static_cast<double>(base - h)}}, roof);
    // The fourth point lies below the ridge, which makes the snow a chevron and leaves roof colour
    // showing under it. For w = 80 the ridge is 36 pixels above the wall and the notch 24, so the
    // snow is 12 thick in the middle and thins out to the eaves.
    if (snow) paint::Polygon(p, {{x - 8.0, static_cast<double>(base - h)}, {x + w / 2.0, base - h - w * 0.45}, {x + w + 8.0, static_cast<double>(base - h)}, {x + w / 2.0, base - h - w * 0.3}}, col::Snow(0));
    // One window for each full 24 pixels of width: w = 60 gives two, w = 90 three. Windows end 24
    // rows below the wall's top and the door starts 26 above the ground, so a wall of at least 50
    // keeps them from overlapping.
    for (int k = 0; k < w / 24; ++k) p.FillRect(x + 8 + k * 24, base - h + 12, x + 18 + k * 24, base - h + 24, col::Gold(2));
    p.FillRect(x + w / 2 - 7, base - 26, x + w / 2 + 7, base, col::Brown(8));
    paint::Rect(p, x, base - h, x + w, base, col::Black);
}

// x and base are the left foot of the 200-pixel wall, but the keep is larger than that: the side
// towers and their roofs reach from x - 28 to x + 228, and the roofs end 260 rows above base.
void KeepFront(BPixmap& p, int x, int base, bool snow) {
    p.FillRect(x, base - 150, x + 200, base, col::Rock(4));
    for (int t : {-20, 80, 180}) {
        p.FillRect(x + t, base - 210, x + t + 40, base, col::Rock(3));
        paint::Polygon(p, {{x + t - 8.0, base - 210.0}, {x + t + 20.0, base - 260.0}, {x + t + 48.0, base - 210.0}}, snow ? col::Snow(0) : col::Crimson(6));
        p.FillRect(x + t + 15, base - 180, x + t + 25, base - 160, col::Black);
    }
    for (int b = 0; b < 200; b += 20) p.FillRect(x + b, base - 160, x + b + 10, base - 150, col::Rock(4));
    // The gate comes after the towers because it sits in the middle one, which covers the same
    // columns, x + 80 to x + 120.
    p.FillRect(x + 80, base - 70, x + 120, base, col::Brown(9));
    paint::Rect(p, x, base - 150, x + 200, base, col::Black);
}

// skyTop and skyBottom are steps of the sky ramp, for the top and the bottom of the gradient. The
// four flags are independent of each other: a town may have a castle, snow and trees at once, as
// number 6 does.
struct TownLook {
    Ramp sky;
    int skyTop, skyBottom;
    Ramp ground;
    bool castle, snow, trees, desert;
};

// Town and building pictures are shown as a band from y 90 with faded edges: 320 rows.
constexpr int kPictureHeight = 320;

// Copies full-width rows into a new pixmap. It does not check the range itself: y0 + rows must not
// exceed the height of p. The callers take rows 0 to 319 and 60 to 379 of a 480-row sheet.
BPixmap CropRows(const BPixmap& p, int y0, int rows) {
    BPixmap out(p.width, rows, 0);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < p.width; ++x) out.at(x, y) = p.at(x, y0 + y);
    return out;
}

// Paints back to front on a full 640 by 480 sheet and returns its top 320 rows. All variation
// comes from one generator seeded with the town's number, so an added or removed draw changes
// whatever is painted after it.
BPixmap TownPicture(int number) {
    static const TownLook kLooks[11] = {
        {},
        {col::Water, 2, 0, col::Grass, true, false, false, false},    // 1 히엔성
        {col::Water, 3, 0, col::Grass, false, false, true, false},    // 2 villages
        {col::Orange, 4, 0, col::Grass, true, false, false, false},   // 3 프로테츠
        {col::Steel, 3, 0, col::Rock, true, false, false, false},     // 4 브로만 성, the temple
        {col::Snow, 6, 0, col::Snow, true, true, false, false},       // 5 알테아
        {col::Steel, 5, 1, col::Snow, true, true, true, false},       // 6 훈트발룬
        {col::Water, 1, 0, col::Grass, true, false, true, false},     // 7 튀베르성
        {col::Gold, 3, 0, col::Sand, false, false, false, true},      // 8 벨라스, 세레스
        {col::Lime, 2, 0, col::Forest, false, false, true, false},    // 9 오즈본 마을
        {col::Teal, 1, 0, col::Forest, false, false, true, false},    // 10 클라노드
    };
    // The number is used as an index without a check, so it must be 1 to 10. Entry 0 is an empty
    // filler that lets towns count from 1.
    const TownLook& look = kLooks[number];
    KitRandom rnd("town " + std::to_string(number));
    BPixmap p(640, 480, 0);
    paint::Gradient(p, 0, 0, 639, 300, look.sky, look.skyTop, look.skyBottom);
    // Far hills, then the ground.
    std::vector<KitPoint> hills{{0, 300}};
    // The ridge has a point every 40 pixels, at a height between y 205 and 255. The points at y
    // 300 on both sides close the shape, and the ground, filled from 290 down, covers its lower
    // edge.
    for (int x = 0; x <= 640; x += 40) hills.push_back({static_cast<double>(x), 230.0 + rnd.Range(-25, 25)});
    hills.push_back({640, 300});
    paint::Polygon(p, hills, look.ground(6));
    p.FillRect(0, 290, 639, 479, look.ground(3));
    // The road narrows towards the horizon. Most of it lies below row 320 and is lost in the crop;
    // the far end is what remains.
    paint::Polygon(p, {{250, 479}, {390, 479}, {350, 300}, {300, 300}}, look.desert ? col::Sand(4) : col::Brown(3));
    // At x 330 the keep takes up columns 302 to 558, with its roof tips at y 40. It is painted
    // before the houses, which therefore stand in front of it.
    if (look.castle) KeepFront(p, 330, 300, look.snow);
    // Without a castle five houses share the width in steps of 125. The widest takes 90 plus 8 of
    // eaves on each side, 106 in all, so neighbours never touch.
    const int houses = look.castle ? 3 : 5;
    for (int k = 0; k < houses; ++k) {
        const int w = rnd.Range(60, 90), h = rnd.Range(50, 80);
        const int x = look.castle ? 20 + k * 100 - (k == 2 ? 0 : 0) : 10 + k * 125;
        if (look.castle && x + w > 320) continue;
        static const uint8_t kRoofs[] = {col::Crimson(6), col::Cloth[0](2), col::Brown(7), col::Rust(6), col::Teal(6)};
        // The ground line varies between 300 and 310, which keeps the foot of each house within
        // the 320 rows of the crop.
        HouseFront(p, x, 300 + rnd.Range(0, 10), w, h, look.desert ? col::Sand(1) : col::Sand(3), kRoofs[rnd.Below(5)], look.snow);
    }
    if (look.trees)
        for (int k = 0; k < 6; ++k) {
            // A trunk may start below the crop, but the crown, centred 45 rows higher, always
            // shows. The crown is painted second and hides the trunk's top.
            const int x = rnd.Range(20, 620), y = rnd.Range(300, 330);
            paint::Line(p, x, y, x, y - 30, col::Brown(8), 4);
            paint::Disc(p, x, y - 45, 22, look.snow ? col::Snow(1) : col::Forest(6));
        }
    // The flakes come last so that they fall in front of the buildings and trees.
    if (look.snow)
        for (int k = 0; k < 300; ++k) paint::Dot(p, rnd.Below(640), rnd.Below(300), col::White);
    return CropRows(p, 0, kPictureHeight);
}

// The path is both the picture's file name and the seed in InteriorPicture, so renaming the shop's
// file also rearranges the goods on its shelves.
struct Interior {
    const char* path;
    const char* title;
    Ramp wall, floor;
};

// Goods stand on three boards. The steps of 18 to 28 exceed the widest item, 14, so items never
// touch, and stopping 16 before x1 keeps the last one on the board: with x1 = 630 it ends at 627
// at the latest.
void Shelves(BPixmap& p, KitRandom& rnd, int x0, int x1) {
    for (int y = 120; y <= 240; y += 60) {
        p.FillRect(x0, y, x1, y + 6, col::Brown(7));
        for (int x = x0 + 6; x < x1 - 16; x += rnd.Range(18, 28)) {
            const uint8_t c = col::Cloth[rnd.Below(4)](rnd.Range(0, 2));
            p.FillRect(x, y - rnd.Range(14, 30), x + rnd.Range(8, 14), y - 1, c);
        }
    }
}

// Furniture is placed in rows of the full 480-row sheet; the crop at the end takes 60 off each y.
// It all stands right of x 390, and the left side of the room stays bare.
BPixmap InteriorPicture(const Interior& in, int kind) {
    KitRandom rnd(in.path);
    BPixmap p(640, 480, 0);
    paint::Gradient(p, 0, 0, 639, 330, in.wall, 5, 8);
    for (int x = 0; x < 640; x += 64) paint::Line(p, x, 0, x, 330, in.wall(9));
    p.FillRect(0, 330, 639, 479, in.floor(6));
    for (int y = 340; y < 480; y += 20) paint::Line(p, 0, y, 639, y, in.floor(8));
    switch (kind) {
        case 0:  // item shop: shelves and a counter
            Shelves(p, rnd, 400, 630);
            paint::Bevel(p, 390, 300, 639, 380, col::Brown, 6);
            break;
        case 1:  // guild: a notice board and crossed swords
            paint::Bevel(p, 420, 60, 620, 220, col::Brown, 4);
            // k % 3 is the column and k / 3 the row: notice 4 is in column 1, row 1, and spans
            // 495, 145 to 540, 195.
            for (int k = 0; k < 6; ++k) p.FillRect(435 + (k % 3) * 60, 75 + (k / 3) * 70, 480 + (k % 3) * 60, 125 + (k / 3) * 70, col::Sand(0));
            paint::Line(p, 460, 250, 580, 320, col::Steel(2), 4);
            paint::Line(p, 580, 250, 460, 320, col::Steel(2), 4);
            break;
        case 2:  // inn: beds
            for (int k = 0; k < 2; ++k) {
                const int x = 420 + k * 110;
                p.FillRect(x, 300, x + 90, 360, col::Crimson(5));
                p.FillRect(x, 290, x + 30, 310, col::Snow(0));
                p.FillRect(x - 4, 270, x, 380, col::Brown(8));
            }
            paint::Disc(p, 520, 120, 40, col::Water(10));
            paint::Disc(p, 530, 112, 8, col::Snow(0));
            break;
        case 3:  // temple: an altar with candles and a window of light
            paint::Polygon(p, {{470, 40}, {560, 40}, {560, 200}, {470, 200}}, col::Gold(1));
            paint::Line(p, 515, 40, 515, 200, col::Gold(5), 4);
            paint::Line(p, 470, 110, 560, 110, col::Gold(5), 4);
            paint::Bevel(p, 440, 260, 600, 330, col::Snow, 3);
            // Each candle's foot is at 260, the altar's top edge, and its flame is centred on the
            // 6-pixel width.
            for (int k = 0; k < 4; ++k) {
                const int x = 455 + k * 42;
                p.FillRect(x, 230, x + 6, 260, col::Snow(0));
                paint::Disc(p, x + 3, 224, 4, col::Fire(2));
            }
            break;
        default:  // pub: barrels and a table with mugs
            for (int k = 0; k < 3; ++k) {
                paint::ShadedEllipse(p, 450 + k * 70, 300, 30, 40, col::Brown);
                paint::Line(p, 420 + k * 70, 280, 480 + k * 70, 280, col::Black, 2);
                paint::Line(p, 420 + k * 70, 320, 480 + k * 70, 320, col::Black, 2);
            }
            paint::Bevel(p, 400, 360, 620, 380, col::Brown, 5);
            for (int k = 0; k < 4; ++k) p.FillRect(420 + k * 50, 340, 436 + k * 50, 360, col::Gold(4));
            break;
    }
    // The room from above the shelves to the front of the floor; the title low on the right, clear
    // of the town's name and the screens' buttons.
    BPixmap band = CropRows(p, 60, kPictureHeight);
    // Subtracting the title's width puts its right end at x 620 whatever its length. It is drawn
    // after the crop, so y 262 counts from the top of the band.
    Font24().DrawRinged(band, 620 - Font24().Width(in.title), 262, in.title, col::Gold(0), col::Black);
    return band;
}

// The position is the kind that InteriorPicture switches on: shop 0, guild 1, inn 2, temple 3, and
// the pub takes the default. Reordering the entries would put the wrong furniture under a title.
const Interior kInteriors[5] = {
    {".\\Town\\bgItem.pcx", "상점", col::Sand, col::Brown},      {".\\Town\\bgGuild.pcx", "용병길드", col::Rock, col::Brown},
    {".\\Town\\bgInn.pcx", "여관", col::Rust, col::Brown},        {".\\Town\\bgTemple.pcx", "사원", col::Snow, col::Rock},
    {".\\Town\\bgPub.pcx", "주점", col::Brown, col::Rust},
};

// The writer and the checker both take the file name from here, so the two cannot drift apart.
std::string TownBackground(int n) { return ".\\Town\\Townbg" + std::to_string(n) + ".pcx"; }

}  // namespace

void WriteTownArtArea(Kit& kit) {
    kit.Sprites(".\\Town\\TownMenu.Qz7", TownMenu());
    kit.Sprites(".\\Town\\ShopMenu.Qz7", ShopMenu());
    // These names follow an order of their own, not that of the Building enum, and end with the
    // town's entrance, which has no button.
    std::vector<BPixmap> places;
    for (const char* name : {"용병길드", "주점", "사원", "상점", "성", "여관", "마을 초입"})
        places.push_back(Label(name, Font15(), col::Gold(1)));
    kit.Sprites(".\\Town\\StName.qz7", places);
    for (int n = 1; n <= 10; ++n) kit.Picture(TownBackground(n), TownPicture(n));
    for (int k = 0; k < 5; ++k) kit.Picture(kInteriors[k].path, InteriorPicture(kInteriors[k], k));
}

void CheckTownArtArea(Checker& check) {
    // 21 and 82 are the numbers of frames TownMenu and ShopMenu push. The ranges leave out the
    // blanks at 43 to 51.
    const SpriteNeed sprites[] = {
        {".\\Town\\TownMenu.Qz7", 21, {{0, 13, "building buttons"}, {14, 20, "building labels"}}},
        {".\\Town\\ShopMenu.Qz7",
         82,
         {{0, 0, "money panel"}, {1, 9, "OK, Cancel, Next"}, {10, 12, "money labels"}, {13, 21, "item shop options"},
          {22, 30, "guild options"}, {34, 39, "guild options"}, {40, 42, "townsfolk talk"}, {52, 60, "inn options"},
          {79, 81, "inn leave"}, {61, 69, "pub options"}, {70, 78, "temple options"}}},
        {".\\Town\\StName.qz7", 1, {}},
    };
    check.Sprites(sprites);
    std::vector<std::string> paths;
    std::vector<PictureNeed> pictures;
    // The pictures below are given pointers into these strings. If the vector grew, the strings
    // would move and the earlier pointers would dangle; room for 15 covers the ten that are added.
    // The vector must also live until check.Pictures has run.
    paths.reserve(15);
    for (int n = 1; n <= 10; ++n) {
        paths.push_back(TownBackground(n));
        pictures.push_back({paths.back().c_str(), 640, kPictureHeight, true});
    }
    // The interior paths are string literals and need no such storage. The expected height is the
    // constant the crop uses, so a change to it reaches painter and checker alike.
    for (const Interior& in : kInteriors) pictures.push_back({in.path, 640, kPictureHeight, true});
    check.Pictures(pictures);
}
