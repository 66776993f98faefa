// Helpers shared by the test suites.
#pragma once

#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with its content at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return dir; }
    // Writes a file (host path relative to the folder), creating folders on the way.
    void Write(const std::string& relative, const std::vector<unsigned char>& bytes) const;
    void Write(const std::string& relative, const std::string& text) const;

private:
    std::string dir;
};

// Points the platform's data root at a folder for the life of the object.
class ScopedDataRoot {
public:
    explicit ScopedDataRoot(const std::string& dir);
    ~ScopedDataRoot();

private:
    std::string previous;
};

// The source and build trees of this build.
std::string SourceDir();
std::string BuildDir();
