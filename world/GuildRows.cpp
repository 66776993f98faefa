/*
 * Draws the guild's list rows and turns clicks into marks on the entries behind them. A row keeps
 * a pointer to its entry, and a row built from a unique_ptr also owns it; chosen is the one value
 * that clicks write and the deals read later. The draw methods share the screen's selected font
 * and text colour, so each puts back what it changes before it returns. Text is measured with
 * whichever font is selected at that moment, hence the measuring inside the font scopes.
 */
#include "world/GuildRows.h"

#include <algorithm>

#include "data/BJobDBItem.h"
#include "data/BMemberList.h"
#include "engine/BColorLut.h"
#include "engine/BScreen.h"
#include "engine/BSprFont.h"
#include "engine/BSprite.h"
#include "engine/BWaveSound.h"
#include "engine/GameWindow.h"
#include "world/BGoods.h"
#include "world/GuildDeals.h"

namespace {

constexpr int kClickSound = 11;
constexpr COLORREF kYellow = 0x00FFFF, kWhite = 0xFFFFFF;
constexpr int kGreyFaceTable = 3;    // grey ramp over 227 to 238
constexpr int kDimBadgeTable = 53;   // toward black, 46 % kept
constexpr int kWrapWidth = 360;

void Click() { g_Sounds[kClickSound].Play(0, 0); }

bool CursorIn(const SItem& row) {
    BPoint p;
    GetGameCursorPos(p);
    // All four edges belong to the row.
    return p.x >= row.left && p.x <= row.right && p.y >= row.top && p.y <= row.bottom;
}

// "%2d": at least two characters, spaces in front.
std::string Pad2(int n) {
    std::string s = std::to_string(n);
    if (s.size() < 2) s.insert(0, 2 - s.size(), ' ');
    return s;
}

// The result depends on the font now selected, so call it only after selecting the one that will
// draw the text.
int TextWidth(std::string_view text) { return g_CurScreen->GetTextExtent(text, text.size()).cx; }
int TextHeight(std::string_view text) { return g_CurScreen->GetTextExtent(text, text.size()).cy; }

// Selects a font for the life of the object and the previous one again afterwards.
class FontScope {
public:
    // A null font leaves the current selection alone, and the destructor then restores nothing.
    explicit FontScope(CFont* font) : selected(font != nullptr) {
        if (selected) previous = g_CurScreen->SelectFont(font);
    }
    ~FontScope() {
        if (selected) g_CurScreen->SelectFont(previous);
    }
    // A copy would select the previous font a second time, possibly while another scope is active.
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    bool selected;
    CFont* previous = nullptr;
};

// The front figures of the classes drawn in the soldier lists.
struct SoldierFigure {
    int frames;
    // The point inside the figure that lands on the row's (cx, cy): class 0 at (300, 200) is drawn
    // from (200, 130).
    int hotX, hotY;
};
constexpr SoldierFigure kFigures[SItemSoldier::kDrawnClasses] = {
    {9, 100, 70}, {19, 145, 122}, {9, 180, 98}, {7, 109, 74}, {8, 63, 89},
    {8, 57, 60},  {8, 75, 126},   {9, 75, 148}, {10, 150, 119}, {17, 127, 75},
};

// The grade colours of a class: table 25 + 2c for level 1, 26 + 2c for level 2.
const uint8_t* GradeTable(int soldierClass, int level) {
    // Null means the figure's own colours: level 0, or a class without a figure.
    if (level < 1 || level > 2 || soldierClass < 0 || soldierClass >= SItemSoldier::kDrawnClasses) return nullptr;
    // Class 3 at level 2 takes table 25 + 6 + 1 = 32.
    return g_colorTables[25 + 2 * soldierClass + level - 1].table;
}

}  // namespace

// ---------------------------------------------------------------- word wrap

