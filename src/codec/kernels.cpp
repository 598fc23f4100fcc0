// Portable, SSE2 and AVX2 forms of the decode loops.  Each wide form runs
// whole blocks and hands the tail to the portable form, so every form gives
// the same bits for every element.
#include "codec/kernels.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "codec/be.h"
#include "codec/simd.h"

namespace {

// ---- portable forms, over elements [i, count) ----

void swap32_portable(const uint8_t *src, void *dst, int64_t i, int64_t count) {
    // Byte pointer arithmetic plus memcpy lets one loop serve uint32, int32 and float destinations
    // at any alignment; only the bit pattern is moved, so no value is converted.
    uint8_t *d = static_cast<uint8_t *>(dst);
    for (; i < count; ++i) {
        uint32_t v = be_uint32(src + 4 * i);
        std::memcpy(d + 4 * i, &v, 4);
    }
}

void swap16_portable(const uint8_t *src, void *dst, int64_t i, int64_t count) {
    uint8_t *d = static_cast<uint8_t *>(dst);
    for (; i < count; ++i) {
        // Two bytes per element: bytes 12 34 (hex) give the value 0x1234, which memcpy stores in
        // the host's own byte order.
        uint16_t v = be_uint16(src + 2 * i);
        std::memcpy(d + 2 * i, &v, 2);
    }
}

void swap_portable(const uint8_t *src, void *dst, int64_t i, int64_t count, int w) {
    // Any width other than 4 is handled as 2, so callers must pass 2 or 4. Both ends of the range
    // are element indices from the start of src and dst, not byte offsets.
    if (w == 4)
        swap32_portable(src, dst, i, count);
    else
        swap16_portable(src, dst, i, count);
}

void u32_portable(const uint8_t *src, double *dst, int64_t i, int64_t count) {
    // Exact for every input, since a double holds 53 significant bits and the value needs at most
    // 32.
    for (; i < count; ++i) dst[i] = static_cast<double>(be_uint32(src + 4 * i));
}

void i32_portable(const uint8_t *src, double *dst, int64_t i, int64_t count) {
    for (; i < count; ++i) dst[i] = static_cast<double>(be_int32(src + 4 * i));
}

void f32_portable(const uint8_t *src, double *dst, int64_t i, int64_t count) {
    // Widening a float to a double is exact for every finite value, so nothing is rounded here.
    for (; i < count; ++i) dst[i] = static_cast<double>(be_float32(src + 4 * i));
}

void i16_portable(const uint8_t *src, double *dst, int64_t i, int64_t count) {
    for (; i < count; ++i) dst[i] = static_cast<double>(be_int16(src + 2 * i));
}

void evoked_portable(const uint8_t *src, double *dst, int64_t i, int64_t count, double scale,
                     double offset, double factor) {
    // The order of multiply, add, multiply is part of the result, because each step rounds. It
    // must stay the same as in the calibrate helpers, or the tail of a run could differ from its
    // blocks. With scale 0.5, offset 1 and factor 2, a sample of 100 becomes (50 + 1) * 2 = 102.
    for (; i < count; ++i) dst[i] = (static_cast<double>(be_int16(src + 2 * i)) * scale + offset) * factor;
}

#if QEL_X86_KERNELS

// ---- SSE2 ----

QEL_SSE2 inline __m128i bswap16_sse2(__m128i x) {
    // In each 16-bit lane 0x1234 becomes 0x3400 | 0x0012 = 0x3412. The right shift must be the
    // logical one; an arithmetic shift would smear the sign bit over the upper byte.
    return _mm_or_si128(_mm_slli_epi16(x, 8), _mm_srli_epi16(x, 8));
}
QEL_SSE2 inline __m128i bswap32_sse2(__m128i x) {
    // SSE2 has no general byte shuffle, so the reversal takes two steps: bytes 12 34 56 78 become
    // 34 12 78 56 here, and exchanging the 16-bit halves then gives 78 56 34 12.
    x = bswap16_sse2(x);
    // 0xB1 selects words 1, 0, 3, 2, which swaps the neighbours in each pair. One call covers the
    // lower four words and the other the upper four.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xB1), 0xB1);
}

QEL_SSE2 void swap32_sse2(const uint8_t *src, void *dst, int64_t count) {
    uint8_t *d = static_cast<uint8_t *>(dst);
    int64_t i = 0;
    // A step is 8 elements, or 32 bytes in two vectors. For count = 19 the loop ends with i = 16
    // and elements 16 to 18 go to the portable form. The test on i + 8 keeps every load and store
    // inside the run, and a count of zero or less skips both loops.
    for (; i + 8 <= count; i += 8) {
        __m128i x0 = load128(src + 4 * i), x1 = load128(src + 4 * i + 16);
        store128(d + 4 * i, bswap32_sse2(x0));
        store128(d + 4 * i + 16, bswap32_sse2(x1));
    }
    swap32_portable(src, dst, i, count);
}

QEL_SSE2 void swap16_sse2(const uint8_t *src, void *dst, int64_t count) {
    uint8_t *d = static_cast<uint8_t *>(dst);
    int64_t i = 0;
    // The same 32 bytes a step as in the 32-bit form, but here that is 16 elements of two bytes.
    for (; i + 16 <= count; i += 16) {
        __m128i x0 = load128(src + 2 * i), x1 = load128(src + 2 * i + 16);
        store128(d + 2 * i, bswap16_sse2(x0));
        store128(d + 2 * i + 16, bswap16_sse2(x1));
    }
    swap16_portable(src, dst, i, count);
}

// Four int32 lanes as four doubles.
QEL_SSE2 inline void store_i32x4_sse2(double *dst, __m128i v) {
    store128d(dst, _mm_cvtepi32_pd(v));
    // The conversion reads only the two lowest lanes, so shifting right by 8 bytes brings lanes 2
    // and 3 into reach.
    store128d(dst + 2, _mm_cvtepi32_pd(_mm_srli_si128(v, 8)));
}

QEL_SSE2 void u32_sse2(const uint8_t *src, double *dst, int64_t count) {
    // (u - 2^31) converts as a signed int; adding 2^31 back is exact.
    const __m128i flip = _mm_set1_epi32(INT32_MIN);
    // SSE2 converts only signed integers. For u = 0 the flipped lane is -2147483648 and the sum is
    // 0; for u = 0xFFFFFFFF it is 2147483647 and the sum is 4294967295.
    const __m128d half = _mm_set1_pd(2147483648.0);
    int64_t i = 0;
    for (; i + 4 <= count; i += 4) {
        // The bytes must be reversed before the flip, because only then is the top bit of the
        // value the sign bit of the lane.
        __m128i v = _mm_xor_si128(bswap32_sse2(load128(src + 4 * i)), flip);
        store128d(dst + i, _mm_add_pd(_mm_cvtepi32_pd(v), half));
        store128d(dst + i + 2, _mm_add_pd(_mm_cvtepi32_pd(_mm_srli_si128(v, 8)), half));
    }
    u32_portable(src, dst, i, count);
}

QEL_SSE2 void i32_sse2(const uint8_t *src, double *dst, int64_t count) {
    int64_t i = 0;
    for (; i + 4 <= count; i += 4) store_i32x4_sse2(dst + i, bswap32_sse2(load128(src + 4 * i)));
    i32_portable(src, dst, i, count);
}

QEL_SSE2 void f32_sse2(const uint8_t *src, double *dst, int64_t count) {
    int64_t i = 0;
    for (; i + 4 <= count; i += 4) {
        // The cast only relabels the bits. The byte reversal has to be finished on the integer
        // vector before the lanes are read as floats.
        __m128 v = _mm_castsi128_ps(bswap32_sse2(load128(src + 4 * i)));
        store128d(dst + i, _mm_cvtps_pd(v));
        // Moves the upper two floats down, since the conversion widens only the lower two.
        store128d(dst + i + 2, _mm_cvtps_pd(_mm_movehl_ps(v, v)));
    }
    f32_portable(src, dst, i, count);
}

// Eight big-endian int16 as two vectors of four sign-extended int32.
QEL_SSE2 inline void widen16_sse2(__m128i raw, __m128i &lo, __m128i &hi) {
    __m128i v = bswap16_sse2(raw);
    // Interleaving v with itself puts each 16-bit value in both halves of a 32-bit lane, and the
    // arithmetic shift then leaves it sign-extended: 0xFFFE becomes 0xFFFEFFFE and then
    // 0xFFFFFFFE, which is -2.
    lo = _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16);
    hi = _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16);
}

