// Commands 16 to 20 and 22: typed tag payloads, matrix tags and raw payload
// bytes.
#include <cmath>
#include <cstring>

#include "codec/be.h"
#include "codec/kernels.h"
#include "gateway/args.h"
#include "gateway/handlers.h"

namespace {

// Element kinds of commands 16 to 19: width and reading as a double.
// run() decodes count consecutive elements, the vector loop of codec/kernels.
struct Uint32Elem {
    static constexpr int width = 4;
    static double read(const uint8_t *p) { return static_cast<double>(be_uint32(p)); }
    static void run(const uint8_t *p, double *d, int32_t n) { be_uint32_to_double(p, d, n); }
};
struct Int32Elem {
    static constexpr int width = 4;
    static double read(const uint8_t *p) { return static_cast<double>(be_int32(p)); }
    static void run(const uint8_t *p, double *d, int32_t n) { be_int32_to_double(p, d, n); }
};
struct FloatElem {
    static constexpr int width = 4;
    static double read(const uint8_t *p) { return static_cast<double>(be_float32(p)); }
    static void run(const uint8_t *p, double *d, int32_t n) { be_float32_to_double(p, d, n); }
};
struct ShortElem {
    static constexpr int width = 2;
    static double read(const uint8_t *p) { return static_cast<double>(be_int16(p)); }
    static void run(const uint8_t *p, double *d, int32_t n) { be_int16_to_double(p, d, n); }
};

// Element i of the tag at L[j] lies at double_to_int((L[j] + 16.0) + w*i):
// the sum in floating point, so a fractional position can round up.
template <typename E>
void checked_column(const char *cmd, const Bytes &B, const Doubles &L, size_t j, int32_t count) {
    int32_t p = list_position(cmd, L, j);
    need_tag_bytes(cmd, B, L, j, p, p, 16);
    if (count == 0) return;
    double y = L.data[j] + 16.0;
    double last = y + static_cast<double>(E::width) * (count - 1);
    if (!fits_int32(y) || !fits_int32(last)) bad_position(cmd, L, j, 16.0);
    int32_t first = double_to_int(y);
    need_tag_bytes(cmd, B, L, j, p, first,
                   static_cast<int64_t>(double_to_int(last)) + E::width - first);
}

template <typename E>
void decode_column(const uint8_t *data, double y, int32_t count, double *dst) {
    if (std::floor(y) == y) {
        E::run(data + double_to_int(y), dst, count);
        return;
    }
    for (int32_t i = 0; i < count; ++i)
        dst[i] = E::read(data + double_to_int(y + static_cast<double>(E::width) * i));
}

template <typename E>
void payload_columns(const char *cmd, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    TagArgs a = tag_list_args(cmd, nrhs, prhs, 3, "(code, B, List)", 1);
    const Bytes &B = a.B;
    const Doubles &L = a.L;
    size_t n = L.cols;

    // The row count comes from the first listed tag alone.
    int32_t count = first_tag_size(cmd, a, list_position(cmd, L, 0, 8.0)) / E::width;
    for (size_t j = 0; j < n; ++j) checked_column<E>(cmd, B, L, j, count);

    mxArray *out = new_doubles(count, static_cast<int64_t>(n));
    double *dst = mxGetPr(out);
    for (size_t j = 0; j < n && count > 0; ++j)
        decode_column<E>(B.data, L.data[j] + 16.0, count, dst + static_cast<size_t>(count) * j);
    plhs[0] = out;
}

}  // namespace

QEL_HANDLER(uint32_to_double) {
    (void)nlhs;
    payload_columns<Uint32Elem>("uint32_to_double", plhs, nrhs, prhs);
}

QEL_HANDLER(int32_to_double) {
    (void)nlhs;
    payload_columns<Int32Elem>("int32_to_double", plhs, nrhs, prhs);
}

