// Argument readers shared by every handler.  Each one checks what it reads
// and ends the call with a qel_core: error before any result is created, so
// no handler reads outside an argument or converts a value C++ leaves
// undefined.
#ifndef QEL_GATEWAY_ARGS_H
#define QEL_GATEWAY_ARGS_H

#include <cstddef>
#include <cstdint>

#include "codec/be.h"
#include "mex.h"

// An argument's data taken as plain bytes.
struct Bytes {
    const uint8_t *data;
    int64_t len;
    const char *name;  // for messages: "B", "cdata1", ...
};

// A real double argument: its elements in storage order and its shape.
struct Doubles {
    const double *data;
    size_t count;  // number of elements
    size_t rows;
    size_t cols;
    const char *name;
};

#if defined(__GNUC__)
#define QEL_PRINTF(f, a) __attribute__((format(printf, f, a)))
#else
#define QEL_PRINTF(f, a)
#endif

// Raises qel_core:<mnemonic> with a formatted message; never returns.
[[noreturn]] void fail(const char *mnemonic, const char *fmt, ...) QEL_PRINTF(2, 3);
void warn(const char *mnemonic, const char *fmt, ...) QEL_PRINTF(2, 3);

// Ends the call unless it has at least `need` arguments, the code included.
void need_args(const char *cmd, int nrhs, int need, const char *form);

// prhs[index] as bytes: a non-sparse numeric, char or logical array.
Bytes arg_bytes(const char *cmd, const mxArray *a, int index, const char *name);

// prhs[index] as doubles: a real, non-sparse double array of at least
// min_count elements.
Doubles arg_doubles(const char *cmd, const mxArray *a, int index, const char *name,
                    size_t min_count);

// double_to_int of x, or qel_core:badValue when x is NaN, infinite or its
// truncation is outside the signed 32-bit range.
int32_t arg_int(const char *cmd, const char *what, double x);

// double_to_int of (element i of L) + offset, the sum formed in floating point.
[[noreturn]] void bad_position(const char *cmd, const Doubles &L, size_t i, double offset);
inline int32_t list_position(const char *cmd, const Doubles &L, size_t i, double offset = 0.0) {
    double x = L.data[i] + offset;
    if (!fits_int32(x)) bad_position(cmd, L, i, offset);
    return double_to_int(x);
}

// Ends the call with qel_core:outOfRange unless bytes [start, start + count)
// lie inside B.  The tag is element `index` of L (a single position when L has
// one element) at byte `pos`.
[[noreturn]] void out_of_range(const char *cmd, const Bytes &B, const Doubles &L, size_t index,
                               int32_t pos, int64_t start, int64_t count);
inline void need_tag_bytes(const char *cmd, const Bytes &B, const Doubles &L, size_t index,
                           int32_t pos, int64_t start, int64_t count) {
    if (start < 0 || count < 0 || start > B.len || count > B.len - start)
        out_of_range(cmd, B, L, index, pos, start, count);
}

// B and the tag positions: the first two arguments of every command that
// reads tags.
struct TagArgs {
    Bytes B;
    Doubles L;
};

// (code, B, List, ...): at least `need` arguments and a List of at least
// min_positions elements, every one of its columns holding a position.
TagArgs tag_list_args(const char *cmd, int nrhs, const mxArray *const prhs[], int need,
                      const char *form, size_t min_positions);
// (code, B, position): only the first element of the position array is read.
TagArgs tag_position_args(const char *cmd, int nrhs, const mxArray *const prhs[]);

// The size field of the first listed tag, read at byte size_at; the field
// and the tag's header must lie in B and the size must not be negative.
int32_t first_tag_size(const char *cmd, const TagArgs &a, int64_t size_at);

// Stores the first max(nlhs, 1) of the n new arrays in the result slots and
// releases the ones the caller has no slot for.
void store_results(int nlhs, mxArray *plhs[], mxArray *const arrays[], int n);

// New real arrays of the given class; rows and columns as 32-bit counts.
mxArray *new_matrix(mxClassID id, int64_t rows, int64_t cols);
inline mxArray *new_doubles(int64_t rows, int64_t cols) {
    return new_matrix(mxDOUBLE_CLASS, rows, cols);
}

#endif
