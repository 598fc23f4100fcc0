// Converters from runs of big-endian values to host elements, shared by the
// byte-order commands and the raw sample readers.
#ifndef QEL_CODEC_BE_COPY_H
#define QEL_CODEC_BE_COPY_H

#include <cstdint>

#include "codec/be.h"

// Element i of dst takes the value whose bytes start at src + w*i; nothing is
// written for count <= 0.
inline void be_copy32(const uint8_t *src, uint32_t *dst, int32_t count) {
    for (int32_t i = 0; i < count; ++i) dst[i] = be_uint32(src + 4 * static_cast<int64_t>(i));
}

inline void be_copy_float32(const uint8_t *src, float *dst, int32_t count) {
    for (int32_t i = 0; i < count; ++i) dst[i] = be_float32(src + 4 * static_cast<int64_t>(i));
}

inline void be_copy16(const uint8_t *src, int16_t *dst, int32_t count) {
    for (int32_t i = 0; i < count; ++i) dst[i] = be_int16(src + 2 * static_cast<int64_t>(i));
}

// One name per element type, so the commands that differ only by type share
// one body.  int32 and uint32 hold the same bits; the class tells them apart.
inline void be_copy(const uint8_t *src, uint32_t *dst, int32_t count) { be_copy32(src, dst, count); }
inline void be_copy(const uint8_t *src, int32_t *dst, int32_t count) {
    be_copy32(src, reinterpret_cast<uint32_t *>(dst), count);
}
inline void be_copy(const uint8_t *src, float *dst, int32_t count) { be_copy_float32(src, dst, count); }
inline void be_copy(const uint8_t *src, int16_t *dst, int32_t count) { be_copy16(src, dst, count); }

#endif