std::vector<WrappedLine> WrapWords(const std::string& text, const std::function<BSize(std::string_view)>& measure) {
    // The text is first cut into words and spaces, a run of spaces becoming a single one, and the
    // pieces are then added to a line until it grows too wide.
    std::vector<std::string> words;
    for (size_t i = 0; i < text.size();) {
        size_t j = i;
        if (text[i] == ' ') {
            while (j < text.size() && text[j] == ' ') ++j;
            words.emplace_back(" ");
        } else {
            // A byte of 0x80 or more leads a two-byte character, never split.
            while (j < text.size() && text[j] != ' ') j += static_cast<uint8_t>(text[j]) >= 0x80 ? 2 : 1;
            // A lead byte at the very end of the text steps one past it; this brings the index
            // back.
            j = std::min(j, text.size());
            words.push_back(text.substr(i, j - i));
        }
        i = j;
    }
    std::vector<WrappedLine> out;
    std::string line;
    int dy = 0;
    for (const std::string& word : words) {
        const std::string tried = line + word;
        const BSize size = measure(tried);
        if (size.cx > kWrapWidth) {
            if (!line.empty()) out.push_back({line, dy});
            dy += size.cy + 1;
            line = word;
        } else if (word != " " || !line.empty()) {
            // Spaces that open the text never get here, so its first line starts with a word.
            line = tried;
        }
    }
    if (!line.empty()) out.push_back({line, dy});
    return out;
}

void WrapText(int x, int y, const std::string& text) {
    BScreen& s = *g_CurScreen;
    for (const WrappedLine& line :
         WrapWords(text, [&s](std::string_view t) { return s.GetTextExtent(t, t.size()); }))
        s.ShadowTextOut(x, y + line.dy + 5, line.text);
}

// ---------------------------------------------------------------- a mercenary

SItemMember::SItemMember(BGoods* entry) {
    goods = entry;
    // Looked up by name even when the entry carries a member pointer of its own.
    member = entry ? g_MemberList.Find(entry->name) : nullptr;
}

// The delegated constructor takes the raw pointer before the body moves the ownership. The move
// leaves the object at its address, so goods stays valid as long as the row lives.
SItemMember::SItemMember(std::unique_ptr<BGoods> entry) : SItemMember(entry.get()) { owned = std::move(entry); }

void SItemMember::OnLeftClick() {
    if (goods) goods->chosen = goods->chosen ? 0 : 1;
    Click();
}

void SItemMember::OnRightClick() { OnLeftClick(); }

void SItemMember::Draw(int, int) {
    // Without a roster match the row stays blank, though clicks still toggle its mark.
    if (!goods || !member) return;
    BScreen& s = *g_CurScreen;
    g_sprBoard.Draw(left, top, 0, 1);
    if (goods->chosen)
        g_sprFace.Draw(left + 2, top + 4, member->face, 1);
    else
        g_sprFace.DrawRemap(left + 2, top + 4, member->face, 1, g_colorTables[kGreyFaceTable].table);
    {
        FontScope bold(g_fontGdi21);
        // Aligned to the right: a name 80 pixels wide starts at left + 190 and ends at left + 270.
        s.ShadowTextOut(left + 270 - TextWidth(member->name), top + 10, member->name);
        const std::string cost = std::to_string(member->hireCost);
        s.ShadowTextOut(left + 245 - TextWidth(cost), top + 37, cost);
    }
    const int figures[4] = {member->GetAP(), member->GetDX(), member->GetDP(), member->GetINT()};
    for (int k = 0; k < 4; ++k) g_fontShop.DrawText(left + 318, top + 21 + 23 * k, std::to_string(figures[k]), 0);
    for (int c = 0; c < SItemSoldier::kDrawnClasses; ++c) {
        // Five badges to a line: class 7 stands in column 2 of the second line, at left + 192, top
        // + 92.
        const int bx = left + 140 + (c % 5) * 26, by = top + 70 + (c / 5) * 22;
        if (member->CanLead(c))
            g_sprJobCard.Draw(bx, by, c + 13, 1);
        else
            g_sprJobCard.DrawRemap(bx, by, c + 13, 1, g_colorTables[kDimBadgeTable].table);
    }
}

// ---------------------------------------------------------------- a contract

SItemJob::SItemJob(BGoods* entry) {
    goods = entry;
    contract = entry ? entry->contract : nullptr;
}

// Unlike a mercenary's row, the two buttons have fixed meanings here, so a repeated left click
// leaves the contract marked.
void SItemJob::OnLeftClick() {
    if (goods) goods->chosen = 1;
    Click();
}

void SItemJob::OnRightClick() {
    if (goods) goods->chosen = 0;
    Click();
}

