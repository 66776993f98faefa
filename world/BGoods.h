// One entry of a stock list: an item with its pieces, a mercenary for hire, a contract on
// offer or a soldier type with the number available. Town lists, the company's inventory and
// the building screens all use it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BItemObj;
class BMemberItem;
class BJobDBItem;

struct BGoods {
    // The record the entry refers to, by kind of list (none for a soldier entry); not owned.
    BItemObj* item = nullptr;
    BMemberItem* member = nullptr;
    BJobDBItem* contract = nullptr;
    std::string name;  // item name, mercenary name or contract title
    int32_t amount = 0;
    int32_t chosen = 0;  // mark of the building screens
    int32_t soldierClass = 0;
    int32_t soldierGrade = 0;
    int32_t id = 0;  // item id, roster position or contract id
};

// Entries keep their address while the list changes: screens hold pointers to them.
using BGoodsList = std::vector<std::unique_ptr<BGoods>>;
