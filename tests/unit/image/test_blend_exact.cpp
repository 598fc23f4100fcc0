// The blend's multiply-and-shift division against plain division: every
// (a, b) byte pair, for a table of weight pairs, on every kernel target, and
// through command 23 itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "codec/exact_div.h"
#include "codec/kernels.h"
#include "image/blend_kernels.h"
#include "support/host_call.h"

namespace {

const KernelTarget kTargets[] = {kTargetPortable, kTargetSse2, kTargetAvx2};

// The loop as written with division, the reference for every form.
void blend_by_division(const uint8_t *a, const uint8_t *b, uint8_t *c, int64_t P, int32_t w1, int32_t w2,
                       uint8_t bg) {
    int32_t sum = w1 + w2;
    for (int64_t k = 0; k < P; ++k) {
        bool black = (a[k] | a[P + k] | a[2 * P + k]) == 0 || (b[k] | b[P + k] | b[2 * P + k]) == 0;
        for (int ch = 0; ch < 3; ++ch) {
            int64_t at = ch * P + k;
            c[at] = black ? bg : static_cast<uint8_t>((w1 * a[at] + w2 * b[at]) / sum);
        }
    }
}

// Weight pairs: the usual coefficients, one weight zero, negative weights
// and negative sums, weights beyond 16 bits, and the largest the checks of
// command 23 allow (255 * (|w1| + |w2|) <= INT32_MAX, so |w1| + |w2| <= 8421504).
const struct {
    int32_t w1, w2;
} kWeights[] = {
    {50, 50},     {28, 72},       {100, 0},       {0, 100},       {200, -100},     {-50, -50},
    {1, 1},       {3, 4},         {7, -3},        {-100, 300},    {1, -2},         {-3, 1},
    {99, 1},      {33, 33},       {0, -7},        {12345, 678},   {32767, 1},      {32768, 32769},
    {-32768, 65535}, {65536, -1}, {8421503, 1},   {-4000000, 4421504}, {8421504, 0}, {-8421504, 0},
    {4210752, 4210752}, {255, 256}, {-1, -1},     {127, -255},
};

// P = 65536 + 37 pixels.  Pixel k < 65536 carries the pair (a, b) = (k & 255,
// k >> 8) in channel 0, (b, a) in channel 1 and (a ^ b, 255 - a) in channel 2,
// so each channel sees every pair and some pixels are black; the tail
// beyond the vector blocks repeats random pixels.
struct Images {
    int64_t P;
    std::vector<uint8_t> a, b;
};

Images all_pairs() {
    Images im;
    im.P = 65536 + 37;
    int64_t P = im.P;
    im.a.assign(3 * P + 1, 0);
    im.b.assign(3 * P + 1, 0);
    std::mt19937 rng(9);
    for (int64_t k = 0; k < P; ++k) {
        uint32_t x = k < 65536 ? static_cast<uint32_t>(k) : rng() & 0xFFFF;
        uint8_t a = x & 255, b = x >> 8;
        im.a[k] = a, im.b[k] = b;
        im.a[P + k] = b, im.b[P + k] = a;
        im.a[2 * P + k] = a ^ b, im.b[2 * P + k] = 255 - a;
    }
    return im;
}

TEST(BlendExact, AllBytePairsEveryTarget) {
    Images im = all_pairs();
    int64_t P = im.P;
    std::vector<uint8_t> expect(3 * P), got(3 * P + 1);
    for (const auto &w : kWeights) {
        ASSERT_LE(255LL * (std::llabs(w.w1) + std::llabs(w.w2)), INT32_MAX);
        for (uint8_t bg : {uint8_t(0), uint8_t(255)}) {
            blend_by_division(im.a.data(), im.b.data(), expect.data(), P, w.w1, w.w2, bg);
            for (KernelTarget t : kTargets) {
                if (!kernel_target_available(t)) continue;
                SCOPED_TRACE(testing::Message() << "target " << t << " w1=" << w.w1 << " w2=" << w.w2
                                                << " bg=" << int(bg));
                // Both at offset 0 and at odd offsets of every array.
                for (int off : {0, 1}) {
                    got.assign(3 * P + 1, 0x5A);
                    std::vector<uint8_t> a(im.a), b(im.b);
                    if (off) {
                        a.insert(a.begin(), 0x77);
                        b.insert(b.begin(), 0x77);
                    }
                    blend_pixels_on(t, a.data() + off, b.data() + off, got.data() + off, P, w.w1, w.w2, bg);
                    for (int64_t i = 0; i < 3 * P; ++i)
                        ASSERT_EQ(int(got[off + i]), int(expect[i]))
                            << "off=" << off << " plane " << i / P << " pixel " << i % P;
                    EXPECT_EQ(got[off ? 0 : 3 * P], 0x5A);  // nothing written outside
                }
            }
        }
    }
}

// A zero weight sum with every pixel black in one image: no division at all,
// every pixel takes the background.
TEST(BlendExact, ZeroSumAllBlack) {
    int64_t P = 77;
    std::vector<uint8_t> a(3 * P, 9), b(3 * P, 0), out(3 * P);
    for (KernelTarget t : kTargets) {
        if (!kernel_target_available(t)) continue;
        blend_pixels_on(t, a.data(), b.data(), out.data(), P, 5, -5, 255);
        for (uint8_t v : out) ASSERT_EQ(v, 255);
    }
}

// The divisor itself, at the edges of its argument: numerators 0, around
// multiples of d and up to 2^31 - 1, for divisors around powers of two.
TEST(BlendExact, ExactDivisorEdges) {
    std::vector<uint32_t> ds = {1, 2, 3, 5, 7, 10, 100, 255, 256, 257, 65535, 65536, 65537, 8421504,
                                0x7FFFFFFFu, 0x40000000u, 0x40000001u, 0x3FFFFFFFu};
    for (int l = 1; l < 31; ++l)
        for (int64_t delta : {-1, 0, 1}) ds.push_back(static_cast<uint32_t>((int64_t(1) << l) + delta));
    std::mt19937 rng(4);
    for (uint32_t d : ds) {
        if (d == 0) continue;
        ExactDivisor e = exact_divisor(d);
        std::vector<uint32_t> us = {0, 1, d - 1, d, d + 1, 0x7FFFFFFFu, 0x7FFFFFFEu};
        for (uint32_t m = 1; m < 8; ++m) {
            uint64_t x = uint64_t(d) * (0x7FFFFFFFu / d / m);
            us.push_back(static_cast<uint32_t>(x));
            us.push_back(static_cast<uint32_t>(x - 1));
            us.push_back(static_cast<uint32_t>(x + 1));
        }
        for (int i = 0; i < 2000; ++i) us.push_back(rng() & 0x7FFFFFFFu);
        for (uint32_t u : us) {
            if (u > 0x7FFFFFFFu) continue;
            ASSERT_EQ(exact_quotient(u, e), u / d) << "u=" << u << " d=" << d;
        }
    }
}

// Command 23 end to end: the same all-pairs images as H x W x 3 volumes, with
// coefficients whose weights are negative or large.
TEST(BlendExact, CommandMatchesDivision) {
    Images im = all_pairs();
    int64_t P = im.P;  // 65573 = 79 x 830 + 3: use H = 1, W = P
    Array a = array_of(mxUINT8_CLASS, {1, static_cast<size_t>(P), 3});
    Array b = array_of(mxUINT8_CLASS, {1, static_cast<size_t>(P), 3});
    std::memcpy(mxGetData(a.get()), im.a.data(), 3 * P);
    std::memcpy(mxGetData(b.get()), im.b.data(), 3 * P);
    const struct {
        double c1, c2;
    } coefs[] = {{0.5, 0.5}, {0.29, 0.71}, {2, -1}, {-0.5, -0.5}, {1, 0}, {123.45, -0.07}, {-3, 1}};
    std::vector<uint8_t> expect(3 * P);
    for (const auto &c : coefs) {
        SCOPED_TRACE(testing::Message() << c.c1 << ", " << c.c2);
        Array c1 = scalar(c.c1), c2 = scalar(c.c2), color = scalar(1);
        auto r = run(1, 23, {a.get(), b.get(), c1.get(), c2.get(), color.get()});
        ASSERT_TRUE(r.ok) << r.error_message;
        blend_by_division(im.a.data(), im.b.data(), expect.data(), P, static_cast<int32_t>(c.c1 * 100.0),
                          static_cast<int32_t>(c.c2 * 100.0), 255);
        EXPECT_EQ(values<uint8_t>(r.out[0]), expect);
    }
}

}  // namespace
