// The inn: the save-slot headers, the slot list of the save and load screens, saving and
// loading through it, the week's stay, and the load panel over the title.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "WorldFixture.h"
#include "app/BTitle.h"
#include "engine/BPalette.h"
#include "engine/BScreen.h"
#include "engine/DD.h"
#include "platform/Platform.h"
#include "world/SItemFile.h"
#include "world/ShopInn.h"

namespace {

// Fixture for a town inn with its own screen and a temporary data root. The paths under .\Save
// resolve below that root, so each test starts with sixteen free slots. The town name and date set
// here reappear in the slot lines the tests expect.
class Inn : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        root = std::make_unique<ScopedDataRoot>(dir.path());
        dd.Create();
        ASSERT_EQ(screen.Create(BSize{640, 480}, 180, 100, &dd), 1);
        g_CurScreen = &screen;
        Town("가람", 10, 10);
        g_TeamMng.ResetForNewGame();
        g_Player.Init("레온", "가람", 2);
        // Month and day count from 0, so this date reads as the third day of the third month in a
        // slot line, at hour 9.
        g_WorldGame.date.Set(461, 2, 2, 9);
    }
    void TearDown() override {
        // The global must stop pointing at the member screen before the fixture and that screen
        // are destroyed.
        g_CurScreen = &g_Screen;
        inn.Clear();
        root.reset();
        int answer;
        // The loop condition does the work: it takes out answers a test queued but did not use,
        // which would otherwise answer the first question of a later test.
        while (plat::headless::TakeAnswer(answer)) {
        }
        WorldTest::TearDown();
    }

    // One frame of the town's inn: its update, then the paint.
    void Frame() {
        // The update comes first because it queues what DrawRows then paints. Clearing the rows
        // afterwards keeps this frame's drawing out of the next one.
        inn.Update();
        screen.DrawRows(0, 179);
        screen.ClearRows(0, 1999);
    }
    // The centre of list row r of the page shown, in a town.
    static BPoint RowPoint(int r) { return BPoint{10 + 190, 100 + 67 * r + 30}; }
    // Press and release at the same point make one full click. A question raised by the click is
    // answered from the headless queue before this returns, so its answer must be queued
    // beforehand.
    void Press(BPoint p) {
        inn.OnLButtonDown(p);
        inn.OnLButtonUp(p);
    }

    TempDir dir;
    std::unique_ptr<ScopedDataRoot> root;
    // Declared before the screen, which is created with a pointer to it; members are destroyed in
    // reverse order, so the screen goes first.
    CDirectDraw dd;
    BScreen screen;
    ShopInn inn;
};

// Slots count from 0 in code. The header path adds one and pads to two digits, while the game
// files use the slot number as it is, so slot 15 owns both Data16.Sav and 15.bgi.
TEST(SlotHeader, PathsRunFromDataOneToSixteenBesideGameFilesFromZero) {
    EXPECT_EQ(SlotHeaderPath(0), ".\\Save\\Data01.Sav");
    EXPECT_EQ(SlotHeaderPath(15), ".\\Save\\Data16.Sav");
    EXPECT_EQ(BEventMng::SaveFilePath(0, 0), ".\\Save\\0.edb");
    EXPECT_EQ(BEventMng::SaveFilePath(15, 7), ".\\Save\\15.bgi");
}

TEST(SlotHeader, DateThenTwoZeroEndedFieldsOfTwoHundredBytes) {
    BDate d;
    d.Set(461, 2, 2, 9);
    const std::vector<uint8_t> b = SItemFile::HeaderBytes(d, "가람", "글");
    // Four 32-bit date fields take 16 bytes, then place and text take 200 each: 16 + 200 + 200 =
    // 416, with the text starting at 216.
    ASSERT_EQ(b.size(), 416u);
    // The year is stored low byte first: 461 = 1 * 256 + 205, giving bytes 205 and 1.
    EXPECT_EQ(b[0], 461 % 256);
    EXPECT_EQ(b[1], 461 / 256);
    EXPECT_EQ(b[4], 2);
    EXPECT_EQ(b[8], 2);
    EXPECT_EQ(b[12], 9);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[16])), "가람");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[216])), "글");
    BDate back;
    std::string place, text;
    ASSERT_EQ(SItemFile::ParseHeader(b.data(), b.size(), back, place, text), 1);
    EXPECT_EQ(back.Compare(d), 0);
    // The hour is checked by itself, so the test does not depend on whether Compare looks at it.
    EXPECT_EQ(back.hour, 9);
    EXPECT_EQ(place, "가람");
    EXPECT_EQ(text, "글");
}

