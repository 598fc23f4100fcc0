// Command 10 (evoked buffers) and commands 11 to 13 (raw sample buffers).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fiff/fiff_fixtures.h"

namespace {

using namespace fiff_test;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// (s * scale + offset) * factor, in this order, in double.
double calibrated(int16_t s, float scale, float offset, double factor) {
    // The floats are widened before any arithmetic, so nothing is rounded to float. The tests
    // compare for exact equality, which needs the command to round at the same points.
    return (s * static_cast<double>(scale) + static_cast<double>(offset)) * factor;
}

qel_host::CallResult evoked(const std::vector<uint8_t> &b, const Array &L, const Array &cal) {
    Array B = bytes(b);
    return run(1, 10, {B.get(), L.get(), cal.get()});
}

TEST(EvokedShort, CalibratesEveryColumnWithItsFactor) {
    FiffWriter w;
    w.file_id();
    // evoked_tag takes the offset before the scale, the order in the tag's data, while calibrated
    // takes the scale first: here the offset is 0.25 and the scale 0.1.
    int32_t a = evoked_tag(w, 0.25f, 0.1f, {1, -2, 32767, -32768});
    int32_t b = evoked_tag(w, -1.5f, 3.3f, {100, -100, 7, 0});
    Array L = doubles({double(a), double(b), double(a)});
    // Factors go with list elements, not with tags: a is listed twice and gets f[0] in column 0
    // and f[2] in column 2.
    const double f[3] = {2.5e-13 * 0.7, 2.0, -3.0};
    Array cal = doubles({f[0], f[1], f[2], 99.0});  // elements past the tag count are not used
    auto r = evoked(w.bytes, L, cal);
    ASSERT_TRUE(r.ok) << r.error_message;
    EXPECT_EQ(mxGetClassID(r.out[0]), mxDOUBLE_CLASS);
    ASSERT_EQ(dims_of(r.out[0]), (std::vector<size_t>{4, 3}));
    std::vector<double> got = values<double>(r.out[0]);
    const int16_t sa[4] = {1, -2, 32767, -32768}, sb[4] = {100, -100, 7, 0};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(got[k], calibrated(sa[k], 0.1f, 0.25f, f[0])) << k;
        EXPECT_EQ(got[4 + k], calibrated(sb[k], 3.3f, -1.5f, f[1])) << k;
        EXPECT_EQ(got[8 + k], calibrated(sa[k], 0.1f, 0.25f, f[2])) << k;
    }
    // The order of the operations shows in the last bits.
    EXPECT_NE(got[1], -2 * (0.1f * f[0]) + 0.25f * f[0]);
}

// The header says 10 bytes: offset 0, scale 1 and one sample. The bytes 80 00 must be read as
// signed, -32768, and times the factor 2 that is -65536. Swapped offset and scale would give
// (-32768 * 0 + 1) * 2 = 2.
TEST(EvokedShort, MostNegativeSample) {
    FiffWriter w;
    int32_t a = w.header(kDataBuffer, kShortType, 10);
    w.f32(0).f32(1).raw({0x80, 0x00});
    auto r = evoked(w.bytes, scalar(a), scalar(2));
    ASSERT_TRUE(r.ok) << r.error_message;
    EXPECT_EQ(values<double>(r.out[0]), std::vector<double>{-65536});
}

TEST(EvokedShort, RowCountFromTheFirstTagSize) {
    // The count is size / 2 - 4, the 4 being the two leading floats measured in shorts. So 9 gives
    // 4 - 4 = 0, 13 gives 6 - 4 = 2 and 14 gives 7 - 4 = 3. Zero rows is valid.
    struct Case { int32_t size; size_t rows; } cases[] = {{8, 0}, {9, 0}, {10, 1}, {13, 2}, {14, 3}};
    for (const Case &c : cases) {
        FiffWriter w;
        w.file_id();
        int32_t a = evoked_tag(w, 1.0f, 2.0f, {5, 6, 7}, c.size);
        int32_t b = evoked_tag(w, 0.0f, 1.0f, {-1, -2, -3});
        auto r = evoked(w.bytes, doubles({double(a), double(b)}), doubles({1, 1}));
        ASSERT_TRUE(r.ok) << c.size << ": " << r.error_message;
        ASSERT_EQ(dims_of(r.out[0]), (std::vector<size_t>{c.rows, 2})) << c.size;
        std::vector<double> got = values<double>(r.out[0]);
        for (size_t k = 0; k < c.rows; ++k) {
            // With offset 1 and scale 2 the samples 5, 6, 7 become 11, 13, 15; the second tag,
            // with offset 0 and scale 1, keeps its samples as they are.
            EXPECT_EQ(got[k], 11.0 + 2 * k) << c.size;
            EXPECT_EQ(got[c.rows + k], -1.0 - k) << c.size;
        }
    }
}

