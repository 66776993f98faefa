/*
 * Pulls pictures one at a time out of a file or a memory block through FFmpeg. Both open calls
 * fill in the Source, then Begin runs Start (I/O context, demuxer, decoders) and fetches the first
 * picture with NextFrame. NextFrame reads packets until the video decoder yields a frame; sound
 * packets met on the way go through DecodeSound and Resample to the sink, so sound advances only
 * as pictures are asked for. Fit then draws the frame into the picture buffer. SetSoundOutput has
 * to come before opening, because opening may already decode sound.
 */
#include "platform/MovieDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Platform.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace plat::detail {
namespace {

// FFmpeg's own limits, so that a hostile file cannot make probing or a picture unbounded.
constexpr int kIoBufferBytes = 1 << 15;
constexpr int64_t kProbeBytes = 1 << 21;
// AV_TIME_BASE is one second in microseconds, so this allows 5 seconds of stream time.
constexpr int64_t kAnalyzeMicroseconds = 5 * AV_TIME_BASE;
// 8,294,400 pixels, handed to each codec context in OpenDecoder; the codec refuses a larger
// picture instead of allocating it.
constexpr int64_t kMaxPixels = 3840LL * 2160;
constexpr unsigned kMaxStreams = 16;
// A movie's timestamps may not hold a picture longer than this, nor buffer more sound.
constexpr int64_t kMaxGapMs = 10000;

std::string Reason(int err) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(err, text, sizeof text);
    return text;
}

// The bytes behind FFmpeg's reads: a file or a block of memory.
struct Source {
    // A non-null file selects file reads; otherwise data, size and pos describe the memory block,
    // which is borrowed and not freed here.
    std::FILE* file = nullptr;
    int64_t fileSize = 0;
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
};

// FFmpeg's read callback. A short read is fine, but zero bytes must be reported as AVERROR_EOF,
// not as 0.
int ReadSource(void* opaque, uint8_t* buf, int n) {
    Source& s = *static_cast<Source*>(opaque);
    if (n <= 0) return 0;
    size_t got = 0;
    if (s.file) {
        got = std::fread(buf, 1, static_cast<size_t>(n), s.file);
    } else {
        // The subtraction cannot wrap: pos starts at 0, and both this function and SeekSource keep
        // it at or below size.
        got = std::min(static_cast<size_t>(n), s.size - s.pos);
        std::copy(s.data + s.pos, s.data + s.pos + got, buf);
        s.pos += got;
    }
    return got == 0 ? AVERROR_EOF : static_cast<int>(got);
}

// FFmpeg's seek callback, which also answers size queries. With 1000 bytes, SEEK_END and offset
// -100 lead to 900, while offset 1 gives 1001 and is refused. Landing exactly on the end is
// allowed; the next read then reports the end of the file.
int64_t SeekSource(void* opaque, int64_t offset, int whence) {
    Source& s = *static_cast<Source*>(opaque);
    const int64_t size = s.file ? s.fileSize : static_cast<int64_t>(s.size);
    // AVSEEK_FORCE is a flag bit on top of the mode, so it is removed before the comparisons
    // below.
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) return size;
    int64_t base = 0;
    if (whence == SEEK_CUR) base = s.file ? ftello(s.file) : static_cast<int64_t>(s.pos);
    else if (whence == SEEK_END) base = size;
    else if (whence != SEEK_SET) return AVERROR(EINVAL);
    // Tested before the addition, because signed overflow would be undefined.
    if (offset > INT64_MAX - base) return AVERROR(EINVAL);
    const int64_t to = base + offset;
    if (to < 0 || to > size) return AVERROR(EINVAL);
    if (s.file) return fseeko(s.file, to, SEEK_SET) == 0 ? to : AVERROR(EIO);
    s.pos = static_cast<size_t>(to);
    return to;
}

}  // namespace

// Holds each FFmpeg object and owns it. The pointers start null and FFmpeg's free functions accept
// that, so an open that fails halfway needs no cleanup of its own: the destructor releases
// whatever exists.
struct MovieDecoder::Impl {
    Source source;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* sound = nullptr;
    int videoIndex = -1;
    int soundIndex = -1;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    // The input layout, rate and format the resampler was built for; Resample compares each frame
    // with them and rebuilds on a change.
    AVChannelLayout resamplerIn{};
    int resamplerInRate = 0;
    int resamplerInFormat = -1;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* soundFrame = nullptr;
    int outRate = 44100;
    int outChannels = 2;
    SoundSink sink;
    std::vector<int16_t> soundOut;
    std::vector<uint32_t> converted;  // a picture in true colour at its own size
    int64_t soundFrames = 0;
    int64_t frames = 0;  // pictures decoded
    int64_t firstMs = 0;
    // The rectangle the last picture was fitted into; -1 makes the first picture count as a
    // change.
    int fitX = -1, fitY = -1, fitW = -1, fitH = -1;

