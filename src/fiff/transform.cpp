// Command 21: a coordinate-transformation record, its two frame codes and its
// 24 singles (rotation rows, translation, inverse rotation rows, inverse
// translation) as the columns of a 3 x 8 matrix.
#include "codec/be.h"
#include "gateway/args.h"
#include "gateway/handlers.h"

QEL_HANDLER(conversion_matrix) {
    const char *cmd = "conversion_matrix";
    TagArgs a = tag_position_args(cmd, nrhs, prhs);
    const Bytes &B = a.B;
    const Doubles &L = a.L;
    int32_t p = list_position(cmd, L, 0);
    if (p < 0) need_tag_bytes(cmd, B, L, 0, p, p, 1);
    // Each field at double_to_int(p + offset), the sum in floating point.
    int32_t at[26];
    for (int k = 0; k < 26; ++k) {
        double offset = k < 2 ? 16.0 + 4 * k : 24.0 + 4 * (k - 2);
        at[k] = list_position(cmd, L, 0, offset);
        need_tag_bytes(cmd, B, L, 0, p, at[k], 4);
    }

    mxArray *out[2] = {mxCreateDoubleMatrix(1, 2, mxREAL), mxCreateDoubleMatrix(3, 8, mxREAL)};
    double *tag = mxGetPr(out[0]);
    double *matrices = mxGetPr(out[1]);
    for (int k = 0; k < 2; ++k) tag[k] = be_int32(B.data, at[k]);
    for (int k = 0; k < 24; ++k) matrices[k] = be_float32(B.data, at[k + 2]);
    store_results(nlhs, plhs, out, 2);
}
