// The pop-up dialog's information pages: what each shows of the game's state, the options
// page's arrows and their limits, and the encounter page's buttons and statements.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "UiFixtures.h"
#include "battle/ZKGameMng.h"
#include "data/BItemDB.h"
#include "data/BJobDB.h"
#include "data/BMemberList.h"
#include "engine/BMusic.h"
#include "engine/BPalette.h"
#include "engine/BPopupDlg.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/CDDWnd.h"
#include "engine/GameWindow.h"
#include "platform/Headless.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamMng.h"
#include "world/WFTownItem.h"

namespace {

// The battle's scroll speeds as a new battle manager has them.
void ResetScrollSpeeds() {
    // The options page writes straight into these globals, so the fixture resets them before and
    // after each test, and a test that opens the page several times resets them in between.
    g_GameMng.edgeScrollSpeed = 20;
    g_GameMng.keyScrollSpeed = 30;
}

using plat::headless::ScriptLine;

// The palette is made a grey ramp in SetUp, so white text lands on index 255, and the pages can be
// checked by palette index instead of by colour.
constexpr uint8_t kBackground = 5, kWhite = 255, kBar = 52;
// What the boxes turn into: every colour darkens to 60, then each page's tint gives its own.
constexpr uint8_t kDark = 60, kBlueBox = 61, kOptionsBox = 62, kEncounterBox = 63;
// The OK button and the bullet are frames 42 and 113, and their colours are those numbers plus
// 100, as for the choice buttons below.
constexpr uint8_t kBullet = 213, kFigure = 90, kOkColour = 142;
// Each choice frame gets a colour of its own, 214 to 221, so one pixel tells which button was
// drawn in a slot.
uint8_t ChoiceColour(int frame) { return static_cast<uint8_t>(frame + 100); }  // frames 114 to 121

// Runs the real dialog on the headless platform. A test sets the global game state, opens a page
// that ends by a scripted click or a queued answer, then reads the return value and the last
// frame. Sprites are replaced by plain blocks of known colour and size. Since the screens,
// databases, music and palette are globals, whatever SetUp changes there has to be undone in
// TearDown.
class PopupPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        plat::headless::SetRunLimitMs(60000);  // a page that never ends fails instead of hanging
        // Made after the platform reset above, not with the fixture, because that reset would
        // otherwise come after the sounds exist. Sound 24 is the one each page plays on opening.
        sounds.emplace(std::initializer_list<int>{24}, 100);
        std::copy(std::begin(g_Palette.loaded), std::end(g_Palette.loaded), savedPalette);
        // Entry i becomes the grey (i, i, i), so no two indices share a colour and a pixel's index
        // can be told from its colour. The palette saved above goes back in TearDown.
        for (int i = 0; i < 256; ++i) g_Palette.loaded[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
        ASSERT_EQ(wnd.Create("test", 0, 8, BSize{640, 480}, nullptr), 1);
        ASSERT_EQ(g_Screen.Create(BSize{640, 480}, 180, 100, wnd.display.get()), 1);
        ASSERT_EQ(g_Screen2.Create(BSize{640, 480}, 180, 100, wnd.display.get()), 1);
        g_CurScreen = &g_Screen;
        BeginDraw(&g_Screen);
        g_Screen.Clear(kBackground);
        EndDraw();
        // Two passes give a box its colour: this table turns every index into 60, then the page's
        // own table turns 60 into its tint. The background 5 thus becomes 60 and then 61 on a blue
        // page.
        FillTable(51, kDark);
        for (const auto& [table, colour] : {std::pair{9, kBlueBox}, {8, kOptionsBox}, {2, kEncounterBox}}) {
            IdentityTable(table);
            // The table is the identity apart from entry 60, so a tint laid on pixels that were
            // not darkened first leaves them as they were and the box colour checks fail.
            g_colorTables[table].table[kDark] = colour;
        }
        std::vector<BPixmap> field = SolidFrames(126, 2, 2);  // the border pieces thin
        // At 40 by 20 the button drawn at (480, 300) covers x 480 to 519 and y 300 to 319, which
        // is why the tests click at (490, 310).
        field[42] = BPixmap(40, 20, kOkColour);
        field[113] = BPixmap(6, 6, kBullet);
        // The buttons stand 84 pixels apart in the encounter page, so a width of 40 leaves bare
        // box between neighbours.
        for (int f = 114; f <= 121; ++f) field[static_cast<size_t>(f)] = BPixmap(40, 20, ChoiceColour(f));
        ASSERT_TRUE(MakeSprite(g_sprWField, field, -1));
        std::vector<BPixmap> figures = SolidFrames(176, 4, 4);
        // Every eighth frame is a large block in the figure's colour; the others stay 4 by 4, so a
        // page that picks a wrong frame does not show the expected block.
        for (int f = 0; f < 176; f += 8) figures[static_cast<size_t>(f)] = BPixmap(20, 20, kFigure);
        ASSERT_TRUE(MakeSprite(g_sprWFObject, figures, -1));
        ASSERT_TRUE(MakeSprite(g_sprIntface, SolidFrames(6, 1, 1), -1));
        // Parks the cursor in the bottom right corner, away from every pixel the tests read.
        plat::headless::SetCursor(630, 470);
        // Remembers the font pointers as found, null included. Only a missing font is made here,
        // and TearDown compares against this pair to know which fonts it has to delete.
        fonts = {g_fontGdi15, g_fontGdi21};
        if (!g_fontGdi15) g_fontGdi15 = BScreen::MakeFont("굴림", 0, 15, 400, 0x10);
        if (!g_fontGdi21) g_fontGdi21 = BScreen::MakeFont("굴림", 0, 21, 700, 0x20);
        ASSERT_TRUE(g_fontGdi15 && g_fontGdi21);

        g_Music = BMusic{};
        ResetScrollSpeeds();
        g_Player = WFPlayer();
        g_JobDB.Clear();
        g_ItemDB.RemoveAll();
        g_MemberList.RemoveAll();
        g_WorldMap.RemoveAllTowns();
        // The team names shown by the job and encounter pages come from this table, so it has to
        // be filled before a page opens.
        g_TeamMng.InitTypes();
    }
    void TearDown() override {
        g_JobDB.Clear();
        g_ItemDB.RemoveAll();
        g_WorldMap.RemoveAllTowns();
        g_Music = BMusic{};
        ResetScrollSpeeds();
        // Deletes the font only if SetUp made it. The exchange puts the earlier pointer back
        // before the delete, so the global does not point at a freed font.
        if (fonts.first != g_fontGdi15) delete std::exchange(g_fontGdi15, fonts.first);
        if (fonts.second != g_fontGdi21) delete std::exchange(g_fontGdi21, fonts.second);
        g_Screen.Free();
        g_Screen2.Free();
        g_CurScreen = &g_Screen;
        g_sprWField.Clear();
        g_sprWFObject.Clear();
        g_sprIntface.Clear();
        std::copy(savedPalette, savedPalette + 256, g_Palette.loaded);
        // Dropped by hand so that the sounds go before the platform is reset below, not later with
        // the fixture's members.
        sounds.reset();
        plat::headless::Reset();
    }

