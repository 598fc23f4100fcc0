// Commands 2 to 5 (runs of big-endian values as typed columns) and the
// converters behind them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "codec/be_copy.h"
#include "support/expect_errors.h"
#include "support/host_call.h"

namespace {

// Runs commands 2 to 5 through the host call and checks the class, shape and exact bits of the
// returned column, then calls the converters directly with raw pointers. The kCmds table drives
// the tests that apply to all four commands alike. Source bytes come from a repeatable generator,
// and the expected words are rebuilt from those bytes by shifts, so the converters are not checked
// against themselves. The Errors test sorts failures into wrong arguments, wrong values and
// sources that are too short.
const double nan_ = std::numeric_limits<double>::quiet_NaN();

// A byte pattern in which every 2- and 4-byte window differs from its
// neighbours, so a converter that reads at the wrong offset shows.
std::vector<uint8_t> pattern(size_t n, uint32_t seed = 1) {
    std::vector<uint8_t> v(n);
    // Unsigned arithmetic wraps modulo 2^32, so a given n and seed produce the same bytes on each
    // run and a failure can be repeated.
    uint32_t x = seed * 2654435761u + 12345u;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of a generator of this kind repeat after
        // short periods.
        v[i] = static_cast<uint8_t>(x >> 24);
    }
    return v;
}

uint32_t word_at(const std::vector<uint8_t> &b, size_t at) {
    // Shifting gives the same word on hosts of either byte order: 01 02 03 04 becomes 0x01020304.
    // The caller must leave at + 3 inside the vector, as nothing checks it here.
    return (static_cast<uint32_t>(b[at]) << 24) | (static_cast<uint32_t>(b[at + 1]) << 16) |
           (static_cast<uint32_t>(b[at + 2]) << 8) | b[at + 3];
}
uint16_t half_at(const std::vector<uint8_t> &b, size_t at) {
    return static_cast<uint16_t>((b[at] << 8) | b[at + 1]);
}

// The 32-bit patterns of a 4-byte-element result.
std::vector<uint32_t> bits32(const mxArray *a) {
    std::vector<uint32_t> v(mxGetNumberOfElements(a));
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes. The copy assumes 4-byte elements, so 16-bit results must not come through here.
    if (!v.empty()) std::memcpy(v.data(), mxGetData(a), v.size() * 4);
    return v;
}

// One row per command: the code passed to run, the class of the result, the source bytes taken per
// value, and the name expected in error messages.
struct Cmd { double code; mxClassID id; size_t width; const char *name; };
const Cmd kCmds[] = {{2, mxUINT32_CLASS, 4, "swap_uint32"}, {3, mxINT32_CLASS, 4, "swap_int32"},
                     {4, mxSINGLE_CLASS, 4, "swap_single"}, {5, mxINT16_CLASS, 2, "swap_int16"}};

void expect_column(const qel_host::CallResult &r, mxClassID id, size_t n) {
    // A failed ASSERT leaves only this helper, not the test that called it. A caller that goes on
    // to read r.out in a loop has to check r.ok itself.
    ASSERT_TRUE(r.ok) << r.error_id << " " << r.error_message;
    ASSERT_NE(r.out[0], nullptr);
    EXPECT_EQ(mxGetClassID(r.out[0]), id);
    // The shape is n by 1 even when n is 0, so an empty result must be 0 by 1 and not 0 by 0.
    EXPECT_EQ(dims_of(r.out[0]), (std::vector<size_t>{n, 1}));
}

TEST(Swap, TwoArgumentsReadOneValue) {
    Array b = bytes({0xFF, 0xFF, 0xFF, 0xFE, 0x12, 0x34});
    auto u = run(1, 2, {b.get()});
    expect_column(u, mxUINT32_CLASS, 1);
    EXPECT_EQ(values<uint32_t>(u.out[0]), std::vector<uint32_t>{4294967294u});

    auto s = run(1, 3, {b.get()});
    expect_column(s, mxINT32_CLASS, 1);
    EXPECT_EQ(values<int32_t>(s.out[0]), std::vector<int32_t>{-2});

    auto f = run(1, 4, {b.get()});
    expect_column(f, mxSINGLE_CLASS, 1);
    EXPECT_TRUE(std::isnan(values<float>(f.out[0])[0]));
    EXPECT_EQ(bits32(f.out[0]), std::vector<uint32_t>{0xFFFFFFFEu});

    // Only the first two bytes count for this command: FF FF is -1, and the FE that ends the
    // 4-byte value plays no part.
    auto h = run(1, 5, {b.get()});
    expect_column(h, mxINT16_CLASS, 1);
    EXPECT_EQ(values<int16_t>(h.out[0]), std::vector<int16_t>{-1});
}

