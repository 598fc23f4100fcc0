// The pixel loop of the volume blend, in the forms of codec/kernels.h.
#ifndef QEL_IMAGE_BLEND_KERNELS_H
#define QEL_IMAGE_BLEND_KERNELS_H

#include <cstdint>

#include "codec/kernels.h"

// The blend of two planar true-colour images of P pixels per plane (planes at
// 0, P and 2P).  Where either pixel is black, all three result bytes take the
// background; elsewhere channel c is the low 8 bits of
// (w1 * a[c] + w2 * b[c]) / (w1 + w2), the quotient truncated toward zero.
// The caller guarantees 255 * (|w1| + |w2|) <= INT32_MAX, and w1 + w2 != 0
// unless every pixel is black in one of the images.
void blend_pixels_on(KernelTarget target, const uint8_t *a, const uint8_t *b, uint8_t *out, int64_t P,
                     int32_t w1, int32_t w2, uint8_t background);
void blend_pixels(const uint8_t *a, const uint8_t *b, uint8_t *out, int64_t P, int32_t w1, int32_t w2,
                  uint8_t background);

#endif
