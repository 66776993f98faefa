// The item database with its pictures, and the mercenary roster, written with the game's own
// database writers.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "data/BItemDB.h"
#include "data/BMemberList.h"
#include "engine/BSprite.h"
#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Faces.h"
#include "tools/datakit/Kit.h"
#include "tools/datakit/Paint.h"
#include "tools/datakit/Widgets.h"

namespace {

// ---------------------------------------------------------------- items

enum Look { Flask, Sword, Armour, Shield, Boots, Helm, Feather, Bow, Trap, Keg, Scroll, Dagger, Spear, Axe, Staff, Ring,
            Flute, Horn, Necklace, Book, Sack, Bottle, Cloth, Crate, Gem, Bundle, Fur, Ore, Log, Pot, Leaf, Jar, Meat };

// One row is the source of both an item's database record and its pictures. The rows are filled by
// position, so a new field must go in at the same place in every row, and Items must copy it over.
struct ItemRow {
    const char* name;
    const char* english;
    // Picks the shape DrawLook draws, and several items may share one: three swords, three armours
    // and seven scrolls differ only in their ramp, or not at all, as the two steel swords.
    Look look;
    // Colours the part that tells items of one look apart. Some looks keep fixed colours
    // elsewhere: a scroll's paper is always sand and a pot's body always rust, and only the seal
    // or the contents take the ramp.
    Ramp ramp;
    int price, attack, defence, agility, knowledge, hp, movement, magicDefence, trapDefence, longRange;
    // Also decides the picture's numbering: a glowing item takes a block of five frames below 90.
    // The poison trap has false here and animates all the same, because Numbers picks it out by
    // its id.
    bool glows;  // a big picture that animates
};

// Ids 1, 2, ... in order; the ids with a meaning in the program are marked.
const ItemRow kItems[] = {
    {"약초", "Herb", Leaf, col::Lime, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},                      // 1 heals a third
    {"회복약", "Potion", Flask, col::Crimson, 120, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},             // 2 heals fully
    {"상처약", "Salve", Jar, col::Sand, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},                     // 3 heals a third
    {"엘릭서", "Elixir", Flask, col::Gold, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},                 // 4 heals fully
    {"해독제", "Antidote", Flask, col::Lime, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},                // 5 cures poison
    {"롱소드", "Long Sword", Sword, col::Steel, 400, 5, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"브로드소드", "Broad Sword", Sword, col::Steel, 700, 8, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"바스타드소드", "Bastard Sword", Sword, col::Snow, 1200, 12, 0, -2, 0, 0, 0, 0, 0, 0, false},
    {"가죽 갑옷", "Leather Armour", Armour, col::Brown, 350, 0, 5, 0, 0, 0, 0, 0, 0, 0, false},
    {"판금 갑옷", "Plate Armour", Armour, col::Steel, 1500, 0, 12, -3, 0, 0, -5, 0, 0, 0, false},
    {"나무 방패", "Wooden Shield", Shield, col::Brown, 150, 0, 3, 0, 0, 0, 0, 0, 0, 0, false},
    {"기사의 방패", "Knight Shield", Shield, col::Crimson, 800, 0, 8, 0, 0, 0, 0, 0, 0, 0, false},
    {"가죽 장화", "Leather Boots", Boots, col::Brown, 200, 0, 1, 3, 0, 0, 10, 0, 0, 0, false},
    {"전투 투구", "Battle Helm", Helm, col::Steel, 450, 0, 4, 0, 0, 0, 0, 0, 10, 0, false},
    {"비룡의 깃털", "Wyvern Feather", Feather, col::Water, 3000, 0, 0, 5, 0, 0, 0, 0, 0, 0, true},  // 15 flying
    {"장궁", "Long Bow", Bow, col::Brown, 900, 2, 0, 0, 0, 0, 0, 0, 0, 1, false},
    {"덫", "Trap", Trap, col::Steel, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},                        // 17 targeted
    {"화약통", "Powder Keg", Keg, col::Brown, 250, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},                // 18 targeted
    {"드래곤 스크롤", "Dragon Scroll", Scroll, col::Forest, 2500, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},  // 19-25 scrolls
    {"천둥 스크롤", "Thunder Scroll", Scroll, col::Gold, 1500, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
    {"독 스크롤", "Poison Scroll", Scroll, col::Lime, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
    {"죽음의 스크롤", "Death Scroll", Scroll, col::Violet, 3000, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
    {"얼음 스크롤", "Ice Scroll", Scroll, col::Water, 1500, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
    {"해골 스크롤", "Skeleton Scroll", Scroll, col::Ash, 2000, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
    {"바위 스크롤", "Rock Scroll", Scroll, col::Rock, 1800, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
    {"단검", "Dagger", Dagger, col::Steel, 150, 2, 0, 2, 0, 0, 0, 0, 0, 0, false},
    {"창", "Spear", Spear, col::Steel, 300, 4, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"전투 도끼", "Battle Axe", Axe, col::Steel, 650, 7, 0, -1, 0, 0, 0, 0, 0, 0, false},
    {"사슬 갑옷", "Chain Mail", Armour, col::Rock, 800, 0, 8, -1, 0, 0, 0, 0, 0, 0, false},
    {"마법사의 지팡이", "Wizard Staff", Staff, col::Magic, 2000, 0, 0, 0, 10, 0, 0, 50, 0, 0, true},
    {"성수", "Holy Water", Bottle, col::Water, 500, 0, 0, 0, 0, 5, 0, 30, 0, 0, false},
    {"용사의 반지", "Hero Ring", Ring, col::Gold, 2500, 3, 3, 3, 3, 0, 0, 0, 0, 0, true},
    {"드래곤의 피리", "Dragon Flute", Flute, col::Forest, 5000, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},  // 33-36 lead items
    {"그리폰의 호각", "Griffon Whistle", Horn, col::Gold, 4000, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
    {"거인의 목걸이", "Giant Necklace", Necklace, col::Crimson, 4000, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
    {"고렘의 서", "Golem Book", Book, col::Sand, 4500, 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
    {"밀가루", "Flour", Sack, col::Sand, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},                   // 37-51 goods
    {"소금", "Salt", Sack, col::Snow, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"포도주", "Wine", Bottle, col::Crimson, 120, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"비단", "Silk", Cloth, col::Rose, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"향신료", "Spice", Pot, col::Orange, 250, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"모피", "Fur", Fur, col::Brown, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"철광석", "Iron Ore", Ore, col::Rock, 90, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"목재", "Timber", Log, col::Brown, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"보석", "Jewel", Gem, col::Violet, 800, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"약재", "Herbs", Bundle, col::Forest, 150, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"양모", "Wool", Bundle, col::Snow, 70, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"도자기", "Pottery", Jar, col::Teal, 180, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"차", "Tea", Pot, col::Lime, 140, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"꿀", "Honey", Jar, col::Gold, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
    {"말린 고기", "Dried Meat", Meat, col::Rust, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
};
// An id is the row's place plus one, so new items belong at the end. A row put in the middle would
// shift the later ids, among them the marked ones and the two trap ids below. CheckDatabaseArea
// accepts 51 to 100 items.
constexpr int kItemCount = static_cast<int>(std::size(kItems));

// Item.Qz7: frame 0 is "no picture"; animated big pictures take five frames each from 1 (all
// below 90), still big pictures follow from 90, then the little pictures.
struct PictureNumbers {
    // Both are indexed by the item's place, its id less one, and hold frame numbers of Item.Qz7.
    std::vector<int> big, little;
    // The size of the whole sprite, one past the last little picture: 177 with the present 51
    // items.
    int frames = 0;
};

// The battle map shows a laid trap with frames of the trap's own big picture: the poison trap
// (id 17) animates 80 to 84, the powder keg (id 18) stands still at 92.
constexpr int kPoisonTrapId = 17, kPoisonTrapFrame = 80, kBlastTrapId = 18, kBlastTrapFrame = 92;

// Hands out the frame numbers from kItems alone, with no other state. ItemSprites and Items each
// call it and must get the same answer, or the database would point at the wrong pictures.
PictureNumbers Numbers() {
    PictureNumbers n;
    int animated = 1, still = 90;
    for (int i = 0; i < kItemCount; ++i) {
        const int id = i + 1;
        // Tested before the glow, so that the trap gets its fixed block whatever its row says and
        // takes nothing from the running number.
        if (id == kPoisonTrapId) {
            n.big.push_back(kPoisonTrapFrame);
        } else if (kItems[i].glows) {  // 14 of them: 1 to 70
            n.big.push_back(animated);
            // Fourteen glowing items end at frame 70. A fifteenth would still fit at 71 to 75, but
            // a sixteenth would take 76 to 80 and run into the poison trap's first frame.
            animated += 5;
        } else if (id == kBlastTrapId) {
            n.big.push_back(kBlastTrapFrame);
        } else {
            // Steps over the powder keg's frame, which an earlier item would otherwise take: herb
            // 90, potion 91, then salve 93 rather than 92.
            if (still == kBlastTrapFrame) ++still;
            n.big.push_back(still++);
        }
    }
    // The little pictures must start behind the keg's frame even if so few still items exist that
    // the count never got past 92. Now 35 items have taken 90, 91 and 93 to 125, so still is 126
    // already and stays.
    still = std::max(still, kBlastTrapFrame + 1);
    // One little picture for each item in the order of the ids: item 1 has frame 126, item 51
    // frame 176.
    for (int i = 0; i < kItemCount; ++i) n.little.push_back(still + i);
    n.frames = still + kItemCount;
    return n;
}

// All shapes are laid out on a grid of 64 by 64 and scaled by s, which is 1 for a big picture and
// 28 / 64 = 0.4375 for a little one. Later strokes cover earlier ones, so the order within a case
// matters. The pixmap must come in filled with col::Clear, as the ring's hole relies on it.
void DrawLook(BPixmap& p, Look look, Ramp r, double s) {
    auto X = [&](double v) { return v * s; };
    const uint8_t a = r(2), b = r(5), d = r(8);
    // There is no default case: a new look without a case of its own would leave the pixmap clear
    // and the item without a visible shape.
    switch (look) {
        case Flask:
            paint::ShadedEllipse(p, X(32), X(40), X(14), X(14), r);
            // FillRect takes whole pixels, so the scaled corners are cut down: in a little picture
            // the neck's sides at 12.25 and 15.75 become 12 and 15.
            p.FillRect(static_cast<int>(X(28)), static_cast<int>(X(14)), static_cast<int>(X(36)), static_cast<int>(X(28)), col::Snow(2));
            p.FillRect(static_cast<int>(X(27)), static_cast<int>(X(10)), static_cast<int>(X(37)), static_cast<int>(X(14)), col::Brown(6));
            break;
        case Sword: case Dagger: {
            // The blade runs up to the right by three quarters of len on both axes: a sword's tip
            // lies at (47, 17), a dagger's at (33.5, 30.5). Hilt and grip are the same for both.
            const double len = look == Sword ? 44 : 26;
            paint::Line(p, X(14), X(50), X(14 + len * 0.75), X(50 - len * 0.75), a, X(5));
            paint::Line(p, X(8), X(44), X(20), X(56), col::Gold(3), X(4));
            paint::Line(p, X(6), X(58), X(12), X(52), col::Brown(7), X(4));
            break;
        }
        case Armour:
            paint::Polygon(p, {{X(16), X(12)}, {X(48), X(12)}, {X(54), X(24)}, {X(46), X(28)}, {X(46), X(54)}, {X(18), X(54)}, {X(18), X(28)}, {X(10), X(24)}}, b);
            paint::Line(p, X(32), X(14), X(32), X(52), d, X(2));
            break;
        case Shield:
            paint::Polygon(p, {{X(12), X(10)}, {X(52), X(10)}, {X(52), X(32)}, {X(32), X(56)}, {X(12), X(32)}}, b);
            paint::Disc(p, X(32), X(28), X(6), col::Gold(2));
            break;
        case Boots:
            paint::Polygon(p, {{X(20), X(10)}, {X(34), X(10)}, {X(34), X(44)}, {X(50), X(46)}, {X(50), X(54)}, {X(20), X(54)}}, b);
            break;
        case Helm:
            paint::ShadedEllipse(p, X(32), X(34), X(20), X(18), r);
            p.FillRect(static_cast<int>(X(12)), static_cast<int>(X(34)), static_cast<int>(X(52)), static_cast<int>(X(44)), b);
            p.FillRect(static_cast<int>(X(30)), static_cast<int>(X(34)), static_cast<int>(X(34)), static_cast<int>(X(52)), d);
            break;
        case Feather:
            paint::Ellipse(p, X(32), X(32), X(10), X(24), a);
            paint::Line(p, X(32), X(8), X(32), X(58), d, X(2));
            break;
        case Bow:
            // Ten short strokes of 0.3 radian each make the curve, from -1.5 to 1.5. The string
            // below joins the same two end angles, near (21, 8) and (21, 56), so both ranges must
            // change together.
            for (int k = -5; k < 5; ++k)
                paint::Line(p, X(20 + 14 * std::cos(k * 0.3)), X(32 + 24 * std::sin(k * 0.3)), X(20 + 14 * std::cos((k + 1) * 0.3)), X(32 + 24 * std::sin((k + 1) * 0.3)), b, X(4));
            paint::Line(p, X(20 + 14 * std::cos(-1.5)), X(32 + 24 * std::sin(-1.5)), X(20 + 14 * std::cos(1.5)), X(32 + 24 * std::sin(1.5)), col::Snow(1));
            break;
        case Trap:
            paint::Ellipse(p, X(32), X(40), X(22), X(10), b);
            // Seven teeth of width 6 stand side by side from x 14 to 56, drawn after the plate so
            // that they rise in front of it.
            for (int k = 0; k < 7; ++k) paint::Polygon(p, {{X(14 + k * 6), X(38)}, {X(17 + k * 6), X(22)}, {X(20 + k * 6), X(38)}}, a);
            break;
        case Keg:
            paint::ShadedEllipse(p, X(32), X(36), X(16), X(20), r);
            paint::Line(p, X(16), X(26), X(48), X(26), col::Black, X(2));
            paint::Line(p, X(16), X(46), X(48), X(46), col::Black, X(2));
            paint::Line(p, X(32), X(16), X(40), X(6), col::Fire(3), X(2));
            break;
        case Scroll:
            p.FillRect(static_cast<int>(X(14)), static_cast<int>(X(14)), static_cast<int>(X(50)), static_cast<int>(X(50)), col::Sand(1));
            paint::Ellipse(p, X(32), X(14), X(20), X(4), col::Sand(4));
            paint::Ellipse(p, X(32), X(50), X(20), X(4), col::Sand(4));
            paint::Disc(p, X(32), X(32), X(9), a);
            break;
        case Spear:
            paint::Line(p, X(10), X(54), X(50), X(14), col::Brown(5), X(4));
            paint::Polygon(p, {{X(50), X(14)}, {X(58), X(6)}, {X(54), X(18)}}, a);
            break;
        case Axe:
            paint::Line(p, X(16), X(56), X(40), X(12), col::Brown(6), X(5));
            paint::Polygon(p, {{X(36), X(10)}, {X(54), X(14)}, {X(50), X(32)}, {X(34), X(22)}}, a);
            break;
        case Staff:
            paint::Line(p, X(20), X(58), X(38), X(14), col::Brown(6), X(4));
            paint::Disc(p, X(40), X(12), X(8), a);
            break;
        case Ring:
            paint::Disc(p, X(32), X(36), X(16), b);
            // Cuts the hole by painting the band's middle back to the clear colour. This works
            // because the item is drawn on a pixmap of its own; on the glow it would wipe that out
            // too.
            paint::Disc(p, X(32), X(36), X(10), col::Clear);
            paint::Disc(p, X(32), X(18), X(6), col::Crimson(2));
            break;
        case Flute:
            paint::Line(p, X(10), X(50), X(54), X(14), b, X(7));
            // The steps of 8 across and 6.5 up follow the slope of the pipe, 36 up over 44 across,
            // and keep the holes on its middle line.
            for (int k = 0; k < 4; ++k) paint::Disc(p, X(22 + k * 8), X(40 - k * 6.5), X(1.5), col::Black);
            break;
        case Horn:
            paint::Polygon(p, {{X(10), X(20)}, {X(54), X(12)}, {X(54), X(40)}, {X(12), X(28)}}, b);
            break;
        case Necklace:
            // The angles run from 0 to 3.15, about half a circle, and y grows downwards, so the
            // ten beads hang as a curve from right to left with the pendant at its lowest point.
            for (int k = 0; k < 10; ++k) paint::Disc(p, X(32 + 18 * std::cos(k * 0.35)), X(18 + 22 * std::sin(k * 0.35)), X(3), col::Gold(2));
            paint::Disc(p, X(32), X(44), X(7), b);
            break;
        case Book:
            p.FillRect(static_cast<int>(X(14)), static_cast<int>(X(10)), static_cast<int>(X(50)), static_cast<int>(X(54)), b);
            p.FillRect(static_cast<int>(X(18)), static_cast<int>(X(10)), static_cast<int>(X(20)), static_cast<int>(X(54)), d);
            paint::Disc(p, X(34), X(32), X(7), col::Gold(1));
            break;
        case Sack:
            paint::ShadedEllipse(p, X(32), X(38), X(20), X(18), r);
            paint::Line(p, X(26), X(18), X(38), X(18), col::Brown(7), X(3));
            break;
        case Bottle:
            paint::ShadedEllipse(p, X(32), X(40), X(12), X(16), r);
            p.FillRect(static_cast<int>(X(29)), static_cast<int>(X(8)), static_cast<int>(X(35)), static_cast<int>(X(26)), b);
            break;
        case Cloth:
            // Three folds, each 8 high with a gap of 2, in the shades 1, 3 and 5 of the ramp.
            for (int k = 0; k < 3; ++k) p.FillRect(static_cast<int>(X(10)), static_cast<int>(X(18 + k * 10)), static_cast<int>(X(54)), static_cast<int>(X(26 + k * 10)), r(1 + 2 * k));
            break;
        case Crate:
            p.FillRect(static_cast<int>(X(12)), static_cast<int>(X(16)), static_cast<int>(X(52)), static_cast<int>(X(52)), b);
            paint::Line(p, X(12), X(16), X(52), X(52), d, X(2));
            break;
        case Gem:
            paint::Polygon(p, {{X(32), X(10)}, {X(52), X(28)}, {X(32), X(56)}, {X(12), X(28)}}, a);
            // Covers the upper part of the stone just drawn, so the two shades read as facets.
            paint::Polygon(p, {{X(32), X(10)}, {X(52), X(28)}, {X(32), X(30)}}, b);
            break;
        case Bundle:
            // The stalks stand 7 apart at the foot but only 4 apart at the top, which draws them
            // together. Their shades go round as 2, 3, 4, 2, 3.
            for (int k = 0; k < 5; ++k) paint::Line(p, X(16 + k * 7), X(54), X(24 + k * 4), X(12), r(2 + k % 3), X(4));
            paint::Line(p, X(18), X(36), X(46), X(36), col::Brown(7), X(3));
            break;
        case Fur:
            paint::Ellipse(p, X(32), X(34), X(22), X(16), b);
            for (int k = 0; k < 6; ++k) paint::Line(p, X(14 + k * 7), X(24), X(16 + k * 7), X(44), a);
            break;
        case Ore:
            paint::ShadedEllipse(p, X(26), X(38), X(14), X(12), r);
            paint::ShadedEllipse(p, X(40), X(34), X(12), X(10), r);
            break;
        case Log:
            p.FillRect(static_cast<int>(X(10)), static_cast<int>(X(24)), static_cast<int>(X(50)), static_cast<int>(X(42)), b);
            paint::Ellipse(p, X(50), X(33), X(6), X(9), col::Sand(2));
            break;
        case Pot:
            paint::ShadedEllipse(p, X(32), X(38), X(18), X(14), col::Rust);
            paint::Disc(p, X(32), X(26), X(9), a);
            break;
        case Leaf:
            paint::Ellipse(p, X(32), X(32), X(12), X(22), b);
            paint::Line(p, X(32), X(12), X(32), X(56), d, X(2));
            break;
        case Jar:
            paint::ShadedEllipse(p, X(32), X(36), X(16), X(18), r);
            p.FillRect(static_cast<int>(X(24)), static_cast<int>(X(14)), static_cast<int>(X(40)), static_cast<int>(X(20)), d);
            break;
        case Meat:
            paint::ShadedEllipse(p, X(30), X(34), X(18), X(12), r);
            paint::Line(p, X(44), X(40), X(56), X(48), col::Snow(1), X(4));
            break;
    }
}

// Draws one square picture of an item. A glow of 0 to 4 is the step of the animation and puts a
// disc behind the item; -1 leaves the disc out, and glowRamp then has no effect.
BPixmap ItemPicture(const ItemRow& it, int size, int glow, Ramp glowRamp = col::Gold) {
    BPixmap p(size, size, col::Clear);
    // At size 64 the disc's radius grows from 19.2 at step 0 to 29.44 at step 4, so it stays
    // inside the picture. Its shade goes round as 1, 2, 3, 1, 2.
    if (glow >= 0) paint::Disc(p, size / 2.0, size / 2.0, size / 2.0 * (0.6 + 0.08 * glow), glowRamp(1 + glow % 3));
    // The item gets its own layer so that the outline follows its shape alone and not the edge of
    // the glow, which is already on p.
    BPixmap item(size, size, col::Clear);
    DrawLook(item, it.look, it.ramp, size / 64.0);
    paint::Outline(item, col::Black);
    paint::Stamp(p, item, 0, 0);
    return p;
}

// Fills the sprite at the frame numbers Numbers gives. The frames no item takes, 71 to 79 and 85
// to 89 at present, keep the small blank they start with, so the numbers behind them stay right.
std::vector<BPixmap> ItemSprites() {
    const PictureNumbers n = Numbers();
    std::vector<BPixmap> f(static_cast<size_t>(n.frames), Blank(2, 2));
    BPixmap none(64, 64, col::Clear);
    Font40().DrawCentred(none, 32, 32, "?", col::Ash(3), col::Black);
    f[0] = none;
    for (int i = 0; i < kItemCount; ++i) {
        const ItemRow& it = kItems[i];
        const int big = n.big[static_cast<size_t>(i)];
        // Below 90 means animated, the same border CheckDatabaseArea uses. The five frames differ
        // only in the disc behind the item: lime for the poison trap, gold for the others.
        if (big < 90)
            for (int k = 0; k < 5; ++k)  // the poison trap's cloud rises and falls
                f[static_cast<size_t>(big + k)] = ItemPicture(it, 64, k, i + 1 == kPoisonTrapId ? col::Lime : col::Gold);
        else
            f[static_cast<size_t>(big)] = ItemPicture(it, 64, -1);
        f[static_cast<size_t>(n.little[static_cast<size_t>(i)])] = ItemPicture(it, 28, -1);
    }
    return f;
}

// Builds the records in table order, so that the item with id n stands at place n - 1, as
// CheckDatabaseArea demands.
BItemDB Items() {
    const PictureNumbers n = Numbers();
    BItemDB db;
    for (int i = 0; i < kItemCount; ++i) {
        const ItemRow& it = kItems[i];
        BItemObj item;
        item.Init(it.name, i + 1);
        item.englishName = it.english;
        item.price = it.price;
        item.attack = it.attack;
        item.defence = it.defence;
        item.agility = it.agility;
        item.knowledge = it.knowledge;
        item.hp = it.hp;
        item.movement = it.movement;
        item.magicDefence = it.magicDefence;
        item.trapDefence = it.trapDefence;
        item.longRange = it.longRange;
        // The record holds only the first frame of an animated picture; the other four are the
        // numbers that follow it.
        item.bigPicture = n.big[static_cast<size_t>(i)];
        item.littlePicture = n.little[static_cast<size_t>(i)];
        db.Add(item);
    }
    return db;
}

// ---------------------------------------------------------------- the roster

struct Syllable {
    const char* hangul;
    const char* latin;
};
constexpr Syllable kSyllables[] = {
    {"카", "Ka"}, {"린", "rin"}, {"테", "Te"}, {"온", "on"}, {"바", "Ba"}, {"르", "ru"}, {"드", "de"}, {"미", "Mi"},
    {"엘", "El"}, {"로", "ro"}, {"스", "s"},  {"하", "Ha"}, {"겐", "gen"}, {"세", "Se"}, {"라", "ra"}, {"노", "No"},
    {"빈", "bin"}, {"아", "A"}, {"렌", "ren"}, {"토", "To"}, {"마", "Ma"}, {"크", "k"},  {"베", "Be"}, {"일", "il"},
    {"시", "Si"}, {"안", "an"}, {"펠", "Pel"}, {"리", "ri"}, {"오", "O"},  {"탄", "tan"}, {"질", "Jil"}, {"루", "Ru"},
};

// Unique two- and three-syllable names in a fixed order.
class NameMaker {
public:
    // Draws names until one is new and returns it in Hangul and in Latin letters. The 32 syllables
    // give 1024 names of two and 32768 of three, far more than the 131 the roster asks for, so the
    // loop finds one.
    std::pair<std::string, std::string> Next() {
        for (;;) {
            const int n = static_cast<int>(std::size(kSyllables));
            const int len = rnd.Chance(60) ? 2 : 3;
            std::string name, latin;
            for (int k = 0; k < len; ++k) {
                const Syllable& s = kSyllables[rnd.Below(n)];
                name += s.hangul;
                latin += s.latin;
            }
            // A table entry such as "rin" may come first, so the first letter is raised: 'r' is
            // 114, less 32 gives 82, 'R'.
            latin[0] = static_cast<char>(latin[0] >= 'a' && latin[0] <= 'z' ? latin[0] - 32 : latin[0]);
            // Only the Hangul name has to be unique. Two Latin ones may be alike, since 르린 and 루린
            // both give "Rurin".
            if (used.insert(name).second) return {name, latin};
        }
    }
    // Takes a name out of the draw. It has no effect on names Next has already returned, so fixed
    // names must be reserved before the first call.
    void Reserve(const std::string& name) { used.insert(name); }

private:
    // A generator apart from the one Roster uses for the figures: drawing more or fewer values
    // there leaves the names as they are.
    KitRandom rnd{"roster names"};
    std::set<std::string> used;
};

BMemberItem Member(const std::string& name, const std::string& second, int job, int ap, int dp, int dx, int intel, int cost,
                   int face, const char* remark) {
    BMemberItem m;
    m.Set(name, job, ap, dp, dx, intel, 60, cost, face);
    m.secondName = second;
    m.remark = remark;
    return m;
}

// Only sets flags and clears none, so calls add up. It must come before the member goes to add,
// which takes a copy.
void Leads(BMemberItem& m, std::initializer_list<int> classes) {
    for (const int c : classes) m.leadFlags[c] = 1;
}

// Faces that belong to nobody in particular: the generic and townsfolk faces.
bool SpareFace(int f) {
    // Besides the named faces, the numbers 34 to 45 are kept out, and so is everything from the
    // innkeeper's face upwards.
    return f >= kFirstRosterFace && f < kFaceInnkeeper && f != kFaceMen && f != kFaceGeneric && !(f >= 34 && f <= 45) &&
           f != kFaceEnemyMen && f != kFaceEscort;
}

// The keepers who speak in the buildings (and the lord a castle's panel shows), after the 141
// positions the program names.
struct Keeper {
    const char* name;
    const char* second;
    // Must differ from the other keepers' faces and from the generic one; CheckDatabaseArea tests
    // both.
    int face;
    const char* remark;
};
constexpr Keeper kKeepers[] = {
    {"여관주인", "Innkeeper", kFaceInnkeeper, "여관의 주인."},       {"상점주인", "Shopkeeper", kFaceShopkeeper, "상점의 주인."},
    {"길드장", "Guild Master", kFaceGuildMaster, "용병길드의 길드장."}, {"술집주인", "Pub Keeper", kFacePubKeeper, "주점의 주인."},
    {"사제", "Priest", kFacePriest, "사원의 사제."},                 {"병사", "Guard", kFaceGuard, "성문을 지키는 병사."},
    {"성주", "Lord", kFaceLord, "성의 주인."},
};

// The order of the add calls is the roster position: ten fixed figures at 0 to 9, the drawn ones
// at 10 to 140, and the seven keepers at 141 to 147. A member added in between would move every
// later one away from the positions the program names.
BMemberList Roster() {
    BMemberList roster;
    NameMaker names;
    auto add = [&](BMemberItem m) {
        // Fixed names are entered here before the first one is drawn, so no mercenary can be given
        // a hero's name. A drawn name is already in the set, and entering it again does nothing.
        names.Reserve(m.name);
        roster.Add(m);
    };
    // 0-5: the heroes, then the fixed figures.
    BMemberItem layban = Member("레이반", "Layban", 0, 72, 66, 64, 55, 0, kFaceLayban, "용병단의 단장. 이야기의 주인공.");
    Leads(layban, {0, 1, 2, 3, 4, 5});
    add(layban);
    BMemberItem sergio = Member("세르지오", "Sergio", 1, 70, 74, 55, 50, 0, kFaceSergio, "노련한 기사.");
    Leads(sergio, {0, 1, 2, 3});
    add(sergio);
    BMemberItem anes = Member("아네스", "Anes", 15, 50, 52, 66, 80, 0, kFaceAnes, "마법을 다루는 여검사.");
    Leads(anes, {0, 4, 5});
    add(anes);
    BMemberItem frank = Member("프랭크", "Frank", 2, 66, 60, 70, 45, 0, kFaceFrank, "레이반의 오랜 친구.");
    Leads(frank, {0, 2, 4});
    add(frank);
    BMemberItem roche = Member("로슈", "Roche", 13, 62, 56, 78, 60, 0, kFaceRoche, "과거를 숨긴 도적.");
    Leads(roche, {0, 2, 4, 5});
    add(roche);
    BMemberItem garaier = Member("가라이어", "Garaier", 3, 80, 78, 50, 40, 0, kFaceGaraier, "거대한 철퇴의 전사.");
    Leads(garaier, {0, 3, 8});
    add(garaier);
    add(Member("레이반의 부하", "Layban's man", 0, 55, 55, 55, 40, 0, kFaceMen, "No Data."));
    BMemberItem enemy = Member("적군", "Enemy", 0, 60, 60, 60, 40, 0, kFaceEnemyMen, "No Data.");
    Leads(enemy, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    add(enemy);
    add(Member("마부", "Carter", 0, 70, 70, 70, 70, 0, kFaceCarter, "No Data."));
    add(Member("호위인물", "Escort", 0, 70, 70, 70, 70, 0, kFaceEscort, "No Data."));

    KitRandom rnd("roster");
    int face = kFirstRosterFace;
    auto nextFace = [&]() {
        // Steps on before it tests, so the first face given out lies behind kFirstRosterFace. Past
        // the last face it starts again from the front, so faces repeat once the spare ones are
        // used up. At least one spare face must exist, or the loop would not end.
        do face = face >= kFaceCount - 1 ? kFirstRosterFace : face + 1;
        while (!SpareFace(face));
        return face;
    };
    // 10-34: leaders of the story's enemies; 35-85: the guilds' mercenaries; 86-118: leaders of
    // contract and encounter enemies; 119-140: the rival companies' leaders (138 unused).
    for (int pos = 10; pos <= 140; ++pos) {
        const auto [name, latin] = names.Next();
        const bool guild = pos >= 35 && pos <= 85;
        // Every fifth guild mercenary has a job from 13 to 15: position 35 gets 13 + 2 = 15,
        // position 40 gets 14 and position 45 gets 13. The rest draw from 0 to 9.
        const int job = guild ? (pos % 5 == 0 ? 13 + pos % 3 : rnd.Below(10)) : rnd.Below(10);
        // Guild mercenaries improve with their position: the base rises from 45 at 35 to 70 at 85,
        // and each of the three figures adds up to 14. Pay and fame below rise the same way, so
        // the better ones cost more. The leaders draw their base freely from 50 to 79.
        const int base = guild ? 45 + (pos - 35) / 2 : 50 + rnd.Below(30);
        BMemberItem m = Member(name, latin, job, base + rnd.Below(15), base + rnd.Below(15), base + rnd.Below(15),
                               30 + rnd.Below(60), guild ? 800 + 60 * (pos - 35) : 0, nextFace(),
                               guild ? "길드에서 일을 찾는 용병." : pos >= 119 ? "라이벌 용병단의 대장." : "No Data.");
        if (guild) {
            // Position 35 asks no fame at all, so a new company finds someone. Hiring asks
            // slightly more than appearing: at position 85 it is 700 against 600.
            m.fameToAppear = (pos - 35) * 12;
            m.fameToHire = (pos - 35) * 14;
            // Gives each mercenary at least one class to lead: his own job's, or class 0 for the
            // jobs 13 to 15, which lie beyond the ten classes used here.
            m.leadFlags[job < 10 ? job : 0] = 1;
            for (int c = 0; c < 6; ++c)
                if (rnd.Chance(35)) m.leadFlags[c] = 1;
            // The later, dearer mercenaries, 71 to 85, also lead one of the classes 6 to 9.
            if (pos > 70) m.leadFlags[6 + rnd.Below(4)] = 1;
        } else {
            for (int c = 0; c < 10; ++c) m.leadFlags[c] = 1;
        }
        add(m);
    }
    // The keepers come after the draw, so their names are not reserved for it. None can clash, as
    // each begins with a syllable that kSyllables lacks.
    for (const Keeper& k : kKeepers) add(Member(k.name, k.second, 0, 60, 60, 60, 50, 0, k.face, k.remark));
    return roster;
}

// The roster positions the program names.
constexpr int kRivalLeaders[] = {119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129,
                                 130, 131, 132, 133, 134, 135, 136, 137, 139, 140};

}  // namespace

// The item database holds frame numbers of the sprite, so both have to be written from the same
// kItems; a new database beside an old sprite would show wrong pictures.
void WriteDatabaseArea(Kit& kit) {
    kit.Sprites(".\\Spr\\Item.Qz7", ItemSprites());
    kit.Bytes(".\\Data\\Item.idb", Items().SaveBytes());
    kit.Bytes(".\\Data\\member.mdb", Roster().SaveBytes());
}

// Reads the written files back rather than looking at the tables above, so it also covers what
// saving and loading do to them. A failed item database does not stop the roster's checks.
void CheckDatabaseArea(Checker& check) {
    const std::string items = ".\\Data\\Item.idb";
    BItemDB db;
    if (check.Expect(db.Load(items) == 1, items, "the item database does not load")) {
        const int n = db.GetSize();
        check.Expect(n >= 51 && n <= 100, items, "holds " + std::to_string(n) + " items, needs 51 to 100");
        const BSprite* pictures = check.Sprite(".\\Spr\\Item.Qz7");
        for (int i = 0; i < n; ++i) {
            const BItemObj* it = db.GetAt(i);
            const std::string which = "item " + std::to_string(i + 1);
            check.Expect(it->id == i + 1, items, which + " stands at its place (id " + std::to_string(it->id) + ")");
            check.Expect(!it->name.empty(), items, which + " has a name");
            // Without the sprite the picture checks are left out, but ids and names are still
            // checked for every item.
            if (!pictures) continue;
            auto has = [&](int f) { return pictures->FrameWidth(f) > 0 && pictures->FrameHeight(f) > 0; };
            check.Expect(has(it->littlePicture), ".\\Spr\\Item.Qz7", which + ": little picture " + std::to_string(it->littlePicture));
            bool big = has(it->bigPicture);
            // For a still picture the condition fails at once and only its one frame counts; an
            // animated one needs all five.
            for (int k = 1; k < 5 && it->bigPicture < 90; ++k) big = big && has(it->bigPicture + k);
            check.Expect(big, ".\\Spr\\Item.Qz7", which + ": big picture " + std::to_string(it->bigPicture) + (it->bigPicture < 90 ? " and its four more frames" : ""));
        }
    }
    const std::string members = ".\\Data\\member.mdb";
    std::vector<uint8_t> raw;
    BMemberList roster;
    // Everything below needs the loaded roster, so the check ends here if the file cannot be read
    // or loaded. The raw bytes are kept for the count that follows.
    if (!check.Read(members, raw) || !check.Expect(roster.Load(members) == 1, members, "the roster does not load")) return;
    // The file's first four bytes, lowest first, are the number of members saved: 148 stands as
    // 148, 0, 0, 0. A file too short for them counts as 0, which the comparison below then passes.
    const int stored = raw.size() >= 4 ? raw[0] | raw[1] << 8 | raw[2] << 16 | raw[3] << 24 : 0;
    check.Expect(roster.GetSize() >= 141, members, "holds " + std::to_string(roster.GetSize()) + " mercenaries, needs 141");
    // Fewer members loaded than saved means that loading dropped some. Positions are places in the
    // list, so each one behind a dropped member would then name the wrong person.
    check.Expect(roster.GetSize() >= stored, members, "a name is used twice, so later positions move");
    for (const char* name : {"레이반", "세르지오", "아네스", "프랭크", "로슈", "가라이어", "레이반의 부하", "적군", "마부", "호위인물"})
        check.Expect(roster.Contains(name) == 1, members, std::string("the mercenary ") + name);
    std::set<int> keeperFaces;
    for (const Keeper& k : kKeepers) {
        const BMemberItem* m = roster.Find(k.name);
        if (!check.Expect(m != nullptr, members, std::string("the keeper ") + k.name)) continue;
        // The insertion comes last in the condition, so a face is entered only after it passed the
        // other tests, and the second keeper with the same face fails.
        check.Expect(m->IsCommon() && m->face != kFaceGeneric && keeperFaces.insert(m->face).second, members,
                     std::string("the keeper ") + k.name + " has a face of his own");
    }
    for (const int pos : kRivalLeaders) {
        const BMemberItem* m = roster.GetAt(pos);
        check.Expect(m && m->IsCommon(), members, "position " + std::to_string(pos) + ": a rival company's leader");
    }
    for (int pos = 35; pos <= 85; ++pos) check.Expect(roster.GetAt(pos) != nullptr, members, "position " + std::to_string(pos) + ": a guild mercenary");
    const BSprite* faces = check.Sprite(".\\Spr\\Face.Qz7");
    const BSprite* small = check.Sprite(".\\Spr\\SFace.Qz7");
    for (int i = 0; i < roster.GetSize(); ++i) {
        const BMemberItem* m = roster.GetAt(i);
        check.Expect(m->job >= 0 && m->job <= 15, members, m->name + ": job outside 0-15");
        // A face number must exist in both the large and the small sheet. The frame counts are
        // tested first, so that the width is asked only for a frame within the sheet.
        if (faces && small)
            check.Expect(m->face < faces->frameCount && m->face < small->frameCount && faces->FrameWidth(m->face) > 0, ".\\Spr\\Face.Qz7",
                         m->name + ": face " + std::to_string(m->face));
    }
}
