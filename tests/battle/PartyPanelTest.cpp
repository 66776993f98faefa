// The squad panel: hidden without a leader, the leader's face and bars (overfull ones blink),
// the soldiers' icons with hit-point bars, the stand-in leaders of carts and castles, and the
// name written downward and cut at the panel's bottom.
#include <gtest/gtest.h>

#include <algorithm>

#include "UnitFixtures.h"
#include "battle/ZKParty.h"
#include "battle/ZKPartyPanel.h"
#include "engine/ArtWriters.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/RenderTarget.h"

namespace {

// Frame i of a set is one pixel of colour i + 1, so a pixel tells which frame was drawn there.
std::vector<BPixmap> PixelFrames(int n) {
    std::vector<BPixmap> frames;
    for (int i = 0; i < n; ++i) frames.emplace_back(1, 1, static_cast<uint8_t>(i + 1));
    return frames;
}

constexpr int kX = 100, kY = 200;

}  // namespace

class PartyPanel : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        ASSERT_TRUE(MakeSprite(g_sprJobCard, PixelFrames(40), -1));
        ASSERT_TRUE(MakeSprite(g_sprSFace, PixelFrames(20), -1));
        image.Create(BSize{640, 480}, 0);
        squad = Squad("플레이어1", 0, "p", {1, 1}, "012345678");
        Begin();
        panel.SetPlace(173, kX, kY);
    }
    void TearDown() override {
        g_sprJobCard.Clear();
        g_sprSFace.Clear();
        EndDraw();
        UnitTest::TearDown();
    }

    void Paint() {
        BeginDraw(&image);
        std::fill(image.pixels.begin(), image.pixels.end(), uint8_t{0});
        panel.Draw();
    }
    uint8_t At(int x, int y) const { return image.pixels[static_cast<size_t>(y * 640 + x)]; }
    // Where the icon of slot (r, c) stands.
    static BPoint Icon(int r, int c) { return {kX + 83 + 29 * c, kY + 3 + 29 * r}; }
    // The width of a bar drawn in a colour along row t (from x + 12).
    int BarWidthAt(int t, uint8_t colour) const {
        int w = 0;
        while (At(kX + 12 + w, t) == colour) ++w;
        return w;
    }

    BImage image;
    ZKParty* squad = nullptr;
    ZKPartyPanel panel;
};

TEST_F(PartyPanel, WithoutALeaderNothingIsDrawn) {
    panel.SetParty(squad);
    panel.SetLeader(nullptr);
    Paint();
    EXPECT_EQ(std::count(image.pixels.begin(), image.pixels.end(), uint8_t{0}), 640 * 480);
    panel.SetParty(nullptr);
    EXPECT_EQ(panel.GetLeader(), nullptr);
    EXPECT_EQ(panel.special, 0);
}

TEST_F(PartyPanel, ShowsTheCardFaceAndSoldiers) {
    squad->leader->face = 6;
    panel.SetParty(squad);
    Paint();
    EXPECT_EQ(At(kX, kY), 0 + 1);                // the card
    EXPECT_EQ(At(kX + 4, kY + 4), 6 + 1);        // the face
    for (int i = 0; i < 9; ++i) {
        const BPoint p = Icon(i / 3, i % 3);
        EXPECT_EQ(At(p.x, p.y), i + 13 + 1) << i;                // class icon
        EXPECT_EQ(At(p.x + 17, p.y + 15), 0 + 25 + 1) << i;      // grade icon
        EXPECT_EQ(At(p.x + 1, p.y + 24), ZKPartyPanel::kHpColour) << i;  // full hit points
        EXPECT_EQ(At(p.x + 1 + 24 + 1, p.y + 24), 0) << i;
    }
}

TEST_F(PartyPanel, HitPointBarsFollowTheSoldiers) {
    panel.SetParty(squad);
    const struct {
        int hp;
        int width;  // pixels of the bar, corners included; 0 none
    } cases[] = {{100, 25}, {50, 13}, {25, 7}, {0, 0}};
    for (const auto& c : cases) {
        squad->Member(4).SetHp(c.hp);
        Paint();
        const BPoint p = Icon(1, 1);
        int w = 0;
        while (At(p.x + 1 + w, p.y + 24) == ZKPartyPanel::kHpColour) ++w;
        EXPECT_EQ(w, c.width) << c.hp;
    }
    squad->Member(4).Kill();
    Paint();
    EXPECT_EQ(At(Icon(1, 1).x, Icon(1, 1).y), 0);  // a dead soldier has no icon
}

