/*
 * Runs the game frame by frame. Step calls the handler of the current mode when a frame is due,
 * and input goes to the part that owns that mode. Handlers queue objects in the rows of
 * g_CurScreen; FinishFrame paints the rows in order, empties them and shows the result. Create
 * sets up display, screens, resources and world, then hands over to the opening movie in mode 8;
 * EndMovie builds the display again and enters the title. From there the Enter methods change
 * modes and set the frame rate.
 */
#include "app/ZKMainWnd.h"

#include <cstring>

#include "app/AppHooks.h"
#include "app/BTitle.h"
#include "battle/BQTCamera.h"
#include "battle/BQTVPrn.h"
#include "battle/ZKBattleField.h"
#include "battle/ZKExtraItem.h"
#include "battle/ZKBattleInfo.h"
#include "battle/ZKGameMng.h"
#include "battle/ZKObjectMng.h"
#include "battle/ZKRange.h"
#include "battle/ZkrinMapMng.h"
#include "data/BItemDB.h"
#include "data/BMemberList.h"
#include "data/StepTables.h"
#include "editors/CColorTbl.h"
#include "editors/EditorKeys.h"
#include "engine/BCDAudio.h"
#include "engine/BDummySpr.h"
#include "engine/BMovie.h"
#include "engine/BMusic.h"
#include "engine/BPalette.h"
#include "engine/BPcxImage.h"
#include "engine/BPopupDlg.h"
#include "engine/BScreen.h"
#include "engine/BSoundDevice.h"
#include "engine/BSprFont.h"
#include "engine/BSprite.h"
#include "engine/BWaveSound.h"
#include "engine/ColorTables.h"
#include "engine/DataReport.h"
#include "engine/GameRandom.h"
#include "engine/Projection.h"
#include "engine/RenderTarget.h"
#include "melee/EffectResources.h"
#include "melee/Sequences.h"
#include "melee/ZKMeleeMng.h"
#include "platform/Platform.h"
#include "story/BEventMng.h"
#include "story/BRumorDB.h"
#include "story/BTalkMng.h"
#include "world/ShopInn.h"
#include "world/WFCamera.h"
#include "world/WFGameMng.h"
#include "world/WFMapMng.h"
#include "world/WFPlayer.h"
#include "world/WFTeamMng.h"
#include "world/WorldHooks.h"

AppModes* Modes() { return g_MainWnd; }

namespace {

// Rows are painted from 0 to 179, so a higher row lies on top.
constexpr int kRows = 180;
constexpr int kSlots = 100;

// The battle map's tile set, shown as the editor's tile brush.
BSpriteSet* BattleTileSet() { return &g_BattleMap.tiles; }

}  // namespace

// Row 179 is the last one painted, which keeps the cursor above everything else. It must be queued
// in every frame, as FinishFrame empties the rows.
void QueueCursor() {
    BPoint p;
    GetGameCursorPos(p);
    g_Cursor.Set(&g_sprIntface, p.x, p.y, 0, 1, 0);
    g_CurScreen->Add(179, &g_Cursor);
}

// Modes without an entry, among them the movie and the picture sequences, ignore the mouse. The
// colour tool hears presses only.
MouseTarget RouteMouse(int mode, MouseMsg msg) {
    const bool press = msg == MouseMsg::LeftDown || msg == MouseMsg::RightDown;
    switch (mode) {
        case 1: return press ? MouseTarget::ColorTool : MouseTarget::None;
        case 5: return MouseTarget::WorldGame;
        case 6: return MouseTarget::Battle;
        case 7: return MouseTarget::Title;
        default: return MouseTarget::None;
    }
}

ZKMainWnd::ZKMainWnd() : CDDWnd(640, 480) {
    tileBrushIndex = 0;
    frameCounter = 0;
    g_MainWnd = nullptr;
    g_GameWnd = nullptr;
    GameSrand(static_cast<uint32_t>(plat::WallSeconds()));
}

// The globals are cleared only if they still point at this window. The fonts are set to null,
// which FontScope takes as keeping the screen's font.
ZKMainWnd::~ZKMainWnd() {
    delete g_fontGdi21;
    g_fontGdi21 = nullptr;
    delete g_fontGdi15;
    g_fontGdi15 = nullptr;
    if (g_MainWnd == this) g_MainWnd = nullptr;
    if (g_GameWnd == this) g_GameWnd = nullptr;
}

