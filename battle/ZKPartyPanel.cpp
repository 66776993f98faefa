/*
 * Takes what it shows from a squad and paints it as a card of icons, bars and a vertical name.
 * SetParty stores pointers to the squad's slots and leader, not copies, so Draw shows their state
 * at the time of drawing and they must stay alive until the panel is given others. The leader
 * pointer is also the switch: while it is null, Queue adds nothing and Draw returns at once.
 */
#include "battle/ZKPartyPanel.h"

#include "battle/ZKMember.h"
#include "battle/ZKParty.h"
#include "data/BMemberItem.h"
#include "data/BMemberList.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/RenderTarget.h"

namespace {

// Into the current render target, corners included.
void FillTarget(int x0, int y0, int x1, int y1, int colour) {
    if (g_Target.target) g_Target.target->FillRect(x0, y0, x1, y1, colour);
}

}  // namespace

void ZKPartyPanel::SetParty(ZKParty* squad) {
    // The slot pointers stay as they were; Draw does not reach them without a leader.
    if (!squad) {
        leader = nullptr;
        special = 0;
        return;
    }
    for (int i = 0; i < 9; ++i) cells[static_cast<size_t>(i)] = &squad->Member(i);
    special = squad->kind != ZKParty::kTroop ? 1 : 0;
    kind = squad->kind;
    leader = squad->leader;
    const char* stand = squad->kind == ZKParty::kCart ? "마부" : squad->kind == ZKParty::kCastle ? "성주" : nullptr;
    // If the roster lacks that name, the squad's own leader remains.
    if (stand)
        if (BMemberItem* m = g_MemberList.Find(stand)) leader = m;
}

void ZKPartyPanel::Queue() {
    if (leader) g_CurScreen->Add(row, this);
}

// The order must match kBarColours, which Draw indexes with the same number. Level is the one
// value without an item part.
std::array<int, 5> ZKPartyPanel::BarValues(const BMemberItem& m) {
    return {m.SumItemAttack() + m.GetAP(), m.SumItemDefence() + m.GetDP(), m.SumItemAgility() + m.GetDX(),
            m.SumItemKnowledge() + m.GetINT(), m.GetLevel()};
}

void ZKPartyPanel::Draw() {
    if (!leader) return;
    g_sprJobCard.Draw(x, y, 0, 1);
    g_sprSFace.Draw(x + 4, y + 4, leader->face, 1);

    const std::array<int, 5> values = BarValues(*leader);
    for (int i = 0; i < 5; ++i) {
        const int v = values[static_cast<size_t>(i)];
        if (v <= 0) continue;
        const int t = y + 58 + 6 * i;
        int colour = kBarColours[i];
        if (v > 100 && blinkCounter++ % 2 == 0) colour = kBlinkColour;
        // BarWidth caps the value at 100, so 50 gives 19 pixels and anything from 100 up gives 39.
        FillTarget(x + 12, t, x + 12 + BarWidth(v), t + 1, colour);
    }

    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            ZKMember* m = cells[static_cast<size_t>(r * 3 + c)];
            if (!m || !m->IsLive()) continue;
            const int ix = x + 83 + 29 * c, iy = y + 3 + 29 * r;
            // A cart or castle shows one icon in every live slot, in place of the class and grade
            // pair.
            if (special) {
                g_sprJobCard.Draw(ix, iy, kind == ZKParty::kCastle ? 30 : 29, 1);
            } else {
                g_sprJobCard.Draw(ix, iy, m->soldierClass + 13, 1);
                g_sprJobCard.Draw(ix + 17, iy + 15, m->grade + 25, 1);
            }
            const int maxHp = m->GetMaxHp();
            // Whole percent, with a guard against a zero maximum. 45 of 60 gives 75 and a bar
            // offset of 24 * 75 / 100 = 18; a live soldier below one percent gets no bar.
            const int p = maxHp > 0 ? m->GetHp() * 100 / maxHp : 0;
            if (p > 0) FillTarget(ix + 1, iy + 24, ix + 1 + 24 * p / 100, iy + 25, kHpColour);
        }

    DrawName(leader->GetName());
}

// A byte from 0x80 up starts a two-byte character, anything lower stands alone. The loop header
// does not advance, so each path must move i itself. From 6 to 87 with lines of 15, the tops are
// 6, 21, 36, 51 and 66; a sixth would end at 96, so five characters fit.
std::vector<ZKPartyPanel::NameLine> ZKPartyPanel::NameLayout(const std::string& text, int top, int bottom, int lineHeight) {
    std::vector<NameLine> lines;
    int ty = top;
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b == ' ') {
            ++i;
            continue;
        }
        // A lead byte without its trail (a cut name) is drawn alone rather than read past the end.
        const size_t n = b >= 0x80 && i + 1 < text.size() ? 2 : 1;
        if (ty + lineHeight > bottom) break;
        lines.push_back({ty, text.substr(i, n)});
        ty += lineHeight;
        i += n;
    }
    return lines;
}

// Measures a two-byte character, and falls back to 15 when there is no screen or the measured
// height is zero.
int ZKPartyPanel::LineHeight() {
    const BSize extent = g_CurScreen ? g_CurScreen->GetTextExtent("\xB0\xA1", 2) : BSize{0, 0};
    return extent.cy > 0 ? extent.cy : 15;
}

void ZKPartyPanel::DrawName(const std::string& text) {
    if (!g_CurScreen->dc) return;
    for (const NameLine& line : NameLayout(text, y + 6, y + 87, LineHeight())) g_CurScreen->TextOut(x + 62, line.y, line.text);
}
