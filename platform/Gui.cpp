// The designer dialogs on Dear ImGui. Each running modal dialog has a context of its own, so a
// dialog can open another from inside its frame (the outer frame simply waits on the stack);
// the modeless windows share one more context, run once per presented game frame. All
// contexts share one font atlas. The picture is built in game coordinates (640x480); the SDL
// backend scales it with the game's picture, the headless backend drops it.
#include "platform/Gui.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/GuiScript.h"
#include "platform/GuiState.h"
#include "platform/Platform.h"
#include "platform/PlatformState.h"

namespace plat::gui {
using detail::Log;
namespace {

// Runs dialogs and windows whose bodies rebuild their widgets every frame. Input is gathered
// between frames by GuiFeed and its neighbours, handed to ImGui in BeginFrame, and the finished
// picture is copied in EndFrame for the backend to fetch through GuiLevels. A widget first tries
// to take the front action of the script queue, then draws its ImGui item, then records what it
// showed under its label, where the script functions can read it. All of this shares the single
// state in g(), and modal dialogs nest by stacking levels there.
struct Action {
    enum Kind { Click, SetText, SetCheck, Choose, ClickAt } kind = Click;
    std::string label;
    std::string text;
    int a = 0, b = 0;
    uint64_t serial = 0;
};

// What a widget showed when last drawn, kept by label. The entry outlives its dialog until the
// script state is cleared; index is -1 for widgets without a selection.
struct Seen {
    std::string value;
    int index = -1;
    std::vector<std::string> rows;
    bool enabled = true;
};

// A modeless window as registered by OpenWindow. The body returns false to close it; a width of 0
// lets the window size itself to its contents.
struct Window {
    int id = 0;
    std::string title;
    std::function<bool()> body;
    std::function<void()> onClose;
    int x = 20, y = 20, w = 0, h = 0;
};

struct G {
    std::unique_ptr<ImFontAtlas> atlas;
    // A stack with the innermost dialog at the back. The levels are held by pointer, so RunDialog
    // can keep the address of its own while nested dialogs grow the vector.
    std::vector<std::unique_ptr<detail::GuiLevel>> levels;  // [0] the modeless windows
    std::vector<Window> windows;
    int nextWindowId = 1;
    bool inOverlayFrame = false;
    std::deque<Action> actions;
    std::deque<std::string> files;
    // Starts at 1, because RunDialog uses 0 for "no action was waiting".
    uint64_t nextSerial = 1;
    bool takenThisFrame = false;
    std::map<std::string, Seen> seen;
    // Titles gather in windowsDrawing during a frame and are copied to windowsDrawn when it ends,
    // so a script reads a complete list.
    std::vector<std::string> windowsDrawn, windowsDrawing;
    int disabledDepth = 0;
    // One entry per BeginDisabled, true or false, so that EndDisabled knows whether to lower
    // disabledDepth.
    std::vector<bool> disabledStack;
    std::unordered_map<std::string, std::string> utf8Cache;
    // Input collected between frames.
    bool down[2] = {};
    // Set by a press and cleared by the next frame, so a click that goes down and up between two
    // frames is still seen.
    bool pressed[2] = {};
    // Whether the press went to the GUI; the matching release then goes the same way.
    bool captured[2] = {};
    bool keys[256] = {};
    bool keyPressed[256] = {};
    std::string chars;
    float wheel = 0;
};

// Allocated on first use and never deleted, so it stays usable while other statics are destroyed
// at exit. GuiShutdown empties it instead.
G& g() {
    static G* state = new G;
    return *state;
}

bool IsAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// cp949 to UTF-8 for ImGui, cached: the same labels come every frame.
const std::string& U(const std::string& cp949) {
    auto& cache = g().utf8Cache;
    auto it = cache.find(cp949);
    if (it != cache.end()) return it->second;
    // References handed out survive later insertions but not this clear, so a caller must finish
    // with one, or copy it, before calling U again.
    if (cache.size() > 20000) cache.clear();
    return cache.emplace(cp949, IsAscii(cp949) ? cp949 : Cp949ToUtf8(cp949)).first->second;
}

// Cuts cp949 text to at most n bytes without splitting a two-byte character.
std::string CutCp949(const std::string& s, size_t n) {
    if (s.size() <= n) return s;
    size_t i = 0;
    while (i < s.size()) {
        // A byte from 0x81 up leads a two-byte character. Two Korean characters are 4 bytes; cut
        // to 3, the loop stops at 2, since the second would end at 4.
        const size_t len = static_cast<unsigned char>(s[i]) >= 0x81 ? 2 : 1;
        if (i + len > n) break;
        i += len;
    }
    return s.substr(0, i);
}

// Must run before a context is created, since the contexts are given this atlas. Later calls
// return at once.
void EnsureAtlas() {
    G& s = g();
    if (s.atlas) return;
    s.atlas = std::make_unique<ImFontAtlas>();
    const std::string font = detail::KoreanFontFile();
    ImFont* f = nullptr;
    // The headless backend draws nothing: the small built-in font is enough and quick to build.
    if (CurrentBackend() == Backend::Sdl && !font.empty()) {
        ImFontConfig cfg;
        cfg.OversampleH = 1;
        cfg.PixelSnapH = true;
        f = s.atlas->AddFontFromFileTTF(font.c_str(), 14.0f, &cfg, s.atlas->GetGlyphRangesKorean());
    }
    // Also the fallback when the Korean font did not load.
    if (!f) s.atlas->AddFontDefault();
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    // The pixels are not used here; asking for them builds the atlas, which ImGui needs before its
    // first frame.
    s.atlas->GetTexDataAsRGBA32(&px, &w, &h);
}

void SetUpIo(ImGuiIO& io) {
    // Without file names ImGui neither reads nor writes its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(static_cast<float>(kScreenW), static_cast<float>(kScreenH));
    // The map holds indices into KeysDown. GuiFeed stores keys by virtual key code, so the codes
    // themselves serve as indices.
    io.KeyMap[ImGuiKey_Tab] = VK_TAB;
    io.KeyMap[ImGuiKey_LeftArrow] = VK_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = VK_RIGHT;
    io.KeyMap[ImGuiKey_UpArrow] = VK_UP;
    io.KeyMap[ImGuiKey_DownArrow] = VK_DOWN;
    io.KeyMap[ImGuiKey_PageUp] = VK_PRIOR;
    io.KeyMap[ImGuiKey_PageDown] = VK_NEXT;
    io.KeyMap[ImGuiKey_Home] = VK_HOME;
    io.KeyMap[ImGuiKey_End] = VK_END;
    io.KeyMap[ImGuiKey_Delete] = VK_DELETE;
    io.KeyMap[ImGuiKey_Backspace] = VK_BACK;
    io.KeyMap[ImGuiKey_Space] = VK_SPACE;
    io.KeyMap[ImGuiKey_Enter] = VK_RETURN;
    io.KeyMap[ImGuiKey_Escape] = VK_ESCAPE;
    io.KeyMap[ImGuiKey_A] = 'A';
    io.KeyMap[ImGuiKey_C] = 'C';
    io.KeyMap[ImGuiKey_V] = 'V';
    io.KeyMap[ImGuiKey_X] = 'X';
    io.KeyMap[ImGuiKey_Y] = 'Y';
    io.KeyMap[ImGuiKey_Z] = 'Z';
}

std::unique_ptr<detail::GuiLevel> NewLevel(bool modal) {
    EnsureAtlas();
    auto level = std::make_unique<detail::GuiLevel>();
    // IO and style belong to the current context, so the new one is made current while it is set
    // up. The old one is put back because the caller may be in the middle of a frame there.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    level->ctx = ImGui::CreateContext(g().atlas.get());
    ImGui::SetCurrentContext(level->ctx);
    SetUpIo(ImGui::GetIO());
    ImGui::StyleColorsDark();
    ImGuiStyle& st = ImGui::GetStyle();
    st.WindowRounding = 0;
    st.FrameRounding = 2;
    st.ItemSpacing = ImVec2(6, 3);
    st.FramePadding = ImVec2(4, 2);
    level->modal = modal;
    level->lastMs = TimeMs();
    ImGui::SetCurrentContext(previous);
    return level;
}

// Level 0, made on first use. It has to exist before a modal level is pushed, or the dialog would
// take its place.
detail::GuiLevel& Overlay() {
    G& s = g();
    if (s.levels.empty()) s.levels.push_back(NewLevel(false));
    return *s.levels.front();
}

// The lists are clones the level owns. Both lists and context are cleared after release, so a
// second call finds nothing to free.
void FreeLevel(detail::GuiLevel& level) {
    for (ImDrawList* l : level.lists) IM_DELETE(l);
    level.lists.clear();
    if (level.ctx) ImGui::DestroyContext(level.ctx);
    level.ctx = nullptr;
}

void BeginFrame(detail::GuiLevel& level) {
    G& s = g();
    ImGui::SetCurrentContext(level.ctx);
    ImGuiIO& io = ImGui::GetIO();
    const uint32_t now = TimeMs();
    // ImGui wants a positive step, so two frames in the same millisecond count as 0.001 s. A gap
    // of 5000 ms, as after a long nested dialog, would give 5.0 and is taken as 1/30 instead.
    io.DeltaTime = std::max(0.001f, static_cast<float>(now - level.lastMs) / 1000.0f);
    if (io.DeltaTime > 1.0f) io.DeltaTime = 1.0f / 30;
    level.lastMs = now;
    int x = 0, y = 0;
    CursorPos(x, y);
    const bool inside = x >= 0 && y >= 0 && x < kScreenW && y < kScreenH;
    // -FLT_MAX is ImGui's way of saying there is no mouse position.
    io.MousePos = inside ? ImVec2(static_cast<float>(x), static_cast<float>(y)) : ImVec2(-FLT_MAX, -FLT_MAX);
    for (int b = 0; b < 2; ++b) {
        // A quick click shows as down for this one frame and as up in the next, which is what
        // ImGui needs to notice it.
        io.MouseDown[b] = s.down[b] || s.pressed[b];
        s.pressed[b] = false;
    }
    io.MouseWheel = s.wheel;
    s.wheel = 0;
    for (int k = 0; k < 256; ++k) {
        // Same rule as for the mouse buttons: a key tapped between frames counts as down once.
        io.KeysDown[k] = s.keys[k] || s.keyPressed[k];
        s.keyPressed[k] = false;
    }
    io.KeyShift = s.keys[VK_SHIFT];
    io.KeyCtrl = s.keys[VK_CONTROL];
    if (!s.chars.empty()) io.AddInputCharactersUTF8(s.chars.c_str());
    s.chars.clear();
    // The game hides the system pointer and draws its own under the dialogs.
    io.MouseDrawCursor = CurrentBackend() == Backend::Sdl && (level.modal || io.WantCaptureMouse);
    // Lets the widgets of this frame take one script action again.
    s.takenThisFrame = false;
    s.windowsDrawing.clear();
    ImGui::NewFrame();
}

// ImGui reuses its draw lists in the next frame, so they are cloned; the backend can then draw
// this picture again at a later time. The previous clones are freed first.
void EndFrame(detail::GuiLevel& level) {
    ImGui::SetCurrentContext(level.ctx);
    ImGui::Render();
    for (ImDrawList* l : level.lists) IM_DELETE(l);
    level.lists.clear();
    ImDrawData* dd = ImGui::GetDrawData();
    if (dd)
        for (int i = 0; i < dd->CmdListsCount; ++i) level.lists.push_back(dd->CmdLists[i]->CloneOutput());
    // Saved on the level because events arrive between frames, when another context may be
    // current.
    level.wantMouse = ImGui::GetIO().WantCaptureMouse;
    level.wantKeyboard = ImGui::GetIO().WantCaptureKeyboard || ImGui::GetIO().WantTextInput;
    g().windowsDrawn = g().windowsDrawing;
}

// The front action, when it is of this kind for this label and none was taken this frame.
bool Take(Action::Kind kind, const std::string& label, Action& out) {
    G& s = g();
    // At most one action per frame, so the dialog body can react to a change, for example by
    // enabling a button, before the next action is tried.
    if (s.takenThisFrame || s.actions.empty()) return false;
    const Action& a = s.actions.front();
    if (a.kind != kind || a.label != label) return false;
    // Copied before the pop, since a refers to the queue's front element.
    out = a;
    s.actions.pop_front();
    s.takenThisFrame = true;
    Log("gui.take " + U(label));
    return true;
}

// Overwrites what an earlier frame, or another widget with the same label, left there. The enabled
// state is that of the enclosing BeginDisabled blocks at this moment.
void Record(const std::string& label, std::string value, int index, std::vector<std::string> rows = {}) {
    Seen& seen = g().seen[label];
    seen.value = std::move(value);
    seen.index = index;
    seen.rows = std::move(rows);
    seen.enabled = g().disabledDepth == 0;
}

bool Enabled() { return g().disabledDepth == 0; }

// The serial tells apart two actions that are otherwise equal, such as two clicks on one button.
void Queue(Action a) {
    a.serial = g().nextSerial++;
    g().actions.push_back(std::move(a));
}

bool ScriptedHeadless() { return CurrentBackend() == Backend::Headless; }

}  // namespace

// ---------------------------------------------------------------- dialogs

int RunDialog(const std::string& title, const std::function<void()>& body, int width, int height) {
    // Blocks until the dialog has ended. RunModal calls onTimer again and again, and each call
    // draws one frame; a body that opens another dialog comes back here, one level deeper, and its
    // own frame resumes when that call returns.
    G& s = g();
    // Makes sure level 0 is the modeless one before a modal level is pushed.
    Overlay();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    // Frames drawn by this dialog clear windowsDrawing, so the titles of the interrupted outer
    // frame are kept and put back at the end.
    const auto outerDrawing = s.windowsDrawing;
    s.levels.push_back(NewLevel(true));
    detail::GuiLevel* level = s.levels.back().get();
    Log("gui.open " + U(title));
    int idle = 0;
    ModalHooks hooks;
    // Roughly 30 frames a second.
    hooks.timerMs = 33;
    hooks.onTimer = [&] {
        // Catches a level that was marked ended outside its own body, before another frame is
        // drawn.
        if (level->ended) {
            EndModal(level->result);
            return;
        }
        // A headless dialog whose script has run dry is shown once more, then cancelled.
        if (ScriptedHeadless()) {
            // Only actions count; a waiting file does not keep the dialog open. The first dry tick
            // makes idle 1 and draws, the second makes it 2 and cancels.
            if (s.actions.empty()) {
                if (++idle >= 2) {
                    Log("gui.cancel " + U(title));
                    level->ended = true;
                    level->result = ID_CANCEL;
                    EndModal(level->result);
                    return;
                }
            } else {
                idle = 0;
            }
        }
        BeginFrame(*level);
        // Remembers which action was in front before the body ran, to tell afterwards whether a
        // widget took it.
        const uint64_t offered = s.actions.empty() ? 0 : s.actions.front().serial;
        ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(kScreenW, kScreenH), IM_COL32(0, 0, 0, 60));
        ImGui::SetNextWindowPos(ImVec2(kScreenW / 2.0f, kScreenH / 2.0f), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
        ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
        if (width > 0)
            ImGui::SetNextWindowSize(ImVec2(static_cast<float>(width), static_cast<float>(height)), ImGuiCond_Appearing);
        else
            flags |= ImGuiWindowFlags_AlwaysAutoResize;
        bool open = true;
        ImGui::Begin(U(title).c_str(), &open, flags);
        s.windowsDrawing.push_back(title);
        // BeginDisabled(true) blocks the body leaves open are closed down to this depth, because
        // ImGui needs them balanced before End.
        const int depth = s.disabledDepth;
        body();
        // End has to run in the context Begin used, whichever one the body left current.
        ImGui::SetCurrentContext(level->ctx);
        while (s.disabledDepth > depth) EndDisabled();
        ImGui::End();
        EndFrame(*level);
        // The close box cancels, unless the body already gave a result in this same frame.
        if (!open && !level->ended) {
            level->ended = true;
            level->result = ID_CANCEL;
        }
        // An action that no widget took is dropped, so a label that isn't there can't stall the
        // script. If serial 7 was offered and taken, the front is now 8 and stays for the next
        // frame.
        if (offered && !s.actions.empty() && s.actions.front().serial == offered) {
            Log("gui.unmatched " + U(s.actions.front().label));
            s.actions.pop_front();
        }
        detail::GuiRepresent();
        if (level->ended) EndModal(level->result);
    };
    const int result = RunModal(hooks);
    Log("gui.close " + U(title) + " " + std::to_string(result));
    // Nested dialogs have already popped their own levels, so the last level is this one.
    FreeLevel(*level);
    s.levels.pop_back();
    // The outer body goes on adding widgets after this call and needs its own context, or none if
    // no frame was running.
    ImGui::SetCurrentContext(previous);
    // The outer frame goes on after the dialog, but takes no further action of the script.
    s.takenThisFrame = true;
    s.windowsDrawing = outerDrawing;
    detail::GuiRepresent();
    return result;
}

// Only marks the innermost dialog that has not ended yet; the body runs on to its end and
// RunDialog closes it after the frame. A second call in the same frame therefore ends the dialog
// outside it. Without a running dialog nothing happens.
void EndDialog(int result) {
    G& s = g();
    for (auto it = s.levels.rbegin(); it != s.levels.rend(); ++it)
        if ((*it)->modal && !(*it)->ended) {
            (*it)->ended = true;
            (*it)->result = result;
            return;
        }
}

int DialogDepth() {
    int n = 0;
    for (auto& l : g().levels)
        if (l->modal) ++n;
    return n;
}

int OpenWindow(const std::string& title, std::function<bool()> body, std::function<void()> onClose, int x, int y,
               int width, int height) {
    // Only registers the window; GuiOverlayFrame draws it. The id comes from a counter, so a
    // closed window's id does not come back.
    G& s = g();
    Window w;
    w.id = s.nextWindowId++;
    w.title = title;
    w.body = std::move(body);
    w.onClose = std::move(onClose);
    w.x = x;
    w.y = y;
    w.w = width;
    w.h = height;
    s.windows.push_back(std::move(w));
    Log("gui.window " + U(title));
    return s.windows.back().id;
}

// Does not call onClose, unlike closing by the close box or by a body that returns false. An
// unknown id is ignored.
void CloseWindow(int id) {
    auto& v = g().windows;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const Window& w) { return w.id == id; }), v.end());
}

