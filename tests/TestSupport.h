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

// Makes a short movie with the ffmpeg program: a picture of one colour (0xRRGGBB) and a tone
// of sound, written with ffmpeg's output options (codecs), to a host path. False when ffmpeg
// fails or is missing (scripts/install-deps installs it).
bool MakeMovie(const std::string& hostPath, const std::string& outputOptions, const std::string& size = "64x48",
               double seconds = 1.0, const std::string& colour = "0xC02020");
