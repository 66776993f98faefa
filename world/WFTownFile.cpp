/*
 * Reads and writes the list of towns with their stock. Reading takes all town records first, then
 * the version, then one stock block per town, and a failure in any helper travels up as false
 * until ReadTownFile answers 0. The writers put down the same fields in the same order, so a
 * change on one side needs its match on the other. Stock comes back through the towns' own Add
 * methods, which may turn entries away, so a town can offer less after reading than was written.
 */
#include "world/WFTownFile.h"

#include <algorithm>

#include "data/BJobDB.h"
#include "engine/ByteReader.h"
#include "engine/Cp949.h"
#include "world/WFTownItem.h"

namespace {

using F = WFTownFile;

// lo is the lowest value allowed: the soldier flags may be any int, while the stock must not be
// negative.
bool ReadInts(BByteReader& r, int32_t (&table)[WFTownItem::kClasses][WFTownItem::kGrades], int32_t lo) {
    for (auto& row : table)
        for (int32_t& v : row)
            if (!r.I32(v, lo, INT32_MAX)) return false;
    return true;
}

bool ReadPoint(BByteReader& r, BPoint& p) {
    return r.I32(p.x, -F::kMaxTile, F::kMaxTile) && r.I32(p.y, -F::kMaxTile, F::kMaxTile);
}

bool ReadExit(BByteReader& r, WFTownItem& town, int i) {
    std::string neighbour;
    BPoint point;
    int32_t length;
    if (!r.String(neighbour) || !ReadPoint(r, point) || !r.I32(length, 0, WFTownExit::kMaxRoute)) return false;
    // The length has already been held to kMaxRoute, so a damaged number cannot ask for a huge
    // road.
    std::vector<BPoint> road(static_cast<size_t>(length));
    for (BPoint& p : road)
        if (!ReadPoint(r, p)) return false;
    // SetExit empties the exit's road, so SetRoute has to come after it.
    town.SetExit(i, neighbour, point);
    town.SetRoute(i, std::move(road));
    return r.Skip(F::kExitReserved);
}

bool ReadTown(BByteReader& r, WFTownItem& town) {
    std::string name, battleFile;
    BPoint position;
    if (!r.String(name) || !r.String(battleFile) || !ReadPoint(r, position)) return false;
    // Init clears the alias, the exits, the reserved field and the soldier stock, so it must run
    // before those are read into the town.
    town.Init(name, position);
    town.battleFile = battleFile;
    if (!r.I32(town.battlePlace) || !r.I32(town.reserved)) return false;
    if (!ReadInts(r, town.soldierFlags, INT32_MIN) || !ReadInts(r, town.soldierStock, 0)) return false;
    // The temple's date is not stored.
    for (int k = 0; k < 4; ++k)
        if (!town.restockDates[k].Read(r)) return false;
    if (!r.FixedString(town.alias, F::kAliasField)) return false;
    // Cut to the length Cp949Prefix answers for a limit of 47 bytes, one less than the field
    // holds.
    town.alias.resize(Cp949Prefix(town.alias, WFTownItem::kAliasMax));
    if (!r.Skip(F::kTownReserved)) return false;
    for (int i = 0; i < WFTownItem::kExits; ++i)
        if (!ReadExit(r, town, i)) return false;
    return true;
}

// A section's entry count, which must fit in what is left of the file.
bool ReadCount(BByteReader& r, size_t entrySize, int32_t& count) {
    // Dividing the bytes left avoids the overflow that multiplying the count could bring. With 300
    // bytes left and entries of 136, two fit and a count of 3 fails.
    return r.I32(count) && count >= 0 && static_cast<size_t>(count) <= r.left() / entrySize ? true : r.Fail();
}

// Serves the shop and the temple, whose entries are alike: an id, the pieces and the reserved
// bytes. add decides which list receives them.
bool ReadItemSection(BByteReader& r, WFTownItem& town, void (WFTownItem::*add)(int, int)) {
    int32_t count;
    if (!ReadCount(r, 8 + F::kEntryReserved, count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        int32_t id, pieces;
        if (!r.I32(id) || !r.I32(pieces, 0, INT32_MAX) || !r.Skip(F::kEntryReserved)) return false;
        (town.*add)(id, pieces);
    }
    return true;
}

bool ReadStock(BByteReader& r, WFTownItem& town) {
    // The Add methods append, so the lists have to start empty.
    for (int k = 0; k < WFTownItem::kLists; ++k) town.ClearList(k);
    if (!ReadItemSection(r, town, &WFTownItem::AddShopItem)) return false;

    int32_t count;
    if (!ReadCount(r, 4 + F::kEntryReserved, count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        int32_t position;
        if (!r.I32(position) || !r.Skip(F::kEntryReserved)) return false;
        // AddMember tests the mercenary against the present roster and fame and draws the chance
        // of staying away again, so one that was saved may be missing after a load.
        town.AddMember(position);
    }

    // Commissions are stored by id and looked up on the board again. AddCommission then compares
    // the origin with the name and alias that ReadTown has already filled in.
    if (!ReadCount(r, 4 + F::kEntryReserved, count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        int32_t id;
        if (!r.I32(id) || !r.Skip(F::kEntryReserved)) return false;
        // A contract no longer on the board is dropped.
        if (BJobDBItem* contract = g_JobDB.FindById(id)) town.AddCommission(*contract);
    }

    if (!ReadCount(r, 12 + F::kEntryReserved, count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        int32_t soldierClass, grade, amount;
        // AddSoldierOffer takes its numbers unchecked, so the ranges are enforced here: class 0 to
        // 15, grade 0 to 2 and no negative amount.
        if (!r.I32(soldierClass, 0, WFTownItem::kClasses - 1) || !r.I32(grade, 0, WFTownItem::kGrades - 1) ||
            !r.I32(amount, 0, INT32_MAX) || !r.Skip(F::kEntryReserved))
            return false;
        town.AddSoldierOffer(soldierClass, grade, amount);
    }

    return ReadItemSection(r, town, &WFTownItem::AddTempleGood);
}

void WriteTown(BByteWriter& w, const WFTownItem& town) {
    w.String(town.name);
    w.String(town.battleFile);
    w.I32(town.position.x);
    w.I32(town.position.y);
    w.I32(town.battlePlace);
    w.I32(town.reserved);
    for (const auto& row : town.soldierFlags)
        for (int32_t v : row) w.I32(v);
    for (const auto& row : town.soldierStock)
        for (int32_t v : row) w.I32(v);
    // Stops before kTemple, as the loop in ReadTown does.
    for (int k = 0; k < 4; ++k) town.restockDates[k].Write(w);
    w.FixedString(town.alias, F::kAliasField);
    w.Zeros(F::kTownReserved);
    for (const WFTownExit& e : town.exits) {
        w.String(e.neighbourName);
        w.I32(e.exitPoint.x);
        w.I32(e.exitPoint.y);
        // The reader fails the whole file on a longer road, so it is cut here as well.
        const int length = std::min(e.RouteLength(), WFTownExit::kMaxRoute);
        w.I32(length);
        for (int k = 0; k < length; ++k) {
            w.I32(e.routePoints[static_cast<size_t>(k)].x);
            w.I32(e.routePoints[static_cast<size_t>(k)].y);
        }
        w.Zeros(F::kExitReserved);
    }
}

void WriteStock(BByteWriter& w, const WFTownItem& town) {
    // The list numbers give the order of the sections, and ReadStock relies on it: shop, members,
    // commissions, soldiers, temple.
    for (int k = 0; k < WFTownItem::kLists; ++k) {
        const BGoodsList& list = town.lists[k];
        w.I32(static_cast<int32_t>(list.size()));
        for (const auto& g : list) {
            if (k == WFTownItem::kSoldiers) {
                w.I32(g->soldierClass);
                w.I32(g->soldierGrade);
            } else {
                w.I32(g->id);
            }
            // Members and commissions get an amount of 1 from their Add methods, so none is stored
            // for them.
            if (k == WFTownItem::kShop || k == WFTownItem::kSoldiers || k == WFTownItem::kTemple) w.I32(g->amount);
            w.Zeros(F::kEntryReserved);
        }
    }
}

}  // namespace

int ReadTownFile(const uint8_t* data, size_t size, WFTownList& out) {
    BByteReader r(data, size);
    int32_t count;
    if (!r.I32(count, 0, F::kMaxTowns) || !r.Skip(F::kHeaderReserved)) return 0;
    WFTownList towns;
    for (int32_t i = 0; i < count; ++i) {
        auto town = std::make_unique<WFTownItem>();
        if (!ReadTown(r, *town)) return 0;
        // The record's place in the file chooses the buildings, so reordering towns would change
        // what they have.
        town->SetBuildings(i);
        towns.push_back(std::move(town));
    }
    int32_t version;
    if (!r.I32(version)) return 0;
    // Other versions have no stock blocks: the towns keep empty lists.
    if (version == F::kVersion)
        for (const auto& town : towns)
            if (!ReadStock(r, *town)) return 0;
    out = std::move(towns);
    return 1;
}

std::vector<uint8_t> WriteTownFile(const WFTownList& towns) {
    BByteWriter w;
    w.I32(static_cast<int32_t>(towns.size()));
    w.Zeros(F::kHeaderReserved);
    for (const auto& town : towns) WriteTown(w, *town);
    // Stands ahead of the stock blocks because the reader decides by it whether to read them.
    w.I32(F::kVersion);
    for (const auto& town : towns) WriteStock(w, *town);
    // The explicit move is needed because data is a member of w; a plain return would copy it.
    return std::move(w.data);
}