TEST(SlotHeader, ALongTextIsCutToOneHundredNinetyNineBytesOnACharacter) {
    const std::string longText(150, 'a');
    std::string korean;
    for (int i = 0; i < 120; ++i) korean += "가";  // 240 bytes
    BDate d;
    // The last byte of a field is kept for the zero, leaving 199. The 300 one-byte letters are cut
    // exactly there. Korean characters take two bytes here, so 199 would split the hundredth and
    // the cut falls back to 99 whole characters, 198 bytes.
    for (const auto& [in, cut] : {std::pair<std::string, size_t>{longText + longText, 199}, {korean, 198}}) {
        const std::vector<uint8_t> b = SItemFile::HeaderBytes(d, in, in);
        ASSERT_EQ(b.size(), 416u);
        BDate back;
        std::string place, text;
        ASSERT_EQ(SItemFile::ParseHeader(b.data(), b.size(), back, place, text), 1);
        EXPECT_EQ(text, in.substr(0, cut));
        EXPECT_EQ(place, in.substr(0, cut));
    }
    // A field filled to its 200th byte without a zero ends there.
    std::vector<uint8_t> full = SItemFile::HeaderBytes(d, "", "");
    // Overwrites the whole text field, its ending zero included. The field is also the end of the
    // buffer, so the parser has to stop by length and not search on for a zero.
    std::fill(full.begin() + 216, full.end(), 'b');
    BDate back;
    std::string place, text;
    ASSERT_EQ(SItemFile::ParseHeader(full.data(), full.size(), back, place, text), 1);
    EXPECT_EQ(text, std::string(200, 'b'));
}

TEST(SlotHeader, AShortFileOrADateOutOfRangeIsNoHeader) {
    BDate d;
    d.Set(461, 2, 2, 9);
    const std::vector<uint8_t> good = SItemFile::HeaderBytes(d, "가람", "글");
    // Each case cuts the good header to size bytes, then puts value at offset at. The first three
    // are too short, 415 by a single byte. The others keep the full size but hold month 12, day
    // 40, hour 24, and a month made negative by setting the top bit of its highest byte, offset 7.
    struct Case {
        size_t size;
        size_t at;
        uint8_t value;
    } cases[] = {{0, 0, 0}, {16, 0, 0}, {415, 0, 0}, {416, 4, 12}, {416, 8, 40}, {416, 12, 24}, {416, 7, 0x80}};
    for (const Case& c : cases) {
        std::vector<uint8_t> b(good.begin(), good.begin() + static_cast<long>(c.size));
        // Offset and value both 0 mean no patch. The empty buffer of the first case has no byte to
        // write to.
        if (c.at || c.value) b[c.at] = c.value;
        BDate back;
        std::string place = "x", text = "y";
        EXPECT_EQ(SItemFile::ParseHeader(b.data(), b.size(), back, place, text), 0) << c.size << " " << c.at;
        // A refused header leaves the caller's place as it was, so a row can keep its defaults.
        EXPECT_EQ(place, "x");
    }
}

TEST_F(Inn, SlotListShowsEachHeaderAndEmptyForMissingOrDamagedOnes) {
    BDate d;
    d.Set(461, 2, 2, 0);
    const auto header = SItemFile::HeaderBytes(d, "가람", "아무 글");
    ASSERT_TRUE(plat::WriteFileAtomic(".\\Save\\Data01.Sav", header.data(), header.size()));
    ASSERT_TRUE(plat::WriteFileAtomic(".\\Save\\Data16.Sav", header.data(), header.size()));
    // Only 100 of the 416 bytes are written, so slot 4 has a file that cannot be parsed.
    ASSERT_TRUE(plat::WriteFileAtomic(".\\Save\\Data05.Sav", header.data(), 100));

    ASSERT_EQ(inn.Open(ShopInn::kLoad, 0), 1);
    ASSERT_EQ(inn.RowCount(), 16);
    EXPECT_EQ(inn.pageCount, 4);
    for (int i = 0; i < 16; ++i) {
        const SItemFile& row = *inn.Slot(i);
        EXPECT_EQ(row.slot, i);
        EXPECT_EQ(row.goods->name, SlotHeaderPath(i));
        EXPECT_EQ(row.goods->amount, 1);
        // Slots 0 and 15 are the first and last of the list. Slot 4 is expected to look just like
        // a slot with no file.
        const bool saved = i == 0 || i == 15;
        EXPECT_EQ(row.IsEmpty(), !saved) << i;
        EXPECT_EQ(row.text, saved ? "아무 글" : "Empty") << i;
        EXPECT_EQ(row.place, saved ? "가람" : "") << i;
    }
    // The texts are rebuilt from place and date once a slot is pressed: 0-based month and day
    // show one higher.
    inn.pressedRow = 1;
    // The pressed row is set by hand in place of a click, and RefreshTexts takes it over as the
    // chosen slot. Until then the rows show the text stored in the header, afterwards the sentence
    // built from place and date.
    inn.RefreshTexts();
    EXPECT_EQ(inn.chosenSlot, 1);
    EXPECT_EQ(inn.Slot(0)->text, "가람에서 461 년 3 월 3 일에 저장.");
    EXPECT_EQ(inn.Slot(15)->text, "가람에서 461 년 3 월 3 일에 저장.");
    EXPECT_EQ(inn.Slot(4)->text, "Empty");
}