    ~Impl() {
        sws_freeContext(scaler);
        swr_free(&resampler);
        av_channel_layout_uninit(&resamplerIn);
        av_frame_free(&frame);
        av_frame_free(&soundFrame);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&sound);
        avformat_close_input(&format);
        // With custom I/O, closing the demuxer leaves the I/O context to us. The buffer is freed
        // through io because FFmpeg may have replaced the one that was first allocated. The file
        // goes last, as the callbacks read from it.
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
        if (source.file) std::fclose(source.file);
    }

    bool Start(std::string& error);
    bool OpenDecoder(int index, AVCodecContext*& ctx);
    void DecodeSound(const AVPacket* p);
    void Resample(const AVFrame* f);
};

// The picture starts as opaque black at the full screen size, so Picture has valid pixels before
// anything is opened. The log level set here applies to the whole process, not just to this
// decoder.
MovieDecoder::MovieDecoder() : impl(std::make_unique<Impl>()), picture(static_cast<size_t>(kScreenW) * kScreenH, 0xFF000000u) {
    // The player reports its own one line; FFmpeg's chatter would only repeat it.
    av_log_set_level(AV_LOG_QUIET);
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
MovieDecoder::~MovieDecoder() = default;

// Call this before opening. Resample rebuilds only when the input changes, so an existing
// resampler would keep the old output rate and channel count. The lower clamp on the rate also
// keeps the division in SoundMs away from zero.
void MovieDecoder::SetSoundOutput(int rate, int channels, SoundSink sink) {
    impl->outRate = std::clamp(rate, 8000, 192000);
    impl->outChannels = std::clamp(channels, 1, 8);
    impl->sink = std::move(sink);
}

bool MovieDecoder::OpenFile(const std::string& hostPath, std::string& error) {
    Source& s = impl->source;
    s.file = std::fopen(hostPath.c_str(), "rb");
    if (!s.file) {
        error = "the file cannot be opened";
        return false;
    }
    // The size is measured once for SeekSource, then the file is rewound, since FFmpeg starts
    // reading at the current position.
    if (fseeko(s.file, 0, SEEK_END) != 0 || (s.fileSize = ftello(s.file)) < 0 || fseeko(s.file, 0, SEEK_SET) != 0) {
        error = "the file cannot be read";
        return false;
    }
    return Begin(error);
}

bool MovieDecoder::OpenMemory(const uint8_t* data, size_t size, std::string& error) {
    impl->source.data = data;
    // A null block counts as empty, so the first read reports the end and Start fails with a
    // reason.
    impl->source.size = data ? size : 0;
    return Begin(error);
}

// Opening succeeds only with a first picture in hand. NextFrame leaves the reason empty when the
// stream simply ends, and that case gets its own message.
bool MovieDecoder::Begin(std::string& error) {
    if (!impl->Start(error)) return false;
    std::string why;
    if (NextFrame(why) == Next::Frame) return true;
    error = why.empty() ? "it holds no picture" : why;
    return false;
}

// On failure ctx may already hold a context. Start frees it for sound and leaves it to the
// destructor for video.
bool MovieDecoder::Impl::OpenDecoder(int index, AVCodecContext*& ctx) {
    const AVStream* st = format->streams[index];
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec) return false;
    ctx = avcodec_alloc_context3(codec);
    if (!ctx || avcodec_parameters_to_context(ctx, st->codecpar) < 0) return false;
    ctx->max_pixels = kMaxPixels;
    ctx->thread_count = 1;
    // Tells the decoder the unit of the packet timestamps, which it needs to work out times for
    // the frames.
    ctx->pkt_timebase = st->time_base;
    return avcodec_open2(ctx, codec, nullptr) == 0;
}