bool IsWindowOpen(int id) {
    for (const Window& w : g().windows)
        if (w.id == id) return true;
    return false;
}

bool WantsKeyboard() {
    G& s = g();
    // A modal dialog takes the whole keyboard. Modeless windows take it only if ImGui asked for it
    // in their last frame.
    if (DialogDepth() > 0) return true;
    return !s.windows.empty() && !s.levels.empty() && s.levels.front()->wantKeyboard;
}

bool WantsMouse() {
    G& s = g();
    if (DialogDepth() > 0) return true;
    return !s.windows.empty() && !s.levels.empty() && s.levels.front()->wantMouse;
}

// ---------------------------------------------------------------- layout

void SameLine(float offset) { ImGui::SameLine(offset); }
void Separator() { ImGui::Separator(); }
void Spacing() { ImGui::Spacing(); }
void Text(const std::string& text) { ImGui::TextUnformatted(U(text).c_str()); }

void BeginGroup(const std::string& title) {
    // The title goes through "%s" so that a percent sign in it is printed, not read as a format.
    ImGui::TextDisabled("%s", U(title).c_str());
    ImGui::Separator();
    ImGui::Indent(6);
}

void EndGroup() {
    ImGui::Unindent(6);
    ImGui::Spacing();
}

// BeginDisabled(false) is pushed too, so each call needs its EndDisabled whatever the argument.
void BeginDisabled(bool disabled) {
    ImGui::BeginDisabled(disabled);
    if (disabled) ++g().disabledDepth;
    g().disabledStack.push_back(disabled);
}

