// Command 23: the weighted blend of two uint8 volumes with a background colour
// wherever either pixel is black.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "support/expect_errors.h"
#include "support/host_call.h"

namespace {

// Checks command 23 end to end through the host call. The helpers lay pixels out as planar uint8
// volumes, pass them in with scalar coefficients and a colour, and read the result back either as
// Rgb values or as raw bytes. The small tests compare against results worked out by hand, while
// the sweeps compare against reference(), which repeats the integer formula in 64 bits. The
// expected weights are written out beside their coefficients, so truncation to hundredths is
// tested too. Later tests cover accepted shapes, a zero weight sum and the rejected calls.
const double nan_ = std::numeric_limits<double>::quiet_NaN();

struct Rgb { uint8_t r, g, b; };

Array volume(const std::vector<size_t> &dims) { return array_of(mxUINT8_CLASS, dims); }

uint8_t *data_of(const Array &a) { return static_cast<uint8_t *>(mxGetData(a.get())); }

// An H x W x 3 volume whose pixels, in index order k = y + H*x, are `px`.
Array image(size_t H, size_t W, const std::vector<Rgb> &px) {
    Array a = volume({H, W, 3});
    size_t P = H * W;
    // Channels are stored as whole planes, so channel c of pixel k is at c*P + k. In a 2 x 3 image
    // (P = 6), pixel 2 is row 0 of column 1 and its green byte is d[8].
    uint8_t *d = data_of(a);
    for (size_t k = 0; k < P && k < px.size(); ++k) {
        d[k] = px[k].r;
        d[P + k] = px[k].g;
        d[2 * P + k] = px[k].b;
    }
    return a;
}

qel_host::CallResult blend(const mxArray *a, const mxArray *b, double c1, double c2, double color,
                           int nlhs = 1) {
    // The scalars are locals of this call, so they only have to outlive run(); the caller keeps
    // ownership of a and b.
    Array x = scalar(c1), y = scalar(c2), z = scalar(color);
    return run(nlhs, 23, {a, b, x.get(), y.get(), z.get()});
}

std::vector<Rgb> pixels(const qel_host::CallResult &r) {
    std::vector<Rgb> px;
    // A failed call yields an empty vector, so a comparison with the wanted pixels fails instead
    // of reading a null output.
    if (!r.ok || r.out[0] == nullptr) return px;
    const mxArray *o = r.out[0];
    // mxGetN would fold the planes into the column count (3W for H x W x 3), so W is taken from
    // the dimensions directly.
    size_t P = mxGetM(o) * mxGetDimensions(o)[1];
    const uint8_t *d = static_cast<const uint8_t *>(mxGetData(o));
    for (size_t k = 0; k < P; ++k) px.push_back({d[k], d[P + k], d[2 * P + k]});
    return px;
}

bool operator==(const Rgb &x, const Rgb &y) { return x.r == y.r && x.g == y.g && x.b == y.b; }
// The casts to int make failures print numbers; a uint8_t would be streamed as a character.
std::ostream &operator<<(std::ostream &os, const Rgb &p) {
    return os << "(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << ")";
}

// One pixel of each image; the result pixel.
Rgb one(Rgb a, Rgb b, double c1, double c2, double color = 0) {
    Array x = image(1, 1, {a}), y = image(1, 1, {b});
    auto r = blend(x.get(), y.get(), c1, c2, color);
    EXPECT_TRUE(r.ok) << r.error_id << " " << r.error_message;
    std::vector<Rgb> px = pixels(r);
    // The fallback keeps the test running after a failed call and equals no pixel that the callers
    // expect, so their comparison fails as well.
    return px.empty() ? Rgb{1, 2, 3} : px[0];
}

