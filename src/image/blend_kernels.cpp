// The blend's pixel loop in portable, SSE2 and AVX2 forms; every form gives
// the bits of the plain division loop.
#include "image/blend_kernels.h"

#include "codec/exact_div.h"
#include "codec/simd.h"

namespace {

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
        if (pixel_is_black(a, P, k) || pixel_is_black(b, P, k)) {
            out[k] = out[P + k] = out[2 * P + k] = bg;
            continue;
        }
        out[k] = blend_channel(w1, w2, div, a[k], b[k]);
        out[P + k] = blend_channel(w1, w2, div, a[P + k], b[P + k]);
        out[2 * P + k] = blend_channel(w1, w2, div, a[2 * P + k], b[2 * P + k]);
    }
}

#if QEL_X86_KERNELS

// The blend, 16 pixels at a time.  n = w1*a + w2*b is formed modulo 2^32 by
// pmaddwd on (a, b) pairs, with each weight split as wh * 2^15 + wl (wl in
// 0 .. 32767, |wh| <= 257), so every 16-bit factor fits; the true n lies in
// the int32 range, so the modular result is n.  Then |n| goes through the
// exact divisor (pmuludq on even and odd lanes) and the sign comes back.
struct BlendVectors {
    __m128i wl, wh, magic, shift, background;
};

inline int32_t bits_i32(uint32_t u) {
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
    v.magic = _mm256_set1_epi32(bits_i32(s.div.magic));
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

}  // namespace

void blend_pixels_on(KernelTarget target, const uint8_t *a, const uint8_t *b, uint8_t *out, int64_t P,
                     int32_t w1, int32_t w2, uint8_t background) {
    BlendSetup s = blend_setup(w1, w2, background);
    QEL_DISPATCH(target, blend_sse2(a, b, out, P, s), blend_avx2(a, b, out, P, s),
                 blend_portable(a, b, out, P, 0, s))
}

void blend_pixels(const uint8_t *a, const uint8_t *b, uint8_t *out, int64_t P, int32_t w1, int32_t w2,
                  uint8_t background) {
    blend_pixels_on(best_kernel_target(), a, b, out, P, w1, w2, background);
}
