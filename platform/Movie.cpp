// The movie device: one open movie, paced by the platform's clock (the headless clock in
// tests), its pictures presented in true colour, its sound streamed to the sound device.
#include <cstdio>
#include <memory>

#include "platform/MovieDecoder.h"
#include "platform/Platform.h"
#include "platform/PlatformState.h"

namespace plat {
namespace {

struct Player {
    MovieId id = 0;
    std::string path;
    detail::MovieDecoder decoder;
    std::vector<uint32_t> shown;  // the picture on screen
    bool pending = true;          // the decoder's picture is still to be shown
    bool ended = false;           // the decoder has no picture after it
    bool playing = false;
    bool sound = false;
    uint32_t clockBase = 0;       // TimeMs at the movie's time 0 while it plays
    int64_t pausedAt = 0;         // the movie's time while it does not
    int64_t position = 0;
    int64_t shownMs = 0;          // the time of the picture on screen
    int64_t endMs = 0;            // when the last picture's time is over
};

// Never destroyed: the game's static movie object may close its movie after the end of main.
std::unique_ptr<Player>& Current() {
    static auto* player = new std::unique_ptr<Player>;
    return *player;
}
MovieId g_nextId = 1;

Player* Find(MovieId id) { return Current() && Current()->id == id && id != 0 ? Current().get() : nullptr; }

int64_t Now(const Player& p) {
    return p.playing ? static_cast<int64_t>(static_cast<uint32_t>(TimeMs() - p.clockBase)) : p.pausedAt;
}

std::string Name(const std::string& gamePath) { return Cp949ToUtf8(gamePath); }

void Report(const std::string& gamePath, const std::string& reason) {
    std::fprintf(stderr, "varnhest: movie %s: %s\n", Name(gamePath).c_str(), reason.c_str());
    detail::Log("movie.error " + reason);
}

// Shows the decoder's picture and moves the decoder on to the next.
void ShowPending(Player& p, bool present) {
    p.shown = p.decoder.Picture();
    p.shownMs = p.decoder.FrameMs();
    p.endMs = p.decoder.FrameMs() + p.decoder.FrameDurationMs();
    ++p.position;
    if (present) detail::DisplayPresentRgb(p.shown.data());
    std::string error;
    switch (p.decoder.NextFrame(error)) {
        case detail::MovieDecoder::Next::Frame:
            return;
        case detail::MovieDecoder::Next::Broken:
            Report(p.path, error);
            [[fallthrough]];
        case detail::MovieDecoder::Next::End:
            p.pending = false;
            p.ended = true;
    }
}

}  // namespace

MovieId MovieOpen(const std::string& gamePath) {
    if (Current()) MovieClose(Current()->id);
    detail::Log("movie " + gamePath);
    const std::string host = ResolvePath(gamePath);
    if (!FileExists(gamePath)) {
        Report(gamePath, "there is no such file");
        return 0;
    }
    auto p = std::make_unique<Player>();
    p->path = gamePath;
    int rate = 0, channels = 0;
    p->sound = detail::AudioStreamStart(rate, channels);
    if (p->sound) p->decoder.SetSoundOutput(rate, channels, detail::AudioStreamPush);
    std::string error;
    if (!p->decoder.OpenFile(host, error)) {
        if (p->sound) detail::AudioStreamStop();
        Report(gamePath, error);
        return 0;
    }
    p->id = g_nextId++;
    Current() = std::move(p);
    return Current()->id;
}

void MovieClose(MovieId id) {
    Player* p = Find(id);
    if (!p) return;
    if (p->sound) detail::AudioStreamStop();
    detail::Log("movie.end " + std::to_string(p->position) + " " + std::to_string(p->decoder.SoundMs()));
    Current().reset();
}

bool MoviePlay(MovieId id) {
    Player* p = Find(id);
    if (!p) return false;
    if (!p->playing) {
        p->clockBase = TimeMs() - static_cast<uint32_t>(p->pausedAt);
        p->playing = true;
        if (p->sound) detail::AudioStreamPause(false);
    }
    return true;
}

bool MoviePause(MovieId id) {
    Player* p = Find(id);
    if (!p) return false;
    if (p->playing) {
        p->pausedAt = Now(*p);
        p->playing = false;
        if (p->sound) detail::AudioStreamPause(true);
    }
    return true;
}

bool MovieUpdate(MovieId id, MovieMode& mode) {
    Player* p = Find(id);
    if (!p) return false;
    const int64_t now = Now(*p);
    if (p->playing) {
        // Pictures that fell due together: only the latest is presented.
        bool fresh = false;
        while (p->pending && p->decoder.FrameMs() <= now) {
            ShowPending(*p, false);
            fresh = true;
        }
        if (fresh) detail::DisplayPresentRgb(p->shown.data());
    }
    if (p->ended && now >= p->endMs)
        mode = MovieMode::Stopped;
    else
        mode = p->playing ? MovieMode::Playing : MovieMode::Paused;
    return true;
}

bool MovieStep(MovieId id) {
    Player* p = Find(id);
    if (!p) return false;
    if (p->pending) {
        ShowPending(*p, true);
        p->pausedAt = p->shownMs;
    }
    return true;
}

bool MoviePosition(MovieId id, int64_t& pictures) {
    Player* p = Find(id);
    if (!p) return false;
    pictures = p->position;
    return true;
}

bool MovieLength(MovieId id, int64_t& pictures) {
    Player* p = Find(id);
    if (!p) return false;
    pictures = p->ended ? p->position : p->decoder.DeclaredFrames();
    return true;
}

bool MovieInspect(const uint8_t* data, size_t size, MovieFacts& out, std::string& error) {
    detail::MovieDecoder decoder;
    if (!decoder.OpenMemory(data, size, error)) return false;
    MovieFacts facts;
    facts.width = decoder.Width();
    facts.height = decoder.Height();
    facts.soundTrack = decoder.HasSound();
    for (;;) {
        ++facts.pictures;
        facts.lengthMs = decoder.FrameMs() + decoder.FrameDurationMs();
        const detail::MovieDecoder::Next next = decoder.NextFrame(facts.broken);
        if (next != detail::MovieDecoder::Next::Frame) break;
    }
    facts.soundMs = decoder.SoundMs();
    out = facts;
    return true;
}

}  // namespace plat
