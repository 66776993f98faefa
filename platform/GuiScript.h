// Scripted use of the designer dialogs, for tests and headless runs: actions queued here are
// taken one a frame, in order, by the widget with the same full label in the dialog (or the
// modeless windows) in front. An action that no widget of a modal dialog takes in its frame is
// dropped and logged ("gui.unmatched LABEL"). With the headless backend, a modal dialog whose
// queue has run dry draws one more frame and is then cancelled ("gui.cancel TITLE"), so a
// test never hangs; the file browser takes queued file answers first.
//
// What the widgets showed in their last frame can be read back by label.
#pragma once

#include <string>
#include <vector>

namespace plat::gui::script {

void Click(const std::string& label);
void SetText(const std::string& label, const std::string& cp949);
void SetCheck(const std::string& label, int checked);
void Choose(const std::string& label, int index);  // a list row or a drop-down entry
void ClickAt(const std::string& label, int x, int y);  // a picture, in picture pixels
// The next file browser returns path (a game path) at once; an empty path cancels it.
void QueueFile(const std::string& path);
// Actions and file answers still waiting; Clear drops them and everything read back.
size_t Pending();
void Clear();

// Read-back of the last frame in which the widget was drawn.
bool Seen(const std::string& label);
std::string Value(const std::string& label);       // text, number text, "0"/"1", chosen entry's text
int Index(const std::string& label);               // chosen row or entry, -1 for none
std::vector<std::string> Rows(const std::string& label);  // list rows or drop-down entries
bool Enabled(const std::string& label);
// Titles of the dialogs and windows drawn in the last frame, innermost last.
std::vector<std::string> Windows();

}  // namespace plat::gui::script
