// What the party-building screen paints: grey faces for the rows that stay behind, the
// formation in miniature and in the panel, and the inventory's six lines.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/BColorLut.h"

namespace {

// Sprites here are made of flat-coloured frames, so reading one pixel with At tells which face,
// card or picture was painted there.
class PartyBuildingDraw : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        std::vector<BPixmap> faces = SolidFrames(3, 10, 10);
        faces[2] = BPixmap(10, 10, 40);  // the face of AddMember's mercenaries
        ASSERT_TRUE(MakeSprite(g_sprSFace, faces, -1));
        ASSERT_TRUE(MakeSprite(g_sprFace, faces, -1));
        std::vector<BPixmap> cards = SolidFrames(76, 4, 4);
        // Frame 13 + c carries colour 60 + c for class c and frame 25 + g carries 70 + g for grade
        // g, so a soldier of class 0 and grade 1 shows up as 60 and 71.
        for (int c = 0; c < 10; ++c) cards[static_cast<size_t>(13 + c)] = BPixmap(8, 8, static_cast<uint8_t>(60 + c));
        for (int g = 0; g < 3; ++g) cards[static_cast<size_t>(25 + g)] = BPixmap(4, 4, static_cast<uint8_t>(70 + g));
        ASSERT_TRUE(MakeSprite(g_sprJobCard, cards, -1));
        std::vector<BPixmap> pictures;
        for (int k = 0; k < 10; ++k) pictures.emplace_back(8, 8, static_cast<uint8_t>(110 + k));
        ASSERT_TRUE(MakeSprite(g_sprItem, pictures, -1));
        // The 7 is the value the tests expect wherever a face or picture is painted grey.
        FillTable(3, 7);
    }
    void TearDown() override {
        g_sprSFace.Clear();
        g_sprFace.Clear();
        g_sprJobCard.Clear();
        g_sprItem.Clear();
        ScreenTest::TearDown();
    }
    void Paint(BBuildParty& p) {
        Frame([&] { p.Update(); });
    }
};

TEST_F(PartyBuildingDraw, ARowStayingBehindShowsAGreyFaceAndATakingPartOneItsColours) {
    BMemberItem& a = AddMember("A");
    a.hired = 1;
    a.leadFlags[0] = 1;
    g_Player.AddSoldiers(0, 1, 4);
    BBuildParty p;
    p.Init(0, 9);
    Paint(p);
    EXPECT_EQ(At(50, 40), 7);
    EXPECT_EQ(At(420, 70), 7) << "the panel's face too";
    p.ToggleRow(*p.rows[0]);
    p.classes.currentId = BBuildParty::kFirstClassId;
    p.grades.currentId = BBuildParty::kFirstGradeId + 1;
    // The four corners use up exactly the four soldiers in stock; the class and grade chosen above
    // decide what PlaceSoldier puts down.
    for (int k : {0, 2, 6, 8}) p.PlaceSoldier(k);
    Paint(p);
    EXPECT_EQ(At(50, 40), 40);
    EXPECT_EQ(At(420, 70), 40);
    // Four squares in the row's miniature, four pairs of icons in the panel.
    for (int k = 0; k < 9; ++k) {
        const int l = k / 3, c = k % 3;
        const bool corner = k == 0 || k == 2 || k == 6 || k == 8;
        // Comparing the match with corner checks both directions: corner cells must show the
        // colour and the other five must not.
        EXPECT_EQ(At(196 + 8 * c, 61 + 8 * l) == 154, corner) << k;
        EXPECT_EQ(At(423 + 29 * c, 215 + 29 * l) == 60, corner) << k;
        EXPECT_EQ(At(440 + 29 * c, 230 + 29 * l) == 71, corner) << k;
    }
}

TEST_F(PartyBuildingDraw, AnInventoryOfEightShowsSixLinesAndScrollsByTwo) {
    AddMember("A").hired = 1;
    for (int k = 1; k <= 8; ++k) {
        // The inventory is ordered by id, so 40 lands on the first line and 102 on the second,
        // where its picture 2 gives colour 110 + 2 = 112.
        const int id = k == 1 ? 40 : 100 + k;  // goods first, then things he may carry
        BItemObj item;
        item.Init("item", id);
        item.littlePicture = k;
        g_ItemDB.Add(item);
        g_Player.AddItem(id);
    }
    BBuildParty p;
    p.Init(0, 9);
    Paint(p);
    for (int k = 0; k < 6; ++k) EXPECT_NE(At(51, 287 + 30 * k), 0) << k;
    EXPECT_EQ(At(51, 287), 7) << "goods are never carried: grey";
    EXPECT_EQ(At(51, 317), 112);
    EXPECT_EQ(At(56, 285), 98) << "the selected entry is framed";
    for (int i = 0; i < 6; ++i) p.NextItem();
    Paint(p);
    EXPECT_EQ(p.firstItem, 2);
    EXPECT_EQ(At(56, 285 + 30 * 4), 98) << "the sixth entry, on the fifth line";
    EXPECT_EQ(At(56, 285), 0);
}

}  // namespace