TEST(EvokedShort, LaterTagsReadWithTheFirstCount) {
    FiffWriter w;
    w.file_id();
    int32_t a = evoked_tag(w, 0, 1, {1, 2, 3});
    // Only the first 3 of these 5 samples are used, since the first tag sets the count for all
    // columns.
    int32_t longer = evoked_tag(w, 0, 1, {10, 20, 30, 40, 50});
    int32_t shorter = evoked_tag(w, 0, 1, {5, 6, 7}, 10);  // says 1 sample; 3 are read
    auto r = evoked(w.bytes, doubles({double(a), double(longer), double(shorter)}), doubles({1, 1, 1}));
    ASSERT_TRUE(r.ok) << r.error_message;
    ASSERT_EQ(dims_of(r.out[0]), (std::vector<size_t>{3, 3}));
    EXPECT_EQ(values<double>(r.out[0]), (std::vector<double>{1, 2, 3, 10, 20, 30, 5, 6, 7}));
}

TEST(EvokedShort, PositionsAndListShapes) {
    FiffWriter w;
    w.file_id();
    int32_t a = evoked_tag(w, 0, 1, {1, 2});
    int32_t b = evoked_tag(w, 0, 1, {3, 4});
    // A column of positions is one tag; fractions truncate.
    auto r = evoked(w.bytes, column({double(b), double(a)}), scalar(1));
    ASSERT_TRUE(r.ok) << r.error_message;
    EXPECT_EQ(values<double>(r.out[0]), (std::vector<double>{3, 4}));
    r = evoked(w.bytes, doubles({b + 0.7, a + 0.2}), doubles({1, 1}));
    ASSERT_TRUE(r.ok) << r.error_message;
    EXPECT_EQ(values<double>(r.out[0]), (std::vector<double>{3, 4, 1, 2}));
}