QEL_SSE2 void i16_sse2(const uint8_t *src, double *dst, int64_t count) {
    int64_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m128i lo, hi;
        // One 16-byte load gives eight samples, which fill 64 bytes of output; that is why the
        // source offset is 2 * i while dst advances by i doubles.
        widen16_sse2(load128(src + 2 * i), lo, hi);
        store_i32x4_sse2(dst + i, lo);
        store_i32x4_sse2(dst + i + 4, hi);
    }
    i16_portable(src, dst, i, count);
}

QEL_SSE2 inline __m128d calibrate_sse2(__m128d s, __m128d scale, __m128d offset, __m128d factor) {
    // Keeps the operation order of evoked_portable, which finishes the run after the last whole
    // block.
    return _mm_mul_pd(_mm_add_pd(_mm_mul_pd(s, scale), offset), factor);
}

QEL_SSE2 void evoked_sse2(const uint8_t *src, double *dst, int64_t count, double scale, double offset,
                          double factor) {
    const __m128d vs = _mm_set1_pd(scale), vo = _mm_set1_pd(offset), vf = _mm_set1_pd(factor);
    int64_t i = 0;
    // Eight samples a step, calibrated two at a time, because a 128-bit vector holds only two
    // doubles.
    for (; i + 8 <= count; i += 8) {
        __m128i lo, hi;
        widen16_sse2(load128(src + 2 * i), lo, hi);
        store128d(dst + i, calibrate_sse2(_mm_cvtepi32_pd(lo), vs, vo, vf));
        store128d(dst + i + 2, calibrate_sse2(_mm_cvtepi32_pd(_mm_srli_si128(lo, 8)), vs, vo, vf));
        store128d(dst + i + 4, calibrate_sse2(_mm_cvtepi32_pd(hi), vs, vo, vf));
        store128d(dst + i + 6, calibrate_sse2(_mm_cvtepi32_pd(_mm_srli_si128(hi, 8)), vs, vo, vf));
    }
    evoked_portable(src, dst, i, count, scale, offset, factor);
}