    // Script times are absolute, and the clock runs on from page to page within a test, so each
    // new script starts from this value plus 100.
    uint32_t Now() const { return static_cast<uint32_t>(plat::headless::ElapsedMs()); }
    // Clicks at (x, y), 100 ms apart from ms on: press, and release 10 ms later.
    static void Clicks(std::vector<ScriptLine>& s, uint32_t& ms, int x, int y, int times = 1) {
        // Moves the caller's ms past the last click, so more clicks can follow: three clicks from
        // 200 fall at 200, 300 and 400 and leave ms at 500.
        for (int i = 0; i < times; ++i, ms += 100) {
            s.push_back({ms, "ldown", x, y, ""});
            s.push_back({ms + 10, "lup", x, y, ""});
        }
    }
    // The last frame outlives the dialog that painted it, so pixels can be read after the page has
    // closed. Coordinates are not checked and must lie within 640 by 480.
    uint8_t Shown(int x, int y) const { return plat::headless::LastFrame()[static_cast<size_t>(y) * 640 + x]; }
    // Both ends of the range are included.
    bool AnyInRow(int y, int x0, int x1, uint8_t colour) const {
        for (int x = x0; x <= x1; ++x)
            if (Shown(x, y) == colour) return true;
        return false;
    }
    // Whether the last frame shows the text in white from (x, y) in the font: the white pixels
    // within the text's own box are exactly those the text puts there. Null: the screen's font.
    bool ShowsText(int x, int y, CFont* font, const std::string& text) const {
        // Draws the text with the same font into a blank buffer and compares the two pictures.
        // Only white counts, so shadows and the box behind do not matter. Trailing spaces widen
        // the compared box, so a stray digit after a short number makes the check fail.
        CDC dc;
        dc.SelectFont(font ? font : g_Screen2.font.get());
        const BSize size = dc.GetTextExtent(text, text.size());
        std::vector<uint8_t> expected(640 * 480, 0);
        dc.Attach(expected.data(), 640, 640, 480);
        dc.SetTextColor(0xFFFFFF);
        dc.TextOut(x, y, text);
        dc.Detach();
        int white = 0;
        for (int py = y; py < std::min(480, y + size.cy); ++py)
            for (int px = x; px < std::min(640, x + size.cx); ++px) {
                const bool want = expected[static_cast<size_t>(py) * 640 + px] == kWhite;
                // Fails on a missing white pixel as well as on an extra one, so a longer text that
                // merely begins with the expected one does not pass if its extra glyphs reach into
                // the box.
                if (want != (Shown(px, py) == kWhite)) return false;
                white += want;
            }
        // A text that puts down no white pixel at all, such as an empty one, counts as not shown;
        // otherwise it would match any empty spot.
        return white > 0;
    }
    // The page as painted first, ended by a scripted answer.
    template <class Show>
    int FirstPaint(Show show) {
        // The answer is queued before the page opens, since the page keeps control until something
        // ends it. No button gives 77, so a result of 77 shows that the queued answer closed the
        // page.
        plat::headless::QueueAnswer(77);
        BPopupDlg dlg(&wnd);
        return show(dlg);
    }
    // The database takes ownership and the caller gets a reference to fill in further. The
    // reference must not be used after g_JobDB.Clear(), so loops over several kinds fetch a new
    // one each time.
    BJobDBItem& ActiveContract(int kind) {
        auto job = std::make_unique<BJobDBItem>();
        job->Init("바위 나르기", 30001);
        job->kind = kind;
        job->accepted = 1;
        return *g_JobDB.Add(std::move(job));
    }
    // All towns share one position, because the pages use only their names.
    static void AddTown(const std::string& name, const std::string& alias = "") {
        auto town = std::make_unique<WFTownItem>();
        town->Init(name, BPoint{10, 10});
        town->alias = alias;
        g_WorldMap.AddTown(std::move(town));
    }
    // Appends the OK click after the clicks already in s, so the page handles the arrows first and
    // then closes. The caller's script and time are changed; before a second run s has to be
    // cleared and ms taken afresh from Now().
    int OptionsAfter(uint32_t& ms, std::vector<ScriptLine>& s) {
        Clicks(s, ms, 300, 300);  // the page's own OK
        plat::headless::SetScript(s);
        BPopupDlg dlg(&wnd);
        return dlg.ShowOptions();
    }
    // The array holds the page's six flags in parameter order. Buttons start at y 311 and are 20
    // high, so a click at 320 is inside the row and x alone picks the button. If x hits none, the
    // page needs a queued answer to end.
    int EncounterClick(const int (&f)[6], WFTeamItem* team, int x) {
        std::vector<ScriptLine> s;
        uint32_t ms = Now() + 100;
        Clicks(s, ms, x, 320);
        plat::headless::SetScript(s);
        BPopupDlg dlg(&wnd);
        return dlg.ShowEncounter(f[0], f[1], f[2], f[3], f[4], f[5], team, 0);
    }

