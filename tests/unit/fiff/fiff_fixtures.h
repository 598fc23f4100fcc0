// Record builders and error checks shared by the FIFF record command tests.
#ifndef QEL_TEST_FIFF_FIXTURES_H
#define QEL_TEST_FIFF_FIXTURES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "support/fiff_writer.h"
#include "support/host_call.h"

namespace fiff_test {

// FIFF kinds and types used by the fixtures.  The commands never read them;
// they only make the fixtures look like real files.
constexpr int32_t kChInfo = 203, kChInfoType = 30;
constexpr int32_t kDigPoint = 213, kDigPointType = 33;
constexpr int32_t kCoordTrans = 222, kCoordTransType = 35;
constexpr int32_t kDataBuffer = 300;
constexpr int32_t kFloatType = 4, kShortType = 2, kIntType = 3;

// A channel-information record as stored: 96 bytes, of which the module reads
// the first 88 (the name field is 16 bytes; only its first 8 come back).
struct ChannelRecord {
    int32_t scan_no = 1, log_no = 1, kind = 1;
    float range = 1.0f, cal = 1.0f;
    int32_t coil = 3012;
    float pos[12] = {};
    int32_t unit = 112, unit_mul = 0;
    uint8_t name[16] = {};

    std::vector<uint8_t> bytes() const {
        FiffWriter w;
        w.i32(scan_no).i32(log_no).i32(kind).f32(range).f32(cal).i32(coil);
        for (float v : pos) w.f32(v);
        w.i32(unit).i32(unit_mul);
        for (uint8_t b : name) w.u8(b);
        return w.bytes;
    }
};

// A record whose every field differs from the same field of a record made
// with another seed, with negative integers and name bytes of 128 and more.
inline ChannelRecord channel_record(int seed) {
    ChannelRecord c;
    c.scan_no = -seed;                 // sign must survive
    c.log_no = 1000 + seed;
    c.kind = seed % 2 ? 1 : 2;
    c.range = 0.5f * seed;
    c.cal = 1.25e-13f * seed;
    c.coil = -3000 - seed;
    for (int k = 0; k < 12; ++k) c.pos[k] = -0.01f * (k + 1) * seed;
    c.unit = -seed * 7;
    c.unit_mul = -15 + seed;
    const uint8_t name[16] = {'M', 'E', 'G', static_cast<uint8_t>('0' + seed), 0x80, 0xFF,
                              static_cast<uint8_t>(0xC0 + seed), 0x7F,
                              // bytes 9 to 16 of the name field are never returned
                              'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X'};
    for (int k = 0; k < 16; ++k) c.name[k] = name[k];
    return c;
}

// An evoked buffer tag: offset, scale, samples; its size field is 8 + 2n
// unless given.
inline int32_t evoked_tag(FiffWriter &w, float offset, float scale,
                          std::initializer_list<int16_t> samples,
                          std::optional<int32_t> size = std::nullopt) {
    int32_t n = static_cast<int32_t>(samples.size());
    int32_t at = w.header(kDataBuffer, kShortType, size ? *size : 8 + 2 * n);
    w.f32(offset).f32(scale);
    for (int16_t s : samples) w.i16(s);
    return at;
}

// A coordinate-transformation tag: two frame codes and 24 singles.
inline int32_t transform_tag(FiffWriter &w, int32_t from, int32_t to, const float (&run)[24]) {
    int32_t at = w.header(kCoordTrans, kCoordTransType, 104);
    w.i32(from).i32(to);
    for (float v : run) w.f32(v);
    return at;
}

// The call failed with qel_core:<id>, and its message starts with the
// command's name and holds every fragment (a byte range, an argument name).
inline ::testing::AssertionResult fails_with(const qel_host::CallResult &r, const std::string &id,
                                             const std::string &cmd,
                                             std::initializer_list<std::string> fragments = {}) {
    if (r.ok) return ::testing::AssertionFailure() << "call succeeded; expected qel_core:" << id;
    if (r.error_id != "qel_core:" + id)
        return ::testing::AssertionFailure()
               << "error " << r.error_id << " (" << r.error_message << "); expected qel_core:" << id;
    if (r.error_message.rfind(cmd + ":", 0) != 0)
        return ::testing::AssertionFailure()
               << "message \"" << r.error_message << "\" does not start with " << cmd << ":";
    for (const std::string &f : fragments)
        if (r.error_message.find(f) == std::string::npos)
            return ::testing::AssertionFailure()
                   << "message \"" << r.error_message << "\" lacks \"" << f << "\"";
    return ::testing::AssertionSuccess();
}

// "bytes a to b": how every outOfRange message names the bytes it needed.
inline std::string byte_range(long long first, long long last) {
    return "bytes " + std::to_string(first) + " to " + std::to_string(last) + " ";
}

inline Array empty_doubles(size_t rows, size_t cols) { return array_of(mxDOUBLE_CLASS, {rows, cols}); }

// A double row vector of n copies of x.
inline Array repeated(double x, size_t n) {
    Array a = array_of(mxDOUBLE_CLASS, {1, n});
    double *d = mxGetPr(a.get());
    for (size_t i = 0; i < n; ++i) d[i] = x;
    return a;
}

// n 32-bit patterns, with the sign and exponent extremes among them, so that
// long runs go through every block width of the decode loops.
inline std::vector<uint32_t> patterns(size_t n, uint32_t seed) {
    const uint32_t extremes[] = {0x80000000u, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x00000001u, 0x7F800000u,
                                 0xFF800001u, 0x00008000u, 0x0000FFFFu, 0x00007FFFu, 0x3F800000u};
    std::vector<uint32_t> v(n);
    uint32_t x = seed | 1u;
    for (size_t i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        v[i] = i % 7 == 3 ? extremes[(i / 7) % 10] : x;
    }
    return v;
}

}  // namespace fiff_test

#endif