TEST_F(Inn, InATownOkAndNextPageAreTheInnsOwnButtonsAndCancelIsGone) {
    ASSERT_EQ(inn.Open(ShopInn::kSave, 0), 1);
    EXPECT_EQ(inn.menuCode, ShopInn::kSaveCode);
    // The frame's Setup makes three standard buttons; in a town the inn drops Cancel from the list
    // altogether, so Find gives null.
    EXPECT_EQ(inn.buttons.Find(WFMenuBox::kCancel), nullptr);
    const BButton* ok = inn.buttons.Find(WFMenuBox::kOK);
    const BButton* next = inn.buttons.Find(WFMenuBox::kNextPage);
    ASSERT_TRUE(ok && next);
    EXPECT_EQ(ok->left, 490);
    EXPECT_EQ(ok->top, 339);
    EXPECT_EQ(ok->normalFrame, 42);
    EXPECT_EQ(next->left, 415);
    EXPECT_EQ(ok->drawRow, 163);
    EXPECT_EQ(next->drawRow, 163);
    EXPECT_EQ(inn.x, 10);
    // Four rows share the 270 pixel height of the frame: 270 / 4 is 67 with the remainder dropped.
    // RowPoint relies on this step.
    EXPECT_EQ(inn.cellHeight, 67);

    // Opening the same object again replaces the save list. A stay has no slots to choose from, so
    // there are no rows and no OK button.
    ASSERT_EQ(inn.Open(ShopInn::kStay, 0), 1);
    EXPECT_EQ(inn.menuCode, ShopInn::kStayCode);
    EXPECT_EQ(inn.RowCount(), 0);
    EXPECT_EQ(inn.buttons.Find(WFMenuBox::kOK), nullptr);
}

TEST_F(Inn, ClickingAnEmptySlotInLoadModeAsksNothing) {
    ASSERT_EQ(inn.Open(ShopInn::kLoad, 0), 1);
    // No answer is queued, as no question is expected. The click still chooses the slot, but an
    // empty one leaves the inn open and queues no action.
    Press(RowPoint(2));
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(inn.chosenSlot, 2);
    EXPECT_EQ(inn.open, 1);
    EXPECT_EQ(g_EventMng.GetActionCount(), 0);
}

TEST_F(Inn, SavingWritesTheGameAndTheSlotLineThenClosesThreeFramesLater) {
    ASSERT_EQ(inn.Open(ShopInn::kSave, 0), 1);
    plat::headless::QueueAnswer(plat::ID_YES);
    // Row 3 is the last on the first page; its centre is (200, 100 + 67 * 3 + 30) = (200, 331).
    Press(RowPoint(3));
    ASSERT_EQ(Popups(), (std::vector<std::string>{Utf8("저장하시겠습니까?")}));
    for (int k = 0; k < BEventMng::kSaveFiles; ++k) EXPECT_TRUE(plat::FileExists(BEventMng::SaveFilePath(3, k))) << k;
    EXPECT_EQ(inn.chosenSlot, 3);
    EXPECT_EQ(inn.Slot(3)->text, "가람에서 461 년 3 월 3 일에 저장.");
    EXPECT_EQ(inn.Slot(3)->goods->chosen, 1);

    // A new row built from the same slot entry reads the header back from disk, so these checks
    // cover the file and not just the text held in the list.
    SItemFile reread(&inn.slotEntries[3], 3);
    EXPECT_EQ(reread.place, "가람");
    EXPECT_EQ(reread.text, "가람에서 461 년 3 월 3 일에 저장.");
    EXPECT_EQ(reread.date.hour, 9);

    EXPECT_EQ(inn.phase, ShopInn::kClosing);
    // The closing phase lasts through three more frames with the inn still open; the fourth closes
    // it and sets the result for the caller.
    for (int f = 0; f < 3; ++f) {
        Frame();
        EXPECT_EQ(inn.open, 1) << f;
    }
    Frame();
    EXPECT_EQ(inn.open, 0);
    EXPECT_EQ(inn.resultFlag, 1);
    EXPECT_EQ(inn.resultCode, ShopInn::kInnResult);
}