    CDDWnd wnd{640, 480};
    // Optional so that SetUp can build it after the platform reset and TearDown can drop it before
    // the next one.
    std::optional<GeneralSounds> sounds;
    SavedColorTables tables;
    PaletteEntry savedPalette[256];
    std::pair<CFont*, CFont*> fonts;
};

}  // namespace

// The left column pads its numbers on the right to five characters, as in "321  " and "7    ",
// while the right column aligns them to the right. The hired member is counted by the page,
// whereas the soldiers come from the player's total.
TEST_F(PopupPagesTest, PlayerInfoShowsTheCompanysFigures) {
    g_Player.fame = 321;
    g_Player.gold = 5000;
    g_Player.stress = 7;
    g_Player.totalSoldiers = 62;
    BMemberItem hired;
    hired.name = "레이반";
    hired.hired = 1;
    g_MemberList.Add(hired);
    EXPECT_EQ(FirstPaint([](BPopupDlg& d) { return d.ShowPlayerInfo(); }), 77);
    EXPECT_EQ(Shown(110, 320), kBlueBox);
    EXPECT_EQ(Shown(480, 300), kOkColour);
    EXPECT_TRUE(ShowsText(114, 167, g_fontGdi21, "플레이어 정보"));
    EXPECT_TRUE(ShowsText(114, 207, nullptr, "명성 321  "));
    EXPECT_TRUE(ShowsText(114, 227, nullptr, "금   5000 "));
    EXPECT_TRUE(ShowsText(114, 247, nullptr, "피로 7    "));
    EXPECT_TRUE(ShowsText(314, 207, nullptr, "용병수   1"));
    EXPECT_TRUE(ShowsText(314, 227, nullptr, "병사수  62"));
    EXPECT_TRUE(ShowsText(114, 277, nullptr, "현재 수행 중인 의뢰는 없습니다."));

    // With an accepted contract the same line names it in place of the "none" text.
    ActiveContract(0);
    FirstPaint([](BPopupDlg& d) { return d.ShowPlayerInfo(); });
    EXPECT_TRUE(ShowsText(114, 277, nullptr, "의뢰 바위 나르기"));
}