void EndDisabled() {
    auto& st = g().disabledStack;
    // A surplus call is ignored and does not reach ImGui.
    if (st.empty()) return;
    if (st.back()) --g().disabledDepth;
    st.pop_back();
    ImGui::EndDisabled();
}

void ItemWidth(float width) { ImGui::SetNextItemWidth(width); }

void BeginColumns(const std::string& id, int count, float firstWidth) {
    ImGui::Columns(count, U(id).c_str(), false);
    if (firstWidth > 0 && count > 1) ImGui::SetColumnWidth(0, firstWidth);
}
void NextColumn() { ImGui::NextColumn(); }
void EndColumns() { ImGui::Columns(1); }

// ---------------------------------------------------------------- widgets

bool Button(const std::string& label) {
    Action a;
    // A disabled button still uses up the action, without effect, so the script moves on.
    const bool scripted = Take(Action::Click, label, a);
    const bool pressed = ImGui::Button(U(label).c_str());
    Record(label, "", -1);
    return Enabled() && (pressed || scripted);
}

namespace {

// ImGui asks this for each typed character: 0 keeps it, 1 drops it. UserData is only a flag,
// non-null when a minus is allowed.
int DigitsOnly(ImGuiInputTextCallbackData* d) {
    const bool minus = d->UserData != nullptr;
    return (d->EventChar >= '0' && d->EventChar <= '9') || (minus && d->EventChar == '-') ? 0 : 1;
}

// The same rule for scripted text, which does not pass through ImGui's filter: "a-1b2" becomes
// "-12" with minus allowed and "12" without.
std::string FilterDigits(const std::string& s, bool minus) {
    std::string out;
    for (char c : s)
        if ((c >= '0' && c <= '9') || (minus && c == '-')) out += c;
    return out;
}

}  // namespace