TEST(Blend, WeightedAverageInHundredths) {
    // 0.29 * 100.0 is 28.999999999999996: weight 28, not 29.  28 and 100 give
    // (28*255 + 0)/128 = 55, (28*200 + 100)/128 = 44, (28*100 + 100)/128 = 22.
    EXPECT_EQ(one({255, 200, 100}, {0, 1, 1}, 0.29, 1), (Rgb{55, 44, 22}));
    // 1050 / 100 truncates to 10.
    EXPECT_EQ(one({10, 20, 30}, {11, 20, 0}, 0.5, 0.5), (Rgb{10, 20, 15}));
    // The signs cancel: -1050 / -100 truncates to 10 just as 1050 / 100 does, so a negative weight
    // sum is valid.
    EXPECT_EQ(one({10, 20, 30}, {11, 20, 0}, -0.5, -0.5), (Rgb{10, 20, 15}));
    // Weights 200 and -100: 510 keeps its low eight bits, 254; 509 gives 253.
    EXPECT_EQ(one({255, 255, 255}, {0, 0, 1}, 2, -1), (Rgb{254, 254, 253}));
    // Weights -100 and 200: -255 has the low eight bits 1, -253 has 3.
    EXPECT_EQ(one({255, 1, 255}, {0, 1, 1}, -1, 2), (Rgb{1, 1, 3}));
    // Weights -100 and 300: quotients truncate toward zero (-0.5 -> 0,
    // -127.5 -> -127, stored 129), never down.
    EXPECT_EQ(one({1, 255, 7}, {0, 0, 2}, -1, 3), (Rgb{0, 129, 0}));
    // Weights 100 and 0 copy cdata1; 0 and 100 copy cdata2.
    EXPECT_EQ(one({1, 128, 255}, {9, 9, 9}, 1, 0), (Rgb{1, 128, 255}));
    // A pixel is black only if all three channels are 0. Here the red 9 keeps cdata2's pixel in
    // the blend, and its zero green and blue come through as ordinary values.
    EXPECT_EQ(one({1, 128, 255}, {9, 0, 0}, 0, 1), (Rgb{9, 0, 0}));
    // A coefficient below 0.01 has weight 0.
    EXPECT_EQ(one({200, 200, 200}, {100, 100, 100}, 0.009, 1), (Rgb{100, 100, 100}));
}

TEST(Blend, BlackPixelTakesTheBackground) {
    const Rgb black{0, 0, 0}, c{100, 150, 200}, d{50, 60, 70};
    // Pixels: black in cdata1, black in cdata2, black in both, (0,0,1)
    // against a colour, and two non-black ones.
    Array a = image(2, 3, {black, c, black, {0, 0, 1}, c, {1, 0, 0}});
    Array b = image(2, 3, {d, black, black, d, {0, 0, 1}, {0, 1, 0}});
    auto white = blend(a.get(), b.get(), 0.5, 0.5, 1);
    const Rgb W{255, 255, 255}, K{0, 0, 0};
    // With weights 50 and 50, pixel 3 has blue (50*1 + 50*70)/100 = 35, and pixel 4 has blue
    // (50*200 + 50*1)/100 = 100. Pixel 5 blends to 0 from two non-black inputs and must stay 0 on
    // a white background, which shows that blackness is decided from the inputs and not from the
    // result.
    std::vector<Rgb> want = {W, W, W, {25, 30, 35}, {50, 75, 100}, {0, 0, 0}};
    EXPECT_EQ(pixels(white), want);
    auto dark = blend(a.get(), b.get(), 0.5, 0.5, 0);
    // Only the three background pixels depend on the colour; the blended ones are expected
    // unchanged.
    want[0] = want[1] = want[2] = K;
    EXPECT_EQ(pixels(dark), want);
}

TEST(Blend, ColorSelectsWhiteOnlyFromOneUpToTwo) {
    const Rgb black{0, 0, 0}, grey{9, 9, 9};
    Array a = image(1, 2, {black, grey});
    Array b = image(1, 2, {grey, grey});
    // Values from 1 up to but not including 2 give white. Everything else in the table gives 0,
    // including 2, 255, NaN and infinity.
    struct Case { double color; uint8_t bg; } cases[] = {
        {1, 255}, {1.5, 255}, {1.999, 255}, {0, 0}, {0.99, 0}, {2, 0}, {-1, 0},
        {-1.5, 0}, {nan_, 0}, {INFINITY, 0}, {255, 0},
    };
    for (const Case &c : cases) {
        // Weights 100 and 0 copy pixel 1 from cdata1, so only pixel 0, black in cdata1, reacts to
        // the colour.
        auto r = blend(a.get(), b.get(), 1, 0, c.color);
        std::vector<Rgb> want = {{c.bg, c.bg, c.bg}, grey};
        EXPECT_EQ(pixels(r), want) << "color " << c.color;
    }
    // Only the first element of color (and of each coefficient) is read.
    Array colors = doubles({1, 0});
    // The trailing elements are 0, so reading one of them would show up as a zero weight sum or a
    // black background.
    Array coefs = doubles({1, 0, 0});
    Array zero = scalar(0);
    auto r = run(1, 23, {a.get(), b.get(), coefs.get(), zero.get(), colors.get()});
    EXPECT_EQ(pixels(r), (std::vector<Rgb>{{255, 255, 255}, grey}));
}

