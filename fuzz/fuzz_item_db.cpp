// Item database (.idb) loader.
#include <cstddef>
#include <cstdint>

#include "data/BItemDB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BItemDB db;
    if (db.LoadBytes(data, size)) {
        // Looks each item up by its own id, so the search runs with every id the file brought.
        for (int i = 0; i < db.GetSize(); ++i) db.FindById(db.GetAt(i)->id);
        db.RandomLoot(0);
        db.SaveBytes();
    }
    return 0;
}