bool InputText(const std::string& label, std::string& text, size_t maxBytes, int flags, float height) {
    Action a;
    bool changed = false;
    const bool digits = (flags & (kDigits | kNumber)) != 0;
    // The scripted text is applied before drawing, so this frame already shows it. It replaces the
    // whole text and obeys the same filter and length limit as typing.
    if (Take(Action::SetText, label, a) && Enabled() && !(flags & kReadOnly)) {
        std::string t = digits ? FilterDigits(a.text, (flags & kNumber) != 0) : a.text;
        t = CutCp949(t, maxBytes);
        changed = t != text;
        text = t;
    }
    // The text is cp949 and ImGui edits UTF-8. This reference is used up by the copy below, before
    // U is called for the label.
    const std::string& shown = U(text);
    // A two-byte Korean character takes three bytes in UTF-8, hence 3/2: with maxBytes 20 the
    // buffer is 20 * 3 / 2 + 4 + 1 = 35 bytes. A longer existing text gets its own size plus the
    // final zero.
    std::vector<char> buf(std::max(shown.size(), maxBytes * 3 / 2 + 4) + 1, 0);
    std::memcpy(buf.data(), shown.data(), shown.size());
    ImGuiInputTextFlags f = 0;
    if (flags & kReadOnly) f |= ImGuiInputTextFlags_ReadOnly;
    ImGuiInputTextCallback cb = nullptr;
    void* user = nullptr;
    if (digits) {
        f |= ImGuiInputTextFlags_CallbackCharFilter;
        cb = DigitsOnly;
        user = (flags & kNumber) ? reinterpret_cast<void*>(1) : nullptr;
    }
    bool edited;
    if (flags & kMultiline)
        edited = ImGui::InputTextMultiline(U(label).c_str(), buf.data(), buf.size(), ImVec2(-FLT_MIN, height > 0 ? height : 60), f, cb, user);
    else
        edited = ImGui::InputText(U(label).c_str(), buf.data(), buf.size(), f, cb, user);
    if (edited && !(flags & kReadOnly)) {
        // The limit counts cp949 bytes, so the cut comes after the conversion.
        std::string t = CutCp949(Utf8ToCp949(std::string(buf.data())), maxBytes);
        // Typing past the limit is cut back to the old text and then does not count as a change.
        if (t != text) {
            text = t;
            changed = true;
        }
    }
    Record(label, text, -1);
    return changed;
}

