/*
 * Plays numbered music files in the manner of CD tracks. ReadTrackTable scans the music folder and
 * keeps one file for each track number, and PlayTrack hands that file to the platform's player.
 * The table and the open flag are independent, so both ReadTrackTable and Open must have been
 * called, in either order, before a track can sound.
 */
#include "engine/BCDAudio.h"

#include <iterator>

#include "engine/Cp949.h"
#include "platform/Platform.h"

namespace {

constexpr const char* kFolder = ".\\Music";
// When one track comes in several formats, the first of these wins.
constexpr const char* kExtensions[] = {"OGG", "FLAC", "MP3", "WAV", "MID"};
constexpr int kNoExtension = static_cast<int>(std::size(kExtensions));

// Only s is raised to capitals, so the prefix must be given in capitals.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || AsciiUpper(s[i]) != prefix[i]) return false;
    return true;
}

// "Track02.ogg" gives track 2 and the rank of its extension; false for any other name.
bool ParseTrackName(const std::string& name, int& track, int& rank) {
    if (!StartsWithNoCase(name, "TRACK")) return false;
    size_t i = 5;
    int n = 0;
    const size_t digitsFrom = i;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9' && i - digitsFrom < 3) n = n * 10 + (name[i++] - '0');
    // Three digits at most are read, so a fourth stands where the dot should be and fails.
    // Track2.ogg and Track002.ogg both give 2.
    if (i == digitsFrom || i >= name.size() || name[i] != '.' || n < 1 || n > kMaxTracks) return false;
    const std::string ext = name.substr(i + 1);
    // Without the length test "MP3" would also accept "mp3x".
    for (int r = 0; r < kNoExtension; ++r)
        if (ext.size() == std::char_traits<char>::length(kExtensions[r]) && StartsWithNoCase(ext, kExtensions[r])) {
            track = n;
            rank = r;
            return true;
        }
    return false;
}

}  // namespace

int BCDAudio::ReadTrackTable() {
    trackFiles.fill({});
    unplayable.fill(false);
    std::array<int, kMaxTracks + 1> ranks;
    ranks.fill(kNoExtension);
    for (const std::string& name : plat::ListFolder(kFolder)) {
        int track = 0, rank = 0;
        // The smaller rank wins whatever the folder order: Track02.ogg replaces Track02.mp3. At
        // equal rank the first one listed stays.
        if (!ParseTrackName(name, track, rank) || rank >= ranks[track]) continue;
        ranks[track] = rank;
        trackFiles[track] = std::string(kFolder) + "\\" + name;
    }
    trackCount = 0;
    // Counts down to the highest number, not the number of files: tracks 2 and 5 alone give 5.
    for (int t = kMaxTracks; t >= 1 && !trackCount; --t)
        if (!trackFiles[t].empty()) trackCount = t;
    return trackCount;
}

void BCDAudio::Open() { open = 1; }

void BCDAudio::Close() {
    if (!open) return;
    plat::MusicStop();
    open = 0;
}

void BCDAudio::PlayTrack(int track) {
    // 257 becomes 1. Entry 0 is left empty by the table scan, so 0 and 256 play nothing.
    const int t = track & 0xFF;
    if (!open || t > kMaxTracks || trackFiles[t].empty() || unplayable[t]) return;
    if (!plat::MusicPlay(trackFiles[t])) unplayable[t] = true;
}

int BCDAudio::IsPlaying() { return open && plat::MusicIsPlaying() ? 1 : 0; }
