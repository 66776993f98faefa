// The one-line input dialog every editor asks a name or a number with.
#pragma once

#include <string>

class CNameDlg {
public:
    // kOk when closed with OK; name then holds the typed text.
    int DoModal();

    std::string name;  // at most 255 bytes
};
