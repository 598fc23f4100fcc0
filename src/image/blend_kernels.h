// The pixel loop of the volume blend, in the forms of codec/kernels.h.
#ifndef QEL_IMAGE_BLEND_KERNELS_H
#define QEL_IMAGE_BLEND_KERNELS_H

#include <cstdint>

#include "codec/kernels.h"

// A pixel is black when its three channel values, at k, P + k and 2P + k,
// are all 0; a black pixel in either image takes the background.
inline bool pixel_is_black(const uint8_t *plane0, int64_t P, int64_t k) {
    return (plane0[k] | plane0[P + k] | plane0[2 * P + k]) == 0;
}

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
