// Portable, SSE2 and AVX2 forms of the decode loops and the blend's pixel
// loop.  Each wide form runs whole blocks and hands the tail to the portable
// form, so every form gives the same bits for every element.  Loads and
// stores go through memcpy: sources sit at any byte.
#include "codec/kernels.h"

#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "codec/be.h"
#include "codec/exact_div.h"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define QEL_X86_KERNELS 1
#include <immintrin.h>
#define QEL_SSE2 __attribute__((target("sse2")))
// AVX2 alone, without FMA: no multiply-add can be fused even if asked.
#define QEL_AVX2 __attribute__((target("avx2")))
#else
#define QEL_X86_KERNELS 0
#endif

namespace {

// ---- portable forms, over elements [i, count) ----

void swap32_portable(const uint8_t *src, void *dst, int64_t i, int64_t count) {
    uint8_t *d = static_cast<uint8_t *>(dst);
    for (; i < count; ++i) {
        uint32_t v = be_uint32(src + 4 * i);
        std::memcpy(d + 4 * i, &v, 4);
    }
}

void swap16_portable(const uint8_t *src, void *dst, int64_t i, int64_t count) {
    uint8_t *d = static_cast<uint8_t *>(dst);
    for (; i < count; ++i) {
        uint16_t v = be_uint16(src + 2 * i);
        std::memcpy(d + 2 * i, &v, 2);
    }
}

void u32_portable(const uint8_t *src, double *dst, int64_t i, int64_t count) {
    for (; i < count; ++i) dst[i] = static_cast<double>(be_uint32(src + 4 * i));
}

void i32_portable(const uint8_t *src, double *dst, int64_t i, int64_t count) {
    for (; i < count; ++i) dst[i] = static_cast<double>(be_int32(src + 4 * i));
}

void f32_portable(const uint8_t *src, double *dst, int64_t i, int64_t count) {
    for (; i < count; ++i) dst[i] = static_cast<double>(be_float32(src + 4 * i));
}

void i16_portable(const uint8_t *src, double *dst, int64_t i, int64_t count) {
    for (; i < count; ++i) dst[i] = static_cast<double>(be_int16(src + 2 * i));
}

void evoked_portable(const uint8_t *src, double *dst, int64_t i, int64_t count, double scale,
                     double offset, double factor) {
    for (; i < count; ++i) dst[i] = (static_cast<double>(be_int16(src + 2 * i)) * scale + offset) * factor;
}

// The blend's constants.  A negative weight sum has its sign moved onto both
// weights: trunc(n / d) = trunc(-n / -d), and the checks bound |w| by
// INT32_MAX / 255, so negating cannot overflow.
struct BlendSetup {
    int32_t w1, w2;
    ExactDivisor div;
    uint8_t background;
};

BlendSetup blend_setup(int32_t w1, int32_t w2, uint8_t background) {
    int32_t sum = w1 + w2;
    if (sum < 0) {
        w1 = -w1;
        w2 = -w2;
        sum = -sum;
    }
    // A zero sum divides nothing: every pixel takes the background.
    return BlendSetup{w1, w2, exact_divisor(sum == 0 ? 1u : static_cast<uint32_t>(sum)), background};
}

inline bool black(const uint8_t *plane0, int64_t P, int64_t k) {
    return (plane0[k] | plane0[P + k] | plane0[2 * P + k]) == 0;
}

// The low 8 bits of trunc((w1 * a + w2 * b) / d), d > 0.
inline uint8_t blend_channel(int32_t w1, int32_t w2, ExactDivisor div, uint8_t a, uint8_t b) {
    int32_t n = w1 * a + w2 * b;
    uint32_t neg = n < 0 ? 0xFFFFFFFFu : 0u;
    uint32_t u = (static_cast<uint32_t>(n) ^ neg) - neg;  // |n|
    uint32_t q = (exact_quotient(u, div) ^ neg) - neg;    // sign back, mod 2^32
    return static_cast<uint8_t>(q);
}

void blend_portable(const uint8_t *a, const uint8_t *b, uint8_t *out, int64_t P, int64_t k,
                    const BlendSetup &s) {
    // Locals: the byte stores below could alias s as far as the compiler knows.
    const int32_t w1 = s.w1, w2 = s.w2;
    const ExactDivisor div = s.div;
    const uint8_t bg = s.background;
    for (; k < P; ++k) {
        if (black(a, P, k) || black(b, P, k)) {
            out[k] = out[P + k] = out[2 * P + k] = bg;
            continue;
        }
        out[k] = blend_channel(w1, w2, div, a[k], b[k]);
        out[P + k] = blend_channel(w1, w2, div, a[P + k], b[P + k]);
        out[2 * P + k] = blend_channel(w1, w2, div, a[2 * P + k], b[2 * P + k]);
    }
}

#if QEL_X86_KERNELS

// ---- SSE2 ----

QEL_SSE2 inline __m128i load128(const uint8_t *p) {
    __m128i v;
    std::memcpy(&v, p, 16);
    return v;
}
QEL_SSE2 inline void store128(void *p, __m128i v) { std::memcpy(p, &v, 16); }
QEL_SSE2 inline void store128d(double *p, __m128d v) { std::memcpy(p, &v, 16); }

QEL_SSE2 inline __m128i bswap16_sse2(__m128i x) {
    return _mm_or_si128(_mm_slli_epi16(x, 8), _mm_srli_epi16(x, 8));
}
QEL_SSE2 inline __m128i bswap32_sse2(__m128i x) {
    x = bswap16_sse2(x);
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xB1), 0xB1);
}