// The contract is needed because the job page without one opens a message instead. Each page has
// its OK button elsewhere, hence a click position per row.
TEST_F(PopupPagesTest, EveryPageOpensWithSoundAndItsOkAnswersOne) {
    ActiveContract(0);
    const struct {
        int x, y;
        int (*show)(BPopupDlg&);
    } pages[] = {
        {490, 310, [](BPopupDlg& d) { return d.ShowPlayerInfo(); }},
        {490, 350, [](BPopupDlg& d) { return d.ShowJobInfo(); }},
        {300, 300, [](BPopupDlg& d) { return d.ShowOptions(); }},
    };
    for (const auto& p : pages) {
        // The count is taken anew for each page because earlier pages have already played the
        // sound. Exactly one more play also shows that pressing OK does not repeat it.
        const int plays = plat::headless::GetSound(sounds->Id(24)).plays;
        std::vector<ScriptLine> s;
        uint32_t ms = Now() + 100;
        Clicks(s, ms, p.x, p.y);
        plat::headless::SetScript(s);
        BPopupDlg dlg(&wnd);
        EXPECT_EQ(p.show(dlg), 1) << p.y;
        EXPECT_EQ(plat::headless::GetSound(sounds->Id(24)).plays, plays + 1) << p.y;
    }
}

// The log tells the two outcomes apart: the message leaves a popup entry, and the job page must
// leave none. The log is cleared first so that only this call is searched, and the expected text
// is converted because the log is in UTF-8.
TEST_F(PopupPagesTest, JobInfoWithoutAContractOpensTheMessageInstead) {
    plat::headless::ClearLog();
    std::vector<ScriptLine> s;
    uint32_t ms = Now() + 100;
    Clicks(s, ms, 490, 310);  // the message's OK at (480, 300)
    plat::headless::SetScript(s);
    BPopupDlg dlg(&wnd);
    EXPECT_EQ(dlg.ShowJobInfo(), plat::ID_OK);
    const std::vector<std::string>& log = plat::headless::Log();
    EXPECT_NE(std::find(log.begin(), log.end(), plat::Cp949ToUtf8("popup 0 수행 중인 의뢰가 없습니다.")), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "page 3"), log.end());
}