QEL_HANDLER(float_to_double) {
    (void)nlhs;
    payload_columns<FloatElem>("float_to_double", plhs, nrhs, prhs);
}

QEL_HANDLER(short_to_double) {
    (void)nlhs;
    payload_columns<ShortElem>("short_to_double", plhs, nrhs, prhs);
}

// A two-dimensional matrix tag: the elements column by column, then R, C and
// one more word at the end of the payload.  The low half of the type field
// says whether the elements are int32 (3) or float (4).
QEL_HANDLER(matrix_to_double) {
    (void)nlhs;
    const char *cmd = "matrix_to_double";
    TagArgs a = tag_position_args(cmd, nrhs, prhs);
    const Bytes &B = a.B;
    const Doubles &L = a.L;
    double p = L.data[0];
    int32_t pos = list_position(cmd, L, 0);
    int32_t type_at = list_position(cmd, L, 0, 6.0);
    int32_t size_at = list_position(cmd, L, 0, 8.0);
    need_tag_bytes(cmd, B, L, 0, pos, pos, 16);
    need_tag_bytes(cmd, B, L, 0, pos, type_at, 2);
    need_tag_bytes(cmd, B, L, 0, pos, size_at, 4);
    int32_t type = be_int16(B.data, type_at);
    int32_t size = be_int32(B.data, size_at);
    if (size < 12)
        fail("badValue", "%s: the tag at byte %d has size %d; a matrix tag holds at least 12 bytes",
             cmd, pos, size);
    double end = p + 16.0 + size;
    if (!fits_int32(end - 12.0) || !fits_int32(end - 8.0)) bad_position(cmd, L, 0, 16.0 + size);
    int32_t r_at = double_to_int(end - 12.0);
    int32_t c_at = double_to_int(end - 8.0);
    need_tag_bytes(cmd, B, L, 0, pos, r_at, 4);
    need_tag_bytes(cmd, B, L, 0, pos, c_at, 4);
    int32_t rows = be_int32(B.data, r_at);
    int32_t cols = be_int32(B.data, c_at);
    int64_t elements = static_cast<int64_t>(rows) * cols;
    if (rows < 0 || cols < 0 || elements > (static_cast<int64_t>(size) - 12) / 4)
        fail("badValue", "%s: the tag at byte %d holds a %d x %d matrix, which does not fit its %d bytes",
             cmd, pos, rows, cols, size);
    int32_t q = list_position(cmd, L, 0, 16.0);
    bool decoded = type == 3 || type == 4;
    if (decoded) need_tag_bytes(cmd, B, L, 0, pos, q, 4 * elements);

    mxArray *out = new_doubles(rows, cols);
    if (decoded && elements > 0) {
        double *dst = mxGetPr(out);
        const uint8_t *src = B.data + q;
        if (type == 3)
            be_int32_to_double(src, dst, elements);
        else
            be_float32_to_double(src, dst, elements);
    }
    plhs[0] = out;
}

// The payload bytes of one tag as numbers (a uint8 row), not as a string.
QEL_HANDLER(int8_bytes) {
    (void)nlhs;
    const char *cmd = "int8_bytes";
    TagArgs a = tag_position_args(cmd, nrhs, prhs);
    const Bytes &B = a.B;
    const Doubles &L = a.L;
    int32_t pos = list_position(cmd, L, 0);
    int32_t q = list_position(cmd, L, 0, 8.0);
    need_tag_bytes(cmd, B, L, 0, pos, q, 4);
    int32_t size = be_int32(B.data, q);
    if (size < 0) fail("badValue", "%s: the tag at byte %d has size %d", cmd, pos, size);
    need_tag_bytes(cmd, B, L, 0, pos, static_cast<int64_t>(q) + 8, size);
    mxArray *out = new_matrix(mxUINT8_CLASS, 1, size);
    if (size > 0) std::memcpy(mxGetData(out), B.data + q + 8, static_cast<size_t>(size));
    plhs[0] = out;
}