// ---- AVX2 ----

QEL_AVX2 inline __m256i swap32_mask() {
    // The AVX2 byte shuffle works separately in each 128-bit half and its indices count from the
    // start of that half, so the 16-entry pattern appears twice. Entries run from the lowest byte
    // up; 3, 2, 1, 0 reverses the first element.
    return _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0, 7, 6, 5, 4, 11,
                            10, 9, 8, 15, 14, 13, 12);
}
QEL_AVX2 inline __m256i swap16_mask() {
    return _mm256_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14, 1, 0, 3, 2, 5, 4, 7, 6, 9, 8,
                            11, 10, 13, 12, 15, 14);
}

// Runs of a megabyte or more go to memory with streaming stores: the result
// is far larger than the cache and the host copies it out anyway, so skipping
// the read of every destination line saves a third of the traffic.  The
// destination is first brought to a 32-byte boundary element by element.
constexpr int64_t kStreamBytes = int64_t(1) << 20;

QEL_AVX2 int64_t stream_shuffled_avx2(const uint8_t *src, uint8_t *d, int64_t i, int64_t count, int w,
                                      __m256i m) {
    // 16 elements for w = 4 and 32 for w = 2.
    const int64_t per = 64 / w;  // elements in two vectors
    for (; i + per <= count; i += per) {
        __m256i x0 = load256(src + w * i), x1 = load256(src + w * i + 32);
        // A streaming store faults on an address that is not a multiple of 32, so the caller must
        // have advanced i until d + w*i is on such a boundary. Each step writes 64 bytes and so
        // keeps the alignment.
        _mm256_stream_si256(reinterpret_cast<__m256i *>(d + w * i), _mm256_shuffle_epi8(x0, m));
        _mm256_stream_si256(reinterpret_cast<__m256i *>(d + w * i + 32), _mm256_shuffle_epi8(x1, m));
    }
    // Streaming stores are weakly ordered. The fence makes them visible before any later store,
    // such as one that tells another thread the data is ready.
    _mm_sfence();
    // The first element not yet converted; fewer than one block remains from here to count.
    return i;
}

