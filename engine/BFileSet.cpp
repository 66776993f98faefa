/*
 * Replaces several files as one unit, with a checksummed manifest deciding which set counts.
 * Commit measures the staged copies, writes the manifest atomically, renames the copies over the
 * targets and lets Recover judge the result. Recover repeats those renames after an interruption,
 * using the manifest to tell a good copy from a stray one. Read hands out bytes only when every
 * target matches. The callers must have written all staged copies before Commit.
 */
#include "engine/BFileSet.h"

#include <array>
#include <utility>

#include "engine/ByteReader.h"
#include "platform/Platform.h"

namespace {

constexpr char kMagic[8] = {'V', 'H', 'S', 'E', 'T', 0, 0, 1};

const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // Reflected CRC-32, one bit per turn: a set low bit is shifted out and the polynomial
            // mixed in.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// "NAME.tmp" followed by the writer's process number, as an atomic write names its copy.
bool IsTemporaryCopy(const std::string& name) {
    const size_t at = name.rfind(".tmp");
    // At least one digit must follow: "A.tmp12" counts as a temporary copy, "A.tmp" and "A.tmp1x"
    // do not.
    if (at == std::string::npos || at + 4 == name.size()) return false;
    for (size_t i = at + 4; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

}  // namespace

BFileSet::BFileSet(std::string manifestPathArg, std::vector<std::string> targetPaths)
    : manifestPath(std::move(manifestPathArg)), targets(std::move(targetPaths)) {}

uint32_t BFileSet::Crc32(const uint8_t* data, size_t size) {
    const auto& table = CrcTable();
    // Starting from all ones makes leading zero bytes change the result; empty input gives 0.
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool BFileSet::Matches(const std::vector<uint8_t>& bytes, const Entry& e) {
    return bytes.size() == e.size && Crc32(bytes.data(), bytes.size()) == e.crc;
}

bool BFileSet::ReadManifest(std::vector<Entry>& entries) const {
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(manifestPath, bytes) || bytes.size() < 4) return false;
    // The reader stops before the trailing checksum, so atEnd below proves that the entries fill
    // the rest exactly.
    BByteReader r(bytes.data(), bytes.size() - 4);
    char magic[8];
    int32_t count = 0, stored = 0;
    if (!r.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 || !r.I32(count) ||
        count != static_cast<int32_t>(targets.size()))
        return false;
    // Entries are collected apart and moved out at the end, so a refused manifest leaves the
    // caller's vector as it was.
    std::vector<Entry> read(targets.size());
    for (Entry& e : read) {
        int32_t size = 0, crc = 0;
        if (!r.I32(size) || !r.I32(crc)) return false;
        e.size = static_cast<uint32_t>(size);
        e.crc = static_cast<uint32_t>(crc);
    }
    BByteReader tail(bytes.data() + bytes.size() - 4, 4);
    if (!r.atEnd() || !tail.I32(stored) || static_cast<uint32_t>(stored) != Crc32(bytes.data(), bytes.size() - 4))
        return false;
    entries = std::move(read);
    return true;
}

void BFileSet::RemoveStaged() const {
    for (const std::string& t : targets) plat::RemoveFile(StagingPath(t));
}

bool BFileSet::Commit() const {
    BByteWriter w;
    w.Bytes(kMagic, sizeof kMagic);
    w.I32(static_cast<int32_t>(targets.size()));
    for (const std::string& t : targets) {
        std::vector<uint8_t> bytes;
        // Sizes go through a signed 32-bit write, hence the upper limit. Nothing has been renamed
        // yet, so giving up here costs only the staged copies.
        if (!plat::ReadFile(StagingPath(t), bytes) || bytes.size() > 0x7FFFFFFFu) {
            RemoveStaged();
            return false;
        }
        w.I32(static_cast<int32_t>(bytes.size()));
        w.I32(static_cast<int32_t>(Crc32(bytes.data(), bytes.size())));
    }
    // The argument is computed before the append, so the checksum covers everything written so far
    // and not itself.
    w.I32(static_cast<int32_t>(Crc32(w.data.data(), w.data.size())));
    if (!plat::WriteFileAtomic(manifestPath, w.data.data(), w.data.size())) {
        RemoveStaged();
        return false;
    }
    // Committed: from here on the new set is the slot's, and Recover completes it if need be.
    for (const std::string& t : targets) plat::RenameFile(StagingPath(t), t);
    return Recover() == kWhole;
}

BFileSet::State BFileSet::Recover() const {
    std::vector<Entry> entries;
    if (!ReadManifest(entries)) {
        // Without a readable manifest nothing can vouch for the staged copies, so they are dropped
        // and the targets left alone.
        RemoveStaged();
        return plat::FileExists(manifestPath) ? kDamaged : kAbsent;
    }
    bool whole = true;
    for (size_t i = 0; i < targets.size(); ++i) {
        const std::string staged = StagingPath(targets[i]);
        std::vector<uint8_t> bytes;
        // No staged copy is the normal case after a finished commit; the target alone is then
        // checked.
        if (plat::ReadFile(staged, bytes)) {
            if (Matches(bytes, entries[i]))
                plat::RenameFile(staged, targets[i]);
            else
                plat::RemoveFile(staged);
        }
        // The target is read back from disk, so a rename that failed shows up here. Once whole is
        // false the reads are skipped, but the loop goes on to settle the remaining staged copies.
        whole = whole && plat::ReadFile(targets[i], bytes) && Matches(bytes, entries[i]);
    }
    return whole ? kWhole : kDamaged;
}

bool BFileSet::Read(std::vector<std::vector<uint8_t>>& files) const {
    std::vector<Entry> entries;
    if (!ReadManifest(entries)) return false;
    // The caller's vector is replaced only after the last file has matched.
    std::vector<std::vector<uint8_t>> read(targets.size());
    for (size_t i = 0; i < targets.size(); ++i)
        if (!plat::ReadFile(targets[i], read[i]) || !Matches(read[i], entries[i])) return false;
    files = std::move(read);
    return true;
}

void RemoveLeftoverCopies(const std::string& folder) {
    std::string prefix = folder;
    // Names from ListFolder are joined to the folder, which needs a separator unless it is empty
    // or already ends in one.
    if (!prefix.empty() && prefix.back() != '\\' && prefix.back() != '/') prefix += '\\';
    for (const std::string& name : plat::ListFolder(folder))
        if (IsTemporaryCopy(name) || EndsWith(name, ".new")) plat::RemoveFile(prefix + name);
}