TEST_F(PopupPagesTest, JobInfoShowsTheContract) {
    AddTown("하겐", "북쪽항구");
    // Kind 1 is a transport job and place kind 1 the town's tavern, so the destination appears
    // twice: in the payment line and in the task line.
    BJobDBItem& job = ActiveContract(1);
    job.pay = 1200;
    job.fameReward = 15;
    job.placeKind = 1;
    job.destination = "북쪽항구";  // an alias shows the town's name
    // Month and day are stored from 0 and shown from 1, so (461, 0, 4) reads 461/1/5.
    job.deadline.Set(461, 0, 4, 0);
    EXPECT_EQ(FirstPaint([](BPopupDlg& d) { return d.ShowJobInfo(); }), 77);
    EXPECT_EQ(Shown(110, 360), kBlueBox);
    EXPECT_EQ(Shown(480, 340), kOkColour);
    CFont* f = g_fontGdi21;
    EXPECT_TRUE(ShowsText(114, 137, f, "의뢰 정보 - \"바위 나르기\""));
    EXPECT_TRUE(ShowsText(114, 177, f, "종류 - 수송"));
    EXPECT_TRUE(ShowsText(114, 207, f, "보수 - 1200   획득 명성치 - 15"));
    EXPECT_TRUE(ShowsText(114, 237, f, "지급 - 하겐의 주점"));
    EXPECT_TRUE(ShowsText(314, 177, f, "제한 날짜 - 461/1/5"));
    EXPECT_TRUE(ShowsText(114, 277, f, "하겐의 주점까지 수송"));
}

// Numbers without a name are printed as they are. Teams 1 and 22 have names while 0 and 23 appear
// as digits, place 7 likewise, and a town that is not on the map keeps the text of the contract.
// An empty target leaves just the rest of the sentence, with its leading space.
TEST_F(PopupPagesTest, JobTaskLineByKindWithUnknownNamesShownAsTheyStand) {
    AddTown("하겐");
    const struct {
        int kind, team, place;
        std::string destination, target, line, kindName;
    } cases[] = {
        {0, 0, 6, "하겐", "", "하겐의 마을 초입까지 배달", "배달"},
        {2, 0, 0, "없는곳", "", "없는곳의 용병길드까지 호위", "호위"},
        {2, 0, 7, "하겐", "", "하겐의 7까지 호위", "호위"},
        {3, 1, 0, "", "", "흑사자 부대 공격/전멸시킬 것", "용병단 사냥"},
        {4, 22, 0, "", "", "켈리먼 도적단의 대장 생포", "현상금 사냥"},
        {3, 0, 0, "", "", "0 공격/전멸시킬 것", "용병단 사냥"},
        {4, 23, 0, "", "", "23의 대장 생포", "현상금 사냥"},
        {5, 0, 0, "", "하겐", "하겐 정찰할 것", "정찰"},
        {6, 0, 0, "", "하겐", "하겐의 성을 공략할 것", "성 점령"},
        {7, 0, 0, "", "먼성", "먼성의 성을 방어할 것", "성 방어"},
        {8, 0, 0, "", "하겐", "하겐 점령할 것", "마을 점령"},
        {9, 0, 0, "", "", " 방어할 것", "마을 방어"},
    };
    for (const auto& c : cases) {
        // Leaves one accepted contract at a time, so the page cannot pick the one from the case
        // before.
        g_JobDB.Clear();
        BJobDBItem& job = ActiveContract(c.kind);
        job.team = c.team;
        job.placeKind = c.place;
        job.destination = c.destination;
        job.targetPlace = c.target;
        FirstPaint([](BPopupDlg& d) { return d.ShowJobInfo(); });
        EXPECT_TRUE(ShowsText(114, 277, g_fontGdi21, c.line)) << c.kind << " " << c.team;
        EXPECT_TRUE(ShowsText(114, 177, g_fontGdi21, "종류 - " + c.kindName)) << c.kind;
    }
}