bool InputNumber(const std::string& label, int& value, int flags) {
    std::string text = std::to_string(value);
    // Twelve bytes are enough for the longest int, "-2147483648", which has 11 characters.
    if (!InputText(label, text, 12, flags | kNumber)) return false;
    // strtol stops at the first character that doesn't fit: an empty field gives 0 and "1-2" gives
    // 1.
    value = static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
    return true;
}

bool Checkbox(const std::string& label, int& checked) {
    Action a;
    bool b = checked != 0;
    bool changed = false;
    if (Take(Action::SetCheck, label, a) && Enabled()) {
        // Setting the state the box already has is no change. The caller's value is written only
        // on a change, so a nonzero value other than 1 stays as it is until then.
        changed = b != (a.a != 0);
        b = a.a != 0;
    }
    if (ImGui::Checkbox(U(label).c_str(), &b)) changed = true;
    if (changed) checked = b ? 1 : 0;
    Record(label, checked ? "1" : "0", checked ? 1 : 0);
    return changed;
}

bool Combo(const std::string& label, int& index, const std::vector<std::string>& items) {
    Action a;
    bool changed = false;
    // -1 is accepted and means no selection; an index beyond the items is consumed without effect.
    if (Take(Action::Choose, label, a) && Enabled() && a.a >= -1 && a.a < static_cast<int>(items.size())) {
        changed = a.a != index;
        index = a.a;
    }
    const bool valid = index >= 0 && index < static_cast<int>(items.size());
    // A copy, because the U call for the label may clear the cache.
    const std::string preview = valid ? U(items[index]) : std::string();
    if (ImGui::BeginCombo(U(label).c_str(), preview.c_str())) {
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            // The row number keeps items with equal text apart for ImGui.
            ImGui::PushID(i);
            if (ImGui::Selectable(U(items[i]).c_str(), i == index)) {
                changed = changed || i != index;
                index = i;
            }
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    // The popup may have moved index since valid was worked out, so the range is tested again.
    Record(label, valid || (index >= 0 && index < static_cast<int>(items.size())) ? items[index] : std::string(), index, items);
    return changed;
}

bool ListBox(const std::string& label, int& row, const std::vector<std::string>& rows, int heightRows) {
    Action a;
    bool chosen = false;
    if (Take(Action::Choose, label, a) && Enabled() && a.a >= -1 && a.a < static_cast<int>(rows.size())) {
        // Unlike Combo, choosing the row that is already selected reports true as well.
        row = a.a;
        chosen = true;
    }
    const float h = ImGui::GetTextLineHeightWithSpacing() * static_cast<float>(std::max(1, heightRows)) + 4;
    if (ImGui::BeginListBox(U(label).c_str(), ImVec2(-FLT_MIN, h))) {
        // Only the visible rows are given to ImGui, which keeps long lists quick; Record below
        // still stores them all.
        ImGuiListClipper clipper;
        clipper.Begin(static_cast<int>(rows.size()));
        while (clipper.Step())
            for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
                ImGui::PushID(i);
                if (ImGui::Selectable(U(rows[i]).c_str(), i == row)) {
                    row = i;
                    chosen = true;
                }
                ImGui::PopID();
            }
        ImGui::EndListBox();
    }
    const bool valid = row >= 0 && row < static_cast<int>(rows.size());
    Record(label, valid ? rows[row] : std::string(), row, rows);
    return chosen;
}

