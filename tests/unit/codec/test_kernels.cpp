// Every form of the decode loops (portable, SSE2, AVX2 where the CPU has
// them) against the big-endian readers, element by element, at odd lengths
// and odd source offsets.  Random bytes include NaN, infinity and subnormal
// patterns; doubles are compared by their bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "codec/be.h"
#include "codec/kernels.h"

namespace {

const KernelTarget kTargets[] = {kTargetPortable, kTargetSse2, kTargetAvx2};
const char *name_of(KernelTarget t) { return t == kTargetAvx2 ? "avx2" : t == kTargetSse2 ? "sse2" : "portable"; }

std::vector<uint8_t> random_bytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto &b : v) b = static_cast<uint8_t>(rng());
    return v;
}

uint64_t bits(double d) {
    uint64_t u;
    std::memcpy(&u, &d, 8);
    return u;
}

// Lengths around every block size (8, 16, 32 elements and their doubles),
// and source offsets 0 to 3 past an aligned start.
const int64_t kLengths[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100, 1001};
const int kOffsets[] = {0, 1, 2, 3};
constexpr uint32_t kGuard = 0xA5A5A5A5u;

TEST(Kernels, TargetsReportedByCpu) {
    EXPECT_TRUE(kernel_target_available(kTargetPortable));
    KernelTarget best = best_kernel_target();
    EXPECT_TRUE(kernel_target_available(best));
#if defined(__x86_64__)
    EXPECT_TRUE(kernel_target_available(kTargetSse2));  // the x86-64 baseline
    EXPECT_NE(best, kTargetPortable);
#endif
    for (KernelTarget t : kTargets)
        if (!kernel_target_available(t)) std::printf("note: %s not available here\n", name_of(t));
}

TEST(Kernels, SwapMatchesReaders) {
    std::vector<uint8_t> buf = random_bytes(4 * 1001 + 8, 1);
    for (KernelTarget t : kTargets) {
        if (!kernel_target_available(t)) continue;
        for (int64_t n : kLengths)
            for (int off : kOffsets) {
                SCOPED_TRACE(testing::Message() << name_of(t) << " n=" << n << " offset=" << off);
                const uint8_t *src = buf.data() + off;
                // One guard element after the end: nothing past count is written.
                std::vector<uint32_t> d32(n + 1, kGuard);
                be_swap32_on(t, src, d32.data(), n);
                for (int64_t i = 0; i < n; ++i) ASSERT_EQ(d32[i], be_uint32(src + 4 * i)) << "i=" << i;
                EXPECT_EQ(d32[n], kGuard);
                std::vector<uint16_t> d16(n + 1, 0xA5A5);
                be_swap16_on(t, src, d16.data(), n);
                for (int64_t i = 0; i < n; ++i)
                    ASSERT_EQ(static_cast<int16_t>(d16[i]), be_int16(src + 2 * i)) << "i=" << i;
                EXPECT_EQ(d16[n], 0xA5A5);
            }
    }
}

