// The platform layer: the only code that talks to SDL, SDL_mixer, SDL_ttf, iconv and FFmpeg.
// The game sees a 640x480 8-bit display with a palette, a message pump, polled input,
// a millisecond clock, text drawn into 8-bit pixels, sound buffers, music files, a movie
// player, message boxes and a file system rooted at the data folder.
//
// Two backends sit behind this interface: "sdl" (a real window and sound) and "headless"
// (a settable clock, scripted input, captured frames; every test uses it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class Backend { Sdl, Headless };

// Windows virtual-key codes the game uses.
enum Vk : int {
    VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_ESCAPE = 27,
    VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
    VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_DELETE = 46,
    VK_F1 = 112, VK_F12 = 123,
};

enum class EventType { KeyDown, KeyUp, LButtonDown, LButtonUp, RButtonDown, RButtonUp, MouseMove, Activate, Close };

struct Event {
    EventType type = EventType::KeyDown;
    int vk = 0;      // key events
    int x = 0, y = 0;  // mouse events, game coordinates
    int active = 0;  // Activate
};

// Message box kinds and results, with the values of the system they stand in for.
enum MessageBoxType { MB_OK = 0, MB_YESNOCANCEL = 3, MB_YESNO = 4 };
enum MessageBoxResult { ID_OK = 1, ID_CANCEL = 2, ID_YES = 6, ID_NO = 7 };

// ---------------------------------------------------------------- start and end
// Picks the backend (VARNHEST_PLATFORM=headless or sdl; sdl when unset) and starts it.
bool Init(Backend backend);
Backend BackendFromEnvironment();
Backend CurrentBackend();
void Shutdown();

// ---------------------------------------------------------------- application
// What the main loop calls: events first, then the idle hook whenever no event is waiting.
struct LoopClient {
    virtual ~LoopClient() = default;
    virtual void OnEvent(const Event& e) = 0;
    // Runs one frame step if one is due; returns whether it ran.
    virtual bool OnIdle() = 0;
    // Milliseconds until the next frame is due (0 when due now); the loop sleeps at most this long.
    virtual uint32_t MsUntilDue() = 0;
};

// Runs until RequestQuit. Never spins: when no frame is due it waits for the due time or an event.
void RunMessageLoop(LoopClient& client);
void RequestQuit();
bool QuitRequested();

// A modal loop run on the caller's stack; re-entrant. While it runs the main loop's idle
// hook does not. Events go to onEvent; onTimer runs every timerMs (0: never).
struct ModalHooks {
    uint32_t timerMs = 0;
    std::function<void()> onTimer;
    std::function<void(const Event&)> onEvent;
    // When the headless script holds an answer, the modal ends with it (questions only). A
    // headless run that leaves such a modal unanswered for kUnansweredModalMs of game time
    // ends it with defaultResult (its first button) and says so on standard error.
    bool acceptsScriptedAnswer = false;
    int defaultResult = 0;
};
constexpr uint32_t kUnansweredModalMs = 20000;
int RunModal(const ModalHooks& hooks);
// Queues an event for the loop that runs next (what a modal loop hands back to the game).
void PostEvent(const Event& e);
void EndModal(int result);  // ends the innermost modal loop
int ModalDepth();

// ---------------------------------------------------------------- display
constexpr int kScreenW = 640;
constexpr int kScreenH = 480;

// Opens the game's 640x480 display. fullscreen asks for desktop full screen; the setting
// VARNHEST_WINDOWED=1 keeps a window whatever the game asks.
bool DisplayOpen(const std::string& caption, bool fullscreen);
void DisplayClose();
bool DisplayIsOpen();
// Entries are 4 bytes each: red, green, blue, flags (8-bit channels).
void DisplaySetPalette(int first, int count, const uint8_t* entries);
void DisplayGetPalette(uint8_t out[256 * 4]);
// Shows a finished 8-bit 640x480 frame through the current palette.
void DisplayPresent(const uint8_t* pixels, int pitch);
bool DisplayIsFullscreen();
// The window's caption (cp949).
void DisplaySetCaption(const std::string& caption);
void DisplayToggleFullscreen();

// ---------------------------------------------------------------- text
using FontId = int;  // 0 is "no font"
// face is cp949 ("굴림" resolves to a Korean TrueType font); height is the cell height in pixels.
FontId FontCreate(const std::string& face, int height, int weight);
void FontFree(FontId font);
struct TextClip { int left, top, right, bottom; };  // inclusive
// Draws the first len bytes of cp949 text solid in one palette index, clipped.
void TextDraw(FontId font, uint8_t* pixels, int pitch, const TextClip& clip, int x, int y,
              const char* text, size_t len, uint8_t colour);
// Pixel width and height of the first len bytes of text.
void TextExtent(FontId font, const char* text, size_t len, int& width, int& height);

std::string Cp949ToUtf8(std::string_view cp949);
std::string Utf8ToCp949(std::string_view utf8);

// ---------------------------------------------------------------- input
bool KeyHeld(int vk);            // the key's current state
bool KeyPressedLatch(int vk);    // pressed since the last call for this key
void CursorPos(int& x, int& y);  // game coordinates; may lie outside the screen
void ClientSize(int& width, int& height);  // the game area: 640x480, 0x0 while minimised

// ---------------------------------------------------------------- time
uint32_t TimeMs();     // wrapping millisecond counter
int64_t WallSeconds();  // seconds since the epoch

