// One queued story action, and the element of a contract's talk-line lists.
#pragma once

#include <cstdint>
#include <string>

class WFMenuBox;
class WFTeamItem;

class BEventItem {
public:
    int32_t type = 0;  // 0 to 10
    std::string speaker;
    std::string text;
    int32_t style = 0;  // the talk style word
    WFMenuBox* box = nullptr;  // callback target, not owned
    int32_t message = 0;
    std::string town;
    int32_t value = 0;
    std::string mapName;
    int32_t battleId = 0;
    WFTeamItem* team = nullptr;  // not owned
    int32_t partyBuilding = 0;
    int32_t requestOrigin = 0;
    int32_t battleResult = 0;  // 1 won, 0 lost
    int32_t effectKind = 0;    // 1 to 4
    std::string picturePath;
};