// Elements to handle one by one before d + w*i sits on a 32-byte boundary;
// count when it never does (a destination not aligned to its element).
inline int64_t elements_to_boundary(const uint8_t *d, int w, int64_t count) {
    uintptr_t mis = reinterpret_cast<uintptr_t>(d) & 31;
    if (mis == 0) return 0;
    // Steps of w bytes never change the remainder modulo w, and 32 is a multiple of both widths.
    // With w = 4 and an address 30 past a boundary the remainder stays 2, so no element starts on
    // a boundary.
    if (mis % static_cast<uintptr_t>(w) != 0) return count;
    // With w = 4 and an address 20 past a boundary, 12 bytes are left, so 3 elements go first.
    int64_t n = static_cast<int64_t>((32 - mis) / static_cast<uintptr_t>(w));
    return n < count ? n : count;
}

// Both widths: a byte shuffle within each w-byte element, two vectors a step.
QEL_AVX2 inline void swap_avx2(const uint8_t *src, void *dst, int64_t count, int w, __m256i m) {
    uint8_t *d = static_cast<uint8_t *>(dst);
    int64_t i = 0;
    // The limit is in bytes, so it is reached at 262144 elements of four bytes or 524288 of two.
    if (w * count >= kStreamBytes) {
        i = elements_to_boundary(d, w, count);
        // If no boundary can be reached, i equals count: this call converts the whole run and none
        // of the loops below has work left.
        swap_portable(src, dst, 0, i, w);
        i = stream_shuffled_avx2(src, d, i, count, w, m);
    }
    const int64_t per = 64 / w;
    // Does all the blocks of a run below the streaming limit. After streaming, less than one block
    // is left, so control falls through to the tail.
    for (; i + per <= count; i += per) {
        __m256i x0 = load256(src + w * i), x1 = load256(src + w * i + 32);
        store256(d + w * i, _mm256_shuffle_epi8(x0, m));
        store256(d + w * i + 32, _mm256_shuffle_epi8(x1, m));
    }
    swap_portable(src, dst, i, count, w);
}

QEL_AVX2 void swap32_avx2(const uint8_t *src, void *dst, int64_t count) {
    swap_avx2(src, dst, count, 4, swap32_mask());
}

QEL_AVX2 void swap16_avx2(const uint8_t *src, void *dst, int64_t count) {
    swap_avx2(src, dst, count, 2, swap16_mask());
}

// Eight int32 lanes as eight doubles.
QEL_AVX2 inline void store_i32x8_avx2(double *dst, __m256i v) {
    // The conversion takes four 32-bit lanes from a 128-bit register, so the lower and upper
    // halves of v are converted separately.
    store256d(dst, _mm256_cvtepi32_pd(_mm256_castsi256_si128(v)));
    store256d(dst + 4, _mm256_cvtepi32_pd(_mm256_extracti128_si256(v, 1)));
}

QEL_AVX2 void u32_avx2(const uint8_t *src, double *dst, int64_t count) {
    const __m256i m = swap32_mask(), flip = _mm256_set1_epi32(INT32_MIN);
    const __m256d half = _mm256_set1_pd(2147483648.0);
    int64_t i = 0;
    for (; i + 8 <= count; i += 8) {
        // Shuffle first, then flip, so that the flipped bit is the most significant bit of the
        // decoded value.
        __m256i v = _mm256_xor_si256(_mm256_shuffle_epi8(load256(src + 4 * i), m), flip);
        store256d(dst + i, _mm256_add_pd(_mm256_cvtepi32_pd(_mm256_castsi256_si128(v)), half));
        store256d(dst + i + 4, _mm256_add_pd(_mm256_cvtepi32_pd(_mm256_extracti128_si256(v, 1)), half));
    }
    u32_portable(src, dst, i, count);
}

QEL_AVX2 void i32_avx2(const uint8_t *src, double *dst, int64_t count) {
    const __m256i m = swap32_mask();
    int64_t i = 0;
    for (; i + 8 <= count; i += 8) store_i32x8_avx2(dst + i, _mm256_shuffle_epi8(load256(src + 4 * i), m));
    i32_portable(src, dst, i, count);
}

