// Sprite buttons and button lists: states and frames, sounds, clicks, layout and the framed box.
#include <gtest/gtest.h>

#include <optional>

#include "UiFixtures.h"
#include "engine/BButtonList.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/RenderTarget.h"
#include "platform/Headless.h"

namespace {

// Frames of the button set: 40 x 20, each its own colour.
constexpr uint8_t kNormal = 10, kPressed = 11, kHover = 12, kDisabled = 13;
// These colours come only from tables 3, 4 and 8, so finding one on the screen proves which table
// a pixel went through.
constexpr uint8_t kGreyed = 33, kHighlighted = 44, kBoxTint = 77;

// Paints a button list on a 640 x 480 screen and reads single pixels back. Each frame, border
// piece and table has its own colour, so one pixel tells which of them was used.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        // Sound 0 is the hover sound and sound 1 the click sound, each 500 ms long; the tests
        // count their plays by these numbers.
        sounds.emplace(std::initializer_list<int>{0, 1}, 500);
        dd.Create();
        ASSERT_EQ(screen.Create(BSize{640, 480}, 180, 100, &dd), 1);
        ASSERT_TRUE(screen.surface);
        saved = g_CurScreen;
        g_CurScreen = &screen;
        ASSERT_TRUE(MakeSprite(set, {BPixmap(40, 20, kNormal), BPixmap(40, 20, kPressed), BPixmap(40, 20, kHover),
                                     BPixmap(40, 20, kDisabled)}, -1));
        // Tables 3 and 4 change the normal frame's colour and nothing else, so kGreyed and
        // kHighlighted also prove that the normal frame was the one drawn.
        IdentityTable(3);
        g_colorTables[3].table[kNormal] = kGreyed;
        IdentityTable(4);
        g_colorTables[4].table[kNormal] = kHighlighted;
        FillTable(8, kBoxTint);
        // The border pieces of the framed box, each its own colour.
        std::vector<BPixmap> field = SolidFrames(12, 1, 1);
        // Frames 4 to 7 are the corners and get colours 94 to 97; the four edge pieces after them
        // get 98 to 101.
        for (int f = 4; f <= 7; ++f) field[f] = BPixmap(7, 7, static_cast<uint8_t>(90 + f));
        field[8] = BPixmap(8, 3, 98);
        field[9] = BPixmap(3, 8, 99);
        field[10] = BPixmap(3, 8, 100);
        field[11] = BPixmap(8, 3, 101);
        ASSERT_TRUE(MakeSprite(g_sprWField, field, -1));
    }
    void TearDown() override {
        // The current screen is a global, so it must stop pointing at the fixture's screen before
        // that is destroyed.
        g_CurScreen = saved;
        g_sprWField.Clear();
        sounds.reset();
        plat::headless::Reset();
    }

    // Clears the screen, runs the list's frame and paints it.
    void Frame() {
        // The clearing has to come before DrawRows, which paints what Update queued; the other way
        // round it would wipe the buttons out.
        BeginDraw(&screen);
        screen.Clear(0);
        EndDraw();
        list.Update();
        screen.DrawRows(0, 179);
    }
    uint8_t At(int x, int y) { return screen.surface->Lock()[y * 640 + x]; }
    // The edges of -1 are filled in from the normal frame. The list owns the button, so the
    // returned pointer is good only until the list deletes it, as Init does.
    BButton* AddAt(int id, int x, int y, int normal = 0, int pressed = 1, int hover = 2, int disabled = 3) {
        list.AddButton(id, BRect{x, y, -1, -1}, &set, normal, pressed, hover, disabled);
        return list.buttons.back().get();
    }
    int Plays(int n) const { return plat::headless::GetSound(sounds->Id(n)).plays; }

    CDirectDraw dd;
    BScreen screen;
    BScreen* saved = nullptr;
    BSprite set;
    BButtonList list;
    SavedColorTables tables;
    std::optional<GeneralSounds> sounds;
};

}  // namespace