bool Picture(const std::string& label, const unsigned char* pixels, int width, int height, const unsigned char* palette,
             int shownWidth, int shownHeight, int* clickX, int* clickY) {
    Action a;
    bool clicked = false;
    int px = 0, py = 0;
    // Scripted coordinates are already picture pixels and are not scaled. They also win over a
    // mouse click in the same frame.
    if (Take(Action::ClickAt, label, a) && Enabled()) {
        clicked = true;
        px = a.a;
        py = a.b;
    }
    ImGui::PushID(U(label).c_str());
    void* tex = detail::GuiPictureTexture(label, pixels, width, height, palette);
    const ImVec2 size(static_cast<float>(shownWidth), static_cast<float>(shownHeight));
    // Read before the image is added, since adding it moves the cursor on.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    if (tex)
        ImGui::Image(tex, size);
    else
        ImGui::Dummy(size);
    if (!clicked && ImGui::IsItemClicked(ImGuiMouseButton_Left) && shownWidth > 0 && shownHeight > 0) {
        const ImVec2 m = ImGui::GetIO().MousePos;
        // From shown size to picture pixels: with a 256 wide picture shown 512 wide, a click 100
        // from the left edge gives 100 * 256 / 512 = 50.
        px = static_cast<int>((m.x - at.x) * width / shownWidth);
        py = static_cast<int>((m.y - at.y) * height / shownHeight);
        clicked = true;
    }
    ImGui::PopID();
    Record(label, "", -1);
    if (clicked) {
        // Written only on a click, and either pointer may be null.
        if (clickX) *clickX = px;
        if (clickY) *clickY = py;
    }
    return clicked;
}