QEL_SSE2 void swap32_sse2(const uint8_t *src, void *dst, int64_t count) {
    uint8_t *d = static_cast<uint8_t *>(dst);
    int64_t i = 0;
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
    store128d(dst + 2, _mm_cvtepi32_pd(_mm_srli_si128(v, 8)));
}

QEL_SSE2 void u32_sse2(const uint8_t *src, double *dst, int64_t count) {
    // (u - 2^31) converts as a signed int; adding 2^31 back is exact.
    const __m128i flip = _mm_set1_epi32(INT32_MIN);
    const __m128d half = _mm_set1_pd(2147483648.0);
    int64_t i = 0;
    for (; i + 4 <= count; i += 4) {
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
        __m128 v = _mm_castsi128_ps(bswap32_sse2(load128(src + 4 * i)));
        store128d(dst + i, _mm_cvtps_pd(v));
        store128d(dst + i + 2, _mm_cvtps_pd(_mm_movehl_ps(v, v)));
    }
    f32_portable(src, dst, i, count);
}

// Eight big-endian int16 as two vectors of four sign-extended int32.
QEL_SSE2 inline void widen16_sse2(__m128i raw, __m128i &lo, __m128i &hi) {
    __m128i v = bswap16_sse2(raw);
    lo = _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16);
    hi = _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16);
}

QEL_SSE2 void i16_sse2(const uint8_t *src, double *dst, int64_t count) {
    int64_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m128i lo, hi;
        widen16_sse2(load128(src + 2 * i), lo, hi);
        store_i32x4_sse2(dst + i, lo);
        store_i32x4_sse2(dst + i + 4, hi);
    }
    i16_portable(src, dst, i, count);
}

QEL_SSE2 inline __m128d calibrate_sse2(__m128d s, __m128d scale, __m128d offset, __m128d factor) {
    return _mm_mul_pd(_mm_add_pd(_mm_mul_pd(s, scale), offset), factor);
}