void SItemJob::Draw(int, int) {
    if (!contract) return;
    BScreen& s = *g_CurScreen;
    g_sprBoard.Draw(left, top + 10, 1, 1);
    // WrapText draws in the screen's current colour, so this lights up the title alone; white is
    // set again before the other lines.
    if (CursorIn(*this)) s.textColor = kYellow;
    int h1 = 0;
    {
        FontScope bold(g_fontGdi21);
        // Measured while the title's font is selected, since the lines below are placed by it
        // after the scope has ended.
        h1 = TextHeight(contract->title);
        WrapText(left + 5, top + 15, contract->title);
    }
    s.textColor = kWhite;
    // Room for two title lines is kept even when the title needs one: a height of 21 puts y2 at
    // top + 62.
    const int y2 = top + 20 + 2 * h1;
    s.ShadowTextOut(left + 5, y2 + 5, "보수 - " + std::to_string(contract->pay) + " Gold");
    const std::string days = "기한 - " + std::to_string(contract->days) + " 일 이내";
    const int h2 = TextHeight(days);
    s.ShadowTextOut(left + 175, y2 + 5, days);
    s.ShadowTextOut(left + 5, y2 + h2 + 5, "지급 - " + contract->destination);
    g_sprJobCard.Draw(left + 175, y2 + h2 + 3, contract->kind + 65, 1);
}

// ---------------------------------------------------------------- a soldier class and level

SItemSoldier::SItemSoldier(BGoods* entry) {
    goods = entry;
    if (entry) {
        soldierClass = entry->soldierClass;
        // Keeps the level within the three that the price table and the grade colours know.
        level = std::clamp(entry->soldierGrade, 0, 2);
    }
}

SItemSoldier::SItemSoldier(std::unique_ptr<BGoods> entry) : SItemSoldier(entry.get()) { owned = std::move(entry); }

void SItemSoldier::OnLeftClick() {
    // The inner max turns a negative amount into a limit of 0, so the mark can't fall below zero
    // here.
    if (goods) goods->chosen = std::min(goods->chosen + 1, std::max(goods->amount, 0));
    Click();
}

void SItemSoldier::OnRightClick() {
    if (goods) goods->chosen = std::max(goods->chosen - 1, 0);
    Click();
}

void SItemSoldier::Draw(int cx, int cy) {
    if (!goods) return;
    BScreen& s = *g_CurScreen;
    // Only marked soldiers move.
    const bool drawn = soldierClass >= 0 && soldierClass < kDrawnClasses;
    // A class without a figure counts as one frame, which holds the animation at 0 and keeps the
    // figure table from being read out of range.
    const int frames = drawn ? kFigures[soldierClass].frames : 1;
    // Advances one frame per draw, so the speed follows the frame rate. With 9 frames it runs from
    // 0 to 8 and starts over; an unmarked row falls back to 0 at once.
    if (++animation >= frames || goods->chosen == 0) animation = 0;
    if (drawn) {
        const SoldierFigure& f = kFigures[soldierClass];
        BSprite& set = g_sprCharFront[soldierClass];
        if (const uint8_t* grade = GradeTable(soldierClass, level))
            set.DrawRemap(cx - f.hotX, cy - f.hotY, animation, 1, grade);
        else
            set.Draw(cx - f.hotX, cy - f.hotY, animation, 1);
    }
    int h = 0;
    {
        if (CursorIn(*this)) s.textColor = kYellow;
        FontScope normal(g_fontGdi15);
        const std::string name = std::string(guild::ClassName(soldierClass)) + " Lv. " + std::to_string(level + 1);
        s.ShadowTextOut(cx - TextWidth(name) / 2, cy + 18, name);
        const std::string prices = "고용 " + std::to_string(guild::SoldierPrice(soldierClass, level)) + " G. / 월급 " +
                                   std::to_string(guild::SoldierWage(soldierClass, level)) + " G.";
        // Kept beyond the font scope because the counts below are placed under the price line by
        // its height.
        h = TextHeight(prices);
        s.ShadowTextOut(cx - TextWidth(prices) / 2, cy + 36, prices);
        s.textColor = kWhite;
    }
    const std::string counts = Pad2(goods->chosen) + "/" + Pad2(goods->amount);
    const int x = cx - g_fontShop.GetTextWidth(counts) / 2;
    g_fontShop.DrawText(x, cy + h + 41, counts, 0);
    // The marked number is drawn again over the start of the same string. Pad2 gives the same
    // characters both times, so the digits cover each other exactly.
    g_fontShop.DrawText(x, cy + h + 41, Pad2(goods->chosen), 8);
}