// itemCounts is indexed by position in the item database, counted from 0, although the items
// themselves are numbered from 1. Index 2 is therefore the third item.
TEST_F(PopupPagesTest, ItemRequestListsTheRequestedItemsTwentyPixelsApart) {
    for (const char* name : {"회복약", "해독제", "검"}) {
        BItemObj item;
        item.Init(name, g_ItemDB.GetSize() + 1);
        g_ItemDB.Add(item);
    }
    BJobDBItem& job = ActiveContract(10);
    job.itemCounts[0] = 3;
    job.itemCounts[2] = 1;
    job.itemCounts[50] = 9;  // beyond the database: not shown
    FirstPaint([](BPopupDlg& d) { return d.ShowJobInfo(); });
    EXPECT_TRUE(ShowsText(114, 267, g_fontGdi21, "회복약 - 3"));
    // The second item has a count of 0 and takes no line, so the third follows directly at 287.
    EXPECT_TRUE(ShowsText(114, 287, g_fontGdi21, "검 - 1"));
    // A third line would start at 307 and cross row 315.
    EXPECT_FALSE(AnyInRow(315, 114, 400, kWhite));
    EXPECT_TRUE(ShowsText(114, 177, g_fontGdi21, "종류 - 아이템 의뢰"));

    // No item requested, or a kind no table knows: no task line.
    for (int kind : {10, 11, -1}) {
        g_JobDB.Clear();
        ActiveContract(kind);
        FirstPaint([](BPopupDlg& d) { return d.ShowJobInfo(); });
        // Scans the whole task area up to x 470, just short of the OK button at 480.
        for (int y = 267; y < 330; ++y) EXPECT_FALSE(AnyInRow(y, 106, 470, kWhite)) << kind << " " << y;
    }
    // The page for the last kind, -1, is still the last frame here; its kind line falls back to
    // the number.
    EXPECT_TRUE(ShowsText(114, 177, g_fontGdi21, "종류 - -1"));
}

// One press takes 250 off the volume, so ten presses go from 0 to -2500, where the bar has no
// length left. The second run presses three more times to show that the value is held there.
TEST_F(PopupPagesTest, TenPressesOfEffectDownReachTheBottomAndStayThere) {
    // At volume 0: a full bar of 100 pixels.
    FirstPaint([](BPopupDlg& d) { return d.ShowOptions(); });
    EXPECT_EQ(Shown(300, 127), kBar);
    // The bar starts at x 300 and its last column is 300 plus its length, so a length of 100 fills
    // 300 to 400 and leaves 401 free.
    EXPECT_EQ(Shown(400, 137), kBar);
    EXPECT_NE(Shown(401, 132), kBar);
    EXPECT_EQ(Shown(210, 50), kOptionsBox);

    std::vector<ScriptLine> s;
    uint32_t ms = Now() + 100;
    Clicks(s, ms, 290, 130, 10);
    EXPECT_EQ(OptionsAfter(ms, s), 1);
    EXPECT_EQ(g_Music.effectVolume, -2500);
    // The change reaches the loaded sounds themselves, not just the setting.
    EXPECT_EQ(plat::headless::GetSound(sounds->Id(24)).volume, -2500);
    EXPECT_NE(Shown(300, 132), kBar);  // the bar is gone

    s.clear();
    ms = Now() + 100;
    Clicks(s, ms, 290, 130, 3);
    OptionsAfter(ms, s);
    EXPECT_EQ(g_Music.effectVolume, -2500);
}