QEL_SSE2 void evoked_sse2(const uint8_t *src, double *dst, int64_t count, double scale, double offset,
                          double factor) {
    const __m128d vs = _mm_set1_pd(scale), vo = _mm_set1_pd(offset), vf = _mm_set1_pd(factor);
    int64_t i = 0;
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

// The blend, 16 pixels at a time.  n = w1*a + w2*b is formed modulo 2^32 by
// pmaddwd on (a, b) pairs, with each weight split as wh * 2^15 + wl (wl in
// 0 .. 32767, |wh| <= 257), so every 16-bit factor fits; the true n lies in
// the int32 range, so the modular result is n.  Then |n| goes through the
// exact divisor (pmuludq on even and odd lanes) and the sign comes back.
struct BlendVectors {
    __m128i wl, wh, magic, shift, background;
};

QEL_SSE2 inline int32_t bits_i32(uint32_t u) {
    int32_t v;
    std::memcpy(&v, &u, 4);
    return v;
}

QEL_SSE2 inline __m128i quotient4_sse2(__m128i pairs, const BlendVectors &v) {
    __m128i n = _mm_add_epi32(_mm_madd_epi16(pairs, v.wl), _mm_slli_epi32(_mm_madd_epi16(pairs, v.wh), 15));
    __m128i neg = _mm_srai_epi32(n, 31);
    __m128i u = _mm_sub_epi32(_mm_xor_si128(n, neg), neg);
    __m128i even = _mm_srl_epi64(_mm_mul_epu32(u, v.magic), v.shift);
    __m128i odd = _mm_srl_epi64(_mm_mul_epu32(_mm_srli_epi64(u, 32), v.magic), v.shift);
    __m128i q = _mm_or_si128(even, _mm_slli_epi64(odd, 32));
    return _mm_sub_epi32(_mm_xor_si128(q, neg), neg);
}

QEL_SSE2 inline __m128i channel16_sse2(__m128i a, __m128i b, const BlendVectors &v) {
    const __m128i zero = _mm_setzero_si128(), low8 = _mm_set1_epi32(0xFF);
    __m128i x = _mm_unpacklo_epi8(a, b), y = _mm_unpackhi_epi8(a, b);
    __m128i q0 = _mm_and_si128(quotient4_sse2(_mm_unpacklo_epi8(x, zero), v), low8);
    __m128i q1 = _mm_and_si128(quotient4_sse2(_mm_unpackhi_epi8(x, zero), v), low8);
    __m128i q2 = _mm_and_si128(quotient4_sse2(_mm_unpacklo_epi8(y, zero), v), low8);
    __m128i q3 = _mm_and_si128(quotient4_sse2(_mm_unpackhi_epi8(y, zero), v), low8);
    return _mm_packus_epi16(_mm_packs_epi32(q0, q1), _mm_packs_epi32(q2, q3));
}

QEL_SSE2 void blend_sse2(const uint8_t *a, const uint8_t *b, uint8_t *out, int64_t P, const BlendSetup &s) {
    int32_t wl1 = s.w1 & 0x7FFF, wl2 = s.w2 & 0x7FFF;
    BlendVectors v;
    v.wl = _mm_unpacklo_epi16(_mm_set1_epi16(static_cast<int16_t>(wl1)), _mm_set1_epi16(static_cast<int16_t>(wl2)));
    v.wh = _mm_unpacklo_epi16(_mm_set1_epi16(static_cast<int16_t>((s.w1 - wl1) / 32768)),
                              _mm_set1_epi16(static_cast<int16_t>((s.w2 - wl2) / 32768)));
    v.magic = _mm_set1_epi32(bits_i32(s.div.magic));
    v.shift = _mm_cvtsi32_si128(s.div.shift);
    v.background = _mm_set1_epi8(static_cast<char>(s.background));
    const __m128i zero = _mm_setzero_si128();
    int64_t k = 0;
    for (; k + 16 <= P; k += 16) {
        __m128i a0 = load128(a + k), a1 = load128(a + P + k), a2 = load128(a + 2 * P + k);
        __m128i b0 = load128(b + k), b1 = load128(b + P + k), b2 = load128(b + 2 * P + k);
        __m128i bg = _mm_or_si128(_mm_cmpeq_epi8(_mm_or_si128(_mm_or_si128(a0, a1), a2), zero),
                                  _mm_cmpeq_epi8(_mm_or_si128(_mm_or_si128(b0, b1), b2), zero));
        __m128i fill = _mm_and_si128(bg, v.background);
        store128(out + k, _mm_or_si128(fill, _mm_andnot_si128(bg, channel16_sse2(a0, b0, v))));
        store128(out + P + k, _mm_or_si128(fill, _mm_andnot_si128(bg, channel16_sse2(a1, b1, v))));
        store128(out + 2 * P + k, _mm_or_si128(fill, _mm_andnot_si128(bg, channel16_sse2(a2, b2, v))));
    }
    blend_portable(a, b, out, P, k, s);
}

// ---- AVX2 ----

QEL_AVX2 inline __m256i load256(const uint8_t *p) {
    __m256i v;
    std::memcpy(&v, p, 32);
    return v;
}
QEL_AVX2 inline void store256(void *p, __m256i v) { std::memcpy(p, &v, 32); }
QEL_AVX2 inline void store256d(double *p, __m256d v) { std::memcpy(p, &v, 32); }
QEL_AVX2 inline __m128i load128x(const uint8_t *p) {
    __m128i v;
    std::memcpy(&v, p, 16);
    return v;
}

QEL_AVX2 inline __m256i swap32_mask() {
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
    const int64_t per = 64 / w;  // elements in two vectors
    for (; i + per <= count; i += per) {
        __m256i x0 = load256(src + w * i), x1 = load256(src + w * i + 32);
        _mm256_stream_si256(reinterpret_cast<__m256i *>(d + w * i), _mm256_shuffle_epi8(x0, m));
        _mm256_stream_si256(reinterpret_cast<__m256i *>(d + w * i + 32), _mm256_shuffle_epi8(x1, m));
    }
    _mm_sfence();
    return i;
}

// Elements to handle one by one before d + w*i sits on a 32-byte boundary;
// count when it never does (a destination not aligned to its element).
inline int64_t elements_to_boundary(const uint8_t *d, int w, int64_t count) {
    uintptr_t mis = reinterpret_cast<uintptr_t>(d) & 31;
    if (mis == 0) return 0;
    if (mis % static_cast<uintptr_t>(w) != 0) return count;
    int64_t n = static_cast<int64_t>((32 - mis) / static_cast<uintptr_t>(w));
    return n < count ? n : count;
}

QEL_AVX2 void swap32_avx2(const uint8_t *src, void *dst, int64_t count) {
    uint8_t *d = static_cast<uint8_t *>(dst);
    const __m256i m = swap32_mask();
    int64_t i = 0;
    if (4 * count >= kStreamBytes) {
        i = elements_to_boundary(d, 4, count);
        swap32_portable(src, dst, 0, i);
        i = stream_shuffled_avx2(src, d, i, count, 4, m);
    }
    for (; i + 16 <= count; i += 16) {
        __m256i x0 = load256(src + 4 * i), x1 = load256(src + 4 * i + 32);
        store256(d + 4 * i, _mm256_shuffle_epi8(x0, m));
        store256(d + 4 * i + 32, _mm256_shuffle_epi8(x1, m));
    }
    swap32_portable(src, dst, i, count);
}

QEL_AVX2 void swap16_avx2(const uint8_t *src, void *dst, int64_t count) {
    uint8_t *d = static_cast<uint8_t *>(dst);
    const __m256i m = swap16_mask();
    int64_t i = 0;
    if (2 * count >= kStreamBytes) {
        i = elements_to_boundary(d, 2, count);
        swap16_portable(src, dst, 0, i);
        i = stream_shuffled_avx2(src, d, i, count, 2, m);
    }
    for (; i + 32 <= count; i += 32) {
        __m256i x0 = load256(src + 2 * i), x1 = load256(src + 2 * i + 32);
        store256(d + 2 * i, _mm256_shuffle_epi8(x0, m));
        store256(d + 2 * i + 32, _mm256_shuffle_epi8(x1, m));
    }
    swap16_portable(src, dst, i, count);
}

// Eight int32 lanes as eight doubles.
QEL_AVX2 inline void store_i32x8_avx2(double *dst, __m256i v) {
    store256d(dst, _mm256_cvtepi32_pd(_mm256_castsi256_si128(v)));
    store256d(dst + 4, _mm256_cvtepi32_pd(_mm256_extracti128_si256(v, 1)));
}

QEL_AVX2 void u32_avx2(const uint8_t *src, double *dst, int64_t count) {
    const __m256i m = swap32_mask(), flip = _mm256_set1_epi32(INT32_MIN);
    const __m256d half = _mm256_set1_pd(2147483648.0);
    int64_t i = 0;
    for (; i + 8 <= count; i += 8) {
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
        __m256 v = _mm256_castsi256_ps(_mm256_shuffle_epi8(load256(src + 4 * i), m));
        store256d(dst + i, _mm256_cvtps_pd(_mm256_castps256_ps128(v)));
        store256d(dst + i + 4, _mm256_cvtps_pd(_mm256_extractf128_ps(v, 1)));
    }
    f32_portable(src, dst, i, count);
}

// Eight big-endian int16 as eight sign-extended int32.
QEL_AVX2 inline __m256i widen16_avx2(const uint8_t *p) {
    const __m128i m = _mm_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14);
    return _mm256_cvtepi16_epi32(_mm_shuffle_epi8(load128x(p), m));
}