// ---------------------------------------------------------------- script

namespace script {

// These only queue; the action happens when a widget of that kind and label is drawn while it is
// in front. Queue fills in the serial.
void Click(const std::string& label) { Queue({Action::Click, label, {}, 0, 0, 0}); }
void SetText(const std::string& label, const std::string& cp949) { Queue({Action::SetText, label, cp949, 0, 0, 0}); }
void SetCheck(const std::string& label, int checked) { Queue({Action::SetCheck, label, {}, checked, 0, 0}); }
void Choose(const std::string& label, int index) { Queue({Action::Choose, label, {}, index, 0, 0}); }
void ClickAt(const std::string& label, int x, int y) { Queue({Action::ClickAt, label, {}, x, y, 0}); }
// Files wait in a queue of their own, emptied by GuiTakeFile, so their order against the actions
// is not kept.
void QueueFile(const std::string& path) { g().files.push_back(path); }
size_t Pending() { return g().actions.size() + g().files.size(); }

// Leaves the serial counter running and open windows and dialogs alone.
void Clear() {
    g().actions.clear();
    g().files.clear();
    g().seen.clear();
    g().windowsDrawn.clear();
}

// True once the label was drawn since the last clearing, even if its dialog is gone by now.
bool Seen(const std::string& label) { return g().seen.count(label) != 0; }

std::string Value(const std::string& label) {
    auto it = g().seen.find(label);
    return it == g().seen.end() ? std::string() : it->second.value;
}

// -1 can mean an unknown label, a widget without a selection, or a list with nothing chosen.
int Index(const std::string& label) {
    auto it = g().seen.find(label);
    return it == g().seen.end() ? -1 : it->second.index;
}

std::vector<std::string> Rows(const std::string& label) {
    auto it = g().seen.find(label);
    return it == g().seen.end() ? std::vector<std::string>{} : it->second.rows;
}

bool Enabled(const std::string& label) {
    auto it = g().seen.find(label);
    return it != g().seen.end() && it->second.enabled;
}

std::vector<std::string> Windows() { return g().windowsDrawn; }

}  // namespace script
}  // namespace plat::gui

// ---------------------------------------------------------------- the layer's side

