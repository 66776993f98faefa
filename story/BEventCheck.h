// One event flag: a designer's label, the id the story reads and writes it by, and its value.
#pragma once

#include <cstdint>
#include <string>

class BEventCheck {
public:
    BEventCheck() = default;
    BEventCheck(std::string flagName, int32_t flagId, int32_t flagValue)
        : name(std::move(flagName)), id(flagId), value(flagValue) {}

    std::string name;
    int32_t id = 0;
    int32_t value = 0;
};