// ---------------------------------------------------------------- sound
struct PcmFormat {
    int channels = 1;
    int bitsPerSample = 16;
    int samplesPerSec = 22050;
};
// 0 is "no sound". Ids are never reused, so an id kept past AudioClose names nothing.
using SoundId = int;
// NoDevice: the system has no sound output at all; Failed: there is one but it cannot be opened.
enum class AudioOpenResult { Opened, NoDevice, Failed };
AudioOpenResult AudioOpen();
// Frees every sound and stops the music.
void AudioClose();
bool AudioIsOpen();
SoundId SoundCreate(const PcmFormat& format, const uint8_t* data, size_t size);
void SoundFree(SoundId id);
bool SoundPlay(SoundId id, bool loop);  // false when the sound does not exist or cannot start
void SoundStop(SoundId id);
bool SoundIsPlaying(SoundId id);
void SoundSetVolume(SoundId id, int hundredthsOfDb);  // 0 full, -10000 silent
void SoundSetPan(SoundId id, int pan);                // -10000 left .. 10000 right

// ---------------------------------------------------------------- music
bool MusicPlay(const std::string& gamePath);  // false when the file is missing or unplayable
void MusicStop();
bool MusicIsPlaying();
void MusicSetVolume(int volume);  // 0 .. 128; kept when the device is opened again

// ---------------------------------------------------------------- movie
// A movie device (FFmpeg's decoders, so any common format): its pictures are shown in true
// colour over the game's picture, the movie's shape kept; its sound goes to the sound device
// (opened for the movie when it is closed; silent when there is none). One movie at a time.
using MovieId = int;  // 0 is "none"
// Opens a movie, standing at its first picture; 0, with one line on standard error naming
// the file and the reason, when it is missing, not a movie or no picture of it decodes.
MovieId MovieOpen(const std::string& gamePath);
void MovieClose(MovieId id);
// Plays on from the current picture, or holds it. False when id is not the open movie.
bool MoviePlay(MovieId id);
bool MoviePause(MovieId id);
enum class MovieMode { Playing, Paused, Stopped };
// Shows the picture that is due now and tells where the movie stands: stopped once its last
// picture has had its time. A stream that breaks half-way ends there (one line on standard
// error). False when id is not the open movie.
bool MovieUpdate(MovieId id, MovieMode& mode);
// Shows the next picture of a paused or stopped movie (none after the last).
bool MovieStep(MovieId id);
// Pictures shown so far; the movie's length in pictures (what the file says until its end
// is reached, then what it held).
bool MoviePosition(MovieId id, int64_t& pictures);
bool MovieLength(MovieId id, int64_t& pictures);

// What a movie held in memory holds, read through the same decoding as the player: every
// picture and all its sound decoded. False with the reason when it does not open; a stream
// that breaks later is reported in broken.
struct MovieFacts {
    int width = 0, height = 0;
    int64_t pictures = 0;
    int64_t lengthMs = 0;  // until the last picture's time is over
    bool soundTrack = false;
    int64_t soundMs = 0;
    std::string broken;
};
bool MovieInspect(const uint8_t* data, size_t size, MovieFacts& out, std::string& error);

// Writes a movie: MPEG-4 part 2 pictures and a 16-bit PCM sound track in AVI, the same bytes
// every time for the same input. Width and height even; pictures are RGB, 3 bytes a pixel,
// top row first.
struct MovieMaterial {
    int width = 0, height = 0;
    int picturesPerSecond = 12;
    std::vector<std::vector<uint8_t>> pictures;
    int soundRate = 22050;
    std::vector<int16_t> sound;  // mono
};
bool MovieEncode(const MovieMaterial& material, std::vector<uint8_t>& out, std::string& error);

// ---------------------------------------------------------------- message boxes
int MessageBox(const std::string& text, const std::string& caption, int type);
// Records what the game showed the player (its own dialogs, for instance) in the log that
// headless runs and tests read; text is cp949.
void Trace(const std::string& line);
// With VARNHEST_TRACE=1 in a headless run, also printed to standard error as "trace LINE";
// otherwise nothing. For the story's flags and actions and the main window's modes.
bool Tracing();
void TraceDetail(const std::string& line);

// ---------------------------------------------------------------- files
// Paths are written as the game names them (".\Data\Item.idb"): "\" and "/" separate,
// components match without regard to case, ".\" is the data root, "C:\" the screenshot folder.
void SetDataRoot(const std::string& hostDir);
const std::string& DataRoot();
void SetScreenshotDir(const std::string& hostDir);
const std::string& ScreenshotDir();
// The host path for a game path; forWrite creates missing folders on the way.
std::string ResolvePath(const std::string& gamePath, bool forWrite = false);
bool FileExists(const std::string& gamePath);
bool ReadFile(const std::string& gamePath, std::vector<uint8_t>& out);
// Writes to a temporary file beside the target and renames it into place.
bool WriteFileAtomic(const std::string& gamePath, const void* data, size_t size);
bool RemoveFile(const std::string& gamePath);
// Renames a file over another (both game paths); the target is replaced in one step.
bool RenameFile(const std::string& fromGamePath, const std::string& toGamePath);
// The names of the regular files in a folder (cp949, as game paths spell them); empty when
// the folder does not exist.
std::vector<std::string> ListFolder(const std::string& gamePath);

// Opens a file with the desktop's program for it (the designers' script files); the headless
// backend only logs "shell.open PATH". false when it could not be started.
bool ShellOpen(const std::string& gamePath);

// ---------------------------------------------------------------- pictures
// Writes an 8-bit picture through a palette (4 bytes an entry) as a PNG file (host path).
bool WritePng(const std::string& hostPath, const uint8_t* pixels, int width, int height, int pitch,
              const uint8_t* palette);
// The same for true colour: 3 bytes a pixel (red, green, blue), rows of width * 3 bytes.
bool WritePngRgb(const std::string& hostPath, const uint8_t* rgb, int width, int height);

}  // namespace plat