// Reference: the integer formula, with 64-bit arithmetic so the test itself
// cannot overflow, q modulo 256 as the stored byte.
std::vector<uint8_t> reference(const uint8_t *a, const uint8_t *b, size_t P, size_t planes,
                               int64_t w1, int64_t w2, uint8_t bg) {
    // The buffer starts at zero and the loop fills only three planes, so with planes = 4 the last
    // plane is expected to be 0.
    std::vector<uint8_t> out(planes * P, 0);
    for (size_t k = 0; k < P; ++k) {
        bool black = (a[k] | a[P + k] | a[2 * P + k]) == 0 || (b[k] | b[P + k] | b[2 * P + k]) == 0;
        for (size_t c = 0; c < 3; ++c) {
            size_t at = c * P + k;
            // Division truncates toward zero before the mask keeps the low byte: weights -100 and
            // 300 with bytes 255 and 0 give -25500 / 200 = -127, stored as 129. The caller must
            // pass weights with a nonzero sum unless every pixel is black.
            out[at] = black ? bg : static_cast<uint8_t>(((w1 * a[at] + w2 * b[at]) / (w1 + w2)) & 0xFF);
        }
    }
    return out;
}

// Channel 0 of the two images holds every pair of byte values; the other
// channels hold other pairings, some pixels are black.
TEST(Blend, EveryPairOfValuesForManyWeights) {
    const size_t H = 256, W = 256, P = H * W;
    Array a = volume({H, W, 3}), b = volume({H, W, 3});
    uint8_t *pa = data_of(a), *pb = data_of(b);
    for (size_t k = 0; k < P; ++k) {
        // x runs fastest, so the 65536 pixels go through each (x, y) pair exactly once.
        uint8_t x = static_cast<uint8_t>(k % 256), y = static_cast<uint8_t>(k / 256);
        pa[k] = x, pb[k] = y;
        // Multiplying by the odd 7 and adding 3 only permutes the byte values, so this plane also
        // meets every pair, in another order.
        pa[P + k] = y, pb[P + k] = static_cast<uint8_t>(x * 7 + 3);
        // Pixel 0, where x = y = 0, is the only one black in cdata1. None is black in cdata2: 255
        // - x is 0 only at x = 255, where the green byte is 252.
        pa[2 * P + k] = static_cast<uint8_t>(x ^ y), pb[2 * P + k] = static_cast<uint8_t>(255 - x);
    }
    // The weights 8421504 and 0 reach the limit, as 255 * 8421504 = 2147483520 still fits a signed
    // 32-bit integer. Weights 300 and -299 sum to 1, so quotients run far outside a byte: 255
    // against 0 gives 76500, stored as 212.
    struct Case { double c1, c2; int64_t w1, w2; } cases[] = {
        {0.5, 0.5, 50, 50},       {0.29, 0.71, 28, 71},      {1, 0, 100, 0},
        {0, 1, 0, 100},           {0.01, 0, 1, 0},           {0.01, 0.02, 1, 2},
        {0.03, 0.04, 3, 4},       {2, -1, 200, -100},        {-1, 3, -100, 300},
        {-0.5, -0.5, -50, -50},   {-0.07, 0.02, -7, 2},      {1.27, 1.29, 127, 129},
        {0.99, 0.02, 99, 2},      {100, 0.01, 10000, 1},     {84215.04, 0, 8421504, 0},
        {84215, 0.04, 8421500, 4}, {-84215, 0.04, -8421500, 4}, {3, -2.99, 300, -299},
    };
    for (const Case &c : cases) {
        for (double color : {0.0, 1.0}) {
            auto r = blend(a.get(), b.get(), c.c1, c.c2, color);
            SCOPED_TRACE(std::to_string(c.c1) + ", " + std::to_string(c.c2));
            ASSERT_TRUE(r.ok) << r.error_id << " " << r.error_message;
            // Equal dimensions guarantee that got and want have the same length, which the byte
            // loop below relies on.
            ASSERT_EQ(dims_of(r.out[0]), (std::vector<size_t>{H, W, 3}));
            ASSERT_EQ(mxGetClassID(r.out[0]), mxUINT8_CLASS);
            std::vector<uint8_t> got = values<uint8_t>(r.out[0]);
            std::vector<uint8_t> want = reference(pa, pb, P, 3, c.w1, c.w2, color == 1.0 ? 255 : 0);
            // Counts every mismatch, but only the first five are printed; a wrong formula could
            // otherwise report up to 196608 bytes.
            size_t bad = 0;
            for (size_t i = 0; i < got.size(); ++i)
                if (got[i] != want[i] && bad++ < 5)
                    ADD_FAILURE() << "byte " << i << " (pixel " << i % P << ", plane " << i / P << "): want "
                                  << int(want[i]) << ", got " << int(got[i]);
            ASSERT_EQ(bad, 0u);
        }
    }
}

