/*
 * Reads conversations from a talk script into sets of paragraphs and plays them in three on-screen
 * windows. Playing a set resolves speaker aliases and tags, then puts its lines into the event
 * queue as talk actions. The Find methods pick a window for a line and PlaceLine fills it. From
 * there Update, Draw and the input handlers share one state per window: opening, typing, page
 * shown, last page held, closing. Update runs the timers and books the drawing, but Draw ends the
 * typing of a page, so both must run each frame. Serial numbers give the windows' ages, and busy
 * spaces out new lines.
 */
#include "story/BTalkMng.h"

#include <algorithm>

#include "data/BItemDB.h"
#include "data/BMemberList.h"
#include "engine/BColorLut.h"
#include "engine/BScreen.h"
#include "engine/BSprite.h"
#include "engine/BWaveSound.h"
#include "engine/Cp949.h"
#include "engine/GameRandom.h"
#include "platform/Platform.h"
#include "story/BEventMng.h"
#include "story/StoryHooks.h"

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// A suffix that starts on a character boundary, so that a trail byte never begins it.
bool EndsWithText(std::string_view s, std::string_view suffix) {
    if (suffix.size() > s.size() || s.substr(s.size() - suffix.size()) != suffix) return false;
    // CP949 cannot be decoded backwards, so the walk starts at the front and must land exactly on
    // the suffix. With three two-byte characters and a match at byte 5, i goes 0, 2, 4, 6 and the
    // match is refused.
    const size_t at = s.size() - suffix.size();
    size_t i = 0;
    while (i < at) i += Cp949CharLen(s, i);
    return i == at;
}

// The box's reference line of each window, and where its first text line starts.
constexpr int kBoxY[BTalkMng::kWindowCount] = {24, 374, 297};
// Each text starts 6 pixels below its window's reference line (24 to 30, 374 to 380, 297 to 303).
// The top text begins at x 140 to clear the portrait on its left.
constexpr BPoint kTextOrigin[BTalkMng::kWindowCount] = {{140, 30}, {30, 380}, {30, 303}};
constexpr int kLineSpacing = 24;
// Counted in bytes, so one frame reveals two Korean characters or four ASCII ones.
constexpr int kTypedBytesPerFrame = 4;

// Faces of speakers the roster does not know.
constexpr int kFaceOwnMen = 18;      // an unhired hero, and the leader's own men
constexpr int kFaceOtherMen = 60;
constexpr int kFaceTownsfolk = 34;   // 34 to 45
constexpr int kTownsfolkFaces = 12;
constexpr int kFaceStranger = 27;

constexpr int kOpeningSound = 2;

