// The main window: start-up, the paced frame step, the twelve game modes and input routing.
#pragma once

#include <cstdint>
#include <string>

#include "app/Modes.h"
#include "engine/BCanvas.h"
#include "engine/CDDWnd.h"
#include "engine/GameWindow.h"

// Who receives a mouse button message in a mode.
enum class MouseTarget { None, ColorTool, WorldGame, Battle, Title };
enum class MouseMsg { LeftDown, LeftUp, RightDown, RightUp };
MouseTarget RouteMouse(int mode, MouseMsg msg);

class ZKMainWnd : public CDDWnd, public AppModes {
public:
    ZKMainWnd();
    ~ZKMainWnd() override;

    // Start-up.
    int Create();
    void LoadResources();
    void InitWorld();
    int CreateScreens();
    void ReleaseScreens();
    int InitSound();
    void CloseSound();
    int PlayOpeningMovie();

    // The frame step: 1 when a frame ran.
    int Step();
    uint32_t MsUntilDue();

    // Mode entries.
    int EnterWorldMap() override;
    int EnterBattle() override;
    int EnterTitle();
    int ReturnToTitle() override;
    void LeaveTitle() override;
    int EnterOpening() override;
    int EnterEnding() override;
    int EnterStepCard();
    void EndEnding();
    void EndStepCard();
    void StartFirstBattle();
    void EndMovie();

    void SetShake(int dx, int dy) override;
    int GetShake(BPoint& out) const;
    int FrameCounter() const override { return frameCounter; }
    int TileBrushIndex() const override { return tileBrushIndex; }
    void SetTileBrushIndex(int index) override { tileBrushIndex = index; }
    int StepTileBrush(int step) override;

    // Messages.
    void OnKeyDown(int vk);
    // F12: the current screen as the next free "C:\QD%02d.pcx".
    void SaveScreenshot();
    void OnMouse(MouseMsg msg, BPoint client);
    void OnActivateApp(int activeFlag) override;
    void OnEditorToolClosed() override;
    // Asks the window to close; the message loop ends after the current message.
    void SendClose();
    // The quit question in the pop-up dialog; true when answered Yes.
    bool AskQuit();

    // Mode handlers.
    void StepMapEditor();
    void StepColorTool();
    void StepBlank();
    void StepMapPreview();
    void ScrollBattleCameraByKeys();  // modes 0 and 3: the arrow keys, 35 pixels a frame
    void StepWorldEditor();
    void StepWorldMap();
    void StepBattle();
    void StepTitle();
    void StepMovieEnd();
    void StepOpening();
    void StepEnding();
    void StepStepCard();

    // Paints the current screen's rows, empties them and presents the screen.
    void FinishFrame();
    // Sets the mode with its frame counter, for the entries above and the story.
    void SetMode(int newMode) override;

    int tileBrushIndex = 0;
    int mode = 0;
    int frameCounter = 0;
    int tracedMode = -1;  // the mode VARNHEST_TRACE named last
    int shakeX = 0, shakeY = 0;
    int totalFrames = 0;  // frames run since start

protected:
    void OnDestroy() override;

private:
    void PresentShaken(int ox, int oy);
};

extern ZKMainWnd* g_MainWnd;
extern int g_ScreenshotNo;

// The mouse cursor: frame 0 of the interface set at the game cursor, orientation 1, draw kind
// 0, queued in row 179 of the current screen.
void QueueCursor();
