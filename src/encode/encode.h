// Samples of a double or single matrix as the words of big-endian file
// values, in one pass: each value divided or multiplied by its row's factor, then
// rounded as the host's cast does (float32), truncated towards zero and
// saturated (int32, int16), or kept (float64).  The writers' buffers and
// matrices, without the separate passes of divide, cast and byte swap.
#ifndef QEL_ENCODE_ENCODE_H
#define QEL_ENCODE_ENCODE_H

#include <cstdint>

enum EncodeType { kEncFloat32 = 1, kEncFloat64 = 2, kEncInt32 = 3, kEncInt16 = 4 };

// The part of a matrix to encode: rows[0..nrows) (0-based) of columns
// c0 .. c0 + ncols - 1 of an ld-row matrix, column-major; exactly one of
// xd, xs is set.  factor holds one value per picked row.
struct EncodeSpan {
    const double *xd;
    const float *xs;
    int64_t ld;
    const int64_t *rows;
    int64_t nrows;
    int64_t c0;
    int64_t ncols;
    const double *factor;
    bool multiply;  // x * factor, else x / factor
};

int encode_width(EncodeType type);

// out holds nrows * ncols * width bytes: the values column by column
// (rows within a column), or with row_major row by row, as words in the
// host's order whose numbers are the big-endian values of the file: one
// 16-bit word per int16, one 32-bit word per float32 or int32, two (high,
// then low) per float64.  Written big-endian word by word, they are the
// file's bytes.
void encode_words(const EncodeSpan &s, EncodeType type, bool row_major, uint8_t *out);

// The double a float32 of v would be, as the host's conversion rounds it
// (to nearest, ties to even; beyond the largest float32 by half a step or
// more, infinity), without the undefined overflow of a C++ cast.
float to_float32(double v);

// Scans in column-major order (the order of a column-chunked check).
// Float32: how many finite x have |x op f| > the largest float32, and the
// first such (row, column) within the span, 1-based (0, 0 when none).
struct ScanResult {
    int64_t count;
    int64_t row;
    int64_t col;
};
ScanResult scan_float32_overflow(const EncodeSpan &s);
// Whole samples below lim in magnitude (2^15 or 2^31): the first (row,
// column) whose truncated quotient is not finite or not in [-lim, lim), and
// for each row whether it has a value other than 0 but every quotient
// truncates to 0 (lost[r] = 1), computed over the whole span when no value
// is bad.
ScanResult scan_whole(const EncodeSpan &s, double lim, uint8_t *lost);

#endif