TEST(EvokedShort, Errors) {
    FiffWriter w;
    w.file_id();
    int32_t a = evoked_tag(w, 0, 1, {1, 2, 3, 4});  // at 36, needs bytes 36 to 67
    const std::vector<uint8_t> file = w.bytes;
    const long long len = static_cast<long long>(file.size());
    const char *cmd = "evoked_short";

    EXPECT_TRUE(fails_with(evoked(file, empty_doubles(1, 0), scalar(1)), "badArgument", cmd, {"List"}));
    EXPECT_TRUE(fails_with(evoked(file, empty_doubles(0, 0), scalar(1)), "badArgument", cmd, {"List"}));
    // Two tags need at least two factors. Extra factors are accepted, too few are not.
    EXPECT_TRUE(fails_with(evoked(file, doubles({double(a), double(a)}), scalar(1)), "badArgument", cmd,
                           {"CalXRnge"}));
    EXPECT_TRUE(fails_with(evoked(file, scalar(a), empty_doubles(0, 0)), "badArgument", cmd, {"CalXRnge"}));
    Array B = bytes(file), L = scalar(a), cell = array_of(mxCELL_CLASS, {1, 1});
    Array L32 = array_of(mxINT32_CLASS, {1, 1});
    EXPECT_TRUE(fails_with(run(1, 10, {B.get(), L.get()}), "badArgument", cmd));
    EXPECT_TRUE(fails_with(run(1, 10, {cell.get(), L.get(), L.get()}), "badArgument", cmd, {"B"}));
    EXPECT_TRUE(fails_with(run(1, 10, {B.get(), L32.get(), L.get()}), "badArgument", cmd, {"List"}));

    // A later tag that cannot hold the first tag's count; the first out of B.
    EXPECT_TRUE(fails_with(evoked(file, doubles({double(a), double(len - 31)}), doubles({1, 1})), "outOfRange",
                           cmd, {"List element 2 (tag at byte " + std::to_string(len - 31),
                                 byte_range(len - 31, len), std::to_string(len) + " bytes"}));
    // A tag needs 16 + 8 + 4 * 2 = 32 bytes here, so a start at -1 ends at 30.
    EXPECT_TRUE(fails_with(evoked(file, doubles({double(a), -1}), doubles({1, 1})), "outOfRange", cmd,
                           {"List element 2", byte_range(-1, 30)}));
    // For the first element the 16-byte header is checked alone, before any size is known, so the
    // range ends at len.
    EXPECT_TRUE(fails_with(evoked(file, scalar(len - 15), scalar(1)), "outOfRange", cmd,
                           {byte_range(len - 15, len)}));
    EXPECT_TRUE(evoked(file, doubles({double(a), double(len - 32)}), doubles({1, 1})).ok);

    // The first tag's size decides the count for all: too small, or too large for B.
    for (int32_t size : {7, 6, 1, 0, -1, -2, INT32_MIN}) {
        // For these sizes size / 2 - 4 is negative. Size 7 is the nearest case: 7 / 2 - 4 = -1,
        // whereas (7 - 8) / 2 would truncate to 0 and let it through.
        FiffWriter s;
        int32_t p = evoked_tag(s, 0, 1, {1, 2, 3, 4}, size);
        EXPECT_TRUE(fails_with(evoked(s.bytes, scalar(p), scalar(1)), "badValue", cmd,
                               {"size " + std::to_string(size)}))
            << size;
    }
    FiffWriter big;
    // The count is 0x7FFFFFFF / 2 - 4 = 1073741819 samples, and the last byte is 23 + 2 *
    // 1073741819 = 2147483661. That is past the int32 range, hence the 2LL below and the need for
    // 64-bit range arithmetic.
    int32_t p = evoked_tag(big, 0, 1, {1, 2}, 0x7FFFFFFF);
    EXPECT_TRUE(fails_with(evoked(big.bytes, scalar(p), scalar(1)), "outOfRange", cmd,
                           {byte_range(0, 23 + 2LL * (0x7FFFFFFF / 2 - 4))}));

    for (double bad : {kNaN, kInf, -kInf, 1e10, -1e10}) {
        EXPECT_TRUE(fails_with(evoked(file, scalar(bad), scalar(1)), "badValue", cmd)) << bad;
        EXPECT_TRUE(fails_with(evoked(file, doubles({double(a), bad}), doubles({1, 1})), "badValue", cmd,
                               {"List element 2"}))
            << bad;
    }
}

// Commands 11 to 13, one table per element type.
struct RawCommand {
    // One row of the table that lets the raw tests run for three commands. width is the bytes per
    // element, both in the file and in the result.
    double code;
    const char *name;
    mxClassID id;
    int width;
};
// Some tests refer to these by index: 0 is short, 1 is long and 2 is float.
const RawCommand kRaw[3] = {{11, "raw_short", mxINT16_CLASS, 2},
                            {12, "raw_long", mxINT32_CLASS, 4},
                            {13, "raw_float", mxSINGLE_CLASS, 4}};

// Checks what holds for any list: the element class and a 1 by N shape with two dimensions. N is
// left to the caller, since it depends on the sizes.
qel_host::CallResult raw(const RawCommand &c, const std::vector<uint8_t> &b, const Array &L) {
    Array B = bytes(b);
    auto r = run(1, c.code, {B.get(), L.get()});
    if (r.ok) {
        EXPECT_EQ(mxGetClassID(r.out[0]), c.id) << c.name;
        EXPECT_EQ(mxGetM(r.out[0]), 1u) << c.name;
        EXPECT_EQ(mxGetNumberOfDimensions(r.out[0]), 2u) << c.name;
    }
    return r;
}