// ---------------------------------------------------------------- start-up

int ZKMainWnd::Create() {
    if (!CDDWnd::Create("Varnhest", 1, 8, BSize{640, 480}, nullptr)) {
        plat::MessageBox("ZKMainWnd:01 - 화면 모드 세팅에러", kAppTitle, plat::MB_OK);
        return 0;
    }
    // Must be set before LoadResources, whose NewGame call at its end changes this window's mode.
    g_MainWnd = this;
    g_GameWnd = this;
    g_AppHooks.showOptions = [] { BPopupDlg().ShowOptions(); };
    if (!CreateScreens()) return 0;
    SetFrameRate(24);
    LoadResources();
    InitWorld();
    // A save killed part-way is finished or rolled back before any slot is listed.
    BEventMng::RecoverSaves();
    PlayOpeningMovie();
    return 1;
}

// Called for each new display, since the surfaces belong to it: at start, for the movie and after
// it. The palette is read from its file each time and shared by both surfaces, if the display has
// one.
int ZKMainWnd::CreateScreens() {
    CDirectDraw* dd = display.get();
    if (!dd) return 0;
    if (!g_Screen.Create(BSize{640, 480}, kRows, kSlots, dd) || !g_Screen.surface) return 0;
    if (!g_Screen2.Create(BSize{640, 480}, kRows, kSlots, dd) || !g_Screen2.surface) return 0;
    g_CurScreen = &g_Screen;
    CheckDataFile(g_Palette.Load(".\\Data\\sample.pal"), ".\\Data\\sample.pal");
    if (dd->palette) {
        g_Screen.surface->SetPalette(dd->palette.get());
        g_Screen2.surface->SetPalette(dd->palette.get());
    }
    ApplyPalette();
    return 1;
}

// Has to come before ReleaseDirectDraw, because the surfaces were made by that display.
void ZKMainWnd::ReleaseScreens() {
    g_Screen.Free();
    g_Screen2.Free();
}

