// The story's conversations: the talk sets of the talk script, and the three talk windows
// (top, bottom, middle) that show the queued talk lines letter by letter, page after page.
//
// Talk script grammar: NAME = "set name", then paragraphs; a paragraph is "{", one quoted
// string per line ("[speaker]text"), "}". Comments run from ";" to the end of the line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BTokenizer.h"
#include "engine/BDrawObj.h"
#include "story/BTalkSet.h"
#include "story/BTalkWindow.h"

class BEventItem;

// The talk style word carried by every talk line.
namespace TalkStyle {
constexpr int32_t kCloseAfterLast = 0x1;
constexpr int32_t kExclusive = 0x2;
constexpr int32_t kClosesAll = 0x4;
constexpr int32_t kAutoCloseHeld = 0x8;
constexpr int32_t kPortraitLeft = 0x10;
constexpr int32_t kPortraitSides = 0xF0;
constexpr int32_t kTop = 0x100;
constexpr int32_t kBottom = 0x200;
constexpr int32_t kMiddle = 0x400;
constexpr int32_t kForcedWindow = 0xF00;
// Bits 20 to 23: 0 a face, 1 an item picture, other values none.
constexpr int PortraitKind(int32_t style) { return (style >> 20) & 0xF; }
constexpr int32_t kNoDismiss = 0x1000000;
constexpr int32_t kOrdinary = 0x10000100;
}  // namespace TalkStyle

class BTalkMng : public BDrawObj {
public:
    enum WindowIndex { kTopWindow = 0, kBottomWindow = 1, kMiddleWindow = 2, kWindowCount = 3 };
    static constexpr int kBusyFrames = 40;
    static constexpr int kPageFrames = 50;
    static constexpr int kDrawRow = 178;
    static constexpr int kNameKeyword = 49;

    // The per-frame step; returns the busy countdown after this frame's decrement.
    int Update();
    void Draw() override;

    // Input aimed at the newest open window; 1 when handled. Escape is never reported handled.
    int OnKeyDown(int key);
    int OnLButtonDown();
    int OnRButtonDown() { return 0; }

    // 1 when no window is open and no talk line stands in the event queue at or before the
    // action (null, or an action not in the queue: the whole queue).
    int IsIdle(const BEventItem* action) const;
    void CloseAll();
    int Reset();
    void CloseSpeakerWindow(const std::string& name);

    // Placing a line (the event queue's talk handler).
    int FindSpeakerWindow(const std::string& speaker, int32_t style, int& index) const;
    int FindFreeWindow(const std::string& speaker, int32_t style, int& index);
    void ContinueWindow(int index, const BEventItem& action);
    void OpenWindow(int index, const BEventItem& action);
    void NextPage(int index);
    void CloseWindow(int index);

    // Queue the lines of a set: all its paragraphs, or one at random; the "As" forms speak every
    // line with the given speaker.
    void PlaySet(const std::string& name, int32_t style);
    void PlaySetAs(const std::string& speaker, const std::string& name, int32_t style);
    void PlayRandom(const std::string& name, int32_t style);
    void PlayRandomAs(const std::string& speaker, const std::string& name, int32_t style);
    // "일행A" to "일행D" and "적대장..." become names from the battle's sides.
    void ResolveSpeaker(std::string& speaker) const;

    // The talk script. Appends its sets; a scanning error stops the load with 0 and keeps the
    // sets read before it.
    int LoadScript(const std::string& path);
    int LoadScriptText(std::string_view text);
    BTalkSet* FindSet(const std::string& name) const;
    int HasSet(const std::string& name) const { return FindSet(name) ? 1 : 0; }
    // "<tag>" replaced by names from the current game; an unclosed "<" is plain text.
    void ExpandTags(std::string& text) const;
    void ExpandTag(std::string& tag) const;

    // The newest open window (largest serial), or -1.
    int NewestWindow() const;

    BTalkWindow windows[kWindowCount];
    int32_t serialCounter = 0;
    int32_t busy = 0;  // frames before the next line may be placed
    std::vector<std::unique_ptr<BTalkSet>> sets;
    BTokenizer scanner;

private:
    // A null fixed speaker: each line's own, through the aliases.
    void PlayUnit(const BTalkUnit& unit, const std::string* fixedSpeaker, int32_t style);
    void PlayAll(const std::string& name, const std::string* fixedSpeaker, int32_t style);
    void PlayOne(const std::string& name, const std::string* fixedSpeaker, int32_t style);
    void PlaceLine(int index, const BEventItem& action);
    int PortraitFor(const std::string& speaker, int32_t style, int previous) const;
    int PortraitOnLeft(int index) const;
    void DrawBox(int index) const;
    void DrawPortrait(int index) const;
    void DrawText(int index);
    int AnyOpen() const;
    int OnAdvance(int fromClick);
};

extern BTalkMng g_TalkMng;