bool MovieDecoder::Impl::Start(std::string& error) {
    uint8_t* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    if (buffer) io = avio_alloc_context(buffer, kIoBufferBytes, 0, &source, ReadSource, nullptr, SeekSource);
    format = avformat_alloc_context();
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    soundFrame = av_frame_alloc();
    if (!io || !format || !packet || !frame || !soundFrame) {
        // Once the I/O context exists it owns the buffer; only when its creation failed is the
        // buffer still ours. av_free accepts null, which covers a failed av_malloc.
        if (!io) av_free(buffer);
        error = "out of memory";
        return false;
    }
    // The I/O context must be attached before avformat_open_input, which is given no file name and
    // reads through the callbacks alone.
    format->pb = io;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    format->probesize = kProbeBytes;
    format->format_probesize = static_cast<int>(kProbeBytes);
    format->max_analyze_duration = kAnalyzeMicroseconds;
    format->max_streams = kMaxStreams;
    // On failure this call frees the demuxer context and sets format to null, so the destructor
    // does not free it twice.
    if (const int r = avformat_open_input(&format, nullptr, nullptr, nullptr); r < 0) {
        error = "not a movie (" + Reason(r) + ")";
        return false;  // the context is gone; the I/O context is ours to free
    }
    if (const int r = avformat_find_stream_info(format, nullptr); r < 0) {
        error = "not a movie (" + Reason(r) + ")";
        return false;
    }
    videoIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoIndex < 0) {
        error = "it holds no picture";
        return false;
    }
    if (!OpenDecoder(videoIndex, video)) {
        error = "its pictures cannot be decoded (" + std::string(avcodec_get_name(format->streams[videoIndex]->codecpar->codec_id)) + ")";
        return false;
    }
    // A sound track that cannot be decoded leaves the movie silent.
    soundIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0);
    if (soundIndex >= 0 && !OpenDecoder(soundIndex, sound)) {
        avcodec_free_context(&sound);
        soundIndex = -1;
    }
    // The demuxer may drop packets of the other streams. NextFrame still checks the stream index,
    // so it does not depend on this.
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (static_cast<int>(i) != videoIndex && static_cast<int>(i) != soundIndex) format->streams[i]->discard = AVDISCARD_ALL;
    return true;
}

// Converts one decoded sound frame to the output rate and channels and hands it to the sink. The
// resampler is made on the first frame and again whenever the input's rate, format or layout
// changes in mid-stream.
void MovieDecoder::Impl::Resample(const AVFrame* f) {
    if (f->sample_rate <= 0 || f->ch_layout.nb_channels <= 0 || f->nb_samples <= 0) return;
    if (!resampler || f->sample_rate != resamplerInRate || f->format != resamplerInFormat ||
        av_channel_layout_compare(&f->ch_layout, &resamplerIn) != 0) {
        swr_free(&resampler);
        av_channel_layout_uninit(&resamplerIn);
        AVChannelLayout outLayout{};
        av_channel_layout_default(&outLayout, outChannels);
        const int r = swr_alloc_set_opts2(&resampler, &outLayout, AV_SAMPLE_FMT_S16, outRate, const_cast<AVChannelLayout*>(&f->ch_layout),
                                          static_cast<AVSampleFormat>(f->format), f->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&outLayout);
        if (r < 0 || swr_init(resampler) < 0) {
            // The null resampler makes the next frame try again; this frame's sound is lost, but
            // the movie goes on.
            swr_free(&resampler);
            return;
        }
        av_channel_layout_copy(&resamplerIn, &f->ch_layout);
        resamplerInRate = f->sample_rate;
        resamplerInFormat = f->format;
    }
    // An upper bound, counting samples held back inside the resampler; swr_convert returns the
    // number really written. Both count samples per channel, hence the factor outChannels below.
    const int room = swr_get_out_samples(resampler, f->nb_samples);
    if (room <= 0) return;
    soundOut.resize(static_cast<size_t>(room) * outChannels);
    uint8_t* out = reinterpret_cast<uint8_t*>(soundOut.data());
    const int got = swr_convert(resampler, &out, room, const_cast<const uint8_t**>(f->extended_data), f->nb_samples);
    if (got <= 0) return;
    soundFrames += got;
    // The samples lie in soundOut, which the next sound frame overwrites, so the pointer is good
    // only until then.
    if (sink) sink(soundOut.data(), static_cast<size_t>(got));
}

