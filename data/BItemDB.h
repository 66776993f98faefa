// The item database: item k of the game stands at index k - 1 (the file lists ids 1, 2, 3, ...).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/BItemObj.h"

class BItemDB {
public:
    static constexpr size_t kHeaderSize = 128;
    static constexpr size_t kEnglishNameField = 48;
    static constexpr size_t kRecordReserved = 200;

    int Reset();
    void RemoveAll() { items.clear(); }
    // Item.idb. A file that does not open or does not parse leaves the items as they were (0).
    int Load(const std::string& path);
    int Save(const std::string& path) const;
    // The same from and to memory.
    int LoadBytes(const uint8_t* data, size_t size);
    std::vector<uint8_t> SaveBytes() const;

    int Add(std::unique_ptr<BItemObj> item);
    int Add(const BItemObj& item) { return Add(std::make_unique<BItemObj>(item)); }
    int RemoveAt(int index);
    int GetSize() const { return static_cast<int>(items.size()); }
    // Null outside the database.
    BItemObj* GetAt(int index) const;
    int IndexOfId(int id) const;
    BItemObj* FindById(int id) const;
    BItemObj* FindByName(const std::string& text) const;
    int IsTargetedItem(int id) const;
    // A random available item among the ids 1, 2, 4 and 37 to 51, else item 1; null when the
    // database is empty. The team does not matter.
    BItemObj* RandomLoot(int team) const;

private:
    std::vector<std::unique_ptr<BItemObj>> items;
};

extern BItemDB g_ItemDB;
