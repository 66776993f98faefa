// The designers' file browser: folders and files of the data folder, filtered by the dialog's
// patterns. It never changes the process's current directory, so every caller finds the
// directory as it was before, whether a file was chosen or not.
#include <dirent.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Gui.h"
#include "platform/GuiState.h"
#include "platform/Platform.h"
#include "platform/PlatformState.h"

namespace plat::gui {
using detail::Log;
namespace {

struct Filter {
    std::string description;
    std::vector<std::string> patterns;  // "*.bif"
};

// "Description (*.a;*.b)|*.a;*.b||" into its pairs.
std::vector<Filter> ParseFilter(const std::string& text) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == '|') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    std::vector<Filter> out;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        // An empty description ends the list. The example above splits into description, patterns
        // and an empty part, which has no partner and is left out.
        if (parts[i].empty()) break;
        Filter f;
        f.description = parts[i];
        std::string p;
        // The added ";" flushes the last pattern, so no extra step is needed after the loop.
        for (char c : parts[i + 1] + ";") {
            if (c == ';') {
                if (!p.empty()) f.patterns.push_back(p);
                p.clear();
            } else {
                p += c;
            }
        }
        out.push_back(f);
    }
    // The result is never empty, so Browse can start with filter 0.
    if (out.empty()) out.push_back({"*.*", {"*.*"}});
    return out;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "*.ext" and "*.*" patterns, compared without regard to ASCII case.
bool Matches(const std::string& name, const Filter& f) {
    for (const std::string& p : f.patterns) {
        if (p == "*" || p == "*.*") return true;
        // Any other pattern must start with a star, and what follows it is compared with the end
        // of the name: "*.bif" accepts "MAP.BIF". Patterns without the star match nothing.
        if (p.size() < 2 || p[0] != '*') continue;
        const std::string tail = p.substr(1);
        if (name.size() < tail.size()) continue;
        bool same = true;
        for (size_t i = 0; i < tail.size() && same; ++i) same = Lower(name[name.size() - tail.size() + i]) == Lower(tail[i]);
        if (same) return true;
    }
    return false;
}