TEST_F(ButtonTest, InitTakesMissingEdgesFromTheNormalFrame) {
    // Edges are inclusive: the 40 x 20 frame at (100, 50) ends at 100 + 40 - 1 = 139 and 50 + 20 -
    // 1 = 69.
    BButton b(7, BRect{100, 50, -1, -1}, &set, 0, 1, 2, 3);
    EXPECT_EQ(b.right, 139);
    EXPECT_EQ(b.bottom, 69);
    EXPECT_EQ(b.visible, 1);
    EXPECT_EQ(b.owner, nullptr);
    EXPECT_EQ(b.drawRow, 162);
    // Edges that are given win over the frame's size.
    BButton given(7, BRect{100, 50, 110, 55}, &set, 0, 1, 2, 3);
    EXPECT_EQ(given.right, 110);
    // A rectangle of zeros in a list takes the frame's size at (0, 0).
    list.AddButton(1, BRect{}, &set, 0, -1, -1, -1);
    EXPECT_EQ(list.buttons[0]->right, 39);
    EXPECT_EQ(list.buttons[0]->bottom, 19);
    EXPECT_EQ(list.buttons[0]->owner, &list);
}

TEST_F(ButtonTest, HitTestIsInclusiveAndNeedsAVisibleEnabledButton) {
    BButton* b = AddAt(1, 100, 50);
    // (100, 50) and (139, 69) are the first and last pixels inside, and the next three points each
    // miss by one. The last two cases use a point well inside, so only the flag can refuse them.
    const struct {
        int x, y, visible, disabled, hit;
    } cases[] = {
        {100, 50, 1, 0, 1}, {139, 69, 1, 0, 1}, {140, 60, 1, 0, 0}, {99, 60, 1, 0, 0},
        {120, 70, 1, 0, 0}, {120, 60, 0, 0, 0}, {120, 60, 1, 1, 0},
    };
    for (const auto& c : cases) {
        b->visible = c.visible;
        b->disabled = c.disabled;
        EXPECT_EQ(b->HitTest({c.x, c.y}), c.hit) << c.x << "," << c.y;
    }
}

TEST_F(ButtonTest, HoverSoundPlaysOnceOnEntryAndRunsToItsEnd) {
    AddAt(1, 100, 50);
    plat::headless::SetCursor(120, 60);
    // The cursor stays over the button, one frame every 41 ms, well past the 500 ms sound: it is
    // heard once, to its end, and not again while the cursor stays.
    for (int frame = 0; frame * 41 < 1200; ++frame) {
        Frame();
        EXPECT_EQ(Plays(0), 1) << "frame " << frame;
        // The sound still plays in frame 12, at 492 ms, and has ended by frame 13, at 533 ms. The
        // play count staying at 1 after that shows that the end of the sound does not restart it.
        EXPECT_EQ(plat::headless::GetSound(sounds->Id(0)).playing, frame * 41 < 500) << "frame " << frame;
        plat::headless::AdvanceMs(41);
    }
    EXPECT_EQ(list.buttons[0]->hovered, 1);
    // Out and in again: a new entry, a new sound.
    plat::headless::SetCursor(0, 0);
    Frame();
    EXPECT_EQ(list.buttons[0]->hovered, 0);
    plat::headless::SetCursor(120, 60);
    Frame();
    EXPECT_EQ(Plays(0), 2);
}

