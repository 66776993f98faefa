// Game paths ("\"-separated, case-insensitive, rooted at the data folder) to host paths.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/Platform.h"

namespace plat {
namespace {

// Turns game paths into host paths and does the file work on the results. ResolvePath is the
// centre: it picks a base folder, splits the path, converts cp949 components to UTF-8 and matches
// each against the disk without regard to ASCII case, and the functions below it resolve before
// they touch a file. The two base folders are shared state in function-local statics, set up on
// first use and replaced by the setters, so set them before resolving paths that depend on them.
std::string& DataRootRef() {
    static std::string root = ".";
    return root;
}

// The environment is read once, on first use; an unset or empty variable gives the default.
// SetScreenshotDir replaces the value afterwards.
std::string& ShotDirRef() {
    static std::string dir = [] {
        const char* env = std::getenv("VARNHEST_SCREENSHOTS");
        return std::string(env && *env ? env : "./Screenshots");
    }();
    return dir;
}

bool IsDir(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

// Only A to Z are folded, so the bytes of a UTF-8 Korean name must match exactly.
bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The entry of dir whose name equals name without regard to ASCII case; name itself when none.
std::string MatchEntry(const std::string& dir, const std::string& name) {
    // An exact hit saves the folder scan, and wins when two entries differ only by case.
    if (Exists(dir + "/" + name)) return name;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return name;
    // Without a match the caller's spelling stands, which is the name a new file then gets.
    std::string found = name;
    while (dirent* e = ::readdir(d)) {
        std::string entry = e->d_name;
        if (EqualNoCase(entry, name)) {
            found = entry;
            break;
        }
    }
    ::closedir(d);
    return found;
}

// Parents come first: "a/b/c" recurses to "a/b", then "a", and creates them on the way back. A
// failed mkdir is not reported here; it shows when the caller opens the file.
void MakeDirs(const std::string& dir) {
    if (dir.empty() || IsDir(dir)) return;
    const size_t slash = dir.find_last_of('/');
    if (slash != std::string::npos && slash > 0) MakeDirs(dir.substr(0, slash));
    ::mkdir(dir.c_str(), 0777);
}

bool IsAsciiOnly(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

void SetDataRoot(const std::string& hostDir) { DataRootRef() = hostDir.empty() ? "." : hostDir; }
const std::string& DataRoot() { return DataRootRef(); }
void SetScreenshotDir(const std::string& hostDir) { ShotDirRef() = hostDir; }
const std::string& ScreenshotDir() { return ShotDirRef(); }

std::string ResolvePath(const std::string& gamePath, bool forWrite) {
    std::string rest = gamePath;
    std::string base = DataRootRef();
    // "C:\shot.bmp" loses its first three characters and becomes "shot.bmp" under the screenshot
    // folder.
    if (rest.size() >= 3 && (rest[0] == 'C' || rest[0] == 'c') && rest[1] == ':' && (rest[2] == '\\' || rest[2] == '/')) {
        base = ShotDirRef();
        rest = rest.substr(3);
    } else if (!rest.empty() && rest[0] == '/') {
        // Host paths, as the editors' file browser gives them.
        base = "";
    }
    // Split into components; "." is dropped and ".." never climbs above the base.
    std::vector<std::string> parts;
    std::string cur;
    auto flush = [&] {
        if (cur.empty() || cur == ".") {
        } else if (cur == "..") {
            // "Data\Maps\..\a.txt" ends as Data, a.txt; with no part left, ".." does nothing.
            if (!parts.empty()) parts.pop_back();
        } else {
            parts.push_back(IsAsciiOnly(cur) ? cur : Cp949ToUtf8(cur));
        }
        cur.clear();
    };
    // Splitting bytewise is possible because the second byte of a cp949 character is never a slash
    // or backslash.
    for (char c : rest) {
        if (c == '\\' || c == '/')
            flush();
        else
            cur += c;
    }
    // The last component has no separator after it to trigger this.
    flush();

    if (forWrite) MakeDirs(base);
    std::string path = base;
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const std::string dir = path.empty() ? "/" : path;
        // Each component is looked up in the folder already resolved, so wrong case is corrected
        // level by level.
        const std::string name = MatchEntry(dir, parts[i]);
        path = (path.empty() ? "" : path) + "/" + name;
        // Only folders on the way are created; the last component is left to the caller.
        if (forWrite && !last && !IsDir(path)) ::mkdir(path.c_str(), 0777);
    }
    return path.empty() ? "/" : path;
}

bool FileExists(const std::string& gamePath) {
    struct stat st;
    return ::stat(ResolvePath(gamePath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ReadFile(const std::string& gamePath, std::vector<uint8_t>& out) {
    const std::string host = ResolvePath(gamePath);
    // A folder opens as a stream too, with a size that is no file's.
    struct stat st;
    if (::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // Opened at the end, so that tellg gives the size.
    std::ifstream f(host, std::ios::binary | std::ios::ate);
    if (!f) return false;
    const std::streamoff size = f.tellg();
    if (size < 0) return false;
    std::vector<uint8_t> data(static_cast<size_t>(size));
    f.seekg(0);
    if (size > 0 && !f.read(reinterpret_cast<char*>(data.data()), size)) return false;
    // out changes only here, so a failed read leaves the caller's buffer as it was.
    out = std::move(data);
    return true;
}

bool WriteFileAtomic(const std::string& gamePath, const void* data, size_t size) {
    const std::string host = ResolvePath(gamePath, true);
    // The temporary file sits beside its target, so the rename stays within one folder and
    // replaces the old file in one step. The process id keeps two running programs apart.
    const std::string tmp = host + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return false;
    const auto* p = static_cast<const uint8_t*>(data);
    size_t left = size;
    while (left > 0) {
        // write may accept fewer bytes than asked, hence the loop over what is left.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data is flushed before the rename, so the final name does not come to point at unwritten
    // contents.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), host.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool RemoveFile(const std::string& gamePath) { return ::unlink(ResolvePath(gamePath).c_str()) == 0; }

bool RenameFile(const std::string& fromGamePath, const std::string& toGamePath) {
    const std::string from = ResolvePath(fromGamePath);
    // Resolving the target for writing creates its missing folders.
    const std::string to = ResolvePath(toGamePath, true);
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Names come in readdir order, unsorted; a folder that can't be opened gives an empty list.
std::vector<std::string> ListFolder(const std::string& gamePath) {
    std::vector<std::string> names;
    const std::string dir = ResolvePath(gamePath);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        struct stat st;
        if (::stat((dir + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // Back to cp949, the encoding ResolvePath expects.
        names.push_back(IsAsciiOnly(name) ? name : Utf8ToCp949(name));
    }
    ::closedir(d);
    return names;
}

}  // namespace plat
