// A small writer of big-endian FIFF bytes for test fixtures.
#ifndef QEL_TEST_FIFF_WRITER_H
#define QEL_TEST_FIFF_WRITER_H

#include <cstdint>
#include <cstring>
#include <vector>

// Builds FIFF bytes in memory by appending to one growing vector. Multi-byte values are written
// high byte first by shifting, so the output does not depend on the host's byte order. The
// primitive writers return the object for chaining, while the tag writers return the offset where
// their tag starts.
struct FiffWriter {
    std::vector<uint8_t> bytes;

    int32_t here() const { return static_cast<int32_t>(bytes.size()); }

    FiffWriter &u8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    FiffWriter &raw(std::initializer_list<uint8_t> v) {
        bytes.insert(bytes.end(), v.begin(), v.end());
        return *this;
    }
    FiffWriter &i32(int32_t v) {
        uint32_t u;
        // Copies the bit pattern, so negative values keep their two's complement form: -2 becomes
        // FF FF FF FE.
        std::memcpy(&u, &v, 4);
        for (int s = 24; s >= 0; s -= 8) bytes.push_back(static_cast<uint8_t>(u >> s));
        return *this;
    }
    FiffWriter &i16(int16_t v) {
        uint16_t u;
        std::memcpy(&u, &v, 2);
        bytes.push_back(static_cast<uint8_t>(u >> 8));
        bytes.push_back(static_cast<uint8_t>(u));
        return *this;
    }
    FiffWriter &f32(float v) {
        int32_t i;
        // Reuses the integer path for the float's bits; 1.0f becomes 3F 80 00 00.
        std::memcpy(&i, &v, 4);
        return i32(i);
    }
    FiffWriter &zeros(size_t n) {
        bytes.insert(bytes.end(), n, 0);
        return *this;
    }
    // A tag header; the caller appends `size` data bytes.  Returns its position.
    int32_t header(int32_t kind, int32_t type, int32_t size, int32_t next = 0) {
        // Taken before the 16 header bytes are appended, so it marks the tag and not its data.
        int32_t at = here();
        i32(kind).i32(type).i32(size).i32(next);
        return at;
    }
    // A whole tag with the given payload bytes.
    int32_t tag(int32_t kind, int32_t type, const std::vector<uint8_t> &data) {
        // The size field comes from the payload itself, so the two agree.
        int32_t at = header(kind, type, static_cast<int32_t>(data.size()));
        bytes.insert(bytes.end(), data.begin(), data.end());
        return at;
    }
    // The file-identification tag that opens a FIFF file.
    int32_t file_id() {
        int32_t at = header(100, 31, 20);
        // The comma operator appends the 20 bytes announced in the header, then returns the tag's
        // position.
        return zeros(20), at;
    }
};

// Payload builders.
inline std::vector<uint8_t> be_words(std::initializer_list<int32_t> v) {
    // A temporary writer gives payloads the same byte order as the tags.
    FiffWriter w;
    for (int32_t x : v) w.i32(x);
    return w.bytes;
}
inline std::vector<uint8_t> be_floats(std::initializer_list<float> v) {
    FiffWriter w;
    for (float x : v) w.f32(x);
    return w.bytes;
}
inline std::vector<uint8_t> be_shorts(std::initializer_list<int16_t> v) {
    FiffWriter w;
    for (int16_t x : v) w.i16(x);
    return w.bytes;
}

#endif