void ZKMainWnd::LoadResources() {
    SetProjection(60, -40);
    // A file that cannot be read leaves its set empty; loading goes on.
    struct SetFile {
        BSprite* set;
        const char* path;
    };
    static const SetFile kSets[] = {
        {&g_sprFace, ".\\Spr\\Face.Qz7"},          {&g_sprSFace, ".\\Spr\\SFace.Qz7"},
        {&g_sprIntface, ".\\Spr\\Intface.qz7"},    {&g_sprSFont, ".\\Spr\\SFont.Qz7"},
        {&g_sprMFont, ".\\Spr\\MFont.Qz7"},        {&g_sprLFont, ".\\Spr\\LFont.Qz7"},
        {&g_sprMenuFont, ".\\Town\\MenuFont.Qz7"}, {&g_sprShopFont, ".\\Town\\ShopFont.Qz7"},
        {&g_sprCharR, ".\\Zkmapqz7\\ZKCharR.qz7"}, {&g_sprCharB, ".\\Zkmapqz7\\ZKCharB.qz7"},
        {&g_sprCharY, ".\\Zkmapqz7\\ZKCharY.qz7"}, {&g_sprEffect, ".\\ZkmapQz7\\ZKEffect.qz7"},
        {&g_sprInfo, ".\\Zkmapqz7\\ZKInfo.qz7"},   {&g_sprWood, ".\\ZkmapQz7\\Woodg.qz7"},
        {&g_sprWField, ".\\Field\\WField.qz7"},    {&g_sprWFObject, ".\\Field\\WFObject.qz7"},
        {&g_sprCloud, ".\\Field\\Cloud.qz7"},      {&g_sprWFPlayer, ".\\Field\\WFPlayer.Qz7"},
        {&g_sprFrame, ".\\Field\\Frame.Qz7"},      {&g_sprItem, ".\\Spr\\Item.Qz7"},
        {&g_sprBoard, ".\\Spr\\Board.Qz7"},        {&g_sprJobCard, ".\\Spr\\JobCard.Qz7"},
        {&g_sprTownMenu, ".\\Town\\TownMenu.Qz7"}, {&g_sprShopMenu, ".\\Town\\ShopMenu.Qz7"},
        {&g_sprTownName, ".\\Town\\TownName.Qz7"}, {&g_sprStName, ".\\Town\\StName.qz7"},
        {&g_sprJobName, ".\\Spr\\JobName.Qz7"},
    };
    for (const SetFile& f : kSets) CheckDataFile(f.set->Load(f.path), f.path);
    g_RumorDB.LoadAll();

    // Soldier figures: back and front view in turns; wolves and elves have a front view only.
    static const char* const kFigures[] = {"knit", "gima", "spear", "ham", "arch", "can", "gfon", "dra", "cyc", "gorem"};
    const auto load = [](BSprite& set, const std::string& path) { CheckDataFile(set.Load(path), path); };
    // Index i is the same figure in both sets: 0 loads knitb.qz7 and knitf.qz7. Indexes 10 and 11
    // exist in the front set alone, so code that wants a back view must not use them on
    // g_sprCharBack.
    for (int i = 0; i < 10; ++i) {
        load(g_sprCharBack[i], std::string(".\\charqz7\\") + kFigures[i] + "b.qz7");
        load(g_sprCharFront[i], std::string(".\\charqz7\\") + kFigures[i] + "f.qz7");
    }
    load(g_sprCharFront[10], ".\\charqz7\\wolf.qz7");
    load(g_sprCharFront[11], ".\\charqz7\\elf.qz7");
    load(g_sprCheckBar, ".\\charqz7\\checkbar.qz7");

    const uint32_t kLabels = BSprFont::kUpper | BSprFont::kDigits | BSprFont::kSlash;  // 0xB0000000
    const uint32_t kAll = kLabels | BSprFont::kLower | BSprFont::kComma;             // 0xF8000000
    g_fontS.Init(&g_sprSFont, kLabels);
    g_fontM.Init(&g_sprMFont, kLabels);
    g_fontL.Init(&g_sprLFont, kLabels);
    g_fontMenu.Init(&g_sprMenuFont, kAll);
    g_fontShop.Init(&g_sprShopFont, kAll);

    CheckDataFile(g_WorldMap.LoadWorldPicture(".\\field\\wfield.pcx"), ".\\field\\wfield.pcx");
    g_WorldMap.SetCamera(&g_WorldCamera);
    g_WorldCamera.SetSizes(BSize{640, 480}, g_WorldMap.GetWorldSize());
    ConnectWorldToData();
    ConnectWorldToStory();
    ConnectBattleMapToWorld();
    ConnectMapOverlay();
    ConnectBattleToWorld();
    ConnectBattleManager();
    ConnectMeleeToBattle();
    ConnectExtraItems();
    ConnectInnToTitle();

    g_ItemDB.Reset();
    // Two kinds of failure: an error in the text is reported with its line, while a failure the
    // scanner knows nothing of is reported like a file that cannot be read.
    if (!g_MemberList.LoadRules(".\\Data\\member.inf")) {
        const BTokenizer& s = g_MemberList.scanner;
        if (s.errorCode != BTokenizer::NoError)
            ReportDataFile(".\\Data\\member.inf", "line " + std::to_string(s.ErrorLineNumber()) + ": " + s.ErrorText());
        else
            CheckDataFile(0, ".\\Data\\member.inf");
    }
    CheckDataFile(g_EventMng.LoadChecks(".\\Data\\event.ecb"), ".\\Data\\event.ecb");
    CheckDataFile(g_TalkMng.LoadScript(".\\Data\\event.tlk"), ".\\Data\\event.tlk");
    LoadStepTables();

    g_fontGdi15 = BScreen::MakeFont("굴림", 0, 15, 400, 0x10);
    g_fontGdi21 = BScreen::MakeFont("굴림", 0, 21, 700, 0x20);

    BuildColorTables();
    LoadEffectSprites();
    InitSound();
    // The new-game reset ends in the opening mode, which the movie hand-off replaces before
    // any frame runs.
    g_EventMng.NewGame();
}

void ZKMainWnd::InitWorld() {
    g_BattleMap.Create(BSize{20, 20}, 0, 0);
    g_BattleMap.AttachCamera(&g_QTCamera);
    CheckDataFile(g_WorldMap.LoadTowns(".\\Field\\Main.twn"), ".\\Field\\Main.twn");
    g_ObjectMng.ResetWithPlayerSide();
    g_WorldGame.Init();
    g_Player.StartNewGame("소로스 평야", 0);
    g_TeamMng.InitTypes();
    g_TalkMng.Reset();
    g_Range.Resize(BattleField().Width(), BattleField().Height());
    SetShake(0, 0);
}