// Draws one of count names (a town or a company) other than avoid. When no name differs, any
// one will do; with none at all, false.
bool DrawOtherName(int count, std::string (*nameAt)(int), const std::string& avoid, std::string& out) {
    if (count <= 0) return false;
    bool anyOther = false;
    // Looks for a different name before drawing. Without this check the loop below would never end
    // when the only name on offer is the one to avoid.
    for (int i = 0; i < count && !anyOther; ++i) anyOther = nameAt(i) != avoid;
    do {
        out = nameAt(GameRand() % count);
    } while (anyOther && out == avoid);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- frame step and drawing

int BTalkMng::AnyOpen() const {
    return std::any_of(std::begin(windows), std::end(windows), [](const BTalkWindow& w) { return w.open != 0; }) ? 1 : 0;
}

int BTalkMng::Update() {
    // Booked before the states advance, so a window that closes in this pass may still have a draw
    // pending; Draw skips it by its open flag.
    if (AnyOpen() && g_CurScreen) g_CurScreen->Add(kDrawRow, this);
    for (int i = 0; i < kWindowCount; ++i) {
        BTalkWindow& w = windows[i];
        if (!w.open) continue;
        switch (w.state) {
            case BTalkWindow::kOpening:
                // The counter is 1 when the window has been painted once while opening.
                if (w.counter == 1) g_Sounds[kOpeningSound].Play(0, 0);
                if (w.counter >= 0) {
                    // Opening lasts only until the next Update. The counter is cleared because
                    // typing uses it to work out how much text is visible.
                    w.state = BTalkWindow::kTyping;
                    w.counter = 0;
                }
                break;
            case BTalkWindow::kTyping: ++w.counter; break;
            case BTalkWindow::kPageShown:
                // The old value is compared, so a page that starts at 0 turns on the 51st Update:
                // the first 50 see 0 to 49, the next sees 50.
                if (w.counter++ >= kPageFrames) NextPage(i);
                break;
            // CloseWindow only marks a window; the slot is really freed here. A window marked
            // during this loop goes in the same pass if its index is still ahead, otherwise on the
            // next Update.
            case BTalkWindow::kClosing: w.open = 0; break;
            case BTalkWindow::kLastPageHeld:
                // Without the auto-close bit the page stays up until input closes it or another
                // line needs the room.
                if (w.counter++ >= kPageFrames && (w.style & TalkStyle::kAutoCloseHeld)) CloseWindow(i);
                break;
            default: break;
        }
    }
    if (busy > 0) --busy;
    return busy;
}

void BTalkMng::Draw() {
    // The screen calls back for drawing by row, and the windows are painted only while their own
    // row is current.
    if (!g_CurScreen || g_CurScreen->currentRow != kDrawRow) return;
    for (int i = 0; i < kWindowCount; ++i) {
        BTalkWindow& w = windows[i];
        if (!w.open) continue;
        DrawBox(i);
        DrawPortrait(i);
        if (w.state == BTalkWindow::kOpening || w.state == BTalkWindow::kClosing) ++w.counter;
    }
    // Text comes in a second pass because the boxes overlap: the middle one reaches down to y 392
    // and the bottom one starts at y 358. Drawn in one pass, a later box would recolour text
    // already on screen.
    for (int i = 0; i < kWindowCount; ++i)
        if (windows[i].open) DrawText(i);
}

void BTalkMng::DrawBox(int index) const {
    const int y0 = kBoxY[index];
    // Recolours the pixels already on the screen through two tables in turn, so the second works
    // on the result of the first.
    g_CurScreen->RemapRect(4, y0 - 16, 635, y0 + 95, g_colorTables[51].table);
    g_CurScreen->RemapRect(4, y0 - 16, 635, y0 + 95, g_colorTables[8].table);
    for (int x = 4; x <= 628; x += 8) {
        g_sprWField.Draw(x, y0 - 16, 8, 1);
        g_sprWField.Draw(x, y0 + 93, 11, 1);
    }
    for (int y = y0 - 16; y <= y0 + 88; y += 8) {
        g_sprWField.Draw(4, y, 9, 1);
        g_sprWField.Draw(633, y, 10, 1);
    }
    // The corners go last, to cover the ends of the border strips drawn above.
    g_sprWField.Draw(4, y0 - 16, 4, 1);
    g_sprWField.Draw(629, y0 - 16, 5, 1);
    g_sprWField.Draw(4, y0 + 89, 6, 1);
    g_sprWField.Draw(629, y0 + 89, 7, 1);
}

// 1 left, 0 right, -1 none.
int BTalkMng::PortraitOnLeft(int index) const {
    const int32_t style = windows[index].style;
    // Any bit in the side mask overrides the window's default: 0x10 means left, and 0x20 without
    // 0x10 means right. The middle window has no default side, so without these bits it shows no
    // portrait.
    if (style & TalkStyle::kPortraitSides) return (style & TalkStyle::kPortraitLeft) ? 1 : 0;
    if (index == kTopWindow) return 1;
    if (index == kBottomWindow) return 0;
    return -1;
}

void BTalkMng::DrawPortrait(int index) const {
    const BTalkWindow& w = windows[index];
    if (!w.ShowsPage()) return;
    const int side = PortraitOnLeft(index);
    if (side < 0) return;
    const int kind = TalkStyle::PortraitKind(w.style);
    const int f = w.portrait;
    // The side alone fixes the place, height included: left means the upper corner and right the
    // lower one, whichever window speaks. Faces on the right are aligned by their right edge at x
    // 673, while item pictures are centred on a fixed point.
    if (kind == 0) {
        if (side)
            g_sprFace.Draw(7, -2, f, 0);
        else
            g_sprFace.Draw(673 - g_sprFace.FrameWidth(f), 347, f, 1);
    } else if (kind == 1) {
        const int hw = g_sprItem.FrameWidth(f) / 2, hh = g_sprItem.FrameHeight(f) / 2;
        if (side)
            g_sprItem.Draw(63 - hw, 60 - hh, f, 0);
        else
            g_sprItem.Draw(574 - hw, 412 - hh, f, 1);
    }
}

// Not a pure drawing step: it moves a fully typed window on to the page-shown state. Typed text is
// drawn character by character, finished pages line by line.
void BTalkMng::DrawText(int index) {
    BTalkWindow& w = windows[index];
    if (!w.ShowsPage()) return;
    BScreen& screen = *g_CurScreen;
    const COLORREF previous = screen.textColor;
    screen.textColor = RGB(255, 255, 255);
    const std::string_view text(w.text);
    const BPoint origin = kTextOrigin[index];
    const int pageEnd = w.PageEnd();
    // The limit is a byte offset into the whole text, not into one line. With a page starting at
    // byte 60 and counter 5, bytes up to 60 + 4 * 5 = 80 are visible, capped at the page end.
    int64_t visible = pageEnd;
    if (w.state == BTalkWindow::kTyping)
        visible = std::min<int64_t>(w.LineStart(w.page) + int64_t{kTypedBytesPerFrame} * w.counter, pageEnd);
    for (int k = 0; k < BTalkWindow::kPageLines && w.page + k < w.lineCount; ++k) {
        const int line = w.page + k;
        const size_t start = static_cast<size_t>(w.LineStart(line));
        const size_t end = static_cast<size_t>(w.LineStart(line + 1));
        const int y = origin.y + kLineSpacing * k;
        if (w.state != BTalkWindow::kTyping) {
            screen.ShadowTextOut(origin.x, y, text.substr(start, end - start));
            continue;
        }
        int x = origin.x;
        for (size_t j = start; j < end;) {
            const size_t len = std::min(Cp949CharLen(text, j), end - j);
            // A character appears only when its last byte is within the limit, so a two-byte
            // character is never drawn in half.
            if (static_cast<int64_t>(j + len) > visible) break;
            const std::string_view ch = text.substr(j, len);
            screen.ShadowTextOut(x, y, ch);
            x += screen.GetTextExtent(ch, len).cx;
            j += len;
        }
    }
    // The change comes after the drawing, so the complete page has been painted once before its
    // display time starts at 0.
    if (w.state == BTalkWindow::kTyping && visible >= pageEnd) {
        w.state = BTalkWindow::kPageShown;
        w.counter = 0;
    }
    screen.textColor = previous;
}

// ---------------------------------------------------------------- windows

int BTalkMng::NewestWindow() const {
    // Windows that are opening or closing still count as open here, so input goes to them and is
    // absorbed by OnAdvance.
    int newest = -1;
    for (int i = 0; i < kWindowCount; ++i)
        if (windows[i].open && (newest < 0 || windows[i].serial > windows[newest].serial)) newest = i;
    return newest;
}

int BTalkMng::IsIdle(const BEventItem* action) const {
    if (AnyOpen()) return 0;
    for (const auto& a : g_EventMng.actions) {
        // The type is tested before the comparison, so an action that is itself a talk line makes
        // the answer 0.
        if (a->type == BEventMng::kTalk) return 0;
        if (a.get() == action) break;
    }
    return 1;
}

void BTalkMng::CloseAll() {
    // Clears the windows at once, without the closing state. Speaker names stay behind, and so
    // does the busy countdown.
    for (BTalkWindow& w : windows) w.open = 0;
}

int BTalkMng::Reset() {
    CloseAll();
    serialCounter = 0;
    busy = 0;
    return 1;
}

void BTalkMng::CloseSpeakerWindow(const std::string& name) {
    for (BTalkWindow& w : windows)
        if (w.open && w.speaker == name) {
            w.open = 0;
            return;
        }
}

// Finds the window this speaker used last, so that a conversation stays in its place. Closed
// windows count too, because their speaker name is kept. It fails while the countdown runs or
// while an exclusive window is open.
int BTalkMng::FindSpeakerWindow(const std::string& speaker, int32_t, int& index) const {
    if (busy > 0) return 0;
    for (const BTalkWindow& w : windows)
        if (w.open && (w.style & TalkStyle::kExclusive)) return 0;
    for (int i = 0; i < kWindowCount; ++i) {
        const BTalkWindow& w = windows[i];
        if (w.speaker == speaker && (!w.open || w.state == BTalkWindow::kLastPageHeld)) {
            index = i;
            return 1;
        }
    }
    return 0;
}

// Finds a window for a speaker who has none open. It can change state: when top and bottom are
// both taken it may start closing one and still return 0, so the caller has to ask again on a
// later frame.
int BTalkMng::FindFreeWindow(const std::string& speaker, int32_t style, int& index) {
    if (busy > 0) return 0;
    for (const BTalkWindow& w : windows)
        if (w.open && (w.speaker == speaker || (w.style & TalkStyle::kExclusive))) return 0;
    auto takes = [this](int i) { return !windows[i].open || windows[i].state == BTalkWindow::kLastPageHeld; };
    if (style & TalkStyle::kForcedWindow) {
        // With several window bits set, middle wins over bottom and bottom over top. The ordinary
        // style contains the top bit, so it takes this path and never falls back to another
        // window.
        const int forced = (style & TalkStyle::kMiddle) ? kMiddleWindow : (style & TalkStyle::kBottom) ? kBottomWindow : kTopWindow;
        if (!takes(forced)) return 0;
        index = forced;
        return 1;
    }
    // A line without a forced window goes to the top or the bottom; the middle is used only on
    // request.
    const BTalkWindow& top = windows[kTopWindow];
    const BTalkWindow& bottom = windows[kBottomWindow];
    if (!top.open) {
        index = kTopWindow;
        return 1;
    }
    if (!bottom.open) {
        index = kBottomWindow;
        return 1;
    }
    // Both busy: a window holding its last page makes room, and the line comes on a later frame.
    const bool topHeld = top.state == BTalkWindow::kLastPageHeld;
    const bool bottomHeld = bottom.state == BTalkWindow::kLastPageHeld;
    // The older one is chosen because CloseWindow also closes every open window older than its
    // target; closing the newer would empty both.
    if (topHeld && bottomHeld)
        CloseWindow(top.serial < bottom.serial ? kTopWindow : kBottomWindow);
    else if (topHeld)
        CloseWindow(kTopWindow);
    else if (bottomHeld)
        CloseWindow(kBottomWindow);
    return 0;
}

// The tests run from specific to general: roster entry, then somebody's men, then townsfolk, then
// the stranger's face. An unknown item name gives picture 0.
int BTalkMng::PortraitFor(const std::string& speaker, int32_t style, int previous) const {
    const int kind = TalkStyle::PortraitKind(style);
    if (kind == 1) {
        const BItemObj* item = speaker.empty() ? nullptr : g_ItemDB.FindByName(speaker);
        return item ? item->bigPicture : 0;
    }
    // These kinds draw no portrait, so the window just keeps its old number.
    if (kind != 0) return previous;
    if (const BMemberItem* m = speaker.empty() ? nullptr : g_MemberList.Find(speaker))
        return (!m->IsCommon() && !m->hired) ? kFaceOwnMen : m->face;
    if (EndsWithText(speaker, "부하"))
        return (StartsWith(speaker, "레이반") || StartsWith(speaker, "Layban")) ? kFaceOwnMen : kFaceOtherMen;
    if (StartsWith(speaker, "마을") || StartsWith(speaker, "상인") || StartsWith(speaker, "Mercha") || StartsWith(speaker, "Villag"))
        return kFaceTownsfolk + GameRand() % kTownsfolkFaces;
    return kFaceStranger;
}

// Fills a window, open or not, and makes it the newest. The state is left to the caller, which
// must set it afterwards.
void BTalkMng::PlaceLine(int index, const BEventItem& action) {
    BTalkWindow& w = windows[index];
    // Must come first, as it reads the portrait of the line being replaced.
    w.portrait = PortraitFor(action.speaker, action.style, w.portrait);
    w.speaker = action.speaker;
    w.text = action.text;
    w.style = action.style;
    w.open = 1;
    w.serial = ++serialCounter;
    // Needs the new text in place: it breaks the text into lines, turns line breaks into spaces
    // and goes back to the first page.
    w.Layout();
    w.counter = 0;
    // Holds back the next line until Update has run 40 times, unless input clears the countdown.
    busy = kBusyFrames;
}

void BTalkMng::OpenWindow(int index, const BEventItem& action) {
    if (index < 0 || index >= kWindowCount) return;
    PlaceLine(index, action);
    // A fresh window passes through the opening state, where the sound is played; ContinueWindow
    // skips it and types at once.
    windows[index].state = BTalkWindow::kOpening;
}

void BTalkMng::ContinueWindow(int index, const BEventItem& action) {
    if (index < 0 || index >= kWindowCount) return;
    PlaceLine(index, action);
    windows[index].state = BTalkWindow::kTyping;
}

void BTalkMng::NextPage(int index) {
    if (index < 0 || index >= kWindowCount) return;
    BTalkWindow& w = windows[index];
    if (!w.IsLastPage()) {
        // The page field holds the index of the page's first line, not a page number.
        w.page += BTalkWindow::kPageLines;
        w.state = BTalkWindow::kTyping;
        w.counter = 0;
    } else if (w.style & TalkStyle::kCloseAfterLast) {
        // With both bits set nothing changes here: the page stays in the shown state until
        // something other than its timer or the player's input removes it.
        if (!(w.style & TalkStyle::kNoDismiss)) CloseWindow(index);
    } else {
        w.state = BTalkWindow::kLastPageHeld;
        w.counter = 0;
    }
}

void BTalkMng::CloseWindow(int index) {
    if (index < 0 || index >= kWindowCount) return;
    const BTalkWindow& closing = windows[index];
    const bool all = (closing.style & TalkStyle::kClosesAll) != 0;
    const int32_t serial = closing.serial;
    for (int i = 0; i < kWindowCount; ++i) {
        BTalkWindow& w = windows[i];
        // Older windows go with the target. With serials 5, 7 and 6, closing the one with 6 also
        // closes 5 and leaves 7 open. The closes-all bit takes 7 as well.
        if (i == index || (w.open && (all || w.serial <= serial))) {
            w.state = BTalkWindow::kClosing;
            w.counter = 0;
        }
    }
}

// ---------------------------------------------------------------- input

int BTalkMng::OnAdvance(int fromClick) {
    // Both callers have checked that a window is open; with none the index would be -1.
    const int i = NewestWindow();
    BTalkWindow& w = windows[i];
    const bool noDismiss = (w.style & TalkStyle::kNoDismiss) != 0;
    switch (w.state) {
        case BTalkWindow::kTyping:
            // The first press only completes the page being typed; turning it takes another.
            w.state = BTalkWindow::kPageShown;
            w.counter = 0;
            return 1;
        case BTalkWindow::kPageShown:
            NextPage(i);
            // A click does not leave the last page held: the window goes at once.
            if (fromClick && w.state == BTalkWindow::kLastPageHeld && !noDismiss) {
                // Skips the closing state and the countdown, so the next queued line can be placed
                // immediately. A key press instead leaves the page held and needs a second press
                // to close it.
                w.open = 0;
                busy = 0;
            }
            return 1;
        case BTalkWindow::kLastPageHeld:
            if (noDismiss) return 0;
            CloseWindow(i);
            return 1;
        default: return 1;  // opening or closing
    }
}

int BTalkMng::OnKeyDown(int key) {
    const int i = NewestWindow();
    if (i < 0) {
        // With nothing on screen, any key or click cuts short the wait for the next line.
        busy = 0;
        return 0;
    }
    if (key == plat::VK_RETURN || key == plat::VK_SPACE) return OnAdvance(0);
    // Only the newest window's style is asked, but all windows close.
    if (key == plat::VK_ESCAPE && !(windows[i].style & TalkStyle::kNoDismiss)) CloseAll();
    return 0;  // Escape goes on to the caller as well
}

int BTalkMng::OnLButtonDown() {
    if (NewestWindow() < 0) {
        busy = 0;
        return 0;
    }
    return OnAdvance(1);
}

// ---------------------------------------------------------------- playing sets

void BTalkMng::ResolveSpeaker(std::string& speaker) const {
    const std::string_view party = "일행";
    const std::string_view enemy = "적대장";
    if (StartsWith(speaker, party)) {
        // The letter after the alias picks the slot, A to D giving 0 to 3. A bare alias or any
        // other character leaves the speaker unchanged.
        if (speaker.size() <= party.size()) return;
        const int slot = speaker[party.size()] - 'A';
        if (slot < 0 || slot > 3) return;
        // Each hero takes his own slot first; then every squad leader, in order, the first free one.
        static const char* const kHeroes[4] = {"레이반", "프랭크", "아네스", "세르지오"};
        std::string slots[4];
        std::vector<std::string> leaders;
        StoryPlayerSquadLeaders(leaders);
        for (const std::string& leader : leaders)
            for (int k = 0; k < 4; ++k)
                if (leader == kHeroes[k]) slots[k] = leader;
        for (const std::string& leader : leaders)
            for (std::string& s : slots)
                if (s.empty()) {
                    s = leader;
                    break;
                }
        // The substitute name for an empty slot begins and ends as PortraitFor expects of the
        // leader's own men, so it gets face 18 unless the roster holds that name.
        speaker = slots[slot].empty() ? std::string("레이반의 부하") : slots[slot];
    } else if (StartsWith(speaker, enemy)) {
        std::string name;
        if (!StoryRequestTeamLeader(name) && !StoryFirstHostileLeader(name)) return;
        // The bare alias becomes the leader himself; anything written after it makes the speaker
        // one of his men.
        speaker = speaker.size() == enemy.size() ? name : name + "의 부하";
    }
}

void BTalkMng::PlayUnit(const BTalkUnit& unit, const std::string* fixedSpeaker, int32_t style) {
    // Declared outside the loop on purpose: GetLine leaves the speaker alone when a line has no
    // tag, so such a line belongs to the previous speaker.
    std::string speaker, text;
    for (int n = 0; n < unit.GetLineCount(); ++n) {
        unit.GetLine(speaker, text, n);
        std::string who = fixedSpeaker ? *fixedSpeaker : speaker;
        if (!fixedSpeaker) ResolveSpeaker(who);
        // Tags are replaced when the line is queued, so the text shows the names of that moment,
        // even if it is displayed much later.
        ExpandTags(text);
        g_EventMng.AddTalk(who, text, style);
    }
}

void BTalkMng::PlayAll(const std::string& name, const std::string* fixedSpeaker, int32_t style) {
    if (const BTalkSet* set = FindSet(name))
        for (const auto& unit : set->units) PlayUnit(*unit, fixedSpeaker, style);
}

void BTalkMng::PlayOne(const std::string& name, const std::string* fixedSpeaker, int32_t style) {
    const BTalkSet* set = FindSet(name);
    // The count test also keeps the modulo from dividing by zero for a set without paragraphs.
    if (set && set->GetUnitCount() > 0) PlayUnit(*set->GetUnit(GameRand() % set->GetUnitCount()), fixedSpeaker, style);
}

void BTalkMng::PlaySet(const std::string& name, int32_t style) { PlayAll(name, nullptr, style); }

void BTalkMng::PlaySetAs(const std::string& speaker, const std::string& name, int32_t style) { PlayAll(name, &speaker, style); }

void BTalkMng::PlayRandom(const std::string& name, int32_t style) { PlayOne(name, nullptr, style); }

void BTalkMng::PlayRandomAs(const std::string& speaker, const std::string& name, int32_t style) {
    PlayOne(name, &speaker, style);
}

// ---------------------------------------------------------------- the talk script

int BTalkMng::LoadScript(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(path, bytes)) return 0;
    return LoadScriptText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int BTalkMng::LoadScriptText(std::string_view source) {
    scanner.SetText(source);  // also clears the keywords
    // Has to follow SetText, which would wipe the keyword.
    scanner.AddKeyword("NAME", kNameKeyword);
    BTalkSet* current = nullptr;
    std::unique_ptr<BTalkUnit> paragraph;
    BToken token;
    for (;;) {
        if (!scanner.NextToken(token)) return 0;
        if (token.kind == BToken::Delimiter && token.sub == BToken::EndOfText) return 1;
        if (token.kind == BToken::Delimiter && token.text == ";") {
            scanner.SkipLine();
            continue;
        }
        if (token.kind == BToken::Keyword && token.sub == kNameKeyword) {
            BToken equals, name;
            if (!scanner.NextToken(equals) || !scanner.NextToken(name)) return 0;
            auto set = std::make_unique<BTalkSet>();
            set->SetName(name.text);
            // The pointer survives growth of the vector, since only the owning pointers move and
            // not the sets.
            current = set.get();
            sets.push_back(std::move(set));
            continue;
        }
        if (token.kind == BToken::String) {
            if (paragraph) paragraph->AddLine(token.text);
        } else if (token.kind != BToken::Delimiter) {
            continue;  // a bad statement
        }
        // Braces open and close paragraphs, whether written bare or quoted.
        if (token.text == "{") {
            paragraph = std::make_unique<BTalkUnit>();
        } else if (token.text == "}" && paragraph && current) {
            // The move leaves paragraph null, so strings between a closing brace and the next
            // opening one are ignored.
            current->AddUnit(std::move(paragraph));
        }
    }
}

BTalkSet* BTalkMng::FindSet(const std::string& name) const {
    for (const auto& set : sets)
        if (set->GetName() == name) return set.get();
    return nullptr;
}

void BTalkMng::ExpandTags(std::string& text) const {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t j = i + 1;
            while (j < text.size() && text[j] != '>') j += Cp949CharLen(text, j);
            if (j < text.size()) {
                std::string tag = text.substr(i + 1, j - i - 1);
                ExpandTag(tag);
                // ExpandTag leaves an unknown tag as it is, so "<abc>" comes out as "abc" without
                // its brackets. Inserted names go straight to the output and are not searched for
                // tags again.
                out += tag;
                i = j + 1;
                continue;
            }
        }
        const size_t len = Cp949CharLen(text, i);
        out.append(text, i, len);
        i += len;
    }
    text = std::move(out);
}

