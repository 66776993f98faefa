/*
 * Gives tests a throwaway folder, a temporary switch of the data root, the build's paths and
 * generated movies. The two scoped classes undo their work in their destructors, so it is undone
 * even when a test leaves early on a failed assertion. Declare a ScopedDataRoot after the TempDir
 * it points at, so that the root is put back before the folder goes.
 */
#include "TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Platform.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "varnhest-test-XXXXXX").string();
    // mkdtemp fills in the X's in the pattern's own buffer and gives null on failure; dir then
    // stays empty and the destructor removes nothing.
    if (char* made = ::mkdtemp(pattern.data())) dir = made;
}

TempDir::~TempDir() {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
}

void TempDir::Write(const std::string& relative, const std::vector<unsigned char>& bytes) const {
    const fs::path p = fs::path(dir) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
    Write(relative, std::vector<unsigned char>(text.begin(), text.end()));
}

ScopedDataRoot::ScopedDataRoot(const std::string& dir) : previous(plat::DataRoot()) { plat::SetDataRoot(dir); }
ScopedDataRoot::~ScopedDataRoot() { plat::SetDataRoot(previous); }

std::string SourceDir() { return VARNHEST_SOURCE_DIR; }

std::string BuildDir() { return VARNHEST_BUILD_DIR; }

bool MakeMovie(const std::string& hostPath, const std::string& outputOptions, const std::string& size, double seconds,
               const std::string& colour) {
    // ffmpeg does not create missing folders for its output.
    fs::create_directories(fs::path(hostPath).parent_path());
    const std::string length = std::to_string(seconds);
    const std::string command = "ffmpeg -v error -nostdin -y -f lavfi -i 'color=c=" + colour + ":s=" + size + ":r=25:d=" + length +
                                "' -f lavfi -i 'sine=f=440:d=" + length + "' " + outputOptions + " '" + hostPath + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 && fs::exists(hostPath);
}