// Sizes around vector widths, and odd ones, with scattered black pixels.
TEST(Blend, EverySizeAndPixel) {
    // A fixed seed and wrapping 32-bit arithmetic give the same sequence on every run. Callers
    // take the top bits, because the low bits of such a generator repeat after short periods.
    uint32_t x = 5;
    auto next = [&x]() { return x = x * 1664525u + 1013904223u; };
    for (size_t H : {1, 2, 3, 5, 8, 15, 16, 17, 33}) {
        for (size_t W : {1, 3, 4, 7, 64}) {
            for (size_t planes : {3, 4}) {
                size_t P = H * W;
                Array a = volume({H, W, planes}), b = volume({H, W, planes});
                uint8_t *pa = data_of(a), *pb = data_of(b);
                for (size_t i = 0; i < planes * P; ++i) pa[i] = static_cast<uint8_t>(next() >> 24);
                for (size_t i = 0; i < planes * P; ++i) pb[i] = static_cast<uint8_t>(next() >> 24);
                // Runs after both fills, since the random bytes would otherwise overwrite the
                // black pixels. Each of the three special cases is drawn for about one pixel in
                // sixteen.
                for (size_t k = 0; k < P; ++k) {
                    uint32_t r = next() >> 28;
                    if (r == 0) pa[k] = pa[P + k] = pa[2 * P + k] = 0;
                    if (r == 1) pb[k] = pb[P + k] = pb[2 * P + k] = 0;
                    if (r == 2) pa[k] = pa[P + k] = 0;  // (0, 0, v): not black unless v is 0
                }
                SCOPED_TRACE(std::to_string(H) + " x " + std::to_string(W) + " x " + std::to_string(planes));
                // Positive, negative and mixed weights, quotients of either sign.
                struct Weights { double c1, c2; int64_t w1, w2; } ws[] = {
                    {0.37, 0.6, 37, 60}, {-1, 3, -100, 300}, {2, -1, 200, -100}, {-0.5, -0.2, -50, -20}};
                for (const Weights &w : ws) {
                    // With a white background, black pixels give 255 and stand apart from the zero
                    // fourth plane.
                    auto r = blend(a.get(), b.get(), w.c1, w.c2, 1);
                    ASSERT_TRUE(r.ok) << r.error_message;
                    ASSERT_EQ(dims_of(r.out[0]), (std::vector<size_t>{H, W, planes}));
                    EXPECT_EQ(values<uint8_t>(r.out[0]), reference(pa, pb, P, planes, w.w1, w.w2, 255))
                        << w.c1 << " " << w.c2;
                }
            }
        }
    }
}

