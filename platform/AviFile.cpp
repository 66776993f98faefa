/*
 * Turns the bytes of an AVI file into an AviMovie with a red-first palette and frames stored top
 * row first. ParseAvi checks the RIFF header and hands the body to Parser::Walk, which goes
 * through the chunks and calls itself for each LIST. The stream format has to come before the
 * frames, since Format sets the size and stride that Frame needs. The parser fills its own movie,
 * which is moved to the caller only when a format and at least one frame were found.
 */
#include "platform/AviFile.h"

#include <cstring>

namespace plat {

namespace {

constexpr int kMaxSide = 4096;

// Little-endian, whatever the machine. The top byte is cast first, since shifting it as an int
// could reach the sign bit.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
bool Is(const uint8_t* p, const char* fourcc) { return std::memcmp(p, fourcc, 4) == 0; }

struct Parser {
    AviMovie movie;
    bool haveFormat = false;
    bool topDown = false;
    size_t stride = 0;

    bool Format(const uint8_t* p, size_t n) {
        if (n < 40) return false;
        const uint32_t headerSize = U32(p);
        const int32_t w = static_cast<int32_t>(U32(p + 4));
        const int32_t h = static_cast<int32_t>(U32(p + 8));
        const uint16_t bits = U16(p + 14);
        const uint32_t compression = U32(p + 16);
        uint32_t colours = U32(p + 32);
        if (headerSize < 40 || headerSize > n || bits != 8 || compression != 0) return false;
        // Height may be negative, which means rows stored top first. The bound at -kMaxSide also
        // keeps the later -h from overflowing.
        if (w <= 0 || w > kMaxSide || h == 0 || h < -kMaxSide || h > kMaxSide) return false;
        if (colours == 0 || colours > 256) colours = 256;
        // A short colour table is accepted: 16 bytes after the header give 4 colours, and the
        // other entries stay zero.
        if ((n - headerSize) / 4 < colours) colours = static_cast<uint32_t>((n - headerSize) / 4);
        for (uint32_t i = 0; i < colours; ++i) {
            const uint8_t* q = p + headerSize + 4 * i;  // blue, green, red, 0
            movie.palette[i * 4] = q[2];
            movie.palette[i * 4 + 1] = q[1];
            movie.palette[i * 4 + 2] = q[0];
            movie.palette[i * 4 + 3] = 0;
        }
        movie.width = w;
        topDown = h < 0;
        movie.height = h < 0 ? -h : h;
        // Rows are padded to a multiple of 4 bytes: width 5 gives stride 8. Frame copies only the
        // 5.
        stride = (static_cast<size_t>(w) + 3) / 4 * 4;
        haveFormat = true;
        return true;
    }

    void Frame(const uint8_t* p, size_t n) {
        const size_t need = stride * static_cast<size_t>(movie.height);
        if (!haveFormat || n < need) return;  // a short or early frame is passed over
        std::vector<uint8_t> f(static_cast<size_t>(movie.width) * movie.height);
        for (int y = 0; y < movie.height; ++y) {
            const int from = topDown ? y : movie.height - 1 - y;
            std::memcpy(&f[static_cast<size_t>(y) * movie.width], p + static_cast<size_t>(from) * stride, static_cast<size_t>(movie.width));
        }
        movie.frames.push_back(std::move(f));
    }

    // The chunks of a list's body; depth bounds nesting.
    bool Walk(const uint8_t* p, size_t n, int depth) {
        if (depth > 8) return false;
        size_t at = 0;
        while (n - at >= 8) {
            const uint8_t* id = p + at;
            const uint32_t size = U32(p + at + 4);
            const size_t body = at + 8;
            // A file cut short keeps what came before the cut.
            const size_t avail = size < n - body ? size : n - body;
            const uint8_t* data = p + body;
            if (Is(id, "LIST")) {
                if (avail < 4) break;
                if (!Walk(data + 4, avail - 4, depth + 1)) return false;
            } else if (size > avail) {
                break;
            } else if (Is(id, "avih")) {
                if (size >= 4) movie.usPerFrame = U32(data);
            } else if (Is(id, "strh")) {
                // Only a video stream is shown; its format is the next strf.
                if (size >= 4 && !Is(data, "vids")) skipFormat = true;
                else skipFormat = false;
            } else if (Is(id, "strf")) {
                if (!skipFormat && !haveFormat && !Format(data, size)) return false;
            } else if (Is(id, "00db") || Is(id, "00dc")) {
                Frame(data, size);
            }
            if (size > avail) break;
            // Chunks start at even offsets, so one of size 5 takes up 6 bytes. The check below
            // keeps at within n, or n - at would wrap.
            at = body + size + (size & 1);
            if (at > n) break;
        }
        return true;
    }
    bool skipFormat = false;
};

}  // namespace

bool ParseAvi(const uint8_t* data, size_t size, AviMovie& out) {
    if (!data || size < 12 || !Is(data, "RIFF") || !Is(data + 8, "AVI ")) return false;
    Parser parser;
    size_t length = U32(data + 4);
    if (length < 4) return false;
    // The length counts from byte 8 and includes the 4 bytes of "AVI ": a 1000-byte file allows
    // 992, and Walk gets 988 from byte 12.
    if (length > size - 8) length = size - 8;  // a cut file keeps the frames it has
    if (!parser.Walk(data + 12, length - 4, 0) || !parser.haveFormat || parser.movie.frames.empty()) return false;
    out = std::move(parser.movie);
    return true;
}

}  // namespace plat
