// One save slot in the inn's slot list: the slot number and the line of its header file
// ".\Save\DataNN.Sav" (NN the slot index + 1), which holds the date, the town and the text of
// the save.
//
// Header file, 416 bytes, little-endian, no header of its own: int32 year, month (0 to 11), day
// (0-based), hour; then the town and the text, each a zero-ended cp949 field of 200 bytes. A
// text is cut to 199 bytes (on a character boundary) so that its zero byte fits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/BDate.h"
#include "world/WFMenuBox.h"

class SItemFile : public SItem {
public:
    static constexpr size_t kFieldSize = 200;
    static constexpr size_t kHeaderSize = 16 + 2 * kFieldSize;

    // entry names the header file; its amount becomes 1, its mark 0, and the header is read.
    SItemFile(BGoods* entry, int slotIndex);

    // The slot's box, its number and its text, yellow under the cursor.
    void Draw(int cx, int cy) override;
    // Marks the slot with the click sound; a right click takes the mark off.
    void OnLeftClick() override;
    void OnRightClick() override;

    // A header that does not open or does not hold a valid date and both fields shows as empty
    // (0). The header is written with the game it names (BEventMng::SaveGame).
    int ReadHeader();
    // The header's fields from its bytes; 0 for a short file or a date out of range.
    static int ParseHeader(const uint8_t* data, size_t size, BDate& date, std::string& place, std::string& text);
    static std::vector<uint8_t> HeaderBytes(const BDate& date, const std::string& place, const std::string& text);

    // No game to load: a header without a town or with the empty text.
    bool IsEmpty() const { return place.empty() || text == kEmptyText; }

    static constexpr const char* kEmptyText = "Empty";

    std::string place;
    std::string text = kEmptyText;
    BDate date;
    int slot = 0;
};

// ".\Save\Data%02d.Sav" of slot index i (Data01.Sav for slot 0).
std::string SlotHeaderPath(int slotIndex);
// The line of a save: "%s에서 %d 년 %d 월 %d 일에 저장." with the town and the date shown 1-based.
std::string SlotText(const std::string& town, const BDate& date);
