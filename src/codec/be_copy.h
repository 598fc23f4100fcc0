// Converters from runs of big-endian values to host elements, shared by the
// byte-order commands and the raw sample readers.  The loops live in
// codec/kernels.cpp, which picks a vector form the CPU supports.
#ifndef QEL_CODEC_BE_COPY_H
#define QEL_CODEC_BE_COPY_H

#include <cstdint>

#include "codec/be.h"
#include "codec/kernels.h"

// Element i of dst takes the value whose bytes start at src + w*i; nothing is
// written for count <= 0.  One name for every element type, so the commands
// that differ only by type share one body.  int32 and uint32 hold the same
// bits; the class tells them apart.
inline void be_copy(const uint8_t *src, uint32_t *dst, int32_t count) { be_swap32(src, dst, count); }
inline void be_copy(const uint8_t *src, int32_t *dst, int32_t count) { be_swap32(src, dst, count); }
inline void be_copy(const uint8_t *src, float *dst, int32_t count) { be_swap32(src, dst, count); }
inline void be_copy(const uint8_t *src, int16_t *dst, int32_t count) { be_swap16(src, dst, count); }

#endif
