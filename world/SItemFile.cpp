/*
 * Shows one save slot as a list row and converts its header between bytes and fields. The
 * constructor reads the header from the path in the entry's name, and Draw shows the text kept
 * from then, so a file written later appears only after another ReadHeader. Clicks set or clear
 * the entry's mark and touch no file.
 */
#include "world/SItemFile.h"

#include <cstdio>

#include "engine/ByteReader.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/BWaveSound.h"
#include "engine/Cp949.h"
#include "engine/GameWindow.h"
#include "platform/Platform.h"
#include "world/BGoods.h"

namespace {

constexpr int kClickSound = 11;
constexpr COLORREF kHoverColour = 0x00FFFF;
constexpr COLORREF kTextColour = 0xFFFFFF;

void WriteField(BByteWriter& w, const std::string& text) {
    // One byte of the field is held back, so a zero follows even the longest text.
    const size_t n = Cp949Prefix(text, SItemFile::kFieldSize - 1);
    w.Bytes(text.data(), n);
    w.Zeros(SItemFile::kFieldSize - n);
}

}  // namespace

std::string SlotHeaderPath(int slotIndex) {
    char name[32];
    // Slots count from 0 and files from 1: slot 0 is Data01.Sav.
    std::snprintf(name, sizeof name, "Data%02d.Sav", slotIndex + 1);
    return std::string(".\\Save\\") + name;
}

std::string SlotText(const std::string& town, const BDate& date) {
    // Month and day are stored from 0: month 0, day 14 reads as 1 and 15.
    return town + "에서 " + std::to_string(date.year) + " 년 " + std::to_string(date.month + 1) + " 월 " +
           std::to_string(date.day + 1) + " 일에 저장.";
}

SItemFile::SItemFile(BGoods* entry, int slotIndex) : slot(slotIndex) {
    goods = entry;
    if (goods) {
        goods->amount = 1;
        goods->chosen = 0;
    }
    ReadHeader();
}

int SItemFile::ParseHeader(const uint8_t* data, size_t size, BDate& outDate, std::string& outPlace,
                           std::string& outText) {
    BByteReader r(data, size);
    BDate d;
    std::string p, t;
    // The order matters: the month has passed its range check before MonthLength uses it, and a
    // failed read stops the chain.
    if (!r.I32(d.year) || !r.I32(d.month, 0, 11) || !r.I32(d.day, 0, BDate::MonthLength(d.month) - 1) ||
        !r.I32(d.hour, 0, 23) || !r.FixedString(p, kFieldSize) || !r.FixedString(t, kFieldSize))
        return 0;
    // The results are handed over only when every field was read, so a failure leaves the caller's
    // values as they were.
    outDate = d;
    outPlace = std::move(p);
    outText = std::move(t);
    return 1;
}

std::vector<uint8_t> SItemFile::HeaderBytes(const BDate& d, const std::string& p, const std::string& t) {
    BByteWriter w;
    d.Write(w);
    WriteField(w, p);
    WriteField(w, t);
    return std::move(w.data);
}

int SItemFile::ReadHeader() {
    std::vector<uint8_t> bytes;
    if (goods && plat::ReadFile(goods->name, bytes) && ParseHeader(bytes.data(), bytes.size(), date, place, text))
        return 1;
    // A missing entry, an unreadable file and a bad header all end here and look like an empty
    // slot.
    place.clear();
    text = kEmptyText;
    return 0;
}

void SItemFile::Draw(int, int) {
    BScreen& s = *g_CurScreen;
    BPoint cursor;
    GetGameCursorPos(cursor);
    const bool under = cursor.x >= left && cursor.x <= right && cursor.y >= top && cursor.y <= bottom;
    s.textColor = under ? kHoverColour : kTextColour;
    g_sprBoard.Draw(left + 5, top + 5, 2, 1);
    CFont* previous = g_fontGdi21 ? s.SelectFont(g_fontGdi21) : nullptr;
    char number[24];
    std::snprintf(number, sizeof number, "File: %2d", slot + 1);
    s.ShadowTextOut(left + 15, top + 10, number);
    s.ShadowTextOut(left + 15, top + 40, text);
    // The colour belongs to the screen and would otherwise carry over to whatever is drawn next.
    s.textColor = kTextColour;
    if (g_fontGdi21) s.SelectFont(previous);
}

void SItemFile::OnLeftClick() {
    if (goods) goods->chosen = 1;
    g_Sounds[kClickSound].Play(0, 0);
}

void SItemFile::OnRightClick() {
    if (goods) goods->chosen = 0;
}
