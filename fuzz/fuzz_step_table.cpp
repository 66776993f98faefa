// Step table (Step*.ini) reader, for team numbers and for soldier-type codes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/StepTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int teams[kStepTeamCount] = {};
    int soldiers[kStepSoldierCount] = {};
    LoadStepText(text, StepCodes::Team, teams, kStepTeamCount);
    LoadStepText(text, StepCodes::SoldierType, soldiers, kStepSoldierCount);
    return 0;
}
