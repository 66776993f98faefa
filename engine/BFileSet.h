// A set of files replaced as one, so that a crash at any moment leaves either the old set or
// the new one, never a mix of both.
//
// A save writes every file's new copy beside it (target + ".new"); Commit then writes a small
// manifest naming the size and CRC-32 of each new copy and renames it into place: that rename
// is the commit point. Only after it are the new copies renamed over the targets. Recover, run
// before the set is read or written again, finishes an interrupted commit (new copies that
// match the manifest go in place) or rolls back one that never reached its manifest (new copies
// are removed), and says whether the targets are whole.
//
// Manifest, little-endian: "VHSET\0\0\1", uint32 file count, then per file uint32 size and
// uint32 CRC-32, then the CRC-32 of all bytes before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class BFileSet {
public:
    enum State { kAbsent, kWhole, kDamaged };

    BFileSet(std::string manifestPath, std::vector<std::string> targetPaths);

    static std::string StagingPath(const std::string& target) { return target + ".new"; }
    static uint32_t Crc32(const uint8_t* data, size_t size);

    // Puts the staged new copies of every target in place behind a new manifest. false when a
    // copy is missing or the manifest cannot be written: the set stays as it was and the staged
    // copies are removed.
    bool Commit() const;
    // Finishes or rolls back an interrupted commit; kAbsent without a manifest, kWhole when
    // every target matches it, kDamaged otherwise (a file changed, cut or gone).
    State Recover() const;
    // The targets' bytes, in order, when they match the manifest; false otherwise.
    bool Read(std::vector<std::vector<uint8_t>>& files) const;
    void RemoveStaged() const;

    const std::string& manifest() const { return manifestPath; }

private:
    struct Entry {
        uint32_t size = 0, crc = 0;
    };
    bool ReadManifest(std::vector<Entry>& entries) const;
    static bool Matches(const std::vector<uint8_t>& bytes, const Entry& e);

    std::string manifestPath;
    std::vector<std::string> targets;
};

// Removes the files a killed writer left in a folder (game path): temporary copies
// ("NAME.tmpPID") and staged copies ("NAME.new") that no commit is waiting for. Run after
// every set in the folder was recovered.
void RemoveLeftoverCopies(const std::string& folder);
