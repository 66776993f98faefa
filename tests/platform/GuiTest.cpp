/*
 * Drives an immediate-mode gui through its script queue on the headless platform and checks what
 * dialogs, widgets, the file browser and modeless windows do with it. A test queues actions first,
 * then runs a dialog whose body is called again for each frame; a widget in the body takes the
 * action addressed to its label and changes the variable bound to it. Results are read afterwards
 * from those variables, from script::Value, Rows and Enabled, and from the headless log. The
 * headless state is shared by the whole process, so the fixture resets it before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "platform/Gui.h"
#include "platform/GuiScript.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

namespace gui = plat::gui;
namespace script = plat::gui::script;

namespace {

class Gui : public ::testing::Test {
protected:
    void SetUp() override { plat::headless::Reset(); }
    void TearDown() override { plat::headless::Reset(); }
};

// The literals here are CP949, two bytes to a Hangul syllable, so the line is converted to UTF-8
// before the search. It has to equal a whole log entry; part of one is not enough.
bool Logged(const std::string& line) {
    const auto& log = plat::headless::Log();
    return std::find(log.begin(), log.end(), plat::Cp949ToUtf8(line)) != log.end();
}

// A game frame: the modeless windows run when the game presents.
void Present() {
    static std::vector<uint8_t> pixels(640 * 480, 0);
    plat::DisplayPresent(pixels.data(), 640);
}

// The events the game would get now; ends with the headless state reset (the loop's quit).
std::vector<plat::Event> DrainGameEvents() {
    struct Client : plat::LoopClient {
        std::vector<plat::Event> got;
        void OnEvent(const plat::Event& e) override { got.push_back(e); }
        bool OnIdle() override {
            // Idle comes once the queued events have been handed over, so quitting here ends the
            // loop with got complete.
            plat::RequestQuit();
            return false;
        }
        uint32_t MsUntilDue() override { return 0; }
    } client;
    plat::RunMessageLoop(client);
    return client.got;
}

}  // namespace

TEST_F(Gui, ScriptedActionsReachTheWidgetsByLabelOneAFrame) {
    std::string name = "old";
    int checked = 0, choice = -1, row = -1, clicks = 0;
    const std::vector<std::string> items = {"가", "나", "다"};
    script::SetText("이름", "새 이름");
    script::SetCheck("켜기", 1);
    script::Choose("종류", 2);
    script::Choose("##rows", 1);
    script::Click("Add##a");
    script::Click("OK");
    // One action is taken a frame, so OK has to be queued last: EndDialog(1) then runs only after
    // the other five actions have reached their widgets, and RunDialog returns that 1.
    const int result = gui::RunDialog("시험", [&] {
        gui::InputText("이름", name, 20);
        gui::Checkbox("켜기", checked);
        gui::Combo("종류", choice, items);
        gui::ListBox("##rows", row, items);
        if (gui::Button("Add##a")) ++clicks;
        // Both buttons are called Add and differ only after the ##. A click that reached the wrong
        // one would make clicks 100 instead of 1.
        if (gui::Button("Add##b")) clicks += 100;
        if (gui::Button("OK")) gui::EndDialog(1);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(name, "새 이름");
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(choice, 2);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(clicks, 1);
    // The script reads a combo as the text of its chosen item, not its index: index 2 of the items
    // is "다".
    EXPECT_EQ(script::Value("종류"), "다");
    EXPECT_EQ(script::Rows("##rows"), items);
    EXPECT_EQ(script::Pending(), 0u);
}

TEST_F(Gui, AHeadlessDialogWithoutScriptIsCancelledAfterOneFrame) {
    int frames = 0;
    // With no action queued nothing could ever end the dialog, so the headless run cancels it
    // after one call of the body; 2 is the cancel result.
    EXPECT_EQ(gui::RunDialog("빈 대화상자", [&] { ++frames; }), 2);
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(Logged("gui.cancel 빈 대화상자"));
}

TEST_F(Gui, AnActionNoWidgetTakesIsDroppedAndLogged) {
    // This action stands at the front of the queue. Unless it is dropped, the click on OK behind
    // it would never be reached and ok would stay 0.
    script::Click("없는 단추");
    script::Click("OK");
    int ok = 0;
    gui::RunDialog("시험", [&] {
        if (gui::Button("OK")) {
            ++ok;
            gui::EndDialog(1);
        }
    });
    EXPECT_TRUE(Logged("gui.unmatched 없는 단추"));
    EXPECT_EQ(ok, 1);
}

TEST_F(Gui, ADialogOpensAnotherFromInsideItsFrameAndReadsItsResult) {
    // Both dialogs draw on one queue in order: the outer takes the first click, the inner the text
    // and its closing click while it runs, and the outer the last OK.
    script::Click("열기");
    script::SetText("##inner", "abc");
    script::Click("닫기");
    script::Click("OK");
    std::string got, typed;
    gui::RunDialog("바깥", [&] {
        if (gui::Button("열기")) {
            // The inner dialog runs to its end inside the outer button's branch. Only its
            // EndDialog(1) copies the text; a cancelled one returns 2 and leaves got empty.
            if (gui::RunDialog("안", [&] {
                    gui::InputText("##inner", typed, 10);
                    if (gui::Button("닫기")) gui::EndDialog(1);
                }) == 1)
                got = typed;
        }
        // A widget drawn after the nested dialog checks that the outer frame is current again.
        gui::Text("after");
        if (gui::Button("OK")) gui::EndDialog(1);
    });
    EXPECT_EQ(got, "abc");
    EXPECT_EQ(gui::DialogDepth(), 0);
}

TEST_F(Gui, TextIsCutToItsLengthAtACharacterBoundaryAndDigitEditsTakeOnlyDigits) {
    std::string shortText, digits, number;
    script::SetText("짧은", "가나다");  // 6 bytes into 5
    script::SetText("숫자", "12ab3");
    script::SetText("수", "-7x");
    script::Click("OK");
    gui::RunDialog("시험", [&] {
        // A cut at 5 bytes would split the third syllable, so only the first two, 4 bytes, are
        // kept.
        gui::InputText("짧은", shortText, 5);
        // Letters are filtered out one by one and do not end the input: "12ab3" becomes "123".
        gui::InputText("숫자", digits, 10, gui::kDigits);
        // kNumber accepts the leading minus as well as digits, so "-7x" becomes "-7".
        gui::InputText("수", number, 10, gui::kNumber);
        if (gui::Button("OK")) gui::EndDialog(1);
    });
    EXPECT_EQ(shortText, "가나");
    EXPECT_EQ(digits, "123");
    EXPECT_EQ(number, "-7");
}

TEST_F(Gui, ADisabledWidgetTakesNoAction) {
    int clicks = 0;
    script::Click("막힘");
    script::Click("OK");
    gui::RunDialog("시험", [&] {
        gui::BeginDisabled(true);
        if (gui::Button("막힘")) ++clicks;
        gui::EndDisabled();
        if (gui::Button("OK")) gui::EndDialog(1);
    });
    EXPECT_EQ(clicks, 0);
    // The enabled state is still known by label after the dialog has ended.
    EXPECT_FALSE(script::Enabled("막힘"));
    EXPECT_TRUE(script::Enabled("OK"));
}

TEST_F(Gui, TheFileBrowserTakesQueuedAnswersAndAnEmptyOneCancels) {
    std::string path;
    script::QueueFile(".\\Data\\a.bif");
    EXPECT_TRUE(gui::OpenFileDialog("Battle file (*.bif)|*.bif||", path));
    EXPECT_EQ(path, ".\\Data\\a.bif");
    // An empty answer makes the browser return false and leaves path as the earlier call set it.
    script::QueueFile("");
    EXPECT_FALSE(gui::SaveFileDialog("Battle file (*.bif)|*.bif||", path));
    EXPECT_EQ(path, ".\\Data\\a.bif");
}

TEST_F(Gui, TheFileBrowserListsFoldersAndMatchingFilesAndWalksIntoFolders) {
    TempDir dir;
    dir.Write("ZKMap/s01.BIF", "x");
    dir.Write("ZKMap/s01.qvm", "x");
    dir.Write("top.bif", "x");
    ScopedDataRoot root(dir.path());
    // Rows are chosen by index in the list shown at that moment. The data root has no [..] row and
    // lists folders first, so 0 is [ZKMap]; choosing it refills the list before the next action
    // counts its rows.
    script::Choose("##files", 0);  // [ZKMap]
    script::Choose("##files", 1);  // s01.BIF, after [..]
    script::Click("확인##file");
    std::string path;
    ASSERT_TRUE(gui::OpenFileDialog("Battle file (*.bif)|*.bif||", path));
    EXPECT_EQ(path, ".\\ZKMap\\s01.BIF");
    // s01.qvm is filtered out, while s01.BIF matches *.bif although the case differs.
    const std::vector<std::string> rows = {"[..]", "s01.BIF"};
    EXPECT_EQ(script::Rows("##files"), rows);
}

TEST_F(Gui, SavingOverAFileAsksFirst) {
    TempDir dir;
    dir.Write("x.tbl", "x");
    ScopedDataRoot root(dir.path());
    std::string path;
    script::SetText("파일 이름", "x.tbl");
    // Answering No returns to the open browser, so the cancel click queued below is needed to end
    // it.
    plat::headless::QueueAnswer(plat::ID_NO);
    script::Click("확인##file");
    script::Click("취소##file");
    EXPECT_FALSE(gui::SaveFileDialog("t (*.tbl)|*.tbl||", path));
    script::SetText("파일 이름", "x.tbl");
    plat::headless::QueueAnswer(plat::ID_YES);
    script::Click("확인##file");
    EXPECT_TRUE(gui::SaveFileDialog("t (*.tbl)|*.tbl||", path));
    EXPECT_EQ(path, ".\\x.tbl");
}

TEST_F(Gui, AModelessWindowOverTheGameHoldsBackThePressesAndKeysItTakes) {
    bool closed = false;
    std::string text;
    const int id = gui::OpenWindow("도구", [&] {
        gui::InputText("글", text, 20);
        return true;
    }, [&] { closed = true; }, 20, 20, 200, 100);
    Present();
    // A press outside the window reaches the game.
    plat::headless::SetCursor(500, 400);
    Present();
    plat::headless::PushEvent({plat::EventType::LButtonDown, 0, 500, 400, 0});
    plat::headless::PushEvent({plat::EventType::LButtonUp, 0, 500, 400, 0});
    Present();
    EXPECT_FALSE(gui::WantsMouse());
    // One over the window does not.
    plat::headless::PushEvent({plat::EventType::MouseMove, 0, 60, 50, 0});
    Present();
    EXPECT_TRUE(gui::WantsMouse());
    plat::headless::PushEvent({plat::EventType::LButtonDown, 0, 60, 50, 0});
    plat::headless::PushEvent({plat::EventType::LButtonUp, 0, 60, 50, 0});
    // Five events were pushed in all; only the press and release at 500, 400 come through.
    const auto got = DrainGameEvents();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, plat::EventType::LButtonDown);
    EXPECT_EQ(got[0].x, 500);
    EXPECT_EQ(got[1].type, plat::EventType::LButtonUp);
    EXPECT_FALSE(gui::IsWindowOpen(0));
    EXPECT_TRUE(gui::IsWindowOpen(id));
    gui::CloseWindow(id);
    EXPECT_FALSE(gui::IsWindowOpen(id));
    EXPECT_FALSE(closed);  // closing by the program does not run onClose
}

TEST_F(Gui, KeysHeldAreHiddenFromTheGameWhileADialogRuns) {
    plat::headless::Key(plat::VK_LEFT);
    EXPECT_TRUE(plat::KeyHeld(plat::VK_LEFT));
    // Starts true, so the check below passes only if the body ran and read the key as not held.
    bool heldInside = true;
    script::Click("OK");
    gui::RunDialog("시험", [&] {
        heldInside = plat::KeyHeld(plat::VK_LEFT);
        if (gui::Button("OK")) gui::EndDialog(1);
    });
    EXPECT_FALSE(heldInside);
    EXPECT_TRUE(plat::KeyHeld(plat::VK_LEFT));
}

TEST_F(Gui, AModelessWindowsCloseBoxRunsItsOnClose) {
    bool closed = false;
    int frames = 0;
    // The body's return value keeps the window open: 1 < 2 is true in the first frame, 2 < 2 false
    // in the second, which closes it and runs onClose.
    gui::OpenWindow("도구", [&] { return ++frames < 2; }, [&] { closed = true; });
    Present();
    EXPECT_FALSE(closed);
    Present();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Logged("gui.window.close 도구"));
}

TEST_F(Gui, TheFileBrowserKeepsToTheDataFolderAndOpensOnlyFilesThatExist) {
    TempDir dir;
    ScopedDataRoot root(dir.path());
    std::string path = "unchanged";
    script::SetText("파일 이름", "..\\..\\etc\\passwd");
    script::Click("확인##file");
    script::SetText("파일 이름", "none.bif");
    script::Click("확인##file");
    script::Click("취소##file");
    // Each refused name shows a message and leaves the browser open for the next action; the final
    // cancel ends it and path keeps its value.
    EXPECT_FALSE(gui::OpenFileDialog("Battle file (*.bif)|*.bif||", path));
    EXPECT_EQ(path, "unchanged");
    EXPECT_TRUE(Logged("msgbox 0 데이터 폴더 밖의 파일은 고를 수 없습니다."));
    EXPECT_TRUE(Logged("msgbox 0 none.bif 파일이 없습니다."));
}