// Sound packets that do not decode are skipped: the picture goes on.
void MovieDecoder::Impl::DecodeSound(const AVPacket* p) {
    // A null packet tells the decoder that the sound is over, and the loop then collects what it
    // still held.
    if (!sound || avcodec_send_packet(sound, p) < 0) return;
    while (avcodec_receive_frame(sound, soundFrame) == 0) {
        Resample(soundFrame);
        av_frame_unref(soundFrame);
    }
}

MovieDecoder::Next MovieDecoder::NextFrame(std::string& error) {
    Impl& m = *impl;
    if (!m.video) return Next::End;
    // The decoder is asked for a frame before a packet is read: one packet may give none or
    // several, and input is fed only once the decoder answers EAGAIN.
    for (;;) {
        int r = avcodec_receive_frame(m.video, m.frame);
        if (r == AVERROR_EOF) {
            // Muxers may count one empty picture more than the stream holds (a padding one).
            const int64_t declared = DeclaredFrames();
            // With 100 pictures declared, 99 decoded still count as a normal end, while 98 are
            // reported as broken off.
            if (declared > m.frames + 1) {
                error = "the file ends after " + std::to_string(m.frames) + " of " + std::to_string(declared) + " pictures";
                return Next::Broken;
            }
            return Next::End;
        }
        if (r == 0) break;
        if (r != AVERROR(EAGAIN)) {
            error = "a picture does not decode (" + Reason(r) + ")";
            return Next::Broken;
        }
        r = av_read_frame(m.format, m.packet);
        // A read error at the end of the input is treated like the end itself. Both decoders are
        // then told to give up what they hold, and the loop continues until the video decoder
        // answers AVERROR_EOF.
        if (r == AVERROR_EOF || (r < 0 && avio_feof(m.io))) {
            avcodec_send_packet(m.video, nullptr);
            m.DecodeSound(nullptr);
            continue;
        }
        if (r < 0) {
            error = "the file cannot be read on (" + Reason(r) + ")";
            return Next::Broken;
        }
        if (m.packet->stream_index == m.videoIndex) {
            r = avcodec_send_packet(m.video, m.packet);
            av_packet_unref(m.packet);
            if (r < 0 && r != AVERROR(EAGAIN)) {
                error = "a picture does not decode (" + Reason(r) + ")";
                return Next::Broken;
            }
        } else {
            if (m.packet->stream_index == m.soundIndex) m.DecodeSound(m.packet);
            av_packet_unref(m.packet);
        }
    }

    const AVFrame* f = m.frame;
    if (f->width <= 0 || f->height <= 0 || f->format < 0) {
        av_frame_unref(m.frame);
        error = "a picture has no size";
        return Next::Broken;
    }
    // The picture's shape on screen (its pixels need not be square), fitted into the game's.
    AVRational sar = f->sample_aspect_ratio;
    // An unknown pixel shape is stored as 0/1 and is taken as square.
    if (sar.num <= 0 || sar.den <= 0) sar = AVRational{1, 1};
    const double shownW = f->width * av_q2d(sar), shownH = f->height;
    // The smaller ratio makes both sides fit. For 720x576 with 16:15 pixels, shownW is 768 and the
    // scale 0.833, giving 640x480. For 640x360 with square pixels the scale is 1, and y becomes 60
    // to centre it.
    const double scale = std::min(kScreenW / shownW, kScreenH / shownH);
    const int w = std::clamp(static_cast<int>(std::lround(shownW * scale)), 1, kScreenW);
    const int h = std::clamp(static_cast<int>(std::lround(shownH * scale)), 1, kScreenH);
    const int x = (kScreenW - w) / 2, y = (kScreenH - h) / 2;
    // Fit writes only inside the rectangle, so when that moves or shrinks the whole picture is
    // blackened first; otherwise the edges of an earlier picture would remain around it.
    if (x != m.fitX || y != m.fitY || w != m.fitW || h != m.fitH) {
        std::fill(picture.begin(), picture.end(), 0xFF000000u);
        m.fitX = x, m.fitY = y, m.fitW = w, m.fitH = h;
    }
    if (!Fit(*f, x, y, w, h)) {
        av_frame_unref(m.frame);
        error = "its picture format cannot be shown";
        return Next::Broken;
    }

    // When it is shown: its own time from the first picture's, kept in order and bounded.
    const AVStream* st = m.format->streams[m.videoIndex];
    const AVRational rate = av_guess_frame_rate(m.format, const_cast<AVStream*>(st), m.frame);
    // Rounded to whole milliseconds: 25 pictures a second give 40, 30000/1001 give 33. An unknown
    // rate counts as 40.
    frameDurationMs = (rate.num > 0 && rate.den > 0) ? std::clamp<int64_t>(std::llround(1000.0 * rate.den / rate.num), 1, 1000) : 40;
    const int64_t pts = f->best_effort_timestamp;
    const int64_t previous = frameMs;
    int64_t ms = previous + frameDurationMs;
    if (pts != AV_NOPTS_VALUE && st->time_base.num > 0 && st->time_base.den > 0) {
        ms = av_rescale_q(pts, st->time_base, AVRational{1, 1000});
        // The first picture's timestamp becomes the zero point, as streams need not start at 0.
        if (m.frames == 0) m.firstMs = ms;
        ms -= m.firstMs;
    }
    // A timestamp that runs backwards is held at the previous time, and one too far ahead is cut:
    // after a picture at 1000 ms, the next is at 11000 ms at the latest. MovieUpdate waits for
    // FrameMs, so a wild timestamp would otherwise stall the movie.
    frameMs = m.frames == 0 ? 0 : std::clamp(ms, previous, previous + kMaxGapMs);
    ++m.frames;
    av_frame_unref(m.frame);
    return Next::Frame;
}

