// Helpers shared by the designers' dialogs.
#pragma once

#include <string>

namespace editors {

// A message box with an OK button and the application's title.
void Message(const std::string& text);
// A Yes/No (or Yes/No/Cancel) question; returns the button's result (plat::ID_YES, ...).
int Ask(const std::string& text, bool withCancel = false);
// The decimal value of a text: an optional sign and the digits that follow; 0 for no number.
int Decimal(const std::string& text);
std::string Number(int value);
// A digits-only edit's unsigned value (at most 4294967295), as the 32-bit field keeps it.
int Unsigned(const std::string& text);
std::string UnsignedText(int value);
// The text after the last "\" (or "/").
std::string FileName(const std::string& path);

// Dialog results.
constexpr int kOk = 1;
constexpr int kCancel = 2;

}  // namespace editors
