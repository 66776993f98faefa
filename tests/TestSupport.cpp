#include "TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Platform.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "varnhest-test-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) dir = made;
}

TempDir::~TempDir() {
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