TEST_F(ButtonTest, NoHoverSoundWithoutAHoverFrameOrWithTheListsNoHoverFlag) {
    // A hover frame of -1 means the button has none, and that alone silences the hover sound.
    AddAt(1, 100, 50, 0, 1, -1, 3);
    plat::headless::SetCursor(120, 60);
    Frame();
    EXPECT_EQ(Plays(0), 0);
    EXPECT_EQ(At(100, 50), kHighlighted);  // still drawn highlighted, through table 4
    // Clearing hovered makes the resting cursor count as a new entry again, and the hover frame is
    // put back. The silence that follows can then only come from noHover.
    list.buttons[0]->hovered = 0;
    list.buttons[0]->hoverFrame = 2;
    list.noHover = 1;
    Frame();
    EXPECT_EQ(Plays(0), 0);
    EXPECT_EQ(list.buttons[0]->hovered, 0);
    EXPECT_EQ(At(100, 50), kNormal);
}

TEST_F(ButtonTest, InvisibleButtonsAreNeitherQueuedNorDrawn) {
    AddAt(1, 100, 50);
    list.SetVisible(1, 0);
    list.Update();
    // Update only queues here, with no painting, so the use count of row 162, the button's
    // drawRow, shows whether it was taken in.
    EXPECT_EQ(screen.rows[162].used, 0);
    list.SetVisible(1, 1);
    list.Update();
    EXPECT_EQ(screen.rows[162].used, 1);
    EXPECT_EQ(screen.rows[161].used, 0);  // no box without the framed flag
    // Nothing has painted this queue, so it is emptied by hand and keeps no entry for the button.
    screen.ClearRows(0, 179);
}

// Sets each state by hand and calls Draw directly. Going through Update would let the cursor
// position decide hovered again.
TEST_F(ButtonTest, FramesByState) {
    BButton* b = AddAt(5, 100, 50);
    AddAt(6, 300, 50);
    const struct {
        const char* name;
        int sticky, current, disabled, pressed, hovered;
        int pressedFrame, hoverFrame, disabledFrame;
        uint8_t colour;
        // How far the picture moves right and down: a pressed look without a pressed frame is
        // shown by a shift of 2 pixels instead.
        int offset;
    } cases[] = {
        {"sticky, current", 1, 5, 0, 0, 0, 1, 2, 3, kPressed, 0},
        {"sticky, current, no pressed frame", 1, 5, 0, 0, 0, -1, 2, 3, kNormal, 2},
        {"sticky, another current", 1, 6, 0, 1, 1, 1, 2, 3, kNormal, 0},
        {"disabled", 0, 0, 1, 0, 1, 1, 2, 3, kDisabled, 0},
        {"disabled, no frame", 0, 0, 1, 0, 0, 1, 2, -1, kGreyed, 0},
        {"pressed", 0, 5, 0, 1, 1, 1, 2, 3, kPressed, 0},
        {"pressed, no pressed frame", 0, 5, 0, 1, 1, -1, 2, 3, kHover, 2},
        {"pressed, neither frame", 0, 5, 0, 1, 1, -1, -1, 3, kNormal, 2},
        {"pressed, dragged off", 0, 5, 0, 1, 0, 1, 2, 3, kNormal, 0},
        {"hovered, none current", 0, 0, 0, 0, 1, 1, 2, 3, kHover, 0},
        {"hovered, itself current", 0, 5, 0, 0, 1, 1, 2, 3, kHover, 0},
        {"hovered, no hover frame", 0, 0, 0, 0, 1, 1, -1, 3, kHighlighted, 0},
        {"hovered, another current", 0, 6, 0, 0, 1, 1, 2, 3, kNormal, 0},
        {"idle", 0, 0, 0, 0, 0, 1, 2, 3, kNormal, 0},
    };
    for (const auto& c : cases) {
        list.sticky = c.sticky;
        list.currentId = c.current;
        b->disabled = c.disabled;
        b->pressed = c.pressed;
        b->hovered = c.hovered;
        b->pressedFrame = c.pressedFrame;
        b->hoverFrame = c.hoverFrame;
        b->disabledFrame = c.disabledFrame;
        BeginDraw(&screen);
        screen.Clear(0);
        b->Draw();
        EndDraw();
        EXPECT_EQ(At(100 + c.offset, 50 + c.offset), c.colour) << c.name;
        // Moved by 2, the picture covers (102, 52) to (141, 71), so its last pixel is coloured and
        // (100, 50) stays empty. Unmoved, it ends at (139, 69) and the two results swap.
        EXPECT_EQ(At(141, 71), c.offset ? c.colour : 0) << c.name;
        EXPECT_EQ(At(100, 50), c.offset ? 0 : c.colour) << c.name;
    }
}