TEST_F(Inn, NoToTheSaveQuestionWritesNothing) {
    ASSERT_EQ(inn.Open(ShopInn::kSave, 0), 1);
    plat::headless::QueueAnswer(plat::ID_NO);
    Press(RowPoint(0));
    // Both kinds of file are checked: the slot's header and the first of its game files.
    EXPECT_FALSE(plat::FileExists(".\\Save\\Data01.Sav"));
    EXPECT_FALSE(plat::FileExists(".\\Save\\0.edb"));
    EXPECT_EQ(inn.phase, ShopInn::kWaiting);
}

// When the game or its line cannot be written the slot keeps its old save and line, and the
// player is told.
TEST_F(Inn, ASaveThatFailsKeepsTheSlotsHeader) {
    // A directory under the temporary .new name stops that file from being written. The first path
    // makes a game file of slot 1 fail, the second its header line, and both must end the same
    // way.
    for (const char* blocked : {".\\Save\\1.tni.new", ".\\Save\\Data02.Sav.new"}) {
        ASSERT_EQ(inn.Open(ShopInn::kSave, 0), 1);
        std::filesystem::create_directories(plat::ResolvePath(blocked, true));
        plat::headless::QueueAnswer(plat::ID_YES);
        // The second answer dismisses the failure message that follows the question.
        plat::headless::QueueAnswer(plat::ID_OK);
        Press(RowPoint(1));
        EXPECT_EQ(Popups(), (std::vector<std::string>{Utf8("저장하시겠습니까?"), Utf8("게임을 저장하지 못했습니다.")}))
            << blocked;
        EXPECT_FALSE(plat::FileExists(".\\Save\\Data02.Sav")) << blocked;
        EXPECT_FALSE(plat::FileExists(".\\Save\\1.edb")) << blocked;
        EXPECT_TRUE(inn.Slot(1)->IsEmpty()) << blocked;
        EXPECT_EQ(inn.phase, ShopInn::kWaiting);
        EXPECT_EQ(inn.open, 1);
        // The obstacle is removed so that the next pass is blocked by its own path alone, and the
        // log is cleared so its popups are counted afresh.
        std::filesystem::remove(plat::ResolvePath(blocked));
        plat::headless::ClearLog();
    }
    // Over a saved slot: its line and its game stay the last save's.
    g_Player.gold = 321;
    // SaveGame writes the slot's header as well as the game files, which is why the line can be
    // read back right after it.
    ASSERT_EQ(g_EventMng.SaveGame(1), 1);
    const std::vector<uint8_t> line = [] {
        std::vector<uint8_t> b;
        plat::ReadFile(SlotHeaderPath(1), b);
        return b;
    }();
    // Date and gold both change, so a partly completed second save would show either in the header
    // bytes or in the loaded gold.
    g_WorldGame.date.Set(470, 0, 0, 0);
    g_Player.gold = 5;
    std::filesystem::create_directories(plat::ResolvePath(".\\Save\\Data02.Sav.new", true));
    EXPECT_EQ(g_EventMng.SaveGame(1), 0);
    std::vector<uint8_t> after;
    ASSERT_TRUE(plat::ReadFile(SlotHeaderPath(1), after));
    EXPECT_EQ(after, line);
    // Loading must bring back 321 and not 5: a failure at the header also leaves the earlier game
    // files in place.
    ASSERT_EQ(g_EventMng.LoadGame(1), 1);
    EXPECT_EQ(g_Player.gold, 321);
}