// Runs of a megabyte and more take the streaming-store path, which first
// walks the destination to a 32-byte boundary.  Destinations at every element
// offset from that boundary, and at byte offsets +1 and +3 that no whole
// element reaches (the path must then not stream at all), each with a guard
// byte on either side.
TEST(Kernels, LargeSwapAtEveryDestinationOffset) {
    struct Width {
        int w;
        int64_t n;
        void (*swap)(KernelTarget, const uint8_t *, void *, int64_t);
    } widths[] = {{4, (int64_t(1) << 18) + 13, be_swap32_on}, {2, (int64_t(1) << 19) + 37, be_swap16_on}};
    const int64_t most = std::max(4 * widths[0].n, 2 * widths[1].n);  // bytes in the longer run
    std::vector<uint8_t> src_buf = random_bytes(most + 8, 5);
    std::vector<uint8_t> dst_buf(most + 128);
    // A 32-byte boundary past the first byte of dst_buf: offsets below are from it.
    uint8_t *base = dst_buf.data() + (32 - reinterpret_cast<uintptr_t>(dst_buf.data()) % 32);
    for (KernelTarget t : kTargets) {
        if (!kernel_target_available(t)) continue;
        for (const Width &k : widths) {
            std::vector<int> offsets = {1, 3};
            for (int e = 0; e <= 32 / k.w; ++e) offsets.push_back(e * k.w);
            for (int off : offsets) {
                SCOPED_TRACE(testing::Message() << name_of(t) << " width " << k.w << " destination byte offset "
                                                << off);
                const uint8_t *src = src_buf.data() + (off & 3);
                std::fill(dst_buf.begin(), dst_buf.end(), 0xA5);
                uint8_t *dst = base + off;
                k.swap(t, src, dst, k.n);
                for (int64_t i = 0; i < k.n; ++i) {
                    uint32_t got = 0, want = k.w == 4 ? be_uint32(src + 4 * i) : be_uint16(src + 2 * i);
                    if (k.w == 4) {
                        std::memcpy(&got, dst + 4 * i, 4);
                    } else {
                        uint16_t h;
                        std::memcpy(&h, dst + 2 * i, 2);
                        got = h;
                    }
                    ASSERT_EQ(got, want) << "i=" << i;
                }
                EXPECT_EQ(dst[-1], 0xA5);
                EXPECT_EQ(dst[k.w * k.n], 0xA5);
            }
        }
    }
}

// The destination too may sit at any multiple of the element size, as a
// column of a matrix or a run inside a concatenated row does.
TEST(Kernels, ToDoubleMatchesReaders) {
    std::vector<uint8_t> buf = random_bytes(4 * 1001 + 8, 2);
    for (KernelTarget t : kTargets) {
        if (!kernel_target_available(t)) continue;
        for (int64_t n : kLengths)
            for (int off : kOffsets) {
                SCOPED_TRACE(testing::Message() << name_of(t) << " n=" << n << " offset=" << off);
                const uint8_t *src = buf.data() + off;
                std::vector<double> d(n + 2, -7.0);
                double *dst = d.data() + (off & 1);
                auto check = [&](const char *what, auto read) {
                    for (int64_t i = 0; i < n; ++i)
                        ASSERT_EQ(bits(dst[i]), bits(read(i))) << what << " i=" << i;
                    EXPECT_EQ(dst[n], -7.0) << what;
                };
                be_uint32_to_double_on(t, src, dst, n);
                check("uint32", [&](int64_t i) { return static_cast<double>(be_uint32(src + 4 * i)); });
                be_int32_to_double_on(t, src, dst, n);
                check("int32", [&](int64_t i) { return static_cast<double>(be_int32(src + 4 * i)); });
                be_float32_to_double_on(t, src, dst, n);
                check("float32", [&](int64_t i) { return static_cast<double>(be_float32(src + 4 * i)); });
                be_int16_to_double_on(t, src, dst, n);
                check("int16", [&](int64_t i) { return static_cast<double>(be_int16(src + 2 * i)); });
            }
    }
}

