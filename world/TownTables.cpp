/*
 * Holds the fixed buildings, stock and members of the towns as constant arrays, joined by one
 * table that is searched by town index. The number in an array's name is the index of the town
 * whose row uses it. Rows view the arrays through spans and copy nothing, which works because both
 * live as long as the program. A list that a town lacks is an empty span, so callers can loop over
 * it without a test.
 */
#include "world/TownTables.h"

namespace {

using E = TownStockEntry;

// Each pair is an item id and its pieces: {9, 2} puts two of item 9 on sale. No list names an item
// twice, and no item stands in both the shop and the temple of one town.
constexpr E kShop1[] = {{9, 2}, {11, 3}, {26, 5}, {6, 3}, {29, 5}, {7, 3}, {14, 1}, {36, 1}, {13, 3}, {17, 5}, {18, 5}};
constexpr E kTemple1[] = {{1, 25}, {3, 25}, {20, 9}, {21, 8}, {23, 7}, {24, 5}, {31, 3}};
// These are roster positions, not item ids. No position is listed for two towns; keep it so when
// adding one, or the same member would be offered in both.
constexpr int kMembers1[] = {35, 36};

constexpr E kShop3[] = {{2, 5}, {5, 5}, {29, 7}, {26, 6}, {27, 2}, {6, 3}, {8, 5}, {12, 1}, {34, 1}};
constexpr int kMembers3[] = {37, 38, 39, 40};

constexpr E kShop4[] = {{1, 1}, {5, 1}, {7, 1}, {26, 1}, {27, 1}, {28, 1}, {6, 1}, {11, 1}, {25, 1}, {41, 1}, {43, 1}, {51, 1}};
constexpr int kMembers4[] = {56, 57, 58, 59, 60};

constexpr E kShop5[] = {{1, 5}, {5, 2}, {14, 1}, {34, 1}, {39, 7}};
constexpr int kMembers5[] = {78, 79, 80};

constexpr E kShop6[] = {{6, 1}, {9, 1}, {7, 1}, {35, 2}, {38, 5}, {44, 3}};
constexpr E kTemple6[] = {{2, 14}, {3, 8}, {32, 1}};

constexpr E kTemple7[] = {{14, 1}, {31, 4}, {1, 10}, {5, 10}, {19, 2}, {20, 12}, {21, 7}, {22, 8}, {23, 5}, {47, 3}};
constexpr int kMembers7[] = {41};

constexpr E kShop8[] = {{26, 15}, {27, 15}, {28, 15}, {29, 15}, {6, 1},  {9, 1},  {13, 2}, {11, 14}, {17, 8},
                        {18, 12}, {37, 21}, {38, 10}, {44, 2},  {51, 5}, {7, 1}, {16, 1}, {14, 1},  {35, 2}};
constexpr E kTemple8[] = {{2, 10}, {3, 7}, {24, 5}, {25, 4}, {20, 8}, {22, 3}};
constexpr int kMembers8[] = {42, 43, 44, 45, 46, 47, 48};

constexpr E kShop10[] = {{1, 8}, {5, 9}, {28, 10}, {9, 5}, {11, 7}, {13, 5}, {17, 4}, {18, 3},
                         {16, 1}, {8, 2}, {10, 1}, {36, 1}, {32, 1}, {45, 2}, {51, 10}, {40, 3}};
constexpr int kMembers10[] = {49, 50, 51};

constexpr E kTemple11[] = {{1, 7}, {5, 5}, {34, 1}, {2, 12}, {4, 14}, {19, 12}, {21, 5}, {20, 21}, {48, 3}};
constexpr int kMembers11[] = {52, 53, 54, 55};

constexpr E kShop12[] = {{29, 8}, {27, 7}, {11, 10}, {18, 13}, {16, 1}, {8, 1}, {10, 1}, {30, 2}, {49, 3}, {40, 2}, {51, 6}};
constexpr E kTemple12[] = {{1, 18}, {5, 7}, {31, 2}, {19, 8}, {20, 17}, {21, 13}, {22, 15}, {23, 14}, {24, 11}, {25, 15}};
constexpr int kMembers12[] = {76, 77};

constexpr E kShop13[] = {{6, 1}, {9, 1}, {13, 2}, {18, 34}, {8, 1}, {14, 1}, {36, 1}, {42, 23}, {38, 7}};
constexpr E kTemple13[] = {{2, 15}, {5, 12}, {30, 1}, {20, 8}, {23, 5}};
constexpr int kMembers13[] = {61, 62, 63, 65, 66, 67, 68, 69};

// The matching row has just the guild and temple flags set, so this town has a temple list and no
// shop list.
constexpr E kTemple17[] = {{2, 25}, {3, 10}, {15, 1}, {12, 1}, {33, 2}, {19, 13}, {46, 5}};
constexpr int kMembers17[] = {72, 74, 75};

constexpr E kShop35[] = {{2, 5}, {5, 3}, {28, 5}, {29, 20}, {11, 18}, {41, 5}, {37, 7}, {15, 1}, {10, 1}};
constexpr int kMembers35[] = {81, 82, 83, 84, 85};

constexpr E kShop36[] = {{26, 1}, {28, 1}, {6, 1}, {29, 1}, {9, 1}, {11, 1}, {7, 1}, {33, 1}, {17, 1}, {50, 1}, {45, 1}, {51, 1}};
constexpr E kTemple36[] = {{2, 5}, {3, 12}, {21, 12}, {22, 11}, {24, 3}};
constexpr int kMembers36[] = {70, 71};

// The index is stored beside the row because town indexes have gaps, such as 2 and 9; a place in
// kRows is not a town index.
struct Row {
    int index;
    TownTableRow row;
};

// Buildings: guild, pub, temple, item shop, castle, inn.
const Row kRows[] = {
    {1, {{1, 1, 1, 1, 1, 1}, kShop1, kTemple1, kMembers1}},
    {3, {{1, 1, 0, 1, 0, 1}, kShop3, {}, kMembers3}},
    {4, {{1, 1, 0, 1, 0, 1}, kShop4, {}, kMembers4}},
    {5, {{1, 1, 0, 1, 0, 1}, kShop5, {}, kMembers5}},
    {6, {{1, 1, 1, 1, 1, 1}, kShop6, kTemple6, {}}},
    {7, {{1, 1, 1, 1, 0, 1}, {}, kTemple7, kMembers7}},
    {8, {{1, 1, 1, 1, 1, 1}, kShop8, kTemple8, kMembers8}},
    {10, {{1, 1, 0, 1, 1, 1}, kShop10, {}, kMembers10}},
    {11, {{1, 1, 1, 0, 0, 1}, {}, kTemple11, kMembers11}},
    {12, {{1, 1, 1, 1, 0, 1}, kShop12, kTemple12, kMembers12}},
    {13, {{1, 1, 1, 1, 1, 1}, kShop13, kTemple13, kMembers13}},
    {17, {{1, 0, 1, 0, 0, 0}, {}, kTemple17, kMembers17}},
    {35, {{1, 1, 0, 1, 0, 1}, kShop35, {}, kMembers35}},
    {36, {{1, 1, 1, 1, 1, 1}, kShop36, kTemple36, kMembers36}},
};

}  // namespace

// A linear search over a few rows. The pointer leads into the constant table, so the caller must
// not free it and may keep it.
const TownTableRow* FindTownTableRow(int townIndex) {
    for (const Row& r : kRows)
        if (r.index == townIndex) return &r.row;
    return nullptr;
}
