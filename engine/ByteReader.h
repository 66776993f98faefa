// Bounds-checked little-endian reading of untrusted files, and the matching writer.
// Every read checks what is left; after the first failure every read fails and ok() is false.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Cp949.h"

class BByteReader {
public:
    BByteReader(const uint8_t* data, size_t size) : p(data), n(size) {}
    explicit BByteReader(const std::vector<uint8_t>& v) : p(v.data()), n(v.size()) {}

    bool ok() const { return good; }
    size_t pos() const { return at; }
    size_t left() const { return good ? n - at : 0; }
    bool atEnd() const { return at >= n; }

    bool Skip(size_t count) {
        if (!Need(count)) return false;
        at += count;
        return true;
    }
    bool Seek(size_t offset) {
        if (!good || offset > n) return Fail();
        at = offset;
        return true;
    }
    bool Bytes(void* out, size_t count) {
        if (!Need(count)) return false;
        if (count) std::memcpy(out, p + at, count);
        at += count;
        return true;
    }
    bool U8(uint8_t& v) { return Bytes(&v, 1); }
    bool I16(int16_t& v) {
        uint8_t b[2];
        if (!Bytes(b, 2)) return false;
        v = static_cast<int16_t>(b[0] | (b[1] << 8));
        return true;
    }
    bool U16(uint16_t& v) {
        int16_t s;
        if (!I16(s)) return false;
        v = static_cast<uint16_t>(s);
        return true;
    }
    bool I32(int32_t& v) {
        uint8_t b[4];
        if (!Bytes(b, 4)) return false;
        v = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                                 (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
        return true;
    }
    bool I32(int& v, int lo, int hi) {
        int32_t x;
        if (!I32(x)) return false;
        if (x < lo || x > hi) return Fail();
        v = x;
        return true;
    }
    // An int32 length, then that many bytes; the length must fit what is left and maxLen.
    bool String(std::string& out, size_t maxLen = 1u << 20) {
        int32_t len;
        if (!I32(len)) return false;
        if (len < 0 || static_cast<size_t>(len) > maxLen || !Need(static_cast<size_t>(len))) return Fail();
        out.assign(reinterpret_cast<const char*>(p + at), static_cast<size_t>(len));
        at += static_cast<size_t>(len);
        return true;
    }
    // A zero-padded field of width bytes; the text ends at the first zero.
    bool FixedString(std::string& out, size_t width) {
        if (!Need(width)) return false;
        const char* s = reinterpret_cast<const char*>(p + at);
        out.assign(s, strnlen(s, width));
        at += width;
        return true;
    }
    bool Fail() {
        good = false;
        return false;
    }

private:
    bool Need(size_t count) {
        if (!good || count > n - at) return Fail();
        return true;
    }
    const uint8_t* p;
    size_t n;
    size_t at = 0;
    bool good = true;
};

class BByteWriter {
public:
    std::vector<uint8_t> data;

    void Bytes(const void* src, size_t count) {
        const auto* b = static_cast<const uint8_t*>(src);
        data.insert(data.end(), b, b + count);
    }
    void U8(uint8_t v) { data.push_back(v); }
    void I16(int16_t v) {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
    }
    void I32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(u >> (8 * i)));
    }
    void Zeros(size_t count) { data.insert(data.end(), count, 0); }
    void String(std::string_view s) {
        I32(static_cast<int32_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    // A zero-padded field; text longer than width - 1 bytes is cut on a character boundary.
    void FixedString(std::string_view s, size_t width) {
        const size_t len = width ? Cp949Prefix(s, width - 1) : 0;
        Bytes(s.data(), len);
        Zeros(width - len);
    }
    // Pads with zeros up to offset (never moves back).
    void PadTo(size_t offset) {
        if (data.size() < offset) Zeros(offset - data.size());
    }
    size_t size() const { return data.size(); }
};
