// The company's file (.ppi) loader.
#include <cstddef>
#include <cstdint>

#include "world/WFPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WFPlayer company;
    if (!company.LoadBytes(data, size)) return 0;
    company.SaveBytes();
    company.GetFameLevel();
    company.PayMonthly();
    company.ApplyUnpaidMonth();
    // The count is asked for again on each round, so the index stays below it even when a removal
    // shortens the list.
    for (int i = 0; i < company.GetItemCount(); ++i) company.RemoveItem(company.GetItemId(i));
    return 0;
}
