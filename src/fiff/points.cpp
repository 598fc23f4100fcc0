// Command 14, dipole waveforms, and command 15, digitized points.
#include "codec/be.h"
#include "codec/kernels.h"
#include "fiff/tag.h"
#include "gateway/args.h"
#include "gateway/handlers.h"

// A run of floats per tag; the row count comes from the first tag's size,
// whose field is found at double_to_int(List(1) + 8.0).
QEL_HANDLER(dipole_waves) {
    (void)nlhs;
    const char *cmd = "dipole_waves";
    TagArgs a = tag_list_args(cmd, nrhs, prhs, 3, "(code, B, List)", 1);
    const Bytes &B = a.B;
    const Doubles &L = a.L;
    size_t t = L.cols;
    int32_t r = first_tag_size(cmd, a, list_position(cmd, L, 0, 8.0)) / 4;
    for (size_t i = 0; i < t; ++i) {
        int32_t p = list_position(cmd, L, i);
        need_tag_bytes(cmd, B, L, i, p, p, kTagHeaderBytes + 4 * static_cast<int64_t>(r));
    }

    mxArray *out = mxCreateDoubleMatrix(static_cast<mwSize>(r), t, mxREAL);
    double *dst = static_cast<double *>(mxGetData(out));
    for (size_t i = 0; i < t; ++i) {
        const uint8_t *src = B.data + double_to_int(L.data[i]) + kTagHeaderBytes;
        be_float32_to_double(src, dst, r);
        dst += r;
    }
    plhs[0] = out;
}

// Each tag holds one DigitizedPointRecord: kind, identifier, x, y, z.
QEL_HANDLER(digitized_points) {
    (void)nlhs;
    const char *cmd = "digitized_points";
    TagArgs a = tag_list_args(cmd, nrhs, prhs, 3, "(code, B, List)", 0);
    const Bytes &B = a.B;
    const Doubles &L = a.L;
    size_t t = L.cols;
    for (size_t i = 0; i < t; ++i) {
        int32_t p = list_position(cmd, L, i);
        need_tag_bytes(cmd, B, L, i, p, p, kTagHeaderBytes + 20);
    }

    mxArray *out = mxCreateDoubleMatrix(5, t, mxREAL);
    double *pts = mxGetPr(out);
    for (size_t i = 0; i < t; ++i) {
        const uint8_t *d = B.data + double_to_int(L.data[i]) + kTagHeaderBytes;
        double *col = pts + 5 * i;
        col[0] = be_int32(d);
        col[1] = be_int32(d + 4);
        col[2] = be_float32(d + 8);
        col[3] = be_float32(d + 12);
        col[4] = be_float32(d + 16);
    }
    plhs[0] = out;
}
