// A movie read with FFmpeg's libraries, frame by frame: each picture fitted into the game's
// 640x480 picture in true colour (its shape kept, black around it), its sound resampled to
// 16-bit samples for the sound device. Not for the game's code: it uses the platform's movie
// operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct AVFrame;

namespace plat::detail {

class MovieDecoder {
public:
    MovieDecoder();
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    // Opens a movie and decodes its first picture; false with the reason when the bytes are
    // not a movie or no picture decodes. The memory must outlive the decoder.
    bool OpenFile(const std::string& hostPath, std::string& error);
    bool OpenMemory(const uint8_t* data, size_t size, std::string& error);

    // Where the sound goes: interleaved 16-bit samples at this rate and channel count. Without
    // a sink the sound is still decoded (and counted), then dropped.
    using SoundSink = std::function<void(const int16_t* samples, size_t frames)>;
    void SetSoundOutput(int rate, int channels, SoundSink sink);

    enum class Next { Frame, End, Broken };
    // Moves to the next picture. End: the stream is over; Broken: it cannot be read on (the
    // reason in error); either way Picture keeps the last one.
    Next NextFrame(std::string& error);

    // The current picture: 640x480, 0xFFRRGGBB, top row first.
    const std::vector<uint32_t>& Picture() const { return picture; }
    // When the current picture is shown, in milliseconds from the first, and how long.
    int64_t FrameMs() const { return frameMs; }
    int64_t FrameDurationMs() const { return frameDurationMs; }
    // The frame count the container gives (0 when it does not say).
    int64_t DeclaredFrames() const;
    int Width() const;
    int Height() const;
    bool HasSound() const;
    // Milliseconds of sound decoded so far.
    int64_t SoundMs() const;

private:
    bool Begin(std::string& error);  // the streams and the first picture
    bool Fit(const AVFrame& frame, int x, int y, int w, int h);

    struct Impl;
    std::unique_ptr<Impl> impl;
    std::vector<uint32_t> picture;
    int64_t frameMs = 0;
    int64_t frameDurationMs = 40;
};

}  // namespace plat::detail