// ASCII text has the same bytes in UTF-8 and CP949, so callers convert only names that fail this
// test.
bool IsAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// Folder names in the game's CP949 encoding, sorted by byte value. The list is empty if the folder
// cannot be opened. As stat follows links, a link to a folder is listed too.
std::vector<std::string> Subfolders(const std::string& gameFolder) {
    std::vector<std::string> names;
    const std::string dir = ResolvePath(gameFolder.empty() ? "." : gameFolder);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        if (::stat((dir + "/" + name).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        names.push_back(IsAscii(name) ? name : Utf8ToCp949(name));
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// "Data\\Sub\\" to "Data\\"; scanned by characters, since the second byte of a Korean
// character may be the byte of "\\".
std::string ParentFolder(const std::string& folder) {
    size_t keep = 0;
    for (size_t i = 0; i < folder.size();) {
        const size_t len = static_cast<unsigned char>(folder[i]) >= 0x80 && i + 1 < folder.size() ? 2 : 1;
        // A backslash at the very end is not counted, so the cut falls after the one before it:
        // keep is 5 for "Data\\Sub\\" and 0 for "Data\\", which leads back to the root.
        if (len == 1 && folder[i] == '\\' && i + 1 < folder.size()) keep = i + 1;
        i += len;
    }
    return folder.substr(0, keep);
}

// The folder last browsed, a game path below the data root ("" for the root, else "Data\").
std::string& LastFolder() {
    static std::string folder;
    return folder;
}

// Returns true with path set when a file was chosen; otherwise path is left as it was. An answer
// from GuiTakeFile replaces the dialog altogether, and an empty one counts as cancelled.
bool Browse(const std::string& filterText, std::string& path, bool save) {
    std::string answer;
    if (detail::GuiTakeFile(answer)) {
        Log(std::string(save ? "gui.save " : "gui.open.file ") + (IsAscii(answer) ? answer : Cp949ToUtf8(answer)));
        if (answer.empty()) return false;
        path = answer;
        return true;
    }
    const std::vector<Filter> filters = ParseFilter(filterText);
    int filter = 0;
    // A reference, so moving through folders is remembered even if the dialog is cancelled, and
    // opening and saving share the same place.
    std::string& folder = LastFolder();
    struct stat st;
    // The remembered folder may have been removed since the last call; browsing then starts again
    // at the root.
    if (!folder.empty() && (::stat(ResolvePath(".\\" + folder).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) folder.clear();
    std::string name;
    int row = -1;
    bool chosen = false;
    std::vector<std::string> rows;
    std::vector<int> kinds;  // 0 up, 1 folder, 2 file
    // Rebuilds rows and kinds together, so that one index fits both. It must run after each change
    // of folder or filter. The selection is reset because the old index could now mean another
    // entry.
    auto refill = [&] {
        rows.clear();
        kinds.clear();
        if (!folder.empty()) {
            rows.push_back("[..]");
            kinds.push_back(0);
        }
        for (const std::string& f : Subfolders(".\\" + folder)) {
            rows.push_back("[" + f + "]");
            kinds.push_back(1);
        }
        std::vector<std::string> files = ListFolder(".\\" + folder);
        std::sort(files.begin(), files.end());
        for (const std::string& f : files)
            if (Matches(f, filters[filter])) {
                rows.push_back(f);
                kinds.push_back(2);
            }
        row = -1;
    };
    refill();
    std::vector<std::string> descriptions;
    for (const Filter& f : filters) descriptions.push_back(f.description);
    // Each refusal returns without EndDialog, so the dialog stays open and the name can be
    // corrected.
    auto accept = [&] {
        if (name.empty()) return;
        // Two dots anywhere in the name are refused, so "a..b.bif" is turned away as well.
        if (name.find("..") != std::string::npos) {
            MessageBox("데이터 폴더 밖의 파일은 고를 수 없습니다.", "Varnhest", MB_OK);
            return;
        }
        const std::string game = ".\\" + folder + name;
        if (!save && !FileExists(game)) {
            MessageBox(name + " 파일이 없습니다.", "Varnhest", MB_OK);
            return;
        }
        // Saving over an existing file needs a clear yes; any other answer goes back to the
        // dialog.
        if (save && FileExists(game) &&
            MessageBox(name + " 파일이 이미 있습니다.\n바꾸시겠습니까?", "Varnhest", MB_YESNO) != ID_YES)
            return;
        path = game;
        chosen = true;
        EndDialog(ID_OK);
    };
    RunDialog(save ? "파일 저장" : "파일 열기", [&] {
        Text("폴더: .\\" + folder);
        if (ListBox("##files", row, rows, 14) && row >= 0 && row < static_cast<int>(rows.size())) {
            if (kinds[row] == 0) {
                folder = ParentFolder(folder);
                refill();
            } else if (kinds[row] == 1) {
                // Takes off the brackets added by refill: "[Sub]" has 5 characters, so 3 are kept
                // from position 1, and the folder grows by "Sub\\".
                folder += rows[row].substr(1, rows[row].size() - 2) + "\\";
                refill();
            } else {
                // Picking a file only fills in the name; the confirm button still has to accept
                // it.
                name = rows[row];
            }
        }
        ItemWidth(300);
        InputText("파일 이름", name, 200);
        ItemWidth(300);
        if (Combo("파일 형식", filter, descriptions)) refill();
        if (Button("확인##file")) accept();
        SameLine();
        if (Button("취소##file")) EndDialog(ID_CANCEL);
    });
    Log(std::string(save ? "gui.save " : "gui.open.file ") + (chosen ? (IsAscii(path) ? path : Cp949ToUtf8(path)) : "-"));
    return chosen;
}

}  // namespace

bool OpenFileDialog(const std::string& filter, std::string& path) { return Browse(filter, path, false); }
bool SaveFileDialog(const std::string& filter, std::string& path) { return Browse(filter, path, true); }

}  // namespace plat::gui

namespace plat {

// Outside the SDL backend the request is only logged and counts as done. Otherwise true means that
// xdg-open was started, not that it managed to open the file.
bool ShellOpen(const std::string& gamePath) {
    detail::Log("shell.open " + Cp949ToUtf8(gamePath));
    if (CurrentBackend() != Backend::Sdl) return true;
    const std::string host = ResolvePath(gamePath);
    // The path is passed as an argument of its own with no shell in between, so spaces in it need
    // no quoting. host has to outlive the spawn call, as argv points into it.
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(host.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // Reaped without waiting for the program: a child left over is collected at the next call.
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    return true;
}

}  // namespace plat