QEL_AVX2 void f32_avx2(const uint8_t *src, double *dst, int64_t count) {
    const __m256i m = swap32_mask();
    int64_t i = 0;
    for (; i + 8 <= count; i += 8) {
        // The shuffle runs on integer lanes and the cast leaves the bits alone, so NaN payloads
        // and signed zeros reach the conversion as stored.
        __m256 v = _mm256_castsi256_ps(_mm256_shuffle_epi8(load256(src + 4 * i), m));
        store256d(dst + i, _mm256_cvtps_pd(_mm256_castps256_ps128(v)));
        store256d(dst + i + 4, _mm256_cvtps_pd(_mm256_extractf128_ps(v, 1)));
    }
    f32_portable(src, dst, i, count);
}

// Eight big-endian int16 as eight sign-extended int32.
QEL_AVX2 inline __m256i widen16_avx2(const uint8_t *p) {
    const __m128i m = _mm_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14);
    // Here the mask covers a single 128-bit register, so it is not repeated. The widening
    // instruction then sign-extends all eight values at once, with no need for the interleave and
    // shift of the SSE2 form.
    return _mm256_cvtepi16_epi32(_mm_shuffle_epi8(load128x(p), m));
}

QEL_AVX2 void i16_avx2(const uint8_t *src, double *dst, int64_t count) {
    int64_t i = 0;
    // 16 samples a step, read as two groups of 16 bytes, because widen16_avx2 takes eight samples
    // at a time.
    for (; i + 16 <= count; i += 16) {
        store_i32x8_avx2(dst + i, widen16_avx2(src + 2 * i));
        store_i32x8_avx2(dst + i + 8, widen16_avx2(src + 2 * i + 16));
    }
    i16_portable(src, dst, i, count);
}

QEL_AVX2 inline __m256d calibrate_avx2(__m256d s, __m256d scale, __m256d offset, __m256d factor) {
    // Multiply and add are separate steps here; a fused multiply-add would round once instead of
    // twice and could differ from the portable form in the last bit.
    return _mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(s, scale), offset), factor);
}

QEL_AVX2 void evoked_avx2(const uint8_t *src, double *dst, int64_t count, double scale, double offset,
                          double factor) {
    const __m256d vs = _mm256_set1_pd(scale), vo = _mm256_set1_pd(offset), vf = _mm256_set1_pd(factor);
    int64_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i v = widen16_avx2(src + 2 * i);
        store256d(dst + i, calibrate_avx2(_mm256_cvtepi32_pd(_mm256_castsi256_si128(v)), vs, vo, vf));
        store256d(dst + i + 4, calibrate_avx2(_mm256_cvtepi32_pd(_mm256_extracti128_si256(v, 1)), vs, vo, vf));
    }
    evoked_portable(src, dst, i, count, scale, offset, factor);
}

#endif  // QEL_X86_KERNELS

}  // namespace