TEST_F(Inn, LoadingASavedSlotAsksThenReplacesTheGameAndEntersTheInn) {
    g_Player.gold = 777;
    ASSERT_EQ(g_EventMng.SaveGame(2), 1);
    // Changed after the save, so that finding 777 again can only come from the load.
    g_Player.gold = 1;

    ASSERT_EQ(inn.Open(ShopInn::kLoad, 0), 1);
    plat::headless::QueueAnswer(plat::ID_YES);
    Press(RowPoint(2));
    EXPECT_EQ(Popups(), (std::vector<std::string>{Utf8("불러들일까요?")}));
    EXPECT_EQ(g_Player.gold, 777);
    // A successful load drops the slot list and queues one action to enter the building.
    EXPECT_EQ(inn.RowCount(), 0);
    ASSERT_EQ(g_EventMng.GetActionCount(), 1);
    EXPECT_EQ(g_EventMng.GetAction(0)->type, BEventMng::kEnterBuilding);
    EXPECT_EQ(g_EventMng.GetAction(0)->value, 0x20040000);
}

TEST_F(Inn, ASlotWhoseGameFilesAreGoneIsNotLoadedAndThePlayerIsTold) {
    ASSERT_EQ(g_EventMng.SaveGame(2), 1);
    // The header stays, so the slot still looks saved and the question is asked; the load then
    // fails on the one missing game file.
    ASSERT_TRUE(plat::RemoveFile(BEventMng::SaveFilePath(2, 3)));
    g_Player.gold = 55;

    ASSERT_EQ(inn.Open(ShopInn::kLoad, 0), 1);
    plat::headless::QueueAnswer(plat::ID_YES);
    plat::headless::QueueAnswer(plat::ID_OK);
    Press(RowPoint(2));
    EXPECT_EQ(Popups(), (std::vector<std::string>{Utf8("불러들일까요?"), Utf8("저장된 게임을 불러들일 수 없습니다.")}));
    // The running game is untouched by the failed load, and the list stays up for another choice.
    EXPECT_EQ(g_Player.gold, 55);
    EXPECT_EQ(inn.RowCount(), 16);
    EXPECT_EQ(g_EventMng.GetActionCount(), 0);
}

class InnStay : public Inn {
protected:
    void SetUp() override {
        Inn::SetUp();
        // The week's price is this rate times the soldiers: 2 * 62 = 124. The stress relief of 30
        // takes the player from 50 to 20.
        PAY_INN = 2;
        STRESS[4] = 30;
        g_Player.ResetForNewGame();  // 62 soldiers
        // Set after the reset, which could otherwise overwrite it.
        g_Player.stress = 50;
    }
    void TearDown() override {
        PAY_INN = 0;
        Inn::TearDown();
    }
    // Frames until the question, which comes on the fourth.
    void OpenAndAsk(int answer) {
        ASSERT_EQ(inn.Open(ShopInn::kStay, 0), 1);
        // Queued before the frames run, because the question is asked and answered inside the
        // fourth.
        plat::headless::QueueAnswer(answer);
        for (int f = 0; f < 3; ++f) Frame();
        EXPECT_TRUE(Popups().empty());
        Frame();
        ASSERT_EQ(Popups(), (std::vector<std::string>{Utf8("7일 숙박에 124 골드가 필요합니다. 주무시겠습니까?")}));
    }
    static std::string LastTalk() {
        // Reads the newest queued action, so it must be called before anything else is queued;
        // with no action the result is an empty string.
        const BEventItem* a = g_EventMng.GetAction(g_EventMng.GetActionCount() - 1);
        return a ? a->speaker + ": " + a->text : std::string();
    }
};

TEST_F(InnStay, ExactlyThePriceIsPaidAndTheWeekRestsTheCompany) {
    ASSERT_EQ(g_Player.totalSoldiers, 62);
    // The boundary case: gold equal to the price is enough and leaves 0.
    g_Player.gold = 124;
    OpenAndAsk(plat::ID_YES);
    EXPECT_EQ(g_Player.gold, 0);
    EXPECT_EQ(inn.phase, ShopInn::kSleeping);
    EXPECT_EQ(LastTalk(), "여관주인: 푹 쉬세요...");
    // The sleep's frames count from 1, in the frame of the answer; the week passes at 50.
    for (int f = 0; f < 49; ++f) Frame();
    // After 49 frames the date has not moved. The next frame adds seven days, 2 to 9, and relieves
    // the stress in the same step.
    EXPECT_EQ(g_WorldGame.date.month, 2);
    EXPECT_EQ(g_WorldGame.date.day, 2);
    Frame();
    EXPECT_EQ(g_WorldGame.date.day, 9);
    EXPECT_EQ(g_Player.stress, 20);
    EXPECT_EQ(inn.phase, ShopInn::kClosing);
    for (int f = 0; f < 4; ++f) Frame();
    EXPECT_EQ(inn.open, 0);
    EXPECT_EQ(inn.resultCode, ShopInn::kInnResult);
}

