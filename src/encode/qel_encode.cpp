// qel_encode: the writers' second module (the first, qel_core, keeps its
// commands as they are).
//
//   words = qel_encode (2, X, rows, c0, c1, f, how)   encode
//   [s, lost] = qel_encode (1, X, rows, c0, c1, f, how)   scan
//   words = qel_encode (3, X, rows, c0, c1, f, how, ends, head)   tags
//
// X: a real double or single array, taken as size (X, 1) rows by the rest
// as columns; rows: 1-based row numbers; c0, c1: the first and last column
// (c1 = c0 - 1 for none); f: a factor per row; how: [type, op, order],
// type 1 float32, 2 float64, 3 int32, 4 int16; op 0 divides by f, 1
// multiplies; order 0 writes column by column, 1 row by row.  words: a
// uint16 (int16) or uint32 column whose numbers, written big-endian
// (fwrite 'uint16' or 'uint32' on an 'ieee-be' file), are the file's
// bytes; a float64 takes two words, its high one first.  Code 3 gives
// the tags of a run of buffers in the same words: for each buffer j (the
// columns after ends(j - 1) up to ends(j), ends(end) = c1) the header
// [head(1), head(2), its bytes, 0] as int32 values (each as two words for
// int16), then its samples.  The scan: for float32, s =
// [count, row, col] of the finite values beyond float32 after f; for
// int32 and int16, s = [1, row, col] of the first value (column-major)
// whose truncated quotient is not finite or out of range, else [0, 0, 0]
// and lost(r) = 1 for each row with a value other than 0 that truncates
// to 0 everywhere.
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "encode/encode.h"
#include "mex.h"