// Each tag yields its own whole elements, with no gap between tags, but the length comes from the
// sum of the sizes. That sum divided by the width is never less than the separate quotients added
// up, so the copies fit and what is over stays 0 at the end.
TEST(RawShort, ConcatenatesInListOrderWithTotalFromSummedSizes) {
    FiffWriter w;
    w.file_id();
    // The pairs are big-endian and signed: FF FE is -2, 80 00 is -32768, 7F FF is 32767 and 00 03
    // is 3.
    int32_t a = w.tag(kDataBuffer, kShortType, {0xFF, 0xFE, 0x80, 0x00, 0x7F, 0xFF, 0x00, 0x03});
    // Size 13: six samples and an odd byte.
    int32_t b = w.tag(kDataBuffer, kShortType, {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0x77});
    auto r = raw(kRaw[0], w.bytes, doubles({double(b), double(a), double(b)}));
    ASSERT_TRUE(r.ok) << r.error_message;
    // (13 + 8 + 13) / 2 = 17 elements; 16 are filled and the last stays 0.
    EXPECT_EQ(values<int16_t>(r.out[0]),
              (std::vector<int16_t>{1, 2, 3, 4, 5, 6, -2, -32768, 32767, 3, 1, 2, 3, 4, 5, 6, 0}));
}

TEST(RawLong, PartialWordsCountOnlyInTheTotal) {
    FiffWriter w;
    // The two bytes after the whole word must not appear in the output. Listed together, a and b
    // give (6 + 6) / 4 = 3 elements of which 2 are filled, so the last is 0.
    int32_t a = w.tag(kDataBuffer, kIntType, {0x80, 0, 0, 0, 0xAA, 0xBB});
    int32_t b = w.tag(kDataBuffer, kIntType, {0xFF, 0xFF, 0xFF, 0xFF, 0xCC, 0xDD});
    int32_t c = w.tag(kDataBuffer, kIntType, be_words({0x7FFFFFFF, -5}));
    auto r = raw(kRaw[1], w.bytes, doubles({double(a), double(b)}));
    ASSERT_TRUE(r.ok) << r.error_message;
    EXPECT_EQ(values<int32_t>(r.out[0]), (std::vector<int32_t>{INT32_MIN, -1, 0}));
    r = raw(kRaw[1], w.bytes, doubles({double(c), double(a), double(c)}));
    ASSERT_TRUE(r.ok) << r.error_message;
    // (8 + 6 + 8) / 4 = 5 = 2 + 1 + 2.
    EXPECT_EQ(values<int32_t>(r.out[0]), (std::vector<int32_t>{0x7FFFFFFF, -5, INT32_MIN, 0x7FFFFFFF, -5}));
}

TEST(RawFloat, EmptyTagLeavesNoGapAndBitsAreKept) {
    FiffWriter w;
    int32_t a = w.tag(kDataBuffer, kFloatType, {0x3F, 0x80, 0, 0, 0xFF, 0x80, 0, 0, 0x7F, 0xC0, 0x12, 0x34});
    int32_t empty = w.tag(kDataBuffer, kFloatType, {});
    int32_t b = w.tag(kDataBuffer, kFloatType, {0x80, 0, 0, 0, 0, 0, 0, 1, 0xC0, 0, 0, 0});
    // The tag of size 0 adds nothing to the length or the output, so b's values follow a's
    // directly.
    auto r = raw(kRaw[2], w.bytes, doubles({double(a), double(empty), double(b)}));
    ASSERT_TRUE(r.ok) << r.error_message;
    std::vector<float> got = values<float>(r.out[0]);
    // Compared as bits because == on floats would fail for the NaN and would miss a lost sign on
    // -0.0. The values include -infinity, a NaN with extra bits set, -0.0 and the smallest
    // subnormal.
    const uint32_t want[6] = {0x3F800000, 0xFF800000, 0x7FC01234, 0x80000000, 0x00000001, 0xC0000000};
    ASSERT_EQ(got.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        uint32_t bits;
        std::memcpy(&bits, &got[k], 4);
        EXPECT_EQ(bits, want[k]) << k;
    }
}