namespace plat::detail {

using gui::g;

// Takes the oldest file; path is left alone when there is none.
bool GuiTakeFile(std::string& path) {
    auto& q = g().files;
    if (q.empty()) return false;
    path = q.front();
    q.pop_front();
    return true;
}

// Text is dropped when the GUI doesn't want the keyboard; otherwise it collects until the next
// frame.
void GuiTextInput(const char* utf8) {
    if (gui::WantsKeyboard()) g().chars += utf8;
}

// Adds up, so several turns between two frames count together.
void GuiWheel(float dy) { g().wheel += dy; }

// Returns true when the event belongs to the GUI. Key and button states are stored either way, so
// they are right when a dialog opens while something is held.
bool GuiFeed(const Event& e) {
    auto& s = g();
    const bool active = gui::DialogDepth() > 0 || !s.windows.empty();
    switch (e.type) {
        case EventType::KeyDown:
        case EventType::KeyUp:
            if (e.vk > 0 && e.vk < 256) {
                const bool down = e.type == EventType::KeyDown;
                s.keys[e.vk] = down;
                if (down) s.keyPressed[e.vk] = true;
            }
            return active && gui::WantsKeyboard();
        case EventType::LButtonDown:
        case EventType::RButtonDown:
        case EventType::LButtonUp:
        case EventType::RButtonUp: {
            const int b = (e.type == EventType::LButtonDown || e.type == EventType::LButtonUp) ? 0 : 1;
            const bool down = e.type == EventType::LButtonDown || e.type == EventType::RButtonDown;
            s.down[b] = down;
            if (down) {
                s.pressed[b] = true;
                // The press decides who owns the click, even if the pointer leaves the window
                // before the release.
                s.captured[b] = active && gui::WantsMouse();
                return s.captured[b];
            }
            const bool was = s.captured[b];
            s.captured[b] = false;
            // A release is also claimed when a dialog opened after the press, although the press
            // itself went elsewhere.
            return was || (active && gui::DialogDepth() > 0);
        }
        default:
            return false;
    }
}

void GuiOverlayFrame() {
    auto& s = g();
    // With the last window gone its picture and its claims on mouse and keyboard are dropped, or
    // they would linger.
    if (s.windows.empty()) {
        if (!s.levels.empty()) {
            for (ImDrawList* l : s.levels.front()->lists) IM_DELETE(l);
            s.levels.front()->lists.clear();
            s.levels.front()->wantMouse = s.levels.front()->wantKeyboard = false;
        }
        return;
    }
    // A window body that presents a frame would come back here inside an unfinished ImGui frame,
    // and dialogs run their own frames.
    if (s.inOverlayFrame || gui::DialogDepth() > 0) return;
    s.inOverlayFrame = true;
    GuiLevel& level = gui::Overlay();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    gui::BeginFrame(level);
    // Bodies may open or close windows, so the loop goes by id and looks each one up again. A
    // window opened meanwhile waits for the next frame.
    std::vector<int> ids;
    for (const auto& w : s.windows) ids.push_back(w.id);
    for (int id : ids) {
        auto it = std::find_if(s.windows.begin(), s.windows.end(), [id](const gui::Window& w) { return w.id == id; });
        if (it == s.windows.end()) continue;
        ImGui::SetNextWindowPos(ImVec2(static_cast<float>(it->x), static_cast<float>(it->y)), ImGuiCond_Appearing);
        ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
        if (it->w > 0)
            ImGui::SetNextWindowSize(ImVec2(static_cast<float>(it->w), static_cast<float>(it->h)), ImGuiCond_Appearing);
        else
            flags |= ImGuiWindowFlags_AlwaysAutoResize;
        bool open = true;
        // A copy, as the body may erase the window it came from.
        const std::string title = it->title;
        // ImGui identifies windows by name. The part from "##" on is not shown and keeps two
        // windows with one title apart.
        ImGui::Begin((gui::U(title) + "##w" + std::to_string(id)).c_str(), &open, flags);
        s.windowsDrawing.push_back(title);
        const int depth = s.disabledDepth;
        auto body = it->body;  // the body may close or open windows
        const bool keep = body();
        ImGui::SetCurrentContext(level.ctx);
        while (s.disabledDepth > depth) gui::EndDisabled();
        ImGui::End();
        if (!open || !keep) {
            // The earlier iterator may no longer be valid after the body ran.
            auto again = std::find_if(s.windows.begin(), s.windows.end(), [id](const gui::Window& w) { return w.id == id; });
            if (again != s.windows.end()) {
                // Copied out and called after the erase, so the callback finds the window closed
                // and may open another.
                auto onClose = again->onClose;
                s.windows.erase(again);
                Log("gui.window.close " + gui::U(title));
                if (onClose) onClose();
            }
        }
    }
    gui::EndFrame(level);
    ImGui::SetCurrentContext(previous);
    s.inOverlayFrame = false;
}

// Ordered from the bottom up, with the modeless level left out while it has no windows. The
// pointers stay owned here and end with their level.
std::vector<GuiLevel*> GuiLevels() {
    std::vector<GuiLevel*> v;
    auto& s = g();
    for (size_t i = 0; i < s.levels.size(); ++i)
        if (i > 0 || !s.windows.empty()) v.push_back(s.levels[i].get());
    return v;
}

void* GuiFontAtlas(int& width, int& height, unsigned char*& pixels) {
    auto& s = g();
    // There is no atlas until the first level is created. The pixels remain the atlas's property.
    if (!s.atlas) return nullptr;
    s.atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
    return s.atlas.get();
}

void GuiSetFontTexture(void* texture) {
    if (g().atlas) g().atlas->SetTexID(texture);
}

// Also lets go of held keys and buttons, so a press from one script does not carry into the next.
// Windows and levels stay.
void GuiResetScript() {
    auto& s = g();
    s.actions.clear();
    s.files.clear();
    s.seen.clear();
    s.windowsDrawn.clear();
    std::fill(std::begin(s.keys), std::end(s.keys), false);
    std::fill(std::begin(s.keyPressed), std::end(s.keyPressed), false);
    s.down[0] = s.down[1] = s.pressed[0] = s.pressed[1] = s.captured[0] = s.captured[1] = false;
    s.chars.clear();
}

// The contexts go before the atlas they share. Windows are dropped without their onClose; a level
// created later builds a new atlas.
void GuiShutdown() {
    auto& s = g();
    s.windows.clear();
    for (auto& l : s.levels) gui::FreeLevel(*l);
    s.levels.clear();
    s.atlas.reset();
    s.actions.clear();
    s.files.clear();
    s.seen.clear();
    std::fill(std::begin(s.keys), std::end(s.keys), false);
    s.down[0] = s.down[1] = false;
}

}  // namespace plat::detail