void hint_fresh_result(void *p, int64_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const uintptr_t huge = uintptr_t(1) << 21;
    // Results under 8 MiB (four times 2 MiB) get no hint.
    if (p == nullptr || bytes < static_cast<int64_t>(4 * huge)) return;
    // The start is rounded up and the end down to multiples of 2 MiB, so memory of neighbouring
    // allocations is not named. A block of 8 MiB at address 3 MiB ends at 11 MiB and gets the hint
    // for 4 to 10 MiB.
    uintptr_t start = (reinterpret_cast<uintptr_t>(p) + huge - 1) & ~(huge - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(p) + static_cast<uintptr_t>(bytes)) & ~(huge - 1);
    // The result is ignored on purpose: if the kernel refuses, the pages work as before, only
    // without the gain.
    if (end > start) (void)madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

bool kernel_target_available(KernelTarget target) {
    if (target == kTargetPortable) return true;
#if QEL_X86_KERNELS
    // libgcc fills in the CPU model before any constructor of ours runs.
    if (target == kTargetSse2) return __builtin_cpu_supports("sse2");
    if (target == kTargetAvx2) return __builtin_cpu_supports("avx2");
#endif
    // Reached for the wide targets in a build without the x86 kernels, and for any value outside
    // the enum.
    return false;
}

#ifdef QEL_FORCE_KERNELS
namespace {
// An int rather than a KernelTarget, so that -1 can stand for no choice; the targets themselves
// start at 0.
int g_forced_target = -1;  // -1: none
unsigned long g_forced_uses = 0;

KernelTarget forced_target() {
    // Counts every answer given while forced. Nothing sets the counter back, not even
    // unforce_kernel_target, so a test has to compare the values before and after a call.
    ++g_forced_uses;
    return usable_target(static_cast<KernelTarget>(g_forced_target));
}
}  // namespace

void force_kernel_target(KernelTarget target) { g_forced_target = target; }
void unforce_kernel_target() { g_forced_target = -1; }
unsigned long forced_kernel_uses() { return g_forced_uses; }
#endif

KernelTarget best_kernel_target() {
#ifdef QEL_FORCE_KERNELS
    // Checked before the CPU is asked, so a forced narrower target wins over a wider one that is
    // available.
    if (g_forced_target >= 0) return forced_target();
#endif
    // The widest form is tried first; a CPU with AVX2 also reports SSE2, so the opposite order
    // would never choose AVX2.
    if (kernel_target_available(kTargetAvx2)) return kTargetAvx2;
    if (kernel_target_available(kTargetSse2)) return kTargetSse2;
    return kTargetPortable;
}

void be_swap32_on(KernelTarget target, const uint8_t *src, void *dst, int64_t count) {
    // The portable form takes a start index because it also finishes the tails of the wide forms;
    // for a whole run it starts at 0.
    QEL_DISPATCH(target, swap32_sse2(src, dst, count), swap32_avx2(src, dst, count),
                 swap32_portable(src, dst, 0, count))
}

void be_swap16_on(KernelTarget target, const uint8_t *src, void *dst, int64_t count) {
    QEL_DISPATCH(target, swap16_sse2(src, dst, count), swap16_avx2(src, dst, count),
                 swap16_portable(src, dst, 0, count))
}

void be_uint32_to_double_on(KernelTarget target, const uint8_t *src, double *dst, int64_t count) {
    QEL_DISPATCH(target, u32_sse2(src, dst, count), u32_avx2(src, dst, count), u32_portable(src, dst, 0, count))
}

void be_int32_to_double_on(KernelTarget target, const uint8_t *src, double *dst, int64_t count) {
    QEL_DISPATCH(target, i32_sse2(src, dst, count), i32_avx2(src, dst, count), i32_portable(src, dst, 0, count))
}

void be_float32_to_double_on(KernelTarget target, const uint8_t *src, double *dst, int64_t count) {
    QEL_DISPATCH(target, f32_sse2(src, dst, count), f32_avx2(src, dst, count), f32_portable(src, dst, 0, count))
}

void be_int16_to_double_on(KernelTarget target, const uint8_t *src, double *dst, int64_t count) {
    QEL_DISPATCH(target, i16_sse2(src, dst, count), i16_avx2(src, dst, count), i16_portable(src, dst, 0, count))
}

void evoked_samples_on(KernelTarget target, const uint8_t *src, int64_t count, double scale, double offset,
                       double factor, double *dst) {
    // dst comes last in the public signature but second in the internal forms, so the arguments
    // are reordered here.
    QEL_DISPATCH(target, evoked_sse2(src, dst, count, scale, offset, factor),
                 evoked_avx2(src, dst, count, scale, offset, factor),
                 evoked_portable(src, dst, 0, count, scale, offset, factor))
}

// The plain entry points choose the target once per call, not per element, so one run is decoded
// by a single form plus its portable tail.
void be_swap32(const uint8_t *src, void *dst, int64_t count) { be_swap32_on(best_kernel_target(), src, dst, count); }
void be_swap16(const uint8_t *src, void *dst, int64_t count) { be_swap16_on(best_kernel_target(), src, dst, count); }
void be_uint32_to_double(const uint8_t *src, double *dst, int64_t count) {
    be_uint32_to_double_on(best_kernel_target(), src, dst, count);
}
void be_int32_to_double(const uint8_t *src, double *dst, int64_t count) {
    be_int32_to_double_on(best_kernel_target(), src, dst, count);
}
void be_float32_to_double(const uint8_t *src, double *dst, int64_t count) {
    be_float32_to_double_on(best_kernel_target(), src, dst, count);
}
void be_int16_to_double(const uint8_t *src, double *dst, int64_t count) {
    be_int16_to_double_on(best_kernel_target(), src, dst, count);
}
void evoked_samples(const uint8_t *src, int64_t count, double scale, double offset, double factor, double *dst) {
    evoked_samples_on(best_kernel_target(), src, count, scale, offset, factor, dst);
}
