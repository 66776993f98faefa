// Rules file (member.inf) reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/BTokenizer.h"
#include "data/RuleTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BTokenizer scanner;
    // The view carries the length, so the bytes are handed over uncopied and without a terminating
    // zero.
    LoadRuleText(scanner, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
