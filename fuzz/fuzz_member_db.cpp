// Mercenary roster (.mdb) loader.
#include <cstddef>
#include <cstdint>

#include "data/BMemberList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BMemberList list;
    if (list.LoadBytes(data, size)) {
        for (int i = 0; i < list.GetSize(); ++i) {
            // The arguments come from the record itself, its own job and its own experience, so
            // values from the file reach the rules unchanged.
            BMemberItem* m = list.GetAt(i);
            m->GetEffAP();
            m->CanLead(m->job);
            m->IsStayOver();
            m->AddExp(m->exp);
        }
        list.SaveBytes();
    }
    return 0;
}
