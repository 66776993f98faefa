// Designer dialogs drawn over the game window: a small immediate-mode widget set (Dear ImGui
// inside the layer; its headers never leave platform/). Every text given or returned is cp949.
//
// Modal dialogs run on the caller's stack through RunModal: RunDialog calls its body once a
// frame until the body calls EndDialog; a body may open further dialogs (choosers, the file
// browser, message boxes) from inside its frame and read their results at once. Modeless
// windows are drawn over every presented game frame. While a dialog has the keyboard or the
// mouse, the game does not see the keys or the presses.
//
// Labels name widgets; a label may end with "##" and a hidden part that tells equal captions
// apart ("Add##side"). Tests drive the widgets by their full labels (GuiScript.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plat::gui {

// ---------------------------------------------------------------- dialogs
// Runs a modal dialog; returns the value given to EndDialog, or 2 (cancel) when the window's
// close box was used. width and height 0 size the window to its contents.
int RunDialog(const std::string& title, const std::function<void()>& body, int width = 0, int height = 0);
// Ends the innermost running dialog after its current frame.
void EndDialog(int result);
int DialogDepth();

// Modeless windows; the body runs once a presented frame and returns false to close.
// Returns an id (never 0). onClose runs once when the window closes by itself or by its
// close box, not when CloseWindow is called.
int OpenWindow(const std::string& title, std::function<bool()> body, std::function<void()> onClose = {},
               int x = 20, int y = 20, int width = 0, int height = 0);
void CloseWindow(int id);
bool IsWindowOpen(int id);

// True while the dialogs hold the keyboard (a text being typed) or the mouse (the pointer over
// a window, a press begun in one); the game's input is held back then.
bool WantsKeyboard();
bool WantsMouse();

// ---------------------------------------------------------------- file browser
// The file browser over the data folder. filter is "Description (*.ext)|*.ext||" (pairs of
// description and pattern); a chosen file comes back as a game path (".\Folder\Name.ext").
// The save form asks before a file is overwritten. false when cancelled.
bool OpenFileDialog(const std::string& filter, std::string& path);
bool SaveFileDialog(const std::string& filter, std::string& path);

// ---------------------------------------------------------------- layout
void SameLine(float offset = 0);
void Separator();
void Spacing();
void Text(const std::string& text);
// A titled frame around the widgets up to EndGroup.
void BeginGroup(const std::string& title);
void EndGroup();
void BeginDisabled(bool disabled);
void EndDisabled();
// Width of the next widget in pixels (negative: up to the right edge less that much).
void ItemWidth(float width);
// Side-by-side columns of a dialog.
// firstWidth > 0 fixes the first column's width in pixels.
void BeginColumns(const std::string& id, int count, float firstWidth = 0);
void NextColumn();
void EndColumns();

// ---------------------------------------------------------------- widgets
bool Button(const std::string& label);
enum TextFlags { kReadOnly = 1, kDigits = 2, kMultiline = 4, kNumber = 8 /* digits and a minus */ };
// Edits text of at most maxBytes cp949 bytes; true when the text changed this frame.
bool InputText(const std::string& label, std::string& text, size_t maxBytes = 255, int flags = 0, float height = 0);
// A number edited as text: "%d" shown, the decimal value of the text stored (0 for no number).
bool InputNumber(const std::string& label, int& value, int flags = 0);
bool Checkbox(const std::string& label, int& checked);
// A drop-down list; index -1 shows no choice. True when the choice changed.
bool Combo(const std::string& label, int& index, const std::vector<std::string>& items);
// A list of rows; row -1 is no choice. True when a row was chosen this frame (also the same
// row again). heightRows is the visible height in rows.
bool ListBox(const std::string& label, int& row, const std::vector<std::string>& rows, int heightRows = 8);
// An 8-bit picture through a palette (4 bytes an entry); returns true when clicked, with the
// press position in picture pixels.
bool Picture(const std::string& label, const unsigned char* pixels, int width, int height, const unsigned char* palette,
             int shownWidth, int shownHeight, int* clickX = nullptr, int* clickY = nullptr);

}  // namespace plat::gui
