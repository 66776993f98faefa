/*
 * Sets up a contract, marks it as taken and collects its talk lines. Init gives the defaults that
 * later code overwrites, and Accept relies on days, kind and the item counts being filled in by
 * then.
 */
#include "data/BJobDBItem.h"

#include <algorithm>

#include "data/BItemDB.h"
#include "data/DataHooks.h"

int BJobDBItem::Init(const std::string& newTitle, int newId) {
    title = newTitle;
    id = newId;
    accepted = completed = battleResult = 0;
    // Kind and days go back to 0 too, so callers set them after Init.
    kind = fameReward = pay = days = 0;
    payInAdvance = 1;
    placeKind = 0;
    destination = origin = "히엔성";
    fameToAppear = appearFlag = autoBattle = victoryKind = battleEventId = team = wagons = 0;
    turnLimit = -1;
    battleFile.clear();
    targetPlace.clear();
    teamFile.clear();
    std::fill(std::begin(itemCounts), std::end(itemCounts), 0);
    return 1;
}

void BJobDBItem::Accept() {
    DataToday(deadline);
    // Seven days taken on the 3rd give the 10th; negative days count as 0.
    deadline.AddDays(std::max(days, 0));
    accepted = 1;
    battleResult = 0;
    if (kind != kItemRequest) return;
    // Item counts are matched by database position, so the loop stops at the shorter of the two.
    const int n = std::min(g_ItemDB.GetSize(), kItemCounts);
    for (int i = 0; i < n; ++i) {
        BItemObj* item = g_ItemDB.GetAt(i);
        // A negative limit means none.
        if (itemCounts[i] > 0 && item->GetCountLimit() >= 0) item->AddCountLimit(itemCounts[i]);
    }
}

void BJobDBItem::AddTalkLine(int k, const std::string& speaker, const std::string& text, int style) {
    if (k < 0 || k >= kTalkLists) return;
    BEventItem line;
    line.type = 1;
    line.speaker = speaker;
    line.text = text;
    line.style = style;
    talk[k].push_back(std::move(line));
}