TEST(RawSamples, ListShapesAndPositions) {
    FiffWriter w;
    w.file_id();
    int32_t a = w.tag(kDataBuffer, kIntType, be_words({1, 2}));
    int32_t b = w.tag(kDataBuffer, kIntType, be_words({3, 4}));
    for (const RawCommand &c : kRaw) {
        // The raw commands accept an empty list and return 1 by 0, whereas command 10 rejects it.
        for (const Array &none : {empty_doubles(1, 0), empty_doubles(0, 0)}) {
            auto r = raw(c, w.bytes, none);
            ASSERT_TRUE(r.ok) << c.name << ": " << r.error_message;
            EXPECT_EQ(dims_of(r.out[0]), (std::vector<size_t>{1, 0})) << c.name;
        }
        // A column is one tag, its first; fractions truncate.
        auto r = raw(c, w.bytes, column({double(b), double(a)}));
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error_message;
        // One tag of 8 bytes gives 4 shorts or 2 four-byte elements; the int type declared in the
        // tag does not stop the other two commands.
        EXPECT_EQ(mxGetN(r.out[0]), static_cast<size_t>(8 / c.width)) << c.name;
        auto f = raw(c, w.bytes, doubles({b + 0.7, a + 0.999}));
        ASSERT_TRUE(f.ok) << c.name << ": " << f.error_message;
        ASSERT_EQ(mxGetN(f.out[0]), static_cast<size_t>(16 / c.width)) << c.name;
        if (c.code == 12) {
            EXPECT_EQ(values<int32_t>(f.out[0]), (std::vector<int32_t>{3, 4, 1, 2}));
        }
        if (c.code == 11) {
            // Each big-endian int splits into its high and low short, so 3 becomes 0, 3.
            EXPECT_EQ(values<int16_t>(f.out[0]), (std::vector<int16_t>{0, 3, 0, 4, 0, 1, 0, 2}));
        }
    }
}

TEST(RawSamples, Errors) {
    FiffWriter w;
    w.file_id();
    int32_t a = w.tag(kDataBuffer, kIntType, be_words({1, 2}));  // 36 to 59
    int32_t neg = w.header(kDataBuffer, kIntType, -4);            // 60
    int32_t cut = w.header(kDataBuffer, kIntType, 100);           // 76, 4 bytes follow
    w.zeros(4);
    const std::vector<uint8_t> file = w.bytes;
    const long long len = static_cast<long long>(file.size());
    Array B = bytes(file), cell = array_of(mxCELL_CLASS, {1, 1}), L32 = array_of(mxINT32_CLASS, {1, 1});
    Array L = scalar(a);

    // One tag of 1000000 bytes listed 2148 times: the sizes add up past 2^31 - 1.
    FiffWriter huge;
    // 2147 copies would total 2147000000 and still fit an int32; the 2148th brings 2148000000,
    // above 2147483647. The message must name elements 1 to 2148.
    huge.header(kDataBuffer, kIntType, 1000000);
    huge.zeros(1000000);

    for (const RawCommand &c : kRaw) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(fails_with(raw(c, file, doubles({double(a), double(neg)})), "badValue", c.name,
                               {"List element 2 (tag at byte 60)", "negative size, -4"}));
        // The tag claims 100 data bytes, so the range ends at 76 + 16 + 100 - 1 = 76 + 115.
        EXPECT_TRUE(fails_with(raw(c, file, doubles({double(a), double(cut)})), "outOfRange", c.name,
                               {"List element 2 (tag at byte 76)", byte_range(76, 76 + 115)}));
        EXPECT_TRUE(fails_with(raw(c, file, scalar(len - 15)), "outOfRange", c.name, {byte_range(len - 15, len)}));
        // With no size to read at this position, the reported range is the 16-byte header alone,
        // -16 to -1.
        EXPECT_TRUE(fails_with(raw(c, file, doubles({double(a), -16})), "outOfRange", c.name,
                               {"List element 2", byte_range(-16, -1)}));
        EXPECT_TRUE(fails_with(raw(c, huge.bytes, repeated(0, 2148)), "badValue", c.name,
                               {"1 to 2148", "2147483647"}));
        for (double bad : {kNaN, kInf, -kInf, 1e10, 2147483648.0})
            EXPECT_TRUE(fails_with(raw(c, file, doubles({double(a), bad})), "badValue", c.name, {"List element 2"}))
                << bad;
        EXPECT_TRUE(fails_with(run(1, c.code, {B.get()}), "badArgument", c.name));
        EXPECT_TRUE(fails_with(run(1, c.code, {cell.get(), L.get()}), "badArgument", c.name, {"B"}));
        EXPECT_TRUE(fails_with(run(1, c.code, {B.get(), L32.get()}), "badArgument", c.name, {"List"}));
    }
    // The same large tag listed twice gives both its runs.
    auto r = raw(kRaw[0], huge.bytes, repeated(0, 2));
    ASSERT_TRUE(r.ok) << r.error_message;
    EXPECT_EQ(mxGetN(r.out[0]), 1000000u);
}