// Bar lengths follow from the new value: 100 + v / 25 for effects (-1250 gives 50), v / 100 for
// the CD (9000 gives 90) and 2 * v for scrolling (15 gives 30). A step that would overshoot ends
// on the limit, as 500 - 1000 gives 0. Edge scrolling never goes below 5, so even its down arrow
// lifts a 0 to 5, while key scrolling may reach 0.
TEST_F(PopupPagesTest, EachArrowStepsItsSettingWithinItsRange) {
    const struct {
        int x, y;
        int* value;
        int from, to, barY, barWidth;
    } cases[] = {
        {290, 130, &g_Music.effectVolume, -1000, -1250, 127, 50},
        {410, 130, &g_Music.effectVolume, -1000, -750, 127, 70},
        {410, 130, &g_Music.effectVolume, -100, 0, 127, 100},
        {290, 160, &g_Music.cdVolume, 10000, 9000, 157, 90},
        {290, 160, &g_Music.cdVolume, 500, 0, 157, 0},
        {410, 160, &g_Music.cdVolume, 4000, 5000, 157, 50},
        {410, 160, &g_Music.cdVolume, 9500, 10000, 157, 100},
        {290, 230, &g_GameMng.edgeScrollSpeed, 20, 15, 227, 30},
        {290, 230, &g_GameMng.edgeScrollSpeed, 0, 5, 227, 10},
        {410, 230, &g_GameMng.edgeScrollSpeed, 50, 50, 227, 100},
        {290, 260, &g_GameMng.keyScrollSpeed, 30, 25, 257, 50},
        {290, 260, &g_GameMng.keyScrollSpeed, 5, 0, 257, 0},
        {410, 260, &g_GameMng.keyScrollSpeed, 45, 50, 257, 100},
    };
    for (const auto& c : cases) {
        *c.value = c.from;
        std::vector<ScriptLine> s;
        uint32_t ms = Now() + 100;
        Clicks(s, ms, c.x, c.y);
        EXPECT_EQ(OptionsAfter(ms, s), 1);
        EXPECT_EQ(*c.value, c.to) << c.x << " " << c.y << " " << c.from;
        // The last paint shows the new value's bar.
        const int midY = c.barY + 5;
        // With length 0 there is no last column to look for; only the check below applies.
        if (c.barWidth > 0) {
            EXPECT_EQ(Shown(300 + c.barWidth, midY), kBar) << c.y << " " << c.from;
        }
        EXPECT_NE(Shown(301 + c.barWidth, midY), kBar) << c.y << " " << c.from;
        // Puts all settings back so that the next case changes nothing but its own.
        g_Music = BMusic{};
        ResetScrollSpeeds();
    }
}

// The fraction is cut off twice on the way: 5000 of 10000 gives 32767.5, sent as 32767, and that
// share of 128 is 63.99, logged as 63.
TEST_F(PopupPagesTest, CdVolumeIsSentToTheMusic) {
    // 10000 sends 65535 a channel, 5000 sends 32767: the music's 128 and 63.
    g_Music.cdVolume = 6000;
    std::vector<ScriptLine> s;
    uint32_t ms = Now() + 100;
    Clicks(s, ms, 290, 160);
    // Cleared just before the page opens, so a matching entry can only come from this click.
    plat::headless::ClearLog();
    OptionsAfter(ms, s);
    EXPECT_EQ(g_Music.cdVolume, 5000);
    const std::vector<std::string>& log = plat::headless::Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "music.volume 63"), log.end());

    g_Music.cdVolume = 9000;
    s.clear();
    ms = Now() + 100;
    Clicks(s, ms, 410, 160);
    plat::headless::ClearLog();
    OptionsAfter(ms, s);
    EXPECT_NE(std::find(log.begin(), log.end(), "music.volume 128"), log.end());
}

// Buttons are packed from the left in order of their ids, with no gap for a missing one: slot k
// starts at 149 + 84 * k. Comparing the second and third cases, flag 1 adds button 201 and the
// toll statement; flag 2 adds 202 but no statement.
TEST_F(PopupPagesTest, EncounterButtonsFollowTheFlagsInTheirOrder) {
    const struct {
        int f[6];
        std::vector<int> ids;
        bool toll, ready, peaceful;
    } cases[] = {
        {{1, 0, 0, 1, 1, 0}, {203, 205, 206}, false, false, true},
        {{0, 0, 0, 1, 0, 1}, {204, 205}, false, true, false},
        {{0, 1, 0, 1, 0, 1}, {201, 204, 205}, true, true, false},
        {{0, 0, 1, 1, 0, 1}, {202, 204, 205}, false, true, false},
        {{1, 1, 1, 1, 1, 1}, {201, 202, 203, 204, 205, 206}, true, true, true},
    };
    WFTeamItem* team = g_TeamMng.GetTeam(4);
    for (const auto& c : cases) {
        for (size_t k = 0; k < c.ids.size(); ++k)
            EXPECT_EQ(EncounterClick(c.f, team, 149 + 84 * static_cast<int>(k) + 5), c.ids[k]) << k;
        // Past the last button nothing answers; a scripted answer ends it.
        plat::headless::QueueAnswer(77);
        EXPECT_EQ(EncounterClick(c.f, team, 149 + 84 * static_cast<int>(c.ids.size()) + 5), 77);
        // Reads the frame left by the page above. The three statements have fixed rows 22 pixels
        // apart, so an absent one does not move the others up.
        EXPECT_EQ(Shown(150, 217) == kBullet, c.toll);
        EXPECT_EQ(Shown(150, 239) == kBullet, c.ready);
        EXPECT_EQ(Shown(150, 261) == kBullet, c.peaceful);
    }
}