// Enlarged pixels stay sharp and exact, as the game's own picture: the colours are converted at
// the movie's size, then each pixel repeated. A large movie is averaged down in one go.
bool MovieDecoder::Fit(const AVFrame& f, int x, int y, int w, int h) {
    Impl& m = *impl;
    // Both sides must be at least the movie's own size; if either shrinks, the scaler writes
    // straight into the screen picture at the target size.
    const bool enlarge = w >= f.width && h >= f.height;
    const int outW = enlarge ? f.width : w, outH = enlarge ? f.height : h;
    // Returns the same context while the parameters are unchanged, else frees it and makes
    // another, so the result must replace the stored pointer.
    m.scaler = sws_getCachedContext(m.scaler, f.width, f.height, static_cast<AVPixelFormat>(f.format), outW, outH, AV_PIX_FMT_RGB32,
                                    SWS_AREA, nullptr, nullptr, nullptr);
    if (!m.scaler) return false;
    uint32_t* out = picture.data() + static_cast<size_t>(y) * kScreenW + x;
    int outStride = kScreenW;
    if (enlarge) {
        m.converted.resize(static_cast<size_t>(outW) * outH);
        out = m.converted.data();
        outStride = outW;
    }
    uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(out), nullptr, nullptr, nullptr};
    const int dstStride[4] = {outStride * 4, 0, 0, 0};
    if (sws_scale(m.scaler, f.data, f.linesize, 0, f.height, dst, dstStride) <= 0) return false;
    for (int row = 0; row < h; ++row) {
        uint32_t* line = picture.data() + static_cast<size_t>(y + row) * kScreenW + x;
        if (enlarge) {
            const uint32_t* src = m.converted.data() + static_cast<size_t>(row * outH / h) * outW;
            // Whole-number division picks the source pixel. From 320 to 640 columns, columns 0 and
            // 1 both take pixel 0, and column 639 takes 639 * 320 / 640 = 319.
            for (int col = 0; col < w; ++col) line[col] = src[col * outW / w];
        }
        // Forces full opacity, whatever alpha the scaler left, to keep the 0xFFRRGGBB form.
        for (int col = 0; col < w; ++col) line[col] |= 0xFF000000u;
    }
    return true;
}

// NextFrame compares this with its own count at the end of the stream; 0 means unknown and
// switches that check off.
int64_t MovieDecoder::DeclaredFrames() const {
    if (!impl->format || impl->videoIndex < 0) return 0;
    return std::max<int64_t>(0, impl->format->streams[impl->videoIndex]->nb_frames);
}

// The movie's own size as the decoder knows it, not the fitted size; 0 before a video decoder
// exists.
int MovieDecoder::Width() const { return impl->video ? impl->video->width : 0; }
int MovieDecoder::Height() const { return impl->video ? impl->video->height : 0; }
bool MovieDecoder::HasSound() const { return impl->sound != nullptr; }
// Counted in output samples after resampling: 22050 of them at a rate of 44100 are 500 ms.
int64_t MovieDecoder::SoundMs() const { return impl->soundFrames * 1000 / impl->outRate; }

}  // namespace plat::detail
