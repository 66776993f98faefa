// Writes movies with FFmpeg's encoders into memory: MPEG-4 part 2 pictures and 16-bit PCM
// sound in AVI, bit-exact so that the same material gives the same bytes.
#include <algorithm>
#include <cstring>

#include "platform/Platform.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

namespace plat {
namespace {

// The file being built in memory. The position is kept apart from the size because the AVI muxer
// goes back to fill in header fields once they are known.
struct Sink {
    std::vector<uint8_t> bytes;
    size_t pos = 0;
};

// Overwrites what lies at the position and grows the vector only past its end: with 100 bytes and
// the position at 90, writing 20 replaces 10 and extends it to 110.
int WriteSink(void* opaque, uint8_t* buf, int n) {
    Sink& s = *static_cast<Sink*>(opaque);
    if (n <= 0) return 0;
    if (s.pos + static_cast<size_t>(n) > s.bytes.size()) s.bytes.resize(s.pos + static_cast<size_t>(n));
    std::memcpy(s.bytes.data() + s.pos, buf, static_cast<size_t>(n));
    s.pos += static_cast<size_t>(n);
    return n;
}

// Moves the write position or answers a size query. A position past the end is accepted: the next
// write enlarges the vector, and resize fills the gap with zeros.
int64_t SeekSink(void* opaque, int64_t offset, int whence) {
    Sink& s = *static_cast<Sink*>(opaque);
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) return static_cast<int64_t>(s.bytes.size());
    const int64_t base = whence == SEEK_CUR ? static_cast<int64_t>(s.pos) : whence == SEEK_END ? static_cast<int64_t>(s.bytes.size()) : 0;
    // An unknown mode has been given base 0 above and is turned away here, before that base is
    // used.
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return AVERROR(EINVAL);
    if (base + offset < 0) return AVERROR(EINVAL);
    s.pos = static_cast<size_t>(base + offset);
    return base + offset;
}

// Owns everything one encoding needs, so MovieEncode can return at any step. The streams belong to
// the format context and are not freed separately. The sink is a member, so it outlives the I/O
// context that the destructor body frees.
struct Encoding {
    Sink sink;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* sound = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* soundStream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;

    ~Encoding() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&sound);
        avformat_free_context(format);
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
    }

    // Sends one frame (null: the end) and writes every packet the encoder gives back.
    bool Send(AVCodecContext* ctx, AVStream* st, const AVFrame* f) {
        if (avcodec_send_frame(ctx, f) < 0) return false;
        for (;;) {
            const int r = avcodec_receive_packet(ctx, packet);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) return false;
            // The encoder counts in its own time base, but avformat_write_header may have given
            // the stream another one, so the timestamps are converted for each packet.
            av_packet_rescale_ts(packet, ctx->time_base, st->time_base);
            packet->stream_index = st->index;
            // Takes over the packet's data and leaves the packet blank, ready for the next
            // receive.
            if (av_interleaved_write_frame(format, packet) < 0) return false;
        }
    }
};

// Adds a stream to the format and opens its encoder. It returns null on failure; a stream already
// added stays with the format context, which frees it. The caller owns the returned context.
AVCodecContext* OpenEncoder(AVCodecID id, AVFormatContext* format, AVStream*& st, void (*setUp)(AVCodecContext*, const MovieMaterial&),
                            const MovieMaterial& m) {
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec) return nullptr;
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    st = avformat_new_stream(format, nullptr);
    if (!ctx || !st) {
        avcodec_free_context(&ctx);
        return nullptr;
    }
    setUp(ctx, m);
    ctx->flags |= AV_CODEC_FLAG_BITEXACT;
    ctx->thread_count = 1;
    // The settings must be in place before opening, and the stream's parameters are copied
    // afterwards, since opening can fill in fields and header data the muxer needs.
    if (avcodec_open2(ctx, codec, nullptr) < 0 || avcodec_parameters_from_context(st->codecpar, ctx) < 0) {
        avcodec_free_context(&ctx);
        return nullptr;
    }
    st->time_base = ctx->time_base;
    return ctx;
}

// One tick of the time base is one picture, so MovieEncode can use the picture's index as its
// timestamp.
void SetUpVideo(AVCodecContext* ctx, const MovieMaterial& m) {
    ctx->width = m.width;
    ctx->height = m.height;
    ctx->time_base = AVRational{1, m.picturesPerSecond};
    ctx->framerate = AVRational{m.picturesPerSecond, 1};
    ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    // At most one second lies between key pictures.
    ctx->gop_size = m.picturesPerSecond;
    // Without B-frames the packets leave the encoder in the order the pictures are shown.
    ctx->max_b_frames = 0;
    // A fixed quantiser: sharp enough for drawn art, and no rate control to vary.
    ctx->flags |= AV_CODEC_FLAG_QSCALE;
    // Quantiser 3, given in the lambda units this field expects.
    ctx->global_quality = FF_QP2LAMBDA * 3;
}

// Mono 16-bit sound with one tick per sample, so a block's timestamp is the index of its first
// sample.
void SetUpSound(AVCodecContext* ctx, const MovieMaterial& m) {
    ctx->sample_fmt = AV_SAMPLE_FMT_S16;
    ctx->sample_rate = m.soundRate;
    av_channel_layout_default(&ctx->ch_layout, 1);
    ctx->time_base = AVRational{1, m.soundRate};
}

}  // namespace