TEST_F(PopupPagesTest, EncounterWithAPeacefulCompany) {
    const int f[6] = {1, 0, 0, 1, 1, 0};
    WFTeamItem* team = g_TeamMng.GetTeam(1);
    team->fame = 215;
    FirstPaint([&](BPopupDlg& d) { return d.ShowEncounter(f[0], f[1], f[2], f[3], f[4], f[5], team, 10000); });
    EXPECT_EQ(Shown(149, 311), ChoiceColour(114));  // 203
    EXPECT_EQ(Shown(233, 311), ChoiceColour(116));  // 205
    EXPECT_EQ(Shown(317, 311), ChoiceColour(120));  // 206
    // The fourth slot, 149 + 3 * 84, holds no button and shows the bare box.
    EXPECT_EQ(Shown(401, 311), kEncounterBox);
    EXPECT_FALSE(AnyInRow(217, 149, 154, kBullet));
    EXPECT_FALSE(AnyInRow(239, 149, 154, kBullet));
    EXPECT_TRUE(AnyInRow(261, 149, 154, kBullet));
    EXPECT_TRUE(ShowsText(169, 257, nullptr, "싸울 의사를 보이지 않습니다."));
    // These rows would hold the other two statements; besides their bullets, their text must be
    // missing too.
    for (int y = 205; y < 250; ++y) EXPECT_FALSE(AnyInRow(y, 169, 500, kWhite)) << y;
    EXPECT_EQ(Shown(140, 190), 123);  // the header band
    EXPECT_EQ(Shown(140, 250), kEncounterBox);
    EXPECT_EQ(Shown(150, 164), kFigure);
    EXPECT_TRUE(ShowsText(446, 160, g_fontGdi15, "215"));
    EXPECT_TRUE(ShowsText(184, 170, g_fontGdi21, "흑사자 부대"));
}

// The type is just outside the table on either side, or negative. Such a company still gets its
// header and fame, with the number in place of a name, and no frame is looked up for a figure.
TEST_F(PopupPagesTest, EncounterWithATypeOutsideTheTableShowsItsNumberAndNoFigure) {
    const int f[6] = {0, 0, 0, 1, 0, 1};
    for (int type : {0, 23, -5}) {
        WFTeamItem stranger;
        stranger.SetType(type);
        stranger.fame = 40;
        FirstPaint([&](BPopupDlg& d) { return d.ShowEncounter(f[0], f[1], f[2], f[3], f[4], f[5], &stranger, 0); });
        EXPECT_TRUE(ShowsText(184, 170, g_fontGdi21, std::to_string(type))) << type;
        EXPECT_TRUE(ShowsText(446, 160, g_fontGdi15, "40")) << type;
        EXPECT_FALSE(AnyInRow(170, 149, 170, kFigure)) << type;
    }
    // Without a company the page shows only its box, buttons and statements.
    FirstPaint([&](BPopupDlg& d) { return d.ShowEncounter(f[0], f[1], f[2], f[3], f[4], f[5], nullptr, 0); });
    // Button 204 comes first here and shows frame 114, the picture that 203 has in the test
    // before.
    EXPECT_EQ(Shown(149, 311), ChoiceColour(114));
}