// Runs at start and again in EndMovie, because PlayOpeningMovie closes the sound. The device
// object is made only when there is none. The result is 1 even without working sound, and the game
// goes on silent.
int ZKMainWnd::InitSound() {
    g_CDAudio.ReadTrackTable();
    g_CDAudio.Open();
    if (!g_SoundDevice) g_SoundDevice = new BSoundDevice;
    g_SoundDevice->Create(kAppTitle);
    for (int n = 0; n < kGeneralSoundCount; ++n) {
        const std::string path = ".\\Wav\\" + std::to_string(n) + ".wav";
        // Without a sound device no sound loads; only then is a failure the file's.
        if (!g_Sounds[n].Create(g_SoundDevice, path, 1) && g_SoundDevice->IsOpen()) CheckDataFile(0, path);
    }
    LoadEffectSounds();
    return 1;
}

// Sounds are released before the device that holds their buffers. A second call finds no device
// and stops after the CD.
void ZKMainWnd::CloseSound() {
    g_CDAudio.Close();
    if (!g_SoundDevice) return;
    // The buffers go with the device; the sounds are made again on the next one.
    for (BWaveSound& s : g_Sounds) s.Release();
    ReleaseEffectSounds();
    g_SoundDevice->Release();
    delete g_SoundDevice;
    g_SoundDevice = nullptr;
}

// Takes things down in order, sound, queued rows, screens, then DirectDraw, and opens the display
// again with depth 16 for the movie. Mode 8 is set whatever Play did; StepMovieEnd then waits for
// g_Movie.finished.
int ZKMainWnd::PlayOpeningMovie() {
    CloseSound();
    g_Screen.ClearRows(0, 1999);
    g_Screen2.ClearRows(0, 1999);
    ReleaseScreens();
    ReleaseDirectDraw();
    InitDirectDraw(fullScreen ? 1 : 0, 16);
    CreateScreens();
    g_Movie.Play("AVI\\Opening.avi");
    mode = 8;
    frameCounter = 0;
    return 1;
}

// ---------------------------------------------------------------- frame step

int ZKMainWnd::Step() {
    if (!active) return 0;
    const uint32_t now = plat::TimeMs();
    // The unsigned difference holds when the millisecond counter wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32.
    if (now - lastFrameTime < static_cast<uint32_t>(msPerFrame)) return 0;
    if (mode != tracedMode) {
        tracedMode = mode;
        plat::TraceDetail("mode " + std::to_string(mode));
    }
    switch (mode) {
        case 0: StepMapEditor(); break;
        case 1: StepColorTool(); break;
        case 2: StepBlank(); break;
        case 3: StepMapPreview(); break;
        case 4: StepWorldEditor(); break;
        case 5: StepWorldMap(); break;
        case 6: StepBattle(); break;
        case 7: StepTitle(); break;
        case 8: StepMovieEnd(); break;
        case 9: StepOpening(); break;
        case 10: StepEnding(); break;
        case 11: StepStepCard(); break;
        default: break;
    }
    // The time read before the handler: a rate change made by the handler does not make the
    // next frame come at once, one made between frames (by an input handler) does.
    lastFrameTime = now;
    // Counted after the handler: a mode entered through SetMode inside a handler has counter 1 in
    // its first frame, one entered by a key or mouse click has 0.
    ++frameCounter;
    ++totalFrames;
    if (!g_CDAudio.IsPlaying()) g_Music.Replay();
    return 1;
}

// Tells the loop how long it may wait: with 41 ms a frame and 30 gone, 11; a late frame gives 0.
// The test against msPerFrame comes first because the unsigned subtraction would wrap. While
// inactive the answer is a fixed 100.
uint32_t ZKMainWnd::MsUntilDue() {
    if (!active) return 100;
    const uint32_t elapsed = plat::TimeMs() - lastFrameTime;
    return elapsed >= static_cast<uint32_t>(msPerFrame) ? 0 : static_cast<uint32_t>(msPerFrame) - elapsed;
}

// Without ClearRows the objects queued for this frame would be painted again in the next, together
// with those queued then.
void ZKMainWnd::FinishFrame() {
    g_CurScreen->DrawRows(0, 179);
    g_CurScreen->ClearRows(0, 1999);
    Present(g_CurScreen->surface.get());
}

void ZKMainWnd::SetMode(int newMode) {
    mode = newMode;
    frameCounter = 0;
}