// The press sets currentId and pressed, and the release returns the id only if the cursor is still
// on the pressed button. In a list that is not sticky, a release clears both either way.
TEST_F(ButtonTest, ClickIsAPressAndAReleaseOnTheSameButton) {
    AddAt(1, 100, 50);
    AddAt(2, 100, 80);
    EXPECT_EQ(list.OnLButtonDown({120, 60}), 1);
    EXPECT_EQ(list.currentId, 1);
    EXPECT_EQ(Plays(1), 1);  // the click sound comes with the press
    EXPECT_EQ(list.buttons[0]->pressed, 1);
    EXPECT_EQ(list.OnLButtonUp({120, 60}), 1);
    EXPECT_EQ(list.currentId, 0);
    EXPECT_EQ(list.buttons[0]->pressed, 0);

    // Pressed on one, released off it: nothing, and the current id is cleared.
    EXPECT_EQ(list.OnLButtonDown({120, 60}), 1);
    // (120, 90) lies on button 2, which was never pressed, so being over some button is not enough
    // for a click.
    EXPECT_EQ(list.OnLButtonUp({120, 90}), 0);
    EXPECT_EQ(list.currentId, 0);
    EXPECT_EQ(list.buttons[0]->pressed, 0);
    EXPECT_EQ(list.OnLButtonUp({120, 60}), 0);  // no longer pressed
}

TEST_F(ButtonTest, PressOnAnInvisibleOrDisabledButtonDoesNothing) {
    BButton* b = AddAt(1, 100, 50);
    // An id that no button has: it must survive both refused presses, which shows that a refusal
    // leaves the selection alone.
    list.currentId = 9;
    b->visible = 0;
    EXPECT_EQ(list.OnLButtonDown({120, 60}), 0);
    b->visible = 1;
    b->disabled = 1;
    EXPECT_EQ(list.OnLButtonDown({120, 60}), 0);
    EXPECT_EQ(list.currentId, 9);
    EXPECT_EQ(b->pressed, 0);
    EXPECT_EQ(Plays(1), 0);
}

// A sticky list selects on the press. The release at (0, 0) reports no click, yet the id stays and
// the button is still drawn with its pressed frame.
TEST_F(ButtonTest, StickyListKeepsTheCurrentIdAfterRelease) {
    AddAt(1, 100, 50);
    list.sticky = 1;
    list.OnLButtonDown({120, 60});
    EXPECT_EQ(list.OnLButtonUp({0, 0}), 0);
    EXPECT_EQ(list.currentId, 1);
    Frame();
    EXPECT_EQ(At(100, 50), kPressed);
}

TEST_F(ButtonTest, RightButtonNeverReacts) {
    AddAt(1, 100, 50);
    EXPECT_EQ(list.OnRButtonDown({120, 60}), 0);
    EXPECT_EQ(list.OnRButtonUp({120, 60}), 0);
    EXPECT_EQ(Plays(1), 0);
}

