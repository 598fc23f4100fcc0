// Big-endian field readers and the position rule.  Every multi-byte number in
// a FIFF file is stored most significant byte first; the readers assemble the
// value from its bytes, so they need no alignment and do not depend on the
// byte order of the machine.
#ifndef QEL_CODEC_BE_H
#define QEL_CODEC_BE_H

#include <cstdint>
#include <cstring>

inline uint32_t be_uint32(const uint8_t *p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// Two's complement by conversion, which C++17 defines only up to the value
// range; memcpy of the bit pattern is exact for every pattern.
inline int32_t be_int32(const uint8_t *p) {
    uint32_t u = be_uint32(p);
    int32_t v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

inline float be_float32(const uint8_t *p) {
    uint32_t u = be_uint32(p);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

inline uint16_t be_uint16(const uint8_t *p) {
    return static_cast<uint16_t>((static_cast<unsigned>(p[0]) << 8) | p[1]);
}

inline int16_t be_int16(const uint8_t *p) {
    uint16_t u = be_uint16(p);
    int16_t v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

// Position forms: the same readers at a 0-based byte position of a buffer.
inline int32_t be_int32(const uint8_t *data, int32_t pos) { return be_int32(data + pos); }
inline float be_float32(const uint8_t *data, int32_t pos) { return be_float32(data + pos); }
inline int16_t be_int16(const uint8_t *data, int32_t pos) { return be_int16(data + pos); }

// True when double_to_int(x) is defined: x is finite and its truncation lies in
// the signed 32-bit range.  NaN fails both comparisons.
inline bool fits_int32(double x) { return x > -2147483649.0 && x < 2147483648.0; }

// Truncation toward zero.  Callers check fits_int32 first.
inline int32_t double_to_int(double x) { return static_cast<int32_t>(x); }

#endif
