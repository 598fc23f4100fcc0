// Command 10, evoked buffers, and commands 11 to 13, raw sample buffers.
#include "codec/be_copy.h"
#include "fiff/tag.h"
#include "gateway/args.h"
#include "gateway/handlers.h"

namespace {

// Positions of every listed tag, checked; the header of each must lie in B.
int32_t checked_tag(const char *cmd, const Bytes &B, const Doubles &L, size_t i, int64_t data_bytes) {
    int32_t p = list_position(cmd, L, i);
    need_tag_bytes(cmd, B, L, i, p, p, kTagHeaderBytes + data_bytes);
    return p;
}

// Commands 11 to 13 share one body: sizes summed in a first pass, then every
// tag's values decoded straight into the result, in List order.
template <typename T>
void raw_samples(const char *cmd, mxClassID id, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    constexpr int32_t w = sizeof(T);
    TagArgs a = tag_list_args(cmd, nrhs, prhs, 3, "(code, B, List)", 0);
    const Bytes &B = a.B;
    const Doubles &L = a.L;
    size_t t = L.cols;

    int64_t sum = 0;
    for (size_t i = 0; i < t; ++i) {
        int32_t p = checked_tag(cmd, B, L, i, 0);
        int32_t size = be_int32(B.data, p + kTagSizeOffset);
        if (size < 0)
            fail("badValue", "%s: List element %zu (tag at byte %d) has a negative size, %d", cmd,
                 i + 1, p, size);
        need_tag_bytes(cmd, B, L, i, p, p, kTagHeaderBytes + static_cast<int64_t>(size));
        sum += size;
        if (sum > INT32_MAX)
            fail("badValue", "%s: the sizes of List elements 1 to %zu add up to more than %d bytes",
                 cmd, i + 1, INT32_MAX);
    }
    int32_t total = static_cast<int32_t>(sum) / w;

    mxArray *out = new_matrix(id, 1, total);
    T *dst = static_cast<T *>(mxGetData(out));
    hint_fresh_result(dst, static_cast<int64_t>(total) * w);
    for (size_t i = 0; i < t; ++i) {
        int32_t p = double_to_int(L.data[i]);
        int32_t m = be_int32(B.data, p + kTagSizeOffset) / w;
        if (m <= 0) continue;
        be_copy(B.data + p + kTagHeaderBytes, dst, m);
        dst += m;
    }
    plhs[0] = out;
}

}  // namespace

// Each tag holds a float offset, a float scale and 16-bit samples; the row
// count comes from the first tag's size, and every column is read with it.
QEL_HANDLER(evoked_short) {
    (void)nlhs;
    const char *cmd = "evoked_short";
    TagArgs a = tag_list_args(cmd, nrhs, prhs, 4, "(code, B, List, CalXRnge)", 1);
    const Bytes &B = a.B;
    const Doubles &L = a.L;
    size_t t = L.cols;
    Doubles factor = arg_doubles(cmd, prhs[3], 3, "CalXRnge", 0);
    if (factor.count < t)
        fail("badArgument", "%s: CalXRnge has %zu elements, fewer than the %zu tags in List", cmd,
             factor.count, t);

    int32_t p0 = list_position(cmd, L, 0);
    int32_t size0 = first_tag_size(cmd, a, static_cast<int64_t>(p0) + kTagSizeOffset);
    int32_t n = size0 / 2 - 4;
    if (n < 0)
        fail("badValue", "%s: the first tag (byte %d) has size %d; an evoked buffer holds at least 8 bytes",
             cmd, p0, size0);
    for (size_t i = 0; i < t; ++i) checked_tag(cmd, B, L, i, 8 + 2 * static_cast<int64_t>(n));

    mxArray *out = mxCreateDoubleMatrix(static_cast<mwSize>(n), t, mxREAL);
    double *ave = mxGetPr(out);
    for (size_t i = 0; i < t; ++i) {
        const uint8_t *tag = B.data + double_to_int(L.data[i]);
        double offset = be_float32(tag + 16);
        double scale = be_float32(tag + 20);
        double f = factor.data[i];
        double *col = ave + static_cast<size_t>(n) * i;
        // Sample times scale, plus offset, times factor: in this order.
        evoked_samples(tag + 24, n, scale, offset, f, col);
    }
    plhs[0] = out;
}

QEL_HANDLER(raw_short) {
    (void)nlhs;
    raw_samples<int16_t>("raw_short", mxINT16_CLASS, plhs, nrhs, prhs);
}

QEL_HANDLER(raw_long) {
    (void)nlhs;
    raw_samples<int32_t>("raw_long", mxINT32_CLASS, plhs, nrhs, prhs);
}

QEL_HANDLER(raw_float) {
    (void)nlhs;
    raw_samples<float>("raw_float", mxSINGLE_CLASS, plhs, nrhs, prhs);
}