QEL_AVX2 void i16_avx2(const uint8_t *src, double *dst, int64_t count) {
    int64_t i = 0;
    for (; i + 16 <= count; i += 16) {
        store_i32x8_avx2(dst + i, widen16_avx2(src + 2 * i));
        store_i32x8_avx2(dst + i + 8, widen16_avx2(src + 2 * i + 16));
    }
    i16_portable(src, dst, i, count);
}

QEL_AVX2 inline __m256d calibrate_avx2(__m256d s, __m256d scale, __m256d offset, __m256d factor) {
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

struct BlendVectors256 {
    __m256i wl, wh, magic, background;
    __m128i shift;
};

QEL_AVX2 inline __m256i quotient8_avx2(__m256i pairs, const BlendVectors256 &v) {
    __m256i n = _mm256_add_epi32(_mm256_madd_epi16(pairs, v.wl),
                                 _mm256_slli_epi32(_mm256_madd_epi16(pairs, v.wh), 15));
    __m256i neg = _mm256_srai_epi32(n, 31);
    __m256i u = _mm256_sub_epi32(_mm256_xor_si256(n, neg), neg);
    __m256i even = _mm256_srl_epi64(_mm256_mul_epu32(u, v.magic), v.shift);
    __m256i odd = _mm256_srl_epi64(_mm256_mul_epu32(_mm256_srli_epi64(u, 32), v.magic), v.shift);
    __m256i q = _mm256_or_si256(even, _mm256_slli_epi64(odd, 32));
    return _mm256_sub_epi32(_mm256_xor_si256(q, neg), neg);
}

// The unpacks and packs work within 128-bit lanes and undo each other's
// order, so the 32 bytes come out in pixel order.
QEL_AVX2 inline __m256i channel32_avx2(__m256i a, __m256i b, const BlendVectors256 &v) {
    const __m256i zero = _mm256_setzero_si256(), low8 = _mm256_set1_epi32(0xFF);
    __m256i x = _mm256_unpacklo_epi8(a, b), y = _mm256_unpackhi_epi8(a, b);
    __m256i q0 = _mm256_and_si256(quotient8_avx2(_mm256_unpacklo_epi8(x, zero), v), low8);
    __m256i q1 = _mm256_and_si256(quotient8_avx2(_mm256_unpackhi_epi8(x, zero), v), low8);
    __m256i q2 = _mm256_and_si256(quotient8_avx2(_mm256_unpacklo_epi8(y, zero), v), low8);
    __m256i q3 = _mm256_and_si256(quotient8_avx2(_mm256_unpackhi_epi8(y, zero), v), low8);
    return _mm256_packus_epi16(_mm256_packs_epi32(q0, q1), _mm256_packs_epi32(q2, q3));
}

QEL_AVX2 void blend_avx2(const uint8_t *a, const uint8_t *b, uint8_t *out, int64_t P, const BlendSetup &s) {
    int32_t wl1 = s.w1 & 0x7FFF, wl2 = s.w2 & 0x7FFF;
    BlendVectors256 v;
    v.wl = _mm256_unpacklo_epi16(_mm256_set1_epi16(static_cast<int16_t>(wl1)),
                                 _mm256_set1_epi16(static_cast<int16_t>(wl2)));
    v.wh = _mm256_unpacklo_epi16(_mm256_set1_epi16(static_cast<int16_t>((s.w1 - wl1) / 32768)),
                                 _mm256_set1_epi16(static_cast<int16_t>((s.w2 - wl2) / 32768)));
    uint32_t magic = s.div.magic;
    int32_t magic_bits;
    std::memcpy(&magic_bits, &magic, 4);
    v.magic = _mm256_set1_epi32(magic_bits);
    v.shift = _mm_cvtsi32_si128(s.div.shift);
    v.background = _mm256_set1_epi8(static_cast<char>(s.background));
    const __m256i zero = _mm256_setzero_si256();
    int64_t k = 0;
    for (; k + 32 <= P; k += 32) {
        __m256i a0 = load256(a + k), a1 = load256(a + P + k), a2 = load256(a + 2 * P + k);
        __m256i b0 = load256(b + k), b1 = load256(b + P + k), b2 = load256(b + 2 * P + k);
        __m256i bg = _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_or_si256(_mm256_or_si256(a0, a1), a2), zero),
                                     _mm256_cmpeq_epi8(_mm256_or_si256(_mm256_or_si256(b0, b1), b2), zero));
        __m256i fill = _mm256_and_si256(bg, v.background);
        store256(out + k, _mm256_or_si256(fill, _mm256_andnot_si256(bg, channel32_avx2(a0, b0, v))));
        store256(out + P + k, _mm256_or_si256(fill, _mm256_andnot_si256(bg, channel32_avx2(a1, b1, v))));
        store256(out + 2 * P + k, _mm256_or_si256(fill, _mm256_andnot_si256(bg, channel32_avx2(a2, b2, v))));
    }
    blend_portable(a, b, out, P, k, s);
}