TEST(Blend, Shapes) {
    // H or W of 0: an empty result with cdata1's dimensions.
    for (std::vector<size_t> dims : {std::vector<size_t>{0, 4, 3}, {3, 0, 3}, {0, 0, 5}}) {
        // cdata2 is 0 x 0 and both coefficients are 0, yet the call succeeds: with no pixels there
        // is nothing to read or divide.
        Array a = volume(dims), b = volume({0, 0});
        auto r = blend(a.get(), b.get(), 0, 0, 1);
        ASSERT_TRUE(r.ok) << r.error_message;
        EXPECT_EQ(mxGetClassID(r.out[0]), mxUINT8_CLASS);
        EXPECT_EQ(dims_of(r.out[0]), dims);
        EXPECT_EQ(mxGetNumberOfElements(r.out[0]), 0u);
    }

    // H x W x 4: the fourth plane of cdata1 is not read (not even to decide
    // blackness) and that of the result is zero; cdata2 is a plain row of
    // 3P bytes, its shape not consulted.
    const size_t H = 2, W = 3, P = H * W;
    Array a = volume({H, W, 4});
    uint8_t *pa = data_of(a);
    for (size_t k = 0; k < P; ++k) pa[k] = pa[P + k] = pa[2 * P + k] = static_cast<uint8_t>(10 * (k + 1));
    pa[0] = pa[P] = pa[2 * P] = 0;  // pixel 0 black in the three colour planes
    // A nonzero fourth plane exposes two mistakes: pixel 0 would no longer count as black if this
    // plane were tested, and 0xEE would appear in the result if it were copied.
    for (size_t k = 0; k < P; ++k) pa[3 * P + k] = 0xEE;
    Array b = volume({1, 3 * P});
    std::memset(data_of(b), 30, 3 * P);
    // Asks for zero outputs, and the result is still expected in out[0].
    auto r = blend(a.get(), b.get(), 0.5, 0.5, 1, 0);
    ASSERT_TRUE(r.ok) << r.error_message;
    ASSERT_EQ(dims_of(r.out[0]), (std::vector<size_t>{H, W, 4}));
    std::vector<uint8_t> got = values<uint8_t>(r.out[0]);
    for (size_t c = 0; c < 3; ++c) {
        EXPECT_EQ(got[c * P], 255);
        // Pixel 1 holds 20 against 30, so (50*20 + 50*30)/100 = 25; equal weights reduce to a
        // plain halved sum.
        for (size_t k = 1; k < P; ++k) EXPECT_EQ(got[c * P + k], (10 * (k + 1) + 30) / 2) << k;
    }
    for (size_t k = 0; k < P; ++k) EXPECT_EQ(got[3 * P + k], 0) << k;

    // More than three dimensions: the result has the first three, and only
    // the first three planes are read.
    Array big = volume({H, W, 3, 2});
    uint8_t *pg = data_of(big);
    for (size_t i = 0; i < 3 * P; ++i) pg[i] = 100;
    // The second half of the volume holds 7, which would show in the output if anything past the
    // third plane were read.
    for (size_t i = 3 * P; i < 6 * P; ++i) pg[i] = 7;
    auto m = blend(big.get(), b.get(), 1, 0, 0);
    ASSERT_TRUE(m.ok) << m.error_message;
    EXPECT_EQ(dims_of(m.out[0]), (std::vector<size_t>{H, W, 3}));
    EXPECT_EQ(values<uint8_t>(m.out[0]), std::vector<uint8_t>(3 * P, 100));

    // Combines both rules: the fourth dimension is dropped, the fourth plane is kept in the shape,
    // and its bytes are 0 although the source holds 100 there.
    Array big4 = volume({H, W, 4, 2});
    std::memset(data_of(big4), 100, 8 * P);
    auto m4 = blend(big4.get(), b.get(), 1, 0, 0);
    ASSERT_TRUE(m4.ok) << m4.error_message;
    EXPECT_EQ(dims_of(m4.out[0]), (std::vector<size_t>{H, W, 4}));
    std::vector<uint8_t> want(4 * P, 100);
    std::fill(want.begin() + 3 * P, want.end(), 0);
    EXPECT_EQ(values<uint8_t>(m4.out[0]), want);
}

TEST(Blend, ZeroWeightSumWithOnlyBlackOverlapSucceeds) {
    // Every pixel is black in one image or the other: no division happens.
    Array a = image(1, 3, {{0, 0, 0}, {5, 5, 5}, {0, 0, 0}});
    Array b = image(1, 3, {{7, 7, 7}, {0, 0, 0}, {0, 0, 0}});
    // The weight pairs are 0 and 0, 50 and -50, and 0 and 0 again after truncation. The same kinds
    // of pair raise badWeights in the Errors test, where one pixel is non-black in both images.
    for (auto w : {std::pair<double, double>{0, 0}, {0.5, -0.5}, {0.005, 0.009}}) {
        auto r = blend(a.get(), b.get(), w.first, w.second, 1);
        EXPECT_EQ(pixels(r), std::vector<Rgb>(3, Rgb{255, 255, 255})) << w.first << " " << w.second;
    }
}

