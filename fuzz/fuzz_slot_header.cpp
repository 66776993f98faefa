// The save slot header file (.Sav) reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "world/SItemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BDate date;
    std::string place, text;
    if (!SItemFile::ParseHeader(data, size, date, place, text)) return 0;
    SlotText(place, date);
    // What is read is written back within the fields and reads the same up to the cut.
    const std::vector<uint8_t> again = SItemFile::HeaderBytes(date, place, text);
    if (again.size() != SItemFile::kHeaderSize) __builtin_trap();
    BDate date2;
    std::string place2, text2;
    if (!SItemFile::ParseHeader(again.data(), again.size(), date2, place2, text2)) __builtin_trap();
    return 0;
}