void ZKMainWnd::StepMapEditor() {
    g_CurScreen = &g_Screen;
    g_BattleMap.QueueForDrawing();
    g_QTCamera.Update();
    ScrollBattleCameraByKeys();
    QueueCursor();
    // The tile brush: the chosen tile centred on the cursor, half translucent.
    if (BSpriteSet* tiles = BattleTileSet(); tiles && tiles->frameCount > 0) {
        BPoint p;
        GetGameCursorPos(p);
        g_TileBrush.Set(tiles, p.x - tiles->FrameWidth(tileBrushIndex) / 2,
                        p.y - tiles->FrameHeight(tileBrushIndex) / 2, tileBrushIndex, 1, 3);
        g_CurScreen->Add(160, &g_TileBrush);
    }
    FinishFrame();
}

void ZKMainWnd::StepColorTool() {
    // Set in every frame because this mode has no Enter method to do it; the Enter methods for
    // other modes set a rate of their own.
    SetFrameRate(8);
    g_CurScreen = &g_Screen;
    g_ColorTbl.KeyStep();
    QueueCursor();
    // Clearing writes into the render target, which must be this screen, not a picture that
    // was drawn into last and may be gone.
    if (BeginDraw(g_CurScreen)) {
        g_CurScreen->Clear(0);
        EndDraw();
    }
    FinishFrame();
}

void ZKMainWnd::StepBlank() { Present(g_Screen.surface.get()); }

void ZKMainWnd::ScrollBattleCameraByKeys() {
    // Right wins over left, down over up.
    const int dx = plat::KeyHeld(plat::VK_RIGHT) ? 35 : plat::KeyHeld(plat::VK_LEFT) ? -35 : 0;
    const int dy = plat::KeyHeld(plat::VK_DOWN) ? 35 : plat::KeyHeld(plat::VK_UP) ? -35 : 0;
    g_QTCamera.Scroll(dx, dy);
}

void ZKMainWnd::StepMapPreview() {
    g_CurScreen = &g_Screen;
    ScrollBattleCameraByKeys();
    g_BattleMap.QueueForDrawing();
    g_QTCamera.Update();
    g_ObjectMng.QueueForDrawing();  // the sides' list and every squad in the row of its cell
    g_BattleMap.QueueStartPoints();
    QueueCursor();
    // Clearing after queueing loses nothing, as objects are painted only in FinishFrame.
    if (BeginDraw(g_CurScreen)) {
        g_CurScreen->Clear(0);
        EndDraw();
    }
    FinishFrame();
}

void ZKMainWnd::StepWorldEditor() {
    g_CurScreen = &g_Screen;
    // Right wins over left, down over up.
    const int dx = plat::KeyHeld(plat::VK_RIGHT) ? 15 : plat::KeyHeld(plat::VK_LEFT) ? -15 : 0;
    const int dy = plat::KeyHeld(plat::VK_DOWN) ? 15 : plat::KeyHeld(plat::VK_UP) ? -15 : 0;
    g_WorldCamera.ScrollBy(dx, dy);
    g_WorldMap.QueueDraw();
    QueueCursor();
    FinishFrame();
}

void ZKMainWnd::StepWorldMap() {
    g_CurScreen = &g_Screen;
    BPoint p;
    GetGameCursorPos(p);
    const bool arrow = plat::KeyHeld(plat::VK_LEFT) || plat::KeyHeld(plat::VK_RIGHT) || plat::KeyHeld(plat::VK_UP) ||
                       plat::KeyHeld(plat::VK_DOWN);
    // The arrow keys count like a cursor at the screen's edge, 0 or 639 across and 0 or 479 down.
    // This precedes g_WorldGame.Step so that the mark is set for the same frame.
    if (arrow || p.x <= 0 || p.x >= 639 || p.y <= 0 || p.y >= 479) g_WorldCamera.SetEdgeScroll(1);
    g_WorldGame.Step();
    FinishFrame();
}