// Find and SetVisible stop at the first button with the id, while the mouse handlers go by
// position. So the second button still clicks as 4 while the first is hidden.
TEST_F(ButtonTest, TwoButtonsWithOneIdTouchTheFirstOnlyAndBothReportIt) {
    BButton* first = AddAt(4, 100, 50);
    BButton* second = AddAt(4, 100, 80);
    EXPECT_EQ(list.Find(4), first);
    EXPECT_EQ(list.Find(5), nullptr);
    // Hiding must also drop these two, or the button would come back still looking hovered or
    // pressed.
    first->hovered = first->pressed = 1;
    list.SetVisible(4, 0);
    EXPECT_EQ(first->visible, 0);
    EXPECT_EQ(first->hovered + first->pressed, 0);
    EXPECT_EQ(second->visible, 1);
    list.OnLButtonDown({120, 90});
    EXPECT_EQ(list.OnLButtonUp({120, 90}), 4);
    list.SetVisible(4, 1);
    list.OnLButtonDown({120, 60});
    EXPECT_EQ(list.OnLButtonUp({120, 60}), 4);
}

// Layout stacks the buttons in list order, each directly below the one before, and writes the
// clamped point back through its argument.
TEST_F(ButtonTest, LayoutMakesAColumnFromTheClampedPoint) {
    AddAt(1, 0, 0);
    list.AddButton(2, BRect{0, 0, 59, 9}, &set, 0, -1, -1, -1);
    AddAt(3, 0, 0);
    BPoint p{600, -5};
    list.Layout(p);
    EXPECT_EQ(p.x, 500);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(list.x, 500);
    EXPECT_EQ(list.y, 0);
    // The heights are 20, 10 and 20, so the tops are 0, 20 and 30 and the content is 50 high. Its
    // width is that of the widest button, 0 to 59, which is 60.
    const int tops[] = {0, 20, 30};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.buttons[i]->left, 500);
        EXPECT_EQ(list.buttons[i]->top, tops[i]);
    }
    EXPECT_EQ(list.buttons[1]->right, 559);  // the size is kept
    EXPECT_EQ(list.buttons[1]->bottom, 29);
    EXPECT_EQ(list.contentWidth, 60);
    EXPECT_EQ(list.contentHeight, 50);
    BPoint low{-3, 400};
    // The other two limits: x is raised to 0 and y lowered from 400 to 300.
    list.Layout(low);
    EXPECT_EQ(low.x, 0);
    EXPECT_EQ(low.y, 300);
}

TEST_F(ButtonTest, FramedBoxTintsItsRectangleAndDrawsTheBorder) {
    ASSERT_EQ(list.Init(1), 1);
    // Position and content size are set directly instead of by Layout, so the box can be checked
    // with no buttons in the list. It reaches 16 pixels beyond the content on each side: 200 - 16
    // = 184 on the left and 200 + 100 + 16 - 1 = 315 on the right.
    list.x = 200;
    list.y = 300;
    list.contentWidth = 100;
    list.contentHeight = 40;
    Frame();
    // The box covers (184, 284)-(315, 355).
    EXPECT_EQ(At(250, 320), kBoxTint);
    EXPECT_EQ(At(183, 320), 0);
    EXPECT_EQ(At(316, 320), 0);
    EXPECT_EQ(At(250, 283), 0);
    EXPECT_EQ(At(250, 356), 0);
    EXPECT_EQ(At(184, 284), 94);  // corners 4 to 7
    EXPECT_EQ(At(315, 284), 95);
    EXPECT_EQ(At(184, 355), 96);
    EXPECT_EQ(At(315, 355), 97);
    EXPECT_EQ(At(250, 284), 98);  // top, left, right and bottom edges
    EXPECT_EQ(At(184, 320), 99);
    EXPECT_EQ(At(315, 320), 100);
    EXPECT_EQ(At(250, 355), 101);
}

TEST_F(ButtonTest, InitDeletesTheButtonsAndClearsTheFlags) {
    AddAt(1, 0, 0);
    list.currentId = 1;
    list.sticky = list.noHover = 1;
    ASSERT_EQ(list.Init(0), 1);
    EXPECT_TRUE(list.buttons.empty());
    // A single sum covers all four values; it is 0 when each of them was cleared.
    EXPECT_EQ(list.currentId + list.sticky + list.noHover + list.framed, 0);
    EXPECT_EQ(list.Add(nullptr), 0);
}
