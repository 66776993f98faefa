// What the game and the designers' tools may ask of the main window: the modes they enter and
// the few values of its frame step they use. The main window implements it; Modes() is null
// until the window is made, so every caller checks it.
#pragma once

class AppModes {
public:
    virtual int EnterWorldMap() = 0;
    virtual int EnterBattle() = 0;
    virtual int ReturnToTitle() = 0;
    virtual void LeaveTitle() = 0;
    virtual int EnterOpening() = 0;
    virtual int EnterEnding() = 0;
    // Sets the mode with its frame counter (the designers' keys switch modes this way).
    virtual void SetMode(int newMode) = 0;

    virtual void SetShake(int dx, int dy) = 0;
    virtual int FrameCounter() const = 0;

    // The designers' tools: the battle map editor's tile brush and a tool dialog's end.
    virtual int StepTileBrush(int step) = 0;
    virtual int TileBrushIndex() const = 0;
    virtual void SetTileBrushIndex(int index) = 0;
    virtual void OnEditorToolClosed() = 0;

protected:
    ~AppModes() = default;
};

AppModes* Modes();