namespace {

[[noreturn]] void fail(const char *mnemonic, const char *fmt, ...) {
    char id[64];
    char msg[400];
    std::snprintf(id, sizeof id, "qel_core:%s", mnemonic);
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(msg, sizeof msg, fmt, ap);
    va_end(ap);
    mexErrMsgIdAndTxt(id, "%s", msg);
    std::abort();  // hosts unwind out of mexErrMsgIdAndTxt
}

const double *real_doubles(const mxArray *a, const char *name, size_t need) {
    if (mxGetClassID(a) != mxDOUBLE_CLASS || mxIsComplex(a) || mxIsSparse(a))
        fail("badArgument", "%s must be a real double array", name);
    if (need != static_cast<size_t>(-1) && mxGetNumberOfElements(a) != need)
        fail("badArgument", "%s must have %zu elements, not %zu", name, need,
             mxGetNumberOfElements(a));
    return mxGetPr(a);
}

bool whole_in(double v, double lo, double hi) { return std::isfinite(v) && v == std::trunc(v) && v >= lo && v <= hi; }

double scalar(const mxArray *a, const char *name, double lo, double hi) {
    const double v = real_doubles(a, name, 1)[0];
    if (!whole_in(v, lo, hi)) fail("badArgument", "%s must be a whole number from %.0f to %.0f, not %g", name, lo, hi, v);
    return v;
}

// A tag's header as the words of the samples that follow it: int32 values
// as 32-bit words, or each as its high and low 16-bit word.
uint8_t *put_head(uint8_t *p, const int32_t h[4], bool half) {
    for (int k = 0; k < 4; ++k) {
        const uint32_t u = static_cast<uint32_t>(h[k]);
        if (half) {
            const uint16_t w[2] = {static_cast<uint16_t>(u >> 16), static_cast<uint16_t>(u)};
            std::memcpy(p, w, 4);
        } else {
            std::memcpy(p, &u, 4);
        }
        p += 4;
    }
    return p;
}

}  // namespace

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    if (nrhs < 1 || nrhs != (real_doubles(prhs[0], "code", 1)[0] == 3 ? 9 : 7))
        fail("badArgument", "usage: qel_encode (code, X, rows, c0, c1, f, how), and ends, head for code 3; not %d arguments",
             nrhs);
    const int code = static_cast<int>(scalar(prhs[0], "code", 1, 3));
    const mxArray *X = prhs[1];
    const mxClassID cls = mxGetClassID(X);
    if ((cls != mxDOUBLE_CLASS && cls != mxSINGLE_CLASS) || mxIsComplex(X) || mxIsSparse(X))
        fail("badArgument", "X must be a real double or single array");
    const size_t M = mxGetM(X);
    const size_t N = M == 0 ? 0 : mxGetNumberOfElements(X) / M;
    const size_t nrows = mxGetNumberOfElements(prhs[2]);
    const double *rows = real_doubles(prhs[2], "rows", nrows);
    for (size_t r = 0; r < nrows; ++r)
        if (!whole_in(rows[r], 1, static_cast<double>(M)))
            fail("badArgument", "rows(%zu) = %g is not a row of the %zu of X", r + 1, rows[r], M);
    const double c0 = scalar(prhs[3], "c0", 1, static_cast<double>(N) + 1);
    const double c1 = scalar(prhs[4], "c1", c0 - 1, static_cast<double>(N));
    const double *f = real_doubles(prhs[5], "f", nrows);
    const double *how = real_doubles(prhs[6], "how", 3);
    if (!whole_in(how[0], 1, 4) || !whole_in(how[1], 0, 1) || !whole_in(how[2], 0, 1))
        fail("badArgument", "how must be [type 1-4, op 0-1, order 0-1], not [%g %g %g]", how[0], how[1], how[2]);
    const EncodeType type = static_cast<EncodeType>(static_cast<int>(how[0]));
    const int64_t ncols = static_cast<int64_t>(c1 - c0 + 1);
    const double bytes = static_cast<double>(nrows) * static_cast<double>(ncols) * encode_width(type);
    if (bytes > static_cast<double>(SIZE_MAX / 2))
        fail("outOfMemory", "%.0f bytes of samples cannot be allocated", bytes);

    // Code 3: the tags of a run of buffers, each [kind, type, size, 0] then
    // its samples; buffer j ends at column ends(j).
    const double *ends = nullptr;
    size_t nbuf = 0;
    int32_t head[2] = {0, 0};
    if (code == 3) {
        nbuf = mxGetNumberOfElements(prhs[7]);
        ends = real_doubles(prhs[7], "ends", nbuf);
        double prev = c0 - 1;
        for (size_t j = 0; j < nbuf; ++j) {
            if (!whole_in(ends[j], prev + 1, c1))
                fail("badArgument", "ends(%zu) = %g must follow %g and be at most c1 (%g)", j + 1, ends[j], prev, c1);
            if (static_cast<double>(nrows) * (ends[j] - prev) * encode_width(type) > 2147483647.0 - 16)
                fail("badArgument", "buffer %zu (%g columns) is too large for a tag", j + 1, ends[j] - prev);
            prev = ends[j];
        }
        if (nbuf == 0 || prev != c1) fail("badArgument", "ends must end at c1 (%g)", c1);
        const double *h = real_doubles(prhs[8], "head", 2);
        if (!whole_in(h[0], -2147483648.0, 2147483647.0) || !whole_in(h[1], -2147483648.0, 2147483647.0))
            fail("badArgument", "head must be a tag's kind and type, whole int32 numbers");
        head[0] = static_cast<int32_t>(h[0]);
        head[1] = static_cast<int32_t>(h[1]);
    }

    // No error is raised from here on: what is allocated is released.
    std::vector<int64_t> idx(nrows);
    for (size_t r = 0; r < nrows; ++r) idx[r] = static_cast<int64_t>(rows[r]) - 1;
    EncodeSpan s;
    s.xd = cls == mxDOUBLE_CLASS ? static_cast<const double *>(mxGetData(X)) : nullptr;
    s.xs = cls == mxSINGLE_CLASS ? static_cast<const float *>(mxGetData(X)) : nullptr;
    s.ld = static_cast<int64_t>(M);
    s.rows = idx.data();
    s.nrows = static_cast<int64_t>(nrows);
    s.c0 = static_cast<int64_t>(c0) - 1;
    s.ncols = ncols;
    s.factor = f;
    s.multiply = how[1] == 1;

    if (code == 3) {
        const bool half = type == kEncInt16;
        const double all = bytes + 16.0 * static_cast<double>(nbuf);
        mxArray *out = mxCreateNumericMatrix(static_cast<size_t>(all) / (half ? 2 : 4), 1,
                                             half ? mxUINT16_CLASS : mxUINT32_CLASS, mxREAL);
        uint8_t *p = static_cast<uint8_t *>(mxGetData(out));
        int64_t first = s.c0;
        for (size_t j = 0; j < nbuf; ++j) {
            EncodeSpan b = s;
            b.c0 = first;
            b.ncols = static_cast<int64_t>(ends[j]) - first;
            const int32_t h[4] = {head[0], head[1], static_cast<int32_t>(b.ncols * b.nrows * encode_width(type)), 0};
            p = put_head(p, h, half);
            encode_words(b, type, how[2] == 1, p);
            p += b.ncols * b.nrows * encode_width(type);
            first += b.ncols;
        }
        plhs[0] = out;
        return;
    }
    if (code == 2) {
        const bool half = type == kEncInt16;
        const size_t words = static_cast<size_t>(bytes) / (half ? 2 : 4);
        mxArray *out = mxCreateNumericMatrix(words, 1, half ? mxUINT16_CLASS : mxUINT32_CLASS, mxREAL);
        if (bytes > 0) encode_words(s, type, how[2] == 1, static_cast<uint8_t *>(mxGetData(out)));
        plhs[0] = out;
        return;
    }
    mxArray *lost = mxCreateDoubleMatrix(nrows, 1, mxREAL);
    ScanResult res{0, 0, 0};
    if (type == kEncFloat32) {
        res = scan_float32_overflow(s);
    } else if (type != kEncFloat64) {
        std::vector<uint8_t> flags(nrows, 0);
        res = scan_whole(s, type == kEncInt16 ? 32768.0 : 2147483648.0, flags.data());
        double *l = mxGetPr(lost);
        for (size_t r = 0; r < nrows; ++r) l[r] = flags[r];
    }
    mxArray *out = mxCreateDoubleMatrix(1, 3, mxREAL);
    double *o = mxGetPr(out);
    o[0] = static_cast<double>(res.count);
    o[1] = static_cast<double>(res.row);
    o[2] = static_cast<double>(res.col);
    plhs[0] = out;
    if (nlhs > 1)
        plhs[1] = lost;
    else
        mxDestroyArray(lost);
}
