/*
 * Stands in for window, sound device and real time, so that a run depends on its script and not on
 * the machine. One HeadlessState holds a clock that moves only when a wait or a caller advances
 * it, the script, the last picture and the sounds; input, answers and the log live in the layer's
 * shared S(). HeadlessWait jumps to the next script line or the end of the wait, and HeadlessPump
 * then runs the lines that are due. Presents are copied to be hashed or saved, and sounds and
 * music are mere records whose end is worked out from the clock.
 */
#include "platform/Headless.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/GuiState.h"
#include "platform/PlatformState.h"

namespace plat {
namespace {

struct HeadlessState {
    uint64_t now = 0;           // game milliseconds since Reset
    uint32_t base = 0;          // what TimeMs shows at now = 0
    // Seconds the wall clock shows at now = 0.
    int64_t wallBase = 1000000000;
    uint64_t runLimit = 0;
    std::vector<headless::ScriptLine> script;
    // The next line to run; those before it are done.
    size_t scriptPos = 0;
    std::string shotDir = ".";
    int presents = 0;
    // Palette indices, row after row without padding. The palette is copied at the same present,
    // so later palette changes do not alter a stored picture.
    std::vector<uint8_t> frame;
    std::vector<uint8_t> framePalette;
    std::vector<uint32_t> trueColourFrame;  // the last present's, when it was a movie's
    bool trueColour = false;
    std::map<SoundId, headless::SoundState> sounds;
    SoundId nextSoundId = 1;  // kept by Reset: ids are never reused
    std::string musicPath;
    uint64_t musicStarted = 0;
    uint32_t musicDuration = 60000;
    bool audioOpen = false;
    AudioOpenResult openResult = AudioOpenResult::Opened;
};

// Never destroyed: sounds held by static objects are freed after the end of main.
HeadlessState& H() {
    static HeadlessState* h = new HeadlessState;
    return *h;
}

void RunLine(const headless::ScriptLine& l) {
    using detail::Deliver;
    Event e;
    if (l.verb == "key") {
        e.type = EventType::KeyDown;
        e.vk = l.a;
        Deliver(e);
    } else if (l.verb == "keyup") {
        e.type = EventType::KeyUp;
        e.vk = l.a;
        Deliver(e);
    } else if (l.verb == "move" || l.verb == "ldown" || l.verb == "lup" || l.verb == "rdown" || l.verb == "rup") {
        e.type = l.verb == "move"    ? EventType::MouseMove
                 : l.verb == "ldown" ? EventType::LButtonDown
                 : l.verb == "lup"   ? EventType::LButtonUp
                 : l.verb == "rdown" ? EventType::RButtonDown
                                     : EventType::RButtonUp;
        e.x = l.a;
        e.y = l.b;
        Deliver(e);
    } else if (l.verb == "answer") {
        // Answers queue up and are taken oldest first by TakeAnswer.
        detail::S().answers.push_back(l.a);
    } else if (l.verb == "shot") {
        // The folder is made when missing; a picture that cannot be written is said.
        std::error_code ignored;
        // The form with an error code does not throw; a folder that could not be made shows up as
        // a failed write below.
        std::filesystem::create_directories(H().shotDir, ignored);
        const std::string path = H().shotDir + "/" + l.name + ".png";
        if (!headless::SaveLastFrame(path)) std::fprintf(stderr, "varnhest: the shot %s was not written\n", path.c_str());
    } else if (l.verb == "quit") {
        RequestQuit();
    }
}

}  // namespace

namespace detail {

void HeadlessInit() {
    // Comes before the environment is read, because Reset replaces the whole state and would wipe
    // the run limit.
    headless::Reset();
    if (const char* dir = std::getenv("VARNHEST_SHOTS")) H().shotDir = dir;
    // Text that is no number gives 0, which means no limit.
    if (const char* ms = std::getenv("VARNHEST_RUN_MS")) H().runLimit = std::strtoull(ms, nullptr, 10);
    const char* trace = std::getenv("VARNHEST_TRACE");
    S().tracing = trace && std::string(trace) == "1";
}

// Every line due by now runs in one call. The position moves on before a line runs, so a pump
// entered from inside it would not repeat that line.
void HeadlessPump() {
    HeadlessState& h = H();
    while (h.scriptPos < h.script.size() && h.script[h.scriptPos].ms <= h.now) RunLine(h.script[h.scriptPos++]);
}

void HeadlessWait(uint32_t ms) {
    HeadlessState& h = H();
    // Waiting events are handled at the current time, so the clock stands still for them.
    if (!S().events.empty()) return;
    // At least 1 ms passes, so a loop of zero waits still gets on.
    uint64_t target = h.now + std::max<uint32_t>(ms, 1);
    // The wait is cut short at the next script line. From now = 100, a wait of 50 with a line at
    // 120 ends at 120; with an overdue line at 90 it ends at 101, never going back.
    if (h.scriptPos < h.script.size()) target = std::min<uint64_t>(target, std::max<uint64_t>(h.script[h.scriptPos].ms, h.now + 1));
    // Stops exactly on the limit, or moves on 1 ms when the clock is already at or past it.
    if (h.runLimit && target > h.runLimit) target = std::max(h.runLimit, h.now + 1);
    h.now = target;
}

// Wraps at 32 bits, while now itself runs on.
uint32_t HeadlessTimeMs() { return static_cast<uint32_t>(H().base + H().now); }

int64_t HeadlessWallSeconds() { return H().wallBase + static_cast<int64_t>(H().now / 1000); }

void HeadlessPresent(const uint8_t* pixels, int pitch) {
    HeadlessState& h = H();
    h.frame.resize(kScreenW * kScreenH);
    // Copied row by row, since pitch may be larger than the visible width.
    for (int y = 0; y < kScreenH; ++y)
        std::copy(pixels + y * pitch, pixels + y * pitch + kScreenW, h.frame.begin() + y * kScreenW);
    h.framePalette.assign(S().palette.begin(), S().palette.end());
    h.trueColour = false;
    ++h.presents;
}

void HeadlessPresentRgb(const uint32_t* pixels) {
    HeadlessState& h = H();
    // The 8-bit frame and its palette stay as they were; trueColour decides which picture the hash
    // and the save take.
    h.trueColourFrame.assign(pixels, pixels + kScreenW * kScreenH);
    h.trueColour = true;
    ++h.presents;
}

bool HeadlessRunLimitReached() { return H().runLimit && H().now >= H().runLimit; }

}  // namespace detail

namespace headless {

bool ParseScript(const std::string& text, std::vector<ScriptLine>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Lines collect here and reach out only when the whole text is good, so a failed parse leaves
    // out as it was.
    std::vector<ScriptLine> lines;
    while (std::getline(in, line)) {
        ++number;
        // getline removes only the line feed, so the carriage return of a CRLF file is taken off
        // here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        ScriptLine l;
        long long ms = -1;
        // With no leading number, a blank or comment-only line is skipped, and anything else is an
        // error.
        if (!(words >> ms)) {
            if (line.find_first_not_of(" \t") == std::string::npos) continue;
            error = "line " + std::to_string(number) + ": no time";
            return false;
        }
        // The time must fit the 32-bit ms field, so negative and larger values are refused before
        // the cast.
        if (ms < 0 || ms > 0xFFFFFFFFLL || !(words >> l.verb)) {
            error = "line " + std::to_string(number) + ": bad time or no verb";
            return false;
        }
        l.ms = static_cast<uint32_t>(ms);
        const bool twoArgs = l.verb == "move" || l.verb == "ldown" || l.verb == "lup" || l.verb == "rdown" || l.verb == "rup";
        const bool oneArg = l.verb == "key" || l.verb == "keyup" || l.verb == "answer";
        // An unknown verb or a missing argument makes the line bad; further words after the
        // arguments are not looked at. A shot's name may not hold a slash or "..", since RunLine
        // appends it to the shot folder.
        bool ok = true;
        if (twoArgs)
            ok = static_cast<bool>(words >> l.a >> l.b);
        else if (oneArg)
            ok = static_cast<bool>(words >> l.a);
        else if (l.verb == "shot")
            ok = static_cast<bool>(words >> l.name) && l.name.find('/') == std::string::npos && l.name.find("..") == std::string::npos;
        else if (l.verb != "quit")
            ok = false;
        if (!ok) {
            error = "line " + std::to_string(number) + ": bad '" + l.verb + "'";
            return false;
        }
        lines.push_back(l);
    }
    // HeadlessPump and HeadlessWait look only at the next line, so times must ascend. The stable
    // sort keeps lines of equal time in file order, such as an ldown and lup both at 100.
    std::stable_sort(lines.begin(), lines.end(), [](const ScriptLine& a, const ScriptLine& b) { return a.ms < b.ms; });
    out = std::move(lines);
    return true;
}

// Takes the lines as given, so they must already be in time order. The clock is not moved: lines
// earlier than now run at the next pump.
void SetScript(std::vector<ScriptLine> lines) {
    H().script = std::move(lines);
    H().scriptPos = 0;
}

bool LoadScriptFile(const std::string& hostPath, std::string& error) {
    std::ifstream f(hostPath, std::ios::binary);
    if (!f) {
        error = "cannot open " + hostPath;
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    std::vector<ScriptLine> lines;
    // The current script is replaced only after the new one has parsed in full.
    if (!ParseScript(ss.str(), lines, error)) return false;
    SetScript(std::move(lines));
    return true;
}

void Reset() {
    // These two outlive the reset: the shot folder, and the id counter, so an id held from before
    // cannot name a new sound.
    const std::string shotDir = H().shotDir;
    const SoundId nextSoundId = H().nextSoundId;
    H() = HeadlessState{};
    H().shotDir = shotDir;
    H().nextSoundId = nextSoundId;
    // Input, answers and the log belong to the shared state and are cleared one by one; its
    // palette and tracing flag are left alone.
    auto& s = detail::S();
    s.events.clear();
    s.held.fill(false);
    s.latch.fill(false);
    s.cursorX = 320;
    s.cursorY = 240;
    s.clientW = kScreenW;
    s.clientH = kScreenH;
    s.answers.clear();
    s.log.clear();
    s.quit = false;
    detail::GuiResetScript();
}

// Moves only the shown time; script times and ElapsedMs still follow now. The subtraction may
// wrap: with now = 5000 and ms = 1000, base is 2^32 - 4000, and adding now gives 1000 again.
void SetTimeMs(uint32_t ms) { H().base = ms - static_cast<uint32_t>(H().now); }
// Runs no script lines itself; those passed over wait for the next pump.
void AdvanceMs(uint32_t ms) { H().now += ms; }
void SetWallSeconds(int64_t seconds) { H().wallBase = seconds - static_cast<int64_t>(H().now / 1000); }
void SetRunLimitMs(uint64_t ms) { H().runLimit = ms; }
uint64_t ElapsedMs() { return H().now; }

void PushEvent(const Event& e) { detail::Deliver(e); }

void Key(int vk) {
    Event e;
    e.type = EventType::KeyDown;
    e.vk = vk;
    detail::Deliver(e);
}

void KeyUp(int vk) {
    Event e;
    e.type = EventType::KeyUp;
    e.vk = vk;
    detail::Deliver(e);
}

void SetKeyHeld(int vk, bool held) {
    // Sets the held state without delivering an event; codes outside 1 to 255 are ignored.
    if (vk > 0 && vk < 256) detail::S().held[vk] = held;
}

void SetCursor(int x, int y) {
    detail::S().cursorX = x;
    detail::S().cursorY = y;
}

void SetClientSize(int width, int height) {
    detail::S().clientW = width;
    detail::S().clientH = height;
}

void QueueAnswer(int answer) { detail::S().answers.push_back(answer); }

bool TakeAnswer(int& answer) {
    auto& q = detail::S().answers;
    // With nothing queued, answer keeps its value.
    if (q.empty()) return false;
    answer = q.front();
    q.pop_front();
    return true;
}

int PresentCount() { return H().presents; }
const std::vector<uint8_t>& LastFrame() { return H().frame; }
const std::vector<uint8_t>& LastPalette() { return H().framePalette; }

bool LastFrameIsTrueColour() { return H().trueColour; }
const std::vector<uint32_t>& LastTrueColourFrame() { return H().trueColourFrame; }

// Each value is mixed in by xor and then a multiplication, so order matters as well as content.
// The palette is part of it: a fade that changes no pixel index still changes the hash.
uint64_t LastFrameHash() {
    uint64_t hash = 1469598103934665603ULL;
    if (H().trueColour) {
        for (uint32_t p : H().trueColourFrame) hash = (hash ^ p) * 1099511628211ULL;
        return hash;
    }
    for (uint8_t b : H().frame) hash = (hash ^ b) * 1099511628211ULL;
    for (uint8_t b : H().framePalette) hash = (hash ^ b) * 1099511628211ULL;
    return hash;
}

void SetShotDir(const std::string& hostDir) { H().shotDir = hostDir; }

bool SaveLastFrame(const std::string& hostPath) {
    if (H().trueColour) {
        std::vector<uint8_t> rgb;
        rgb.reserve(H().trueColourFrame.size() * 3);
        // Drops the top byte: 0xFF102030 is written as 0x10, 0x20, 0x30.
        for (uint32_t p : H().trueColourFrame) rgb.insert(rgb.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        return WritePngRgb(hostPath, rgb.data(), kScreenW, kScreenH);
    }
    if (H().frame.empty()) return false;
    return WritePng(hostPath, H().frame.data(), kScreenW, kScreenH, kScreenW, H().framePalette.data());
}

const std::vector<std::string>& Log() { return detail::S().log; }
void ClearLog() { detail::S().log.clear(); }

SoundState GetSound(SoundId id) {
    const auto it = H().sounds.find(id);
    if (it == H().sounds.end()) return {};
    SoundState st = it->second;
    // Works out the end on the copy and leaves the stored record alone. A 500 ms sound started at
    // 1000 plays through 1499.
    st.playing = st.playing && (st.loop || H().now < st.startedAt + st.durationMs);
    return st;
}

std::string MusicPath() { return MusicIsPlaying() ? H().musicPath : std::string(); }
// The end is computed when asked, so this also affects a track already playing.
void SetMusicDurationMs(uint32_t ms) { H().musicDuration = ms; }
void EndMusic() { H().musicPath.clear(); }
void SetAudioOpenResult(AudioOpenResult result) { H().openResult = result; }

}  // namespace headless

// ---------------------------------------------------------------- headless sound and music
// (The SDL versions live in Audio.cpp, which calls these when the backend is headless.)
namespace detail {

AudioOpenResult HeadlessAudioOpen() {
    // A refusal set by a test leaves audio closed, and HeadlessSoundCreate then returns 0.
    if (H().openResult != AudioOpenResult::Opened) return H().openResult;
    H().audioOpen = true;
    Log("audio.open");
    return AudioOpenResult::Opened;
}
void HeadlessAudioClose() {
    H().audioOpen = false;
    H().sounds.clear();
    H().musicPath.clear();
}
bool HeadlessAudioIsOpen() { return H().audioOpen; }

SoundId HeadlessSoundCreate(const PcmFormat& f, size_t size) {
    if (!H().audioOpen) return 0;
    headless::SoundState s;
    s.exists = true;
    // Each factor is at least 1, so the division below cannot be by zero. Stereo 16-bit at 44100
    // Hz is 2 * 2 * 44100 = 176400 bytes a second, and 88200 bytes last 500 ms.
    const uint64_t bytesPerSec = static_cast<uint64_t>(std::max(1, f.channels)) * std::max(1, f.bitsPerSample / 8) *
                                 static_cast<uint64_t>(std::max(1, f.samplesPerSec));
    s.durationMs = static_cast<uint32_t>(size * 1000 / bytesPerSec);
    // Even an empty sound lasts 1 ms, so it counts as playing at the moment it starts.
    if (s.durationMs == 0) s.durationMs = 1;
    const SoundId id = H().nextSoundId++;
    H().sounds[id] = s;
    return id;
}

namespace {
// Null for an unknown or freed id, which the callers take as nothing to do. The pointer holds
// until that sound is erased.
headless::SoundState* Find(SoundId id) {
    const auto it = H().sounds.find(id);
    return it == H().sounds.end() ? nullptr : &it->second;
}
}  // namespace

void HeadlessSoundFree(SoundId id) { H().sounds.erase(id); }

bool HeadlessSoundIsPlaying(SoundId id) {
    auto* s = Find(id);
    if (!s || !s->playing) return false;
    // No timer ends a sound; its flag is cleared when someone asks after its time. A looping sound
    // plays until stopped.
    if (!s->loop && H().now >= s->startedAt + s->durationMs) s->playing = false;
    return s->playing;
}

bool HeadlessSoundPlay(SoundId id, bool loop) {
    auto* s = Find(id);
    if (!s) return false;
    s->playing = true;
    s->loop = loop;
    // Playing a sound that is already running starts it from the beginning.
    s->startedAt = H().now;
    ++s->plays;
    Log("sound.play " + std::to_string(id));
    return true;
}

void HeadlessSoundStop(SoundId id) {
    if (auto* s = Find(id)) s->playing = false;
}

void HeadlessSoundSetVolume(SoundId id, int v) {
    if (auto* s = Find(id)) s->volume = v;
}

void HeadlessSoundSetPan(SoundId id, int p) {
    if (auto* s = Find(id)) s->pan = p;
}

void HeadlessMusicPlay(const std::string& path) {
    // An empty path is the state of no music; a new track simply replaces the old one.
    H().musicPath = path;
    H().musicStarted = H().now;
    Log("music.play " + path);
}

void HeadlessMusicStop() { H().musicPath.clear(); }

bool HeadlessMusicIsPlaying() {
    if (H().musicPath.empty()) return false;
    // A finished track is cleared on the first query after its end; with a duration of 0 it plays
    // until stopped.
    if (H().musicDuration && H().now >= H().musicStarted + H().musicDuration) H().musicPath.clear();
    return !H().musicPath.empty();
}

}  // namespace detail
}  // namespace plat
