// The buildings and stock of the game's towns, keyed by town index (the town's place in the
// town file). Indexes without a row have no buildings and empty lists.
#pragma once

#include <span>

struct TownStockEntry {
    int id;      // item id
    int pieces;
};

struct TownTableRow {
    int buildings[6];  // guild, pub, temple, item shop, castle, inn
    std::span<const TownStockEntry> shop;
    std::span<const TownStockEntry> temple;
    std::span<const int> members;  // roster positions
};

// The row of a town index; null for an index without one.
const TownTableRow* FindTownTableRow(int townIndex);