// Encodes all pictures, then the sound, into one AVI held in memory. out is assigned only on
// success, so a failed call leaves it as it was.
bool MovieEncode(const MovieMaterial& m, std::vector<uint8_t>& out, std::string& error) {
    // The sizes must be even because YUV420P keeps one colour sample for each 2x2 block of pixels.
    // The sound rate is checked even when there is no sound.
    if (m.width <= 0 || m.height <= 0 || m.width % 2 || m.height % 2 || m.picturesPerSecond < 1 || m.picturesPerSecond > 120 ||
        m.pictures.empty() || m.soundRate < 8000 || m.soundRate > 96000) {
        error = "no pictures, odd sizes or rates out of range";
        return false;
    }
    // Three bytes a pixel, so 320x240 needs exactly 230400. The scaler reads through a bare
    // pointer, and a shorter picture would make it read past the end.
    const size_t pictureBytes = static_cast<size_t>(m.width) * m.height * 3;
    for (const auto& p : m.pictures)
        if (p.size() != pictureBytes) {
            error = "a picture of the wrong size";
            return false;
        }
    Encoding e;
    constexpr int kBuffer = 1 << 15;
    uint8_t* buffer = static_cast<uint8_t*>(av_malloc(kBuffer));
    if (buffer) e.io = avio_alloc_context(buffer, kBuffer, 1, &e.sink, nullptr, WriteSink, SeekSink);
    // Without an I/O context nothing else owns the buffer. The short-circuit below then keeps the
    // format context from being created.
    if (!e.io) av_free(buffer);
    if (!e.io || avformat_alloc_output_context2(&e.format, nullptr, "avi", nullptr) < 0) {
        error = "no AVI writer";
        return false;
    }
    e.format->pb = e.io;
    e.format->flags |= AVFMT_FLAG_CUSTOM_IO | AVFMT_FLAG_BITEXACT;
    // Pictures first, which makes them stream 0 and the sound, if any, stream 1.
    e.video = OpenEncoder(AV_CODEC_ID_MPEG4, e.format, e.videoStream, SetUpVideo, m);
    if (!m.sound.empty()) e.sound = OpenEncoder(AV_CODEC_ID_PCM_S16LE, e.format, e.soundStream, SetUpSound, m);
    e.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    e.scaler = sws_getContext(m.width, m.height, AV_PIX_FMT_RGB24, m.width, m.height, AV_PIX_FMT_YUV420P,
                              SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
    if (!e.video || (!m.sound.empty() && !e.sound) || !e.frame || !e.packet || !e.scaler) {
        error = "the MPEG-4 or PCM encoder cannot be opened";
        return false;
    }
    if (avformat_write_header(e.format, nullptr) < 0) {
        error = "the header cannot be written";
        return false;
    }
    bool ok = true;
    for (size_t i = 0; ok && i < m.pictures.size(); ++i) {
        // The frame is emptied and given a fresh buffer for each picture, as the encoder may still
        // hold a reference to the previous one.
        av_frame_unref(e.frame);
        e.frame->format = AV_PIX_FMT_YUV420P;
        e.frame->width = m.width;
        e.frame->height = m.height;
        ok = av_frame_get_buffer(e.frame, 0) == 0;
        if (!ok) break;
        const uint8_t* src[1] = {m.pictures[i].data()};
        // The rows are packed without padding.
        const int srcStride[1] = {m.width * 3};
        sws_scale(e.scaler, src, srcStride, 0, m.height, e.frame->data, e.frame->linesize);
        e.frame->pts = static_cast<int64_t>(i);
        ok = e.Send(e.video, e.videoStream, e.frame);
    }
    // The null frame ends the stream and writes out whatever packets the encoder still held.
    ok = ok && e.Send(e.video, e.videoStream, nullptr);
    constexpr int kSoundFrame = 1024;
    // Cuts the sound into blocks, the last one shorter: 2500 samples become 1024, 1024 and 452,
    // with timestamps 0, 1024 and 2048. The unref also clears the picture's fields from the shared
    // frame.
    for (size_t at = 0; ok && e.sound && at < m.sound.size(); at += kSoundFrame) {
        av_frame_unref(e.frame);
        const int n = static_cast<int>(std::min<size_t>(kSoundFrame, m.sound.size() - at));
        e.frame->format = AV_SAMPLE_FMT_S16;
        e.frame->sample_rate = m.soundRate;
        e.frame->nb_samples = n;
        av_channel_layout_default(&e.frame->ch_layout, 1);
        ok = av_frame_get_buffer(e.frame, 0) == 0;
        if (!ok) break;
        std::memcpy(e.frame->data[0], m.sound.data() + at, static_cast<size_t>(n) * sizeof(int16_t));
        e.frame->pts = static_cast<int64_t>(at);
        ok = e.Send(e.sound, e.soundStream, e.frame);
    }
    if (ok && e.sound) ok = e.Send(e.sound, e.soundStream, nullptr);
    // The trailer completes the index and the header fields, so the movie is finished only after
    // it.
    if (!ok || av_write_trailer(e.format) < 0) {
        error = "the movie cannot be encoded";
        return false;
    }
    // Bytes still in the I/O buffer have to reach the sink before its vector is moved out.
    avio_flush(e.io);
    out = std::move(e.sink.bytes);
    return true;
}

}  // namespace plat