TEST(Swap, ExactValues) {
    Array shorts = bytes({0x80, 0x00, 0x7F, 0xFF, 0x00, 0x03});
    // The temporary made by scalar(3) lives until the end of the full expression, so its pointer
    // stays valid until run has returned.
    auto h = run(1, 5, {shorts.get(), scalar(3).get()});
    expect_column(h, mxINT16_CLASS, 3);
    EXPECT_EQ(values<int16_t>(h.out[0]), (std::vector<int16_t>{-32768, 32767, 3}));

    Array singles = bytes({0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00});
    auto f = run(1, 4, {singles.get(), scalar(2).get()});
    expect_column(f, mxSINGLE_CLASS, 2);
    EXPECT_EQ(values<float>(f.out[0]), (std::vector<float>{1.0f, -2.0f}));

    // A signalling NaN, infinity, -0 and a subnormal keep their bits.
    Array odd = bytes({0x7F, 0x80, 0x00, 0x01, 0x7F, 0x80, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00,
                       0x00, 0x00, 0x00, 0x01});
    auto g = run(1, 4, {odd.get(), scalar(4).get()});
    expect_column(g, mxSINGLE_CLASS, 4);
    // Compared as bits because the NaN would be unequal to itself and -0 would pass for +0.
    EXPECT_EQ(bits32(g.out[0]),
              (std::vector<uint32_t>{0x7F800001u, 0x7F800000u, 0x80000000u, 0x00000001u}));

    Array words = bytes({0x80, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1});
    auto s = run(1, 3, {words.get(), scalar(3).get()});
    expect_column(s, mxINT32_CLASS, 3);
    EXPECT_EQ(values<int32_t>(s.out[0]), (std::vector<int32_t>{INT32_MIN, INT32_MAX, 1}));
    auto u = run(1, 2, {words.get(), scalar(3).get()});
    expect_column(u, mxUINT32_CLASS, 3);
    EXPECT_EQ(values<uint32_t>(u.out[0]), (std::vector<uint32_t>{2147483648u, 2147483647u, 1u}));
}

TEST(Swap, CountRule) {
    Array b = bytes(pattern(64));
    for (const Cmd &c : kCmds) {
        // N truncates toward zero; only the first element of N is read, and
        // arguments after N are ignored.
        auto r = run(1, c.code, {b.get(), scalar(2.9).get()});
        expect_column(r, c.id, 2);
        // A count of 100 would need at least 200 bytes and the source has 64, so reading the
        // second element would fail the call. The NaN in third place would likewise be rejected if
        // it were taken as a count.
        auto r2 = run(1, c.code, {b.get(), doubles({3, 100}).get(), scalar(nan_).get()});
        expect_column(r2, c.id, 3);
        auto r0 = run(1, c.code, {b.get(), scalar(0).get()});
        expect_column(r0, c.id, 0);
        auto rs = run(1, c.code, {b.get(), scalar(0.999).get()});
        expect_column(rs, c.id, 0);
        // N = 0 reads nothing, so even an empty source will do.
        Array none = array_of(mxUINT8_CLASS, {0, 0});
        expect_column(run(1, c.code, {none.get(), scalar(0).get()}), c.id, 0);
        // The result goes to slot 0 whatever nlhs is.
        auto z = run(0, c.code, {b.get(), scalar(1).get()});
        expect_column(z, c.id, 1);
        auto many = run(3, c.code, {b.get(), scalar(1).get()});
        expect_column(many, c.id, 1);
        // Asking for three outputs fills slot 0 only; the other two stay null.
        EXPECT_EQ(many.out[1], nullptr);
        EXPECT_EQ(many.out[2], nullptr);
    }
}