void BTalkMng::ExpandTag(std::string& tag) const {
    const char* const kNear = " 근방";
    if (tag == "출현장소" || tag == "출현지역" || tag == "전투지역" || tag == "전투장소") {
        // A battle place is named "전투", one separator byte, the town, "-" and a number.
        const std::string place = StoryEncounterTown();
        const std::string_view battle = "전투";
        if (!StartsWith(place, battle)) {
            tag = place;
            return;
        }
        const size_t cut = battle.size() + 1;
        std::string town = place.size() > cut ? place.substr(cut) : std::string();
        // A place "전투 Town-3" is cut to "Town-3" and then to "Town". Without a "-" the whole rest
        // is kept, because find then returns npos.
        town = town.substr(0, town.find('-'));
        tag = town + kNear;
    } else if (tag == "적용병단이름") {
        tag = StoryTeamName();
    } else if (tag == "적대장이름") {
        tag = StoryLeaderName();
    } else if (tag == "임의장소") {
        std::string town;
        // When there are no towns to draw from, the tag's own name stays in the text.
        if (DrawOtherName(StoryTownCount(), StoryTownName, StoryEncounterTown(), town)) tag = town + kNear;
    } else if (tag == "아무용병단이름") {
        std::string company;
        if (DrawOtherName(StoryCompanyCount(), StoryCompanyName, StoryTeamName(), company)) tag = company;
    }
}