// Long runs at odd byte positions, against a decode of one value at a time.
TEST(RawSamples, LongUnalignedRunsMatchOneByOne) {
    for (const RawCommand &c : kRaw) {
        SCOPED_TRACE(c.name);
        const size_t counts[2] = {133, 77};
        FiffWriter w;
        // Three bytes of padding put the first header at 3. The data sizes are even, so the second
        // header is at an odd position too: 285 for shorts, 551 for four-byte elements.
        w.zeros(3);
        std::vector<uint32_t> want[2];
        int32_t at[2];
        for (int t = 0; t < 2; ++t) {
            want[t] = patterns(counts[t], 77u + t);
            at[t] = w.header(kDataBuffer, kIntType, static_cast<int32_t>(counts[t]) * c.width);
            for (uint32_t &v : want[t]) {
                if (c.width == 2) {
                    // Writes through the reference, so want keeps just the 16 bits that go into
                    // the file and the later comparison matches.
                    v &= 0xFFFF;
                    uint16_t h = static_cast<uint16_t>(v);
                    int16_t x;
                    std::memcpy(&x, &h, 2);
                    w.i16(x);
                } else {
                    int32_t x;
                    std::memcpy(&x, &v, 4);
                    w.i32(x);
                }
            }
        }
        auto r = raw(c, w.bytes, doubles({double(at[0]), double(at[1]), double(at[0])}));
        ASSERT_TRUE(r.ok) << r.error_message;
        // The expected order is the list order: 133, 77 and 133 elements, 343 in all. The sizes
        // are whole multiples of the width, so no zeros are left at the end.
        std::vector<uint32_t> all = want[0];
        all.insert(all.end(), want[1].begin(), want[1].end());
        all.insert(all.end(), want[0].begin(), want[0].end());
        ASSERT_EQ(mxGetN(r.out[0]), all.size());
        // The result is compared as raw bits in native byte order, which also covers the float
        // command, where a NaN would not equal itself.
        const uint8_t *got = static_cast<const uint8_t *>(mxGetData(r.out[0]));
        for (size_t i = 0; i < all.size(); ++i) {
            uint32_t v = 0;
            if (c.width == 2) {
                uint16_t h;
                std::memcpy(&h, got + 2 * i, 2);
                v = h;
            } else {
                std::memcpy(&v, got + 4 * i, 4);
            }
            ASSERT_EQ(v, all[i]) << "element " << i;
        }
    }
}

TEST(EvokedShort, LongUnalignedColumnsMatchOneByOne) {
    const size_t n = 133;
    FiffWriter w;
    w.zeros(5);
    std::vector<int16_t> s[2];
    int32_t at[2];
    const float scale[2] = {0.37f, -3.1e-5f}, offset[2] = {-12.5f, 0.01f};
    for (int t = 0; t < 2; ++t) {
        // The size is 8 bytes for offset and scale plus 2 per sample, here 274.
        at[t] = w.header(kDataBuffer, kShortType, static_cast<int32_t>(8 + 2 * n));
        w.f32(offset[t]).f32(scale[t]);
        for (uint32_t v : patterns(n, 5u + t)) {
            uint16_t h = static_cast<uint16_t>(v);
            int16_t x;
            std::memcpy(&x, &h, 2);
            s[t].push_back(x);
            w.i16(x);
        }
        w.u8(0x5A);  // tags at odd positions
    }
    const double f[2] = {1.7e-13, -2.5};
    auto r = evoked(w.bytes, doubles({double(at[0]), double(at[1])}), doubles({f[0], f[1]}));
    ASSERT_TRUE(r.ok) << r.error_message;
    ASSERT_EQ(dims_of(r.out[0]), (std::vector<size_t>{n, 2}));
    std::vector<double> got = values<double>(r.out[0]);
    // Column t belongs to tag t, and the match must be exact. Evaluating in another order, or with
    // a fused multiply-add that rounds once, could change the last bit.
    for (int t = 0; t < 2; ++t)
        for (size_t k = 0; k < n; ++k)
            ASSERT_EQ(got[t * n + k], calibrated(s[t][k], scale[t], offset[t], f[t])) << "column " << t << " row " << k;
}

}  // namespace
