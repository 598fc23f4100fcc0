// Command 23: the weighted blend of two true-colour volumes (H x W x 3 or
// more planes), with a background colour wherever either pixel is black.
#include <cstdlib>

#include "gateway/args.h"
#include "gateway/handlers.h"
#include "image/blend_kernels.h"

namespace {

// Weights are the coefficients in hundredths, truncated toward zero.
int32_t weight_of(const char *cmd, const char *name, double coef) {
    double w = coef * 100.0;
    if (!fits_int32(w))
        fail("badWeights", "%s: %s = %.17g gives a weight outside the signed 32-bit range", cmd, name, coef);
    return double_to_int(w);
}

}  // namespace

QEL_HANDLER(add_uint8_volumes) {
    (void)nlhs;
    const char *cmd = "add_uint8_volumes";
    need_args(cmd, nrhs, 6, "(code, cdata1, cdata2, coef1, coef2, color)");
    Bytes a = arg_bytes(cmd, prhs[1], 1, "cdata1");
    Bytes b = arg_bytes(cmd, prhs[2], 2, "cdata2");
    double coef1 = arg_doubles(cmd, prhs[3], 3, "coef1", 1).data[0];
    double coef2 = arg_doubles(cmd, prhs[4], 4, "coef2", 1).data[0];
    double color = arg_doubles(cmd, prhs[5], 5, "color", 1).data[0];

    size_t ndim = static_cast<size_t>(mxGetNumberOfDimensions(prhs[1]));
    const mwSize *d = mxGetDimensions(prhs[1]);
    if (ndim < 3 || d[2] < 3)
        fail("badArgument", "%s: cdata1 must be H x W x 3 (or more planes); it has %zu dimensions%s",
             cmd, ndim, ndim >= 3 ? " and fewer than 3 planes" : "");
    mwSize dims[3] = {d[0], d[1], d[2]};
    int64_t H = static_cast<int64_t>(dims[0]);
    int64_t W = static_cast<int64_t>(dims[1]);
    if (H > INT32_MAX || W > INT32_MAX || (W != 0 && H > INT32_MAX / W))
        fail("badArgument", "%s: cdata1 has more than %d pixels per plane", cmd, INT32_MAX);
    int64_t P = H * W;
    if (a.len < 3 * P)
        fail("outOfRange", "%s: cdata1 has %lld bytes, fewer than the 3 x %lld its planes need", cmd,
             static_cast<long long>(a.len), static_cast<long long>(P));
    if (b.len < 3 * P)
        fail("outOfRange", "%s: cdata2 has %lld bytes, fewer than the 3 x %lld that cdata1's planes need",
             cmd, static_cast<long long>(b.len), static_cast<long long>(P));

    int32_t w1 = weight_of(cmd, "coef1", coef1);
    int32_t w2 = weight_of(cmd, "coef2", coef2);
    // 255 * (|w1| + |w2|) bounds every product and sum of the pixel loop.
    if (255 * (std::llabs(w1) + std::llabs(w2)) > INT32_MAX)
        fail("badWeights", "%s: weights %d and %d can overflow 32-bit sums of 255-valued pixels", cmd,
             w1, w2);
    int32_t sum = w1 + w2;
    // double_to_int(color) == 1 exactly when 1 <= color < 2; NaN is black.
    uint8_t background = (color >= 1.0 && color < 2.0) ? 255 : 0;

    const uint8_t *pa = a.data;
    const uint8_t *pb = b.data;
    if (sum == 0)
        for (int64_t k = 0; k < P; ++k)
            if (!pixel_is_black(pa, P, k) && !pixel_is_black(pb, P, k))
                fail("badWeights", "%s: weights %d and %d sum to 0, and pixel %lld is not black in either image",
                     cmd, w1, w2, static_cast<long long>(k + 1));

    mxArray *out = mxCreateNumericArray(3, dims, mxUINT8_CLASS, mxREAL);
    uint8_t *pc = static_cast<uint8_t *>(mxGetData(out));
    // The three divisions per pixel by the fixed weight sum become an exact
    // multiply and shift; image/blend_kernels.cpp.
    blend_pixels(pa, pb, pc, P, w1, w2, background);
    plhs[0] = out;
}