// Every element of every length up to a few vector widths, against the bytes
// themselves; the source exactly long enough or with surplus bytes, which
// are ignored.
TEST(Swap, EveryElementOfManyLengths) {
    for (const Cmd &c : kCmds) {
        for (size_t n = 0; n <= 70; ++n) {
            // Three surplus bytes are less than one 4-byte value but hold a whole 16-bit one, so
            // the length of the result must follow N and not the size of the source.
            for (size_t surplus : {size_t(0), size_t(3)}) {
                std::vector<uint8_t> src = pattern(n * c.width + surplus, static_cast<uint32_t>(n));
                Array b = bytes(src);
                auto r = run(1, c.code, {b.get(), scalar(static_cast<double>(n)).get()});
                expect_column(r, c.id, n);
                // expect_column cannot end this test, so stop here rather than read the output of
                // a failed call.
                if (!r.ok) return;
                if (c.width == 2) {
                    std::vector<int16_t> got = values<int16_t>(r.out[0]);
                    for (size_t i = 0; i < n; ++i)
                        ASSERT_EQ(static_cast<uint16_t>(got[i]), half_at(src, 2 * i))
                            << "code " << c.code << " n " << n << " i " << i;
                } else {
                    // Commands 2 to 4 share this branch because the bits are compared, whatever
                    // the class. For i = 2 the expected word comes from bytes 8 to 11.
                    std::vector<uint32_t> got = bits32(r.out[0]);
                    for (size_t i = 0; i < n; ++i)
                        ASSERT_EQ(got[i], word_at(src, 4 * i))
                            << "code " << c.code << " n " << n << " i " << i;
                }
            }
        }
    }
}

TEST(Swap, SliceFromAnOddByteDecodesLikeAnAlignedOne) {
    // The values 1, -2, 3 (int32) start at byte 5 of a file; the caller passes B(6:end).
    std::vector<uint8_t> file = {9, 9, 9, 9, 9, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFE, 0, 0, 0, 3, 7};
    // Dropping five bytes leaves 00 00 00 01, FF FF FF FE, 00 00 00 03 and a surplus 07. B(6:end)
    // counts from 1, so it starts at the same byte as begin() + 5.
    Array slice = bytes(std::vector<uint8_t>(file.begin() + 5, file.end()));
    auto r = run(1, 3, {slice.get(), scalar(3).get()});
    expect_column(r, mxINT32_CLASS, 3);
    EXPECT_EQ(values<int32_t>(r.out[0]), (std::vector<int32_t>{1, -2, 3}));
    // The same bytes taken in pairs are 0000, 0001 and FFFF, hence 0, 1 and -1.
    auto h = run(1, 5, {slice.get(), scalar(3).get()});
    expect_column(h, mxINT16_CLASS, 3);
    EXPECT_EQ(values<int16_t>(h.out[0]), (std::vector<int16_t>{0, 1, -1}));
}

TEST(Swap, SourceOfAnyNumericClassIsTakenAsBytes) {
    // A double source: its 8 storage bytes are the run.
    Array d = scalar(0.0);
    uint8_t raw[8] = {0x00, 0x00, 0x00, 0x05, 0xFF, 0xFF, 0xFF, 0xFB};
    // The storage is overwritten directly, so the number the double held does not matter. Its
    // eight bytes are exactly two int32 values, 5 and 0xFFFFFFFB = -5.
    std::memcpy(mxGetPr(d.get()), raw, 8);
    auto r = run(1, 3, {d.get(), scalar(2).get()});
    expect_column(r, mxINT32_CLASS, 2);
    EXPECT_EQ(values<int32_t>(r.out[0]), (std::vector<int32_t>{5, -5}));
}

// The converters at every source alignment, including the unaligned
// pointers a slice of a file gives; nothing beyond count is written.
TEST(BeCopy, EveryAlignmentAndLength) {
    // The furthest read ends at 7 + 4 * 70 = 287 bytes, inside the 328 made here.
    std::vector<uint8_t> src = pattern(4 * 80 + 8, 7);
    for (size_t off = 0; off < 8; ++off) {
        for (int32_t n = 0; n <= 70; ++n) {
            const uint8_t *s = src.data() + off;
            // Each destination has one element more than n, filled with a known value. It must
            // survive the copy, and it also keeps the vector non-empty when n is 0.
            std::vector<uint32_t> u(n + 1, 0xDEADBEEFu);
            be_copy(s, u.data(), n);
            std::vector<int32_t> i32(n + 1, 0x5A5A5A5A);
            be_copy(s, i32.data(), n);
            std::vector<float> f(n + 1, 42.0f);
            be_copy(s, f.data(), n);
            std::vector<int16_t> h(n + 1, 0x5A5A);
            be_copy(s, h.data(), n);
            for (int32_t i = 0; i < n; ++i) {
                uint32_t w = word_at(src, off + 4 * i);
                ASSERT_EQ(u[i], w) << off << " " << n << " " << i;
                ASSERT_EQ(static_cast<uint32_t>(i32[i]), w) << off << " " << n << " " << i;
                // The float is compared through its bits, since some patterns may be NaN and would
                // fail an ordinary comparison.
                uint32_t fb;
                std::memcpy(&fb, &f[i], 4);
                ASSERT_EQ(fb, w) << off << " " << n << " " << i;
                ASSERT_EQ(static_cast<uint16_t>(h[i]), half_at(src, off + 2 * i)) << off << " " << n << " " << i;
            }
            ASSERT_EQ(u[n], 0xDEADBEEFu);
            ASSERT_EQ(i32[n], 0x5A5A5A5A);
            ASSERT_EQ(f[n], 42.0f);
            ASSERT_EQ(h[n], 0x5A5A);
        }
    }
}

