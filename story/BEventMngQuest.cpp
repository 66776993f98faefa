// The story's side of contracts, reached from the town and building hooks. Not written yet:
// until it is, an active contract is neither checked nor settled when the company reports.
#include "story/BEventMng.h"

void BEventMng::CheckQuest(int /*placeKind*/) {}

void BEventMng::QuestSucceeded(BJobDBItem& /*contract*/) {}