#endif  // QEL_X86_KERNELS

// A target the build or the CPU lacks falls back to the portable form.
KernelTarget usable(KernelTarget t) { return kernel_target_available(t) ? t : kTargetPortable; }

}  // namespace

void hint_fresh_result(void *p, int64_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const uintptr_t huge = uintptr_t(1) << 21;
    if (p == nullptr || bytes < static_cast<int64_t>(4 * huge)) return;
    uintptr_t start = (reinterpret_cast<uintptr_t>(p) + huge - 1) & ~(huge - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(p) + static_cast<uintptr_t>(bytes)) & ~(huge - 1);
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
    return false;
}

KernelTarget best_kernel_target() {
    if (kernel_target_available(kTargetAvx2)) return kTargetAvx2;
    if (kernel_target_available(kTargetSse2)) return kTargetSse2;
    return kTargetPortable;
}

#if QEL_X86_KERNELS
#define QEL_DISPATCH(target, sse2_call, avx2_call, portable_call) \
    switch (usable(target)) {                                     \
    case kTargetAvx2: avx2_call; return;                          \
    case kTargetSse2: sse2_call; return;                          \
    default: portable_call; return;                               \
    }
#else
#define QEL_DISPATCH(target, sse2_call, avx2_call, portable_call) \
    (void)target;                                                 \
    portable_call;
#endif

void be_swap32_on(KernelTarget target, const uint8_t *src, void *dst, int64_t count) {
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
    QEL_DISPATCH(target, evoked_sse2(src, dst, count, scale, offset, factor),
                 evoked_avx2(src, dst, count, scale, offset, factor),
                 evoked_portable(src, dst, 0, count, scale, offset, factor))
}

void blend_pixels_on(KernelTarget target, const uint8_t *a, const uint8_t *b, uint8_t *out, int64_t P,
                     int32_t w1, int32_t w2, uint8_t background) {
    BlendSetup s = blend_setup(w1, w2, background);
    QEL_DISPATCH(target, blend_sse2(a, b, out, P, s), blend_avx2(a, b, out, P, s),
                 blend_portable(a, b, out, P, 0, s))
}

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
void blend_pixels(const uint8_t *a, const uint8_t *b, uint8_t *out, int64_t P, int32_t w1, int32_t w2,
                  uint8_t background) {
    blend_pixels_on(best_kernel_target(), a, b, out, P, w1, w2, background);
}