TEST(Blend, Errors) {
    Array good = image(2, 2, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}});
    Array flat = volume({4, 3});
    Array two_planes = volume({2, 2, 2});
    // The 2 x 2 image needs 3 * 4 = 12 bytes of cdata2, so 11 is one too few.
    Array short_b = volume({1, 11});
    std::memset(data_of(short_b), 1, 11);
    Array cell = array_of(mxCELL_CLASS, {1, 1});
    Array i32 = array_of(mxINT32_CLASS, {1, 1});
    Array empty = array_of(mxDOUBLE_CLASS, {0, 0});
    // Pixel 2 only is non-black in both.
    Array a1 = image(1, 3, {{0, 0, 0}, {5, 5, 5}, {9, 0, 0}});
    Array b1 = image(1, 3, {{7, 7, 7}, {0, 0, 0}, {0, 0, 1}});
    Array c0 = scalar(0), c1 = scalar(1), half = scalar(0.5), mhalf = scalar(-0.5), tiny = scalar(0.005);
    // The weight 1e9 fits 32 bits but 255 times it does not, and 255 * 8421505 = 2147483775 is
    // just past 2147483647. The coefficients 3e7 and -3e7 give weights of 3e9 in size, which do
    // not fit 32 bits at all.
    Array huge = scalar(1e7), over = scalar(84215.05), out32 = scalar(3e7), mout = scalar(-3e7);
    Array cnan = scalar(nan_), cinf = scalar(INFINITY);
    // Each row changes one aspect of an otherwise valid call, so the error id can be tied to it.
    // The last row lists four arrays, which make five arguments with the command code.
    const std::vector<ErrorCase> cases = {
        {"cdata1 with 2 dimensions", {flat.get(), good.get(), c1.get(), c0.get(), c0.get()}, "qel_core:badArgument"},
        {"cdata1 with 2 planes", {two_planes.get(), good.get(), c1.get(), c0.get(), c0.get()}, "qel_core:badArgument"},
        {"cdata2 too short", {good.get(), short_b.get(), c1.get(), c0.get(), c0.get()}, "qel_core:outOfRange"},
        {"cdata2 a cell", {good.get(), cell.get(), c1.get(), c0.get(), c0.get()}, "qel_core:badArgument"},
        {"cdata1 a cell", {cell.get(), good.get(), c1.get(), c0.get(), c0.get()}, "qel_core:badArgument"},
        {"weights 0 and 0", {a1.get(), b1.get(), c0.get(), c0.get(), c0.get()}, "qel_core:badWeights"},
        {"weights 50 and -50", {a1.get(), b1.get(), half.get(), mhalf.get(), c0.get()}, "qel_core:badWeights"},
        {"coefficients below 0.01", {a1.get(), b1.get(), tiny.get(), tiny.get(), c0.get()}, "qel_core:badWeights"},
        {"weight 1e9 overflows", {good.get(), good.get(), huge.get(), c0.get(), c0.get()}, "qel_core:badWeights"},
        {"weight 8421505 overflows", {good.get(), good.get(), over.get(), c0.get(), c0.get()}, "qel_core:badWeights"},
        {"weights summing past the bound", {good.get(), good.get(), huge.get(), huge.get(), c0.get()}, "qel_core:badWeights"},
        {"weight outside 32 bits", {good.get(), good.get(), c1.get(), out32.get(), c0.get()}, "qel_core:badWeights"},
        {"negative weight outside 32 bits", {good.get(), good.get(), mout.get(), c1.get(), c0.get()}, "qel_core:badWeights"},
        {"NaN coef1", {good.get(), good.get(), cnan.get(), c1.get(), c0.get()}, "qel_core:badWeights"},
        {"NaN coef2", {good.get(), good.get(), c1.get(), cnan.get(), c0.get()}, "qel_core:badWeights"},
        {"infinite coef", {good.get(), good.get(), cinf.get(), c0.get(), c0.get()}, "qel_core:badWeights"},
        {"coef as int32", {good.get(), good.get(), i32.get(), c0.get(), c0.get()}, "qel_core:badArgument"},
        {"empty color", {good.get(), good.get(), c1.get(), c0.get(), empty.get()}, "qel_core:badArgument"},
        {"five arguments", {good.get(), good.get(), c1.get(), c0.get()}, "qel_core:badArgument"},
    };
    expect_errors(23, "add_uint8_volumes", cases);
    // Exactly 3P bytes of cdata2 are enough.
    Array exact_b = volume({1, 12});
    std::memset(data_of(exact_b), 1, 12);
    EXPECT_TRUE(blend(good.get(), exact_b.get(), 1, 0, 0).ok);
}

}  // namespace