TEST_F(PartyPanel, BarsShowTheLeadersValues) {
    BMemberItem* m = squad->leader;
    m->ap = 50;
    m->dp = 100;
    m->dx = 0;
    m->intel = 20;
    m->level = 10;
    panel.SetParty(squad);
    Paint();
    const int widths[5] = {20, 40, 0, 8, 4};  // corners included
    for (int i = 0; i < 5; ++i) {
        const int t = kY + 58 + 6 * i;
        const int w = BarWidthAt(t, static_cast<uint8_t>(ZKPartyPanel::kBarColours[i]));
        EXPECT_EQ(w, widths[i]) << i;
    }
}

TEST_F(PartyPanel, AnOverfullBarBlinks) {
    squad->leader->ap = 130;
    panel.SetParty(squad);
    const int t = kY + 58;
    uint8_t seen[2];
    for (int frame = 0; frame < 2; ++frame) {
        Paint();
        seen[frame] = At(kX + 12, t);
        EXPECT_EQ(BarWidthAt(t, seen[frame]), 40);
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_TRUE((seen[0] == 34 && seen[1] == 103) || (seen[0] == 103 && seen[1] == 34));
}

TEST_F(PartyPanel, CartsAndCastlesShowTheirStandInLeaders) {
    BMemberItem coach;
    coach.Set("마부", 0, 10, 10, 10, 10, 0, 0, 9);
    g_MemberList.Add(coach);
    const struct {
        int kind;
        const char* expectedLeader;  // null: the squad's own
        int icon;
    } cases[] = {{ZKParty::kCart, "마부", 29}, {ZKParty::kCastle, nullptr, 30}};
    for (const auto& c : cases) {
        ZKParty* s = Squad("적", 1, c.kind == ZKParty::kCart ? "cart" : "castle", {2, 2});
        s->Init(s->side, s->name, c.kind);
        s->leader = g_MemberList.GetAt(0);
        s->BeginBattle();
        panel.SetParty(s);
        EXPECT_EQ(panel.special, 1);
        EXPECT_EQ(panel.kind, c.kind);
        ASSERT_NE(panel.GetLeader(), nullptr);
        EXPECT_EQ(panel.GetLeader()->GetName(), c.expectedLeader ? c.expectedLeader : s->leader->GetName());
        Paint();
        for (int i = 0; i < 9; ++i) EXPECT_EQ(At(Icon(i / 3, i % 3).x, Icon(i / 3, i % 3).y), c.icon + 1) << c.kind << i;
        if (c.expectedLeader) {
            EXPECT_EQ(At(kX + 4, kY + 4), 9 + 1);  // the coachman's face
        }
    }
    panel.SetLeader(squad->leader);
    EXPECT_EQ(panel.special, 0);
}

TEST_F(PartyPanel, QueuedOnlyWithALeader) {
    BScreen screen;
    screen.AllocRows(180, 8);
    BScreen* saved = g_CurScreen;
    g_CurScreen = &screen;
    panel.Queue();
    EXPECT_EQ(panel.QueuedCount(), 0);
    panel.SetParty(squad);
    panel.Queue();
    EXPECT_EQ(panel.QueuedCount(), 1);
    EXPECT_EQ(screen.rows[173].used, 1);
    screen.ClearRows(0, 179);
    g_CurScreen = saved;
}

TEST(PartyPanelName, OneCharacterALineCutAtTheBottom) {
    const struct {
        std::string name;
        int lines;
    } cases[] = {
        {"레이반", 3},
        {"A B", 2},                        // the space takes no line
        {"가나다라마바사아자", 5},          // 6 + 15 * 5 = 81; a sixth line would end at 96 > 87
        {"AB\xB0", 3},                    // a lone lead byte at the end stands alone
    };
    for (const auto& c : cases) {
        const auto lines = ZKPartyPanel::NameLayout(c.name, 6, 87, 15);
        EXPECT_EQ(static_cast<int>(lines.size()), c.lines) << c.name;
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].y, 6 + 15 * static_cast<int>(i));
    }
    const auto lines = ZKPartyPanel::NameLayout("레이반", 6, 87, 15);
    EXPECT_EQ(lines[0].text, "레");
    EXPECT_EQ(lines[2].text, "반");
}
