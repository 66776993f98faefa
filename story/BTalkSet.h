// A named talk set of the talk script: its paragraphs in script order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "story/BTalkUnit.h"

class BTalkSet {
public:
    const std::string& GetName() const { return name; }
    void SetName(const std::string& newName) { name = newName; }
    void AddUnit(std::unique_ptr<BTalkUnit> unit) {
        if (unit) units.push_back(std::move(unit));
    }
    // Null outside the set.
    BTalkUnit* GetUnit(int n) const {
        return n >= 0 && n < GetUnitCount() ? units[static_cast<size_t>(n)].get() : nullptr;
    }
    int GetUnitCount() const { return static_cast<int>(units.size()); }
    void ClearUnits() { units.clear(); }

    std::vector<std::unique_ptr<BTalkUnit>> units;
    std::string name;
};