// Values at the edges of each conversion, where a wrong sign handling or a
// signed conversion of an unsigned lane would show.
TEST(Kernels, EdgeValues) {
    const uint32_t words[] = {0x00000000u, 0x00000001u, 0x7FFFFFFFu, 0x80000000u, 0x80000001u, 0xFFFFFFFEu,
                              0xFFFFFFFFu, 0x7F800000u, 0xFF800000u, 0x7FC00000u, 0x7F800001u, 0x00000001u,
                              0x3F800000u, 0xC0000000u, 0x0000FFFFu, 0xFFFF0000u, 0x00008000u};
    const size_t n = sizeof words / sizeof words[0];
    std::vector<uint8_t> src(4 * n);
    for (size_t i = 0; i < n; ++i)
        for (int b = 0; b < 4; ++b) src[4 * i + b] = static_cast<uint8_t>(words[i] >> (24 - 8 * b));
    for (KernelTarget t : kTargets) {
        if (!kernel_target_available(t)) continue;
        SCOPED_TRACE(name_of(t));
        std::vector<double> d(2 * n);
        be_uint32_to_double_on(t, src.data(), d.data(), n);
        for (size_t i = 0; i < n; ++i) EXPECT_EQ(d[i], static_cast<double>(words[i])) << i;
        be_int32_to_double_on(t, src.data(), d.data(), n);
        EXPECT_EQ(d[3], -2147483648.0);
        EXPECT_EQ(d[6], -1.0);
        be_int16_to_double_on(t, src.data(), d.data(), 2 * n);
        EXPECT_EQ(d[10], -1.0);  // FF FF FF FE
        EXPECT_EQ(d[11], -2.0);
        EXPECT_EQ(d[32], 0.0);  // 00 00 80 00
        EXPECT_EQ(d[33], -32768.0);
        be_float32_to_double_on(t, src.data(), d.data(), n);
        EXPECT_EQ(d[12], 1.0);
        EXPECT_EQ(d[13], -2.0);
        EXPECT_TRUE(std::isinf(d[7]) && d[7] > 0);
        EXPECT_TRUE(std::isnan(d[9]) && std::isnan(d[10]));
        EXPECT_EQ(d[11], static_cast<double>(be_float32(src.data() + 44)));  // smallest subnormal
        EXPECT_GT(d[11], 0.0);
    }
}

// (s * scale + offset) * factor in exactly that order, no fused multiply-add:
// the reference is formed with each step rounded to double on its own.
TEST(Kernels, EvokedMatchesReference) {
    std::vector<uint8_t> buf = random_bytes(2 * 1001 + 8, 3);
    struct Cal {
        double scale, offset, factor;
    } cals[] = {{1.0, 0.0, 2.0}, {0.1f, 0.3f, 1e-13}, {-3.75e-5f, 1234.5f, -0.7}, {1e30f, -1e30f, 1e10},
                {0.0, 0.0, 0.0}, {0.1, -0.3, 1.0}};
    for (KernelTarget t : kTargets) {
        if (!kernel_target_available(t)) continue;
        for (const Cal &c : cals)
            for (int64_t n : kLengths)
                for (int off : {0, 1}) {
                    SCOPED_TRACE(testing::Message() << name_of(t) << " n=" << n << " offset=" << off
                                                    << " scale=" << c.scale);
                    const uint8_t *src = buf.data() + off;
                    std::vector<double> d(n + 1, -7.0);
                    evoked_samples_on(t, src, n, c.scale, c.offset, c.factor, d.data());
                    for (int64_t k = 0; k < n; ++k) {
                        volatile double p = static_cast<double>(be_int16(src + 2 * k)) * c.scale;
                        volatile double s = p + c.offset;
                        volatile double v = s * c.factor;
                        ASSERT_EQ(bits(d[k]), bits(v)) << "k=" << k;
                    }
                    EXPECT_EQ(d[n], -7.0);
                }
    }
}

// A product that is inexact in double, so a fused multiply-add would round
// once where the reference rounds twice: 3 * 0.1 - 0.3 is 5.55e-17 unfused,
// 2.78e-17 fused.  (Offsets and scales read from singles make s * scale
// exact, so only a double scale shows the difference.)
TEST(Kernels, EvokedNotFused) {
    uint8_t src[40];
    for (int i = 0; i < 40; i += 2) src[i] = 0, src[i + 1] = 3;
    volatile double p = 3.0 * 0.1;
    double expect = (p + -0.3) * 1.0;
    ASSERT_NE(expect, 0.0);
    for (KernelTarget t : kTargets) {
        if (!kernel_target_available(t)) continue;
        double d[20];
        evoked_samples_on(t, src, 20, 0.1, -0.3, 1.0, d);
        for (double x : d) EXPECT_EQ(bits(x), bits(expect)) << name_of(t);
    }
}

}  // namespace