void ZKMainWnd::StepBattle() {
    g_CurScreen = &g_Screen;
    g_GameMng.RunFrame();
    QueueCursor();
    g_CurScreen->DrawRows(0, 179);
    g_CurScreen->ClearRows(0, 1999);
    BPoint s;
    GetShake(s);
    // The shake dies away by halves, rounded towards zero: 20 moves the picture by 10, 5, 2 and 1,
    // then the plain Present takes over.
    SetShake(s.x / 2, s.y / 2);
    const int hx = s.x / 2, hy = s.y / 2;
    if ((hx == 0 && hy == 0) || !fullScreen) {
        Present(g_CurScreen->surface.get());
        return;
    }
    // The sign changes with every frame, so the picture swings to both sides.
    const int sign = (frameCounter % 2 == 0) ? 1 : -1;
    PresentShaken(hx * sign, hy * sign);
}

// Copies only the part that stays on the screen: an offset of 10 puts columns 0 to 629 at x 10,
// one of -10 puts columns 10 to 639 at x 0. Source and target thus stay inside 640 by 480. The
// strip left free is not painted here.
void ZKMainWnd::PresentShaken(int ox, int oy) {
    if (!display || !display->backBuffer || !display->primary || !g_Screen.surface) return;
    DDRect src;
    src.left = ox < 0 ? -ox : 0;
    src.right = ox < 0 ? 640 : 640 - ox;
    src.top = oy < 0 ? -oy : 0;
    src.bottom = oy < 0 ? 480 : 480 - oy;
    display->backBuffer->BltFast(ox < 0 ? 0 : ox, oy < 0 ? 0 : oy, g_Screen.surface.get(), &src, 0);
    display->primary->Flip(0);
}

void ZKMainWnd::StepTitle() {
    g_CurScreen = &g_Screen;
    g_Title.Run();
    FinishFrame();
}

void ZKMainWnd::StepMovieEnd() {
    g_Movie.Poll();
    if (g_Movie.finished) EndMovie();
}

void ZKMainWnd::StepOpening() {
    g_CurScreen = &g_Screen;
    if (plat::KeyHeld(plat::VK_ESCAPE) || g_openingDone) {
        // Unloaded first, since StartFirstBattle may go on to the title or the world map. This
        // frame is still finished below with whatever is queued.
        g_Opening.Unload();
        StartFirstBattle();
    } else {
        g_Opening.Register();
    }
    FinishFrame();
}

void ZKMainWnd::StepEnding() {
    g_CurScreen = &g_Screen;
    if (plat::KeyHeld(plat::VK_ESCAPE) || g_endingDone) {
        g_Ending.Unload();
        // Leads to the step card and from there to the title. Escape is read as a held key, so
        // keeping it down through the next frame skips the card as well.
        EndEnding();
    } else {
        g_Ending.Register();
    }
    FinishFrame();
}

void ZKMainWnd::StepStepCard() {
    g_CurScreen = &g_Screen;
    if (plat::KeyHeld(plat::VK_ESCAPE) || g_stepCardDone) {
        g_StepCard.Unload();
        EndStepCard();
    } else {
        g_StepCard.Register();
    }
    FinishFrame();
}

// ---------------------------------------------------------------- mode entries

int ZKMainWnd::EnterWorldMap() {
    SetFrameRate(24);
    // On refusal the mode is not set here; only the frame rate has changed.
    if (!g_WorldGame.EnterWorldMap()) return 0;
    SetMode(5);
    // Seeded in whole seconds, so two entries within one second start the same random sequence.
    GameSrand(static_cast<uint32_t>(plat::WallSeconds()));
    return 1;
}

int ZKMainWnd::EnterBattle() {
    SetFrameRate(24);
    if (!g_GameMng.StartBattle()) return 0;
    SetMode(6);
    GameSrand(static_cast<uint32_t>(plat::WallSeconds()));
    return 1;
}

// Init(0) plays the logo first; ReturnToTitle passes 1, which starts the logo state at its end and
// goes straight to the title picture.
int ZKMainWnd::EnterTitle() {
    SetFrameRate(24);
    if (!g_Title.Init(0)) return 0;
    SetMode(7);
    return 1;
}

int ZKMainWnd::ReturnToTitle() {
    SetFrameRate(24);
    if (!g_Title.Init(1)) return 0;
    SetMode(7);
    return 1;
}

// Mode 0 is only a stopover: BTitle::StartNewGame calls NewGame next, which enters the opening
// before a frame of mode 0 runs.
void ZKMainWnd::LeaveTitle() {
    g_Title.Clear();
    mode = 0;
}

int ZKMainWnd::EnterOpening() {
    SetMode(9);
    SetFrameRate(12);
    g_Opening.Load();
    g_Screen.ClearRows(0, 1999);
    g_Screen2.ClearRows(0, 1999);
    return 1;
}

