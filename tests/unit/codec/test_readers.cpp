// The big-endian readers and the double-to-position rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "codec/be.h"

namespace {

// Checks that big-endian byte runs decode to the right signed, unsigned, 16-bit and float values,
// and that doubles become 32-bit positions by truncation. The BeReaders tests feed hand-written
// bytes to the readers, in the pointer form and in the form with a separate offset, and compare
// the results with constants or with words built by shifts. Floats are compared as bit patterns
// where ordinary comparison would hide a difference. The PositionRule tests cover the range check,
// the conversion and the rounding of sums.
uint32_t bits_of(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

TEST(BeReaders, Int32AndUint32ReadTheSamePattern) {
    struct Case { uint8_t b[4]; int32_t s; uint32_t u; } cases[] = {
        {{0x80, 0x00, 0x00, 0x00}, INT32_MIN, 2147483648u},
        {{0xFF, 0xFF, 0xFF, 0xFF}, -1, 4294967295u},
        {{0xFF, 0xFF, 0xFF, 0xFE}, -2, 4294967294u},
        {{0x7F, 0xFF, 0xFF, 0xFF}, INT32_MAX, 2147483647u},
        {{0x00, 0x00, 0x00, 0x00}, 0, 0u},
        {{0x01, 0x02, 0x03, 0x04}, 0x01020304, 0x01020304u},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(be_int32(c.b), c.s);
        EXPECT_EQ(be_uint32(c.b), c.u);
        EXPECT_EQ(be_int32(c.b, 0), c.s);
        // A double holds the unsigned reading exactly: the signed one plus 2^32 when negative.
        double expect = c.s < 0 ? c.s + 4294967296.0 : c.s;
        EXPECT_EQ(static_cast<double>(be_uint32(c.b)), expect);
    }
}

TEST(BeReaders, AnyPositionReadsItsOwnBytes) {
    // 00 00 00 10 at position 5, with bytes around it that would show a misread.
    std::vector<uint8_t> buf = {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0x00, 0x00, 0x00, 0x10, 0x99};
    EXPECT_EQ(be_int32(buf.data(), 5), 16);
    EXPECT_EQ(be_int32(buf.data() + 5), 16);
    EXPECT_EQ(be_uint32(buf.data() + 5), 16u);
    EXPECT_EQ(be_int16(buf.data(), 7), 16);
    // Bytes 3 and 4 are DD EE. The top bit is set, so the value is 0xDDEE - 0x10000 = -8722.
    EXPECT_EQ(be_int16(buf.data(), 3), static_cast<int16_t>(0xDDEE));
    // Every offset of a ramp, through both forms.
    std::vector<uint8_t> ramp(16);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<uint8_t>(0xF0 + i);
    for (int32_t p = 0; p + 4 <= 16; ++p) {
        // The casts come before the shifts because 0xF0 << 24 does not fit a signed int. At p = 0
        // the word is 0xF0F1F2F3; at the last p, 12, it is 0xFCFDFEFF.
        uint32_t expect = (static_cast<uint32_t>(0xF0 + p) << 24) | (static_cast<uint32_t>(0xF1 + p) << 16) |
                          (static_cast<uint32_t>(0xF2 + p) << 8) | static_cast<uint32_t>(0xF3 + p);
        EXPECT_EQ(be_uint32(ramp.data() + p), expect) << p;
        EXPECT_EQ(static_cast<uint32_t>(be_int32(ramp.data(), p)), expect) << p;
        EXPECT_EQ(bits_of(be_float32(ramp.data(), p)), expect) << p;
        EXPECT_EQ(bits_of(be_float32(ramp.data() + p)), expect) << p;
    }
}

TEST(BeReaders, Float32) {
    const uint8_t one[] = {0x3F, 0x80, 0x00, 0x00};
    const uint8_t minus_two[] = {0xC0, 0x00, 0x00, 0x00};
    const uint8_t inf[] = {0x7F, 0x80, 0x00, 0x00};
    const uint8_t ninf[] = {0xFF, 0x80, 0x00, 0x00};
    const uint8_t tiny[] = {0x00, 0x00, 0x00, 0x01};
    const uint8_t nzero[] = {0x80, 0x00, 0x00, 0x00};
    const uint8_t nan[] = {0xFF, 0xFF, 0xFF, 0xFE};
    const uint8_t snan[] = {0x7F, 0x80, 0x00, 0x01};
    EXPECT_EQ(be_float32(one), 1.0f);
    EXPECT_EQ(be_float32(minus_two, 0), -2.0f);
    EXPECT_EQ(be_float32(inf), std::numeric_limits<float>::infinity());
    EXPECT_EQ(be_float32(ninf), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(be_float32(tiny), std::numeric_limits<float>::denorm_min());
    // Widening keeps the subnormal exactly: 2^-149.
    EXPECT_EQ(static_cast<double>(be_float32(tiny)), std::ldexp(1.0, -149));
    // -0.0f equals 0.0f, so this line passes for either sign; the signbit check after it tells
    // them apart.
    EXPECT_EQ(be_float32(nzero), 0.0f);
    EXPECT_TRUE(std::signbit(be_float32(nzero)));
    EXPECT_TRUE(std::isnan(be_float32(nan)));
    // A NaN is unequal even to itself, so its pattern has to be compared as bits.
    EXPECT_EQ(bits_of(be_float32(nan)), 0xFFFFFFFEu);
    // Quieting this signalling NaN would set its top fraction bit and give 0x7FC00001, so the
    // check fails if the pattern changes on the way.
    EXPECT_EQ(bits_of(be_float32(snan)), 0x7F800001u);
}

TEST(BeReaders, Int16IsSigned) {
    struct Case { uint8_t b[2]; int16_t v; } cases[] = {
        {{0xFF, 0xFE}, -2}, {{0x80, 0x00}, -32768}, {{0x00, 0x03}, 3},
        {{0x7F, 0xFF}, 32767}, {{0xFF, 0xFF}, -1}, {{0x01, 0x00}, 256},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(be_int16(c.b), c.v);
        EXPECT_EQ(be_int16(c.b, 0), c.v);
        // Widening sign-extends: FF FE is -2, never 65534.
        EXPECT_EQ(static_cast<double>(be_int16(c.b)), static_cast<double>(c.v));
        EXPECT_EQ(static_cast<int32_t>(be_int16(c.b)), static_cast<int32_t>(c.v));
    }
    const uint8_t pair[] = {0x12, 0x80, 0x00, 0x34};
    // The pair at offset 1 is 80 00; a read from offset 0 would give 0x1280 = 4736 instead.
    EXPECT_EQ(be_int16(pair, 1), -32768);
    EXPECT_EQ(be_int16(pair + 2), 0x34);
}

TEST(PositionRule, TruncatesTowardZero) {
    struct Case { double x; int32_t v; } cases[] = {
        {7.0, 7},           {2.9, 2},           {-2.9, -2},         {0.0, 0},
        {-0.0, 0},          {0.999, 0},         {-0.999, 0},        {100.0 + 16.0, 116},
        {2147483647.0, INT32_MAX},               {2147483647.9, INT32_MAX},
        {-2147483648.0, INT32_MIN},              {-2147483648.9, INT32_MIN},
    };
    for (const Case &c : cases) {
        // The limits apply after truncation: 2147483647.9 fits because dropping the fraction
        // leaves INT32_MAX.
        ASSERT_TRUE(fits_int32(c.x)) << c.x;
        EXPECT_EQ(double_to_int(c.x), c.v) << c.x;
    }
}

TEST(PositionRule, SumFormedInFloatingPointCanRoundUp) {
    // This literal is stored as 64 - 2^-47. Doubles from 64 up are 2^-46 apart, so x + 16 falls
    // halfway between two of them and rounds to 80. Truncating x first gives 63, and 63 + 16 = 79.
    const double x = 63.99999999999999;
    EXPECT_EQ(double_to_int(x + 16.0), 80);
    EXPECT_EQ(double_to_int(x) + 16, 79);
    EXPECT_EQ(double_to_int(100.0 + 16.0), double_to_int(100.0) + 16);
}

TEST(PositionRule, FitsOnlyTheSigned32BitRange) {
    const double inf = std::numeric_limits<double>::infinity();
    // The first two values are the nearest whole numbers outside the range, one past INT32_MAX and
    // one below INT32_MIN.
    for (double x : {2147483648.0, -2147483649.0, 1e300, -1e300, inf, -inf,
                     std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(fits_int32(x)) << x;
    for (double x : {2147483647.999, -2147483648.999, 0.0, -0.5})
        EXPECT_TRUE(fits_int32(x)) << x;
}

}  // namespace
