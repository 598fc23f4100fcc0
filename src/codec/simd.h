// Shared pieces of the vector kernels: the x86 target attributes, loads and
// stores through memcpy (sources and destinations sit at any byte), and the
// switch from a requested target to the form that runs.
#ifndef QEL_CODEC_SIMD_H
#define QEL_CODEC_SIMD_H

#include <cstdint>
#include <cstring>

#include "codec/kernels.h"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define QEL_X86_KERNELS 1
#include <immintrin.h>
#define QEL_SSE2 __attribute__((target("sse2")))
// AVX2 alone, without FMA: no multiply-add can be fused even if asked.
#define QEL_AVX2 __attribute__((target("avx2")))
#else
#define QEL_X86_KERNELS 0
#endif

// A target the build or the CPU lacks falls back to the portable form.
inline KernelTarget usable_target(KernelTarget t) {
    return kernel_target_available(t) ? t : kTargetPortable;
}

#if QEL_X86_KERNELS
QEL_SSE2 inline __m128i load128(const uint8_t *p) {
    __m128i v;
    std::memcpy(&v, p, 16);
    return v;
}
QEL_SSE2 inline void store128(void *p, __m128i v) { std::memcpy(p, &v, 16); }
QEL_SSE2 inline void store128d(double *p, __m128d v) { std::memcpy(p, &v, 16); }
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

#define QEL_DISPATCH(target, sse2_call, avx2_call, portable_call) \
    switch (usable_target(target)) {                              \
    case kTargetAvx2: avx2_call; return;                          \
    case kTargetSse2: sse2_call; return;                          \
    default: portable_call; return;                               \
    }
#else
#define QEL_DISPATCH(target, sse2_call, avx2_call, portable_call) \
    (void)target;                                                 \
    portable_call;
#endif

#endif