int ZKMainWnd::EnterEnding() {
    SetMode(10);
    SetFrameRate(12);
    g_Screen.ClearRows(0, 1999);
    g_Screen2.ClearRows(0, 1999);
    g_Ending.Load();
    return 1;
}

int ZKMainWnd::EnterStepCard() {
    SetMode(11);
    g_Screen.ClearRows(0, 1999);
    g_Screen2.ClearRows(0, 1999);
    g_StepCard.Load();
    SetFrameRate(12);
    return 1;
}

// The rate set last counts: EnterStepCard asks for 12, but after the ending the card runs at 24.
void ZKMainWnd::EndEnding() {
    EnterStepCard();
    SetFrameRate(24);
}

void ZKMainWnd::EndStepCard() {
    g_Title.Init(0);
    SetMode(7);
    SetFrameRate(24);
}

void ZKMainWnd::StartFirstBattle() {
    SetFrameRate(24);
    // These fields are set before LoadBattleFiles, so that no value of an earlier battle is left
    // in them.
    WFGameMng& w = g_WorldGame;
    w.battleKind = 0;
    w.carts = 0;
    w.turnLimit = 0;
    w.enemyTeamFile = 0;
    w.partyBuildingFirst = 0;
    w.requestOrigin = 0;
    w.battleMap = "s01-01";
    w.battleId = 901011;
    w.team = nullptr;
    w.GetDate(w.battleDate);
    w.commissionId = 0;
    // Without the battle's file the game says so and goes back to the title; a file that does not load
    // calls the battle off, and the new game goes on on the world map.
    if (!plat::FileExists(".\\ZKMap\\" + w.battleMap + ".bif")) {
        CheckDataFile(0, ".\\ZKMap\\" + w.battleMap + ".bif");
        w.battleMap.clear();
        BPopupDlg(this).ShowMessage("전투를 준비할 수 없어 전투가 취소되었습니다.", 0);
        ReturnToTitle();
        return;
    }
    if (!w.LoadBattleFiles()) {
        EnterWorldMap();
        return;
    }
    w.PrepareBattle();
    w.StartBattle();
}

// Undoes PlayOpeningMovie: screens before DirectDraw on the way down, then the display with depth
// 8, screens and sound on the way up. The title comes last, as its frames need all of them.
void ZKMainWnd::EndMovie() {
    g_Movie.Reset();
    ReleaseScreens();
    ReleaseDirectDraw();
    InitDirectDraw(fullScreen ? 1 : 0, 8);
    CreateScreens();
    InitSound();
    if (!EnterTitle()) {
        // Without the title's files the mode stays 8 and its frames do nothing: the display
        // shows a blank screen, and Escape ends the program (OnKeyDown).
        BeginDraw(&g_Screen);
        g_Screen.Clear(0);
        EndDraw();
        Present(g_Screen.surface.get());
    }
}

void ZKMainWnd::SetShake(int dx, int dy) {
    shakeX = dx;
    shakeY = dy;
}

// Both parts come back through out; the return value is the x part alone, so it says nothing about
// a purely vertical shake.
int ZKMainWnd::GetShake(BPoint& out) const {
    out = {shakeX, shakeY};
    return shakeX;
}

// Steps past either end land on the other end, not on the remainder: with 50 frames, 45 plus 10
// gives 0, and 3 minus 10 gives 49. Returns the number of frames, 0 for an empty tile set.
int ZKMainWnd::StepTileBrush(int step) {
    const BSpriteSet* tiles = BattleTileSet();
    const int frames = tiles ? tiles->frameCount : 0;
    if (frames <= 0) {
        tileBrushIndex = 0;
        return 0;
    }
    tileBrushIndex += step;
    if (tileBrushIndex < 0) tileBrushIndex = frames - 1;
    if (tileBrushIndex >= frames) tileBrushIndex = 0;
    return frames;
}

// ---------------------------------------------------------------- messages

bool ZKMainWnd::AskQuit() {
    BPopupDlg dlg(nullptr);
    return dlg.ShowMessage("게임을 종료하시겠습니까?", 4) == plat::ID_YES;
}