TEST(BeCopy, NonPositiveCountWritesNothing) {
    std::vector<uint8_t> src = pattern(16);
    uint32_t u = 1;
    int32_t i = 4;
    float f = 2.0f;
    int16_t h = 3;
    // INT32_MIN is included because it would become an enormous count if converted to an unsigned
    // size. The destinations are single variables whose starting values show a stray write.
    for (int32_t n : {0, -1, INT32_MIN}) {
        be_copy(src.data(), &u, n);
        be_copy(src.data(), &i, n);
        be_copy(src.data(), &f, n);
        be_copy(src.data(), &h, n);
    }
    EXPECT_EQ(u, 1u);
    EXPECT_EQ(i, 4);
    EXPECT_EQ(f, 2.0f);
    EXPECT_EQ(h, 3);
}

TEST(Swap, Errors) {
    Array four = bytes({0, 0, 0, 1, 0, 0, 0, 2});
    // This count holds a valid 1, so its class is the only thing left to reject.
    Array i32n = array_of(mxINT32_CLASS, {1, 1});
    int32_t one = 1;
    std::memcpy(mxGetData(i32n.get()), &one, 4);
    Array cell = array_of(mxCELL_CLASS, {1, 1});
    Array empty_n = array_of(mxDOUBLE_CLASS, {0, 0});
    Array cplx(qel_host::make_array(mxDOUBLE_CLASS, {1, 1}, true));
    Array n_one = scalar(1), n_neg = scalar(-1), n_nan = scalar(nan_), n_huge = scalar(1e10);
    for (const Cmd &c : kCmds) {
        // One value more than the 8 source bytes hold: 3 for the 4-byte commands, which need 12
        // bytes, and 5 for the 16-bit one, which needs 10.
        Array n_big = scalar(static_cast<double>(8 / c.width + 1));
        expect_errors(c.code, c.name, {
            {"negative N", {four.get(), n_neg.get()}, "qel_core:badValue"},
            {"NaN N", {four.get(), n_nan.get()}, "qel_core:badValue"},
            {"N beyond 32 bits", {four.get(), n_huge.get()}, "qel_core:badValue"},
            {"too few bytes", {four.get(), n_big.get()}, "qel_core:outOfRange"},
            {"N as int32", {four.get(), i32n.get()}, "qel_core:badArgument"},
            {"empty N", {four.get(), empty_n.get()}, "qel_core:badArgument"},
            {"complex N", {four.get(), cplx.get()}, "qel_core:badArgument"},
            {"cell source", {cell.get(), n_one.get()}, "qel_core:badArgument"},
            {"no source", {}, "qel_core:badArgument"},
        });
    }
    // Two-argument form with fewer bytes than one value.
    Array three = bytes({1, 2, 3});
    for (double code : {2, 3, 4}) EXPECT_EQ(run(1, code, {three.get()}).error_id, "qel_core:outOfRange");
    Array single = bytes({1});
    EXPECT_EQ(run(1, 5, {single.get()}).error_id, "qel_core:outOfRange");
    // The three bytes that were too few for a 4-byte value are enough for one int16, and the third
    // is ignored.
    EXPECT_TRUE(run(1, 5, {three.get()}).ok);
    // The message says which command and which bytes.
    auto r = run(1, 3, {four.get(), scalar(3).get()});
    EXPECT_NE(r.error_message.find("swap_int32"), std::string::npos) << r.error_message;
    // Three int32 values need 12 bytes, named by the first and last index, 0 to 11.
    EXPECT_NE(r.error_message.find("0 to 11"), std::string::npos) << r.error_message;
}

}  // namespace
