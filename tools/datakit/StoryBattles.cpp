#include "tools/datakit/StoryBattles.h"

namespace {

// The story requests each battle with or without party building (story/BEventMng*). Without
// it, the team file's company is the one the story has at that point: the first battle's four
// friends, the inn at night after 로슈 joined, the storm on 훈트발룬.
const std::vector<StoryBattle> kStoryBattles = {
    {"s01-01", false, {{"레이반대", "레이반", 0, 0, 6}, {"창병대", "레이반", 2, 0, 6}}},
    {"s07-01", true, {}},
    {"s10-01", true, {}},
    {"s13-01", true, {}},
    {"s17-01", false, {{"레이반대", "레이반", 0, 0, 6}, {"창병대", "레이반", 2, 0, 6}}},
    {"s18-01", false, {{"레이반대", "레이반", 0, 0, 6}, {"창병대", "레이반", 2, 0, 6}}},
    {"s18-02", true, {}},
    {"s20-01", true, {}},
};

}  // namespace

std::span<const StoryBattle> StoryBattles() { return kStoryBattles; }

const StoryBattle* FindStoryBattle(const std::string& file) {
    for (const StoryBattle& b : kStoryBattles)
        if (file == b.file) return &b;
    return nullptr;
}