// Designer keys are taken first and go no further. The mode is read anew at each test below, so a
// key that changes it in g_WorldGame.OnKeyDown is then judged by the new mode.
void ZKMainWnd::OnKeyDown(int vk) {
    if (editors::OnDesignerKey(vk)) return;
    if (mode == 5) {
        if (vk == plat::VK_ESCAPE && AskQuit()) {
            SendClose();
            return;
        }
        // Escape also comes here when the quit question was answered with no.
        g_WorldGame.OnKeyDown(vk);
    }
    if (mode == 6 && vk == plat::VK_ESCAPE) {
        if (AskQuit()) {
            SendClose();
            return;
        }
    }
    if (mode == 7) g_Title.OnKeyDown(vk);
    // A title without its picture shows nothing to choose from: Escape ends the program.
    if (mode == 7 && vk == plat::VK_ESCAPE && g_Title.LacksPicture()) {
        SendClose();
        return;
    }
    // Mode 8 after the movie's hand-back (the movie no longer shown): the title could not be
    // entered, so there is nothing to play; Escape ends the program. The quit question is not
    // asked, its pictures being missing with the rest.
    if (mode == 8 && vk == plat::VK_ESCAPE && !g_Movie.shown) {
        SendClose();
        return;
    }
    if (vk == plat::VK_F12) SaveScreenshot();
}

void ZKMainWnd::SaveScreenshot() {
    // An earlier shot is never overwritten: numbers whose file exists are passed over.
    std::string name;
    // The search goes on from the last number used in this run: 7 gives C:\QD07.pcx, 123 gives
    // C:\QD123.pcx.
    for (;; ++g_ScreenshotNo) {
        std::string number = std::to_string(g_ScreenshotNo);  // %02d
        if (number.size() < 2) number.insert(0, 2 - number.size(), '0');
        name = "C:\\QD" + number + ".pcx";
        if (!plat::FileExists(name)) break;
    }
    WritePcx(name, *g_CurScreen);
    ++g_ScreenshotNo;
}

// Modes 5 to 7 get the point after ScaleClientPoint, in the screen's own coordinates.
void ZKMainWnd::OnMouse(MouseMsg msg, BPoint client) {
    BPoint p = client;
    ScaleClientPoint(p);
    switch (RouteMouse(mode, msg)) {
        case MouseTarget::Title:
            switch (msg) {
                case MouseMsg::LeftDown: g_Title.OnLButtonDown(p); break;
                case MouseMsg::LeftUp: g_Title.OnLButtonUp(p); break;
                case MouseMsg::RightDown: g_Title.OnRButtonDown(p); break;
                case MouseMsg::RightUp: g_Title.OnRButtonUp(p); break;
            }
            break;
        case MouseTarget::WorldGame:
            switch (msg) {
                case MouseMsg::LeftDown: g_WorldGame.OnLButtonDown(p); break;
                case MouseMsg::LeftUp: g_WorldGame.OnLButtonUp(p); break;
                case MouseMsg::RightDown: g_WorldGame.OnRButtonDown(p); break;
                case MouseMsg::RightUp: g_WorldGame.OnRButtonUp(p); break;
            }
            break;
        case MouseTarget::Battle:
            switch (msg) {
                case MouseMsg::LeftDown: g_GameMng.OnLButtonDown(p); break;
                case MouseMsg::LeftUp: g_GameMng.OnLButtonUp(p); break;
                case MouseMsg::RightDown: g_GameMng.OnRButtonDown(p); break;
                case MouseMsg::RightUp: g_GameMng.OnRButtonUp(p); break;
            }
            break;
        case MouseTarget::ColorTool:
            // The editor takes the press where the window got it.
            if (msg == MouseMsg::LeftDown) g_ColorTbl.OnLButtonDown(client.x, client.y);
            if (msg == MouseMsg::RightDown) g_ColorTbl.OnRButtonDown(client.x, client.y);
            break;
        case MouseTarget::None:
            break;
    }
}

void ZKMainWnd::OnActivateApp(int activeFlag) { CDDWnd::OnActivateApp(activeFlag); }

void ZKMainWnd::OnEditorToolClosed() { mode = 0; }

// Only asks the message loop to end. The window lives on until ZKApp::Run destroys it, so callers
// can still return through its methods.
void ZKMainWnd::SendClose() {
    plat::RequestQuit();
}

// CloseSound may have run before, for the movie; it then finds no device. The base class comes
// last, after what this class added has been released.
void ZKMainWnd::OnDestroy() {
    CloseSound();
    FreeEffectSprites();
    CDDWnd::OnDestroy();
}