TEST_F(InnStay, TheScreenDarkensToBlackAndBrightensAgain) {
    const PaletteEntry saved = g_Palette.loaded[200];
    // The entry gets round numbers that make the percentages easy to follow; Reset then carries
    // the loaded colours into the working palette.
    g_Palette.loaded[200] = PaletteEntry{200, 100, 50, 0};
    g_Palette.Reset();
    g_Player.gold = 1000;
    OpenAndAsk(plat::ID_YES);
    std::vector<int> red;
    for (int f = 0; f < 50; ++f) {
        Frame();
        red.push_back(g_Palette.working[200].red);
    }
    // Sleep frame c = f + 1: 4 percent darker each to black at the 25th, then brighter up to
    // 96 percent at the 49th, which the 50th keeps.
    EXPECT_EQ(red[0], 192);
    // Index 10 is sleep frame 11: 44 percent darker leaves 56 percent of 200, or 112. Index 29 is
    // frame 30, five steps after black, so 20 percent gives 40.
    EXPECT_EQ(red[10], 112);
    EXPECT_EQ(red[24], 0);
    EXPECT_EQ(red[29], 40);
    EXPECT_EQ(red[48], 192);
    EXPECT_EQ(red[49], 192);
    // The palette is global, so the entry is put back and the working colours rebuilt for later
    // tests.
    g_Palette.loaded[200] = saved;
    g_Palette.Reset();
}

TEST_F(InnStay, TooLittleGoldIsRefusedAndNoClosesAtOnce) {
    // One gold short of 124. The question is asked all the same, and the gold is checked only
    // after the Yes.
    g_Player.gold = 123;
    OpenAndAsk(plat::ID_YES);
    EXPECT_EQ(g_Player.gold, 123);
    EXPECT_EQ(LastTalk(), "여관주인: 자네들, 돈도 없이 여관에서 자려하나?");
    EXPECT_EQ(inn.open, 0);
    EXPECT_EQ(inn.resultCode, ShopInn::kInnResult);

    plat::headless::ClearLog();
    // Both the popup log and the actions are emptied, since OpenAndAsk expects no earlier popup
    // and the count below must show that No queues no talk.
    g_EventMng.actions.clear();
    g_Player.gold = 500;
    OpenAndAsk(plat::ID_NO);
    EXPECT_EQ(g_Player.gold, 500);
    EXPECT_EQ(g_EventMng.GetActionCount(), 0);
    EXPECT_EQ(inn.open, 0);
}

TEST_F(Inn, OverTheTitleThePanelMovesItsButtonsAndHasNoCancel) {
    ShopInn panel;
    ASSERT_EQ(panel.Open(ShopInn::kLoad, 1), 1);
    EXPECT_EQ(panel.x, 50);
    EXPECT_EQ(panel.y, 50);
    EXPECT_EQ(panel.width, 400);
    EXPECT_EQ(panel.cellWidth, 380);  // measured on the rectangle it had before
    EXPECT_EQ(panel.cellHeight, 67);
    const BButton* cancel = panel.buttons.Find(WFMenuBox::kCancel);
    ASSERT_TRUE(cancel);
    // Over the title Cancel stays in the button list but is hidden, unlike in a town where it is
    // removed.
    EXPECT_EQ(cancel->visible, 0);
    EXPECT_EQ(panel.buttons.Find(WFMenuBox::kOK)->left, 500);
    EXPECT_EQ(panel.buttons.Find(WFMenuBox::kOK)->top, 315);
    EXPECT_EQ(panel.buttons.Find(WFMenuBox::kNextPage)->left, 460);
    EXPECT_EQ(panel.buttons.Find(WFMenuBox::kNextPage)->drawRow, 163);
    // The panel is already 400 wide from the first opening, so this time the cell is measured on
    // the new rectangle.
    ASSERT_EQ(panel.Open(ShopInn::kLoad, 1), 1);
    EXPECT_EQ(panel.cellWidth, 400);

    // The title state is set by hand as if the panel had been opened from the menu; OK has to
    // return the title to its menu as well as close the panel.
    g_Title.state = BTitle::kLoadPanel;
    panel.OnOK();
    EXPECT_EQ(g_Title.state, BTitle::kMenu);
    EXPECT_EQ(panel.open, 0);
}

}  // namespace
