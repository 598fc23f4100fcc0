// Division by a divisor fixed for a whole loop, as a multiply and a shift.
// For 1 <= d < 2^31 and every numerator 0 <= u < 2^31 the quotient is exactly
// u / d: with l = ceil(log2 d), s = 31 + l and m = floor(2^s / d) + 1, the
// error of u * m / 2^s against u / d is below 2^-l <= 1/d, too little to
// reach the next whole number; m stays below 2^32 and u * m below 2^63.
#ifndef QEL_CODEC_EXACT_DIV_H
#define QEL_CODEC_EXACT_DIV_H

#include <cstdint>

struct ExactDivisor {
    uint32_t magic;
    int shift;  // 31 .. 62
};

inline ExactDivisor exact_divisor(uint32_t d) {
    int l = 0;
    while ((uint64_t(1) << l) < d) ++l;
    int s = 31 + l;
    return ExactDivisor{static_cast<uint32_t>((uint64_t(1) << s) / d + 1), s};
}

inline uint32_t exact_quotient(uint32_t u, ExactDivisor e) {
    return static_cast<uint32_t>((static_cast<uint64_t>(u) * e.magic) >> e.shift);
}

#endif
