#include "encode/encode.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {

inline double value_at(const EncodeSpan &s, int64_t r, int64_t c) {
    const int64_t at = (s.c0 + c) * s.ld + s.rows[r];
    return s.xd ? s.xd[at] : static_cast<double>(s.xs[at]);
}

inline double scaled(const EncodeSpan &s, int64_t r, int64_t c) {
    const double x = value_at(s, r, c);
    return s.multiply ? x * s.factor[r] : x / s.factor[r];
}

// The words are stored in the host's own order: a big-endian write of each
// word (fwrite with 'uint32' or 'uint16' on a big-endian file) gives the
// file's bytes, on any host.
inline void put32(uint8_t *p, uint32_t u) { std::memcpy(p, &u, 4); }

inline void put64(uint8_t *p, uint64_t u) {
    put32(p, static_cast<uint32_t>(u >> 32));
    put32(p + 4, static_cast<uint32_t>(u));
}

inline float float32_of(double v) {
    // The halfway point between the largest float32 and 2^128: from there
    // on, rounding to nearest (ties to even) gives infinity.
    const double edge = 0x1.ffffffp+127;
    if (v >= edge) return HUGE_VALF;
    if (v <= -edge) return -HUGE_VALF;
    return static_cast<float>(v);  // in range or NaN: IEEE conversion
}

// Truncated towards zero and saturated to [lo, hi]; NaN is 0, as the host's
// integer casts give them.
inline int64_t whole(double v, double lo, double hi) {
    if (v != v) return 0;
    if (v <= lo) return static_cast<int64_t>(lo);
    if (v >= hi) return static_cast<int64_t>(hi);
    return static_cast<int64_t>(v);  // within (lo, hi): the cast truncates
}

inline void encode_one(EncodeType type, double v, uint8_t *p) {
    // type is a constant in the loops of encode_columns: the switch folds.
    switch (type) {
        case kEncFloat32: {
            const float f = float32_of(v);
            uint32_t u;
            std::memcpy(&u, &f, 4);
            put32(p, u);
            break;
        }
        case kEncFloat64: {
            uint64_t u;
            std::memcpy(&u, &v, 8);
            put64(p, u);
            break;
        }
        case kEncInt32:
            put32(p, static_cast<uint32_t>(whole(v, -2147483648.0, 2147483647.0)));
            break;
        case kEncInt16: {
            const uint16_t u = static_cast<uint16_t>(whole(v, -32768.0, 32767.0));
            std::memcpy(p, &u, 2);
            break;
        }
    }
}

}  // namespace

int encode_width(EncodeType type) {
    return type == kEncFloat64 ? 8 : type == kEncInt16 ? 2 : 4;
}

float to_float32(double v) { return float32_of(v); }

namespace {

// q[i] = x[i] / f[i]: IEEE division, two at a time where SSE2 is there
// (the scalar divider is what bounds a raw buffer's encoding).
inline void quotients(const double *x, const double *f, int64_t n, double *q) {
    int64_t i = 0;
#if defined(__SSE2__) || defined(_M_X64)
    for (; i + 2 <= n; i += 2) _mm_storeu_pd(q + i, _mm_div_pd(_mm_loadu_pd(x + i), _mm_loadu_pd(f + i)));
#endif
    for (; i < n; ++i) q[i] = x[i] / f[i];
}

// Rows first .. first + nrows - 1 of a double matrix, column by column: the
// quotients of a stretch formed first (a loop the compiler can vectorize),
// then encoded.
template <EncodeType T>
void encode_columns(const EncodeSpan &s, uint8_t *out) {
    constexpr int64_t kStretch = 512;
    double q[kStretch];
    const int w = encode_width(T);
    for (int64_t c = 0; c < s.ncols; ++c) {
        const double *x = s.xd + (s.c0 + c) * s.ld + s.rows[0];
        for (int64_t a = 0; a < s.nrows; a += kStretch) {
            const int64_t n = s.nrows - a < kStretch ? s.nrows - a : kStretch;
            const double *fa = s.factor + a;
            const double *xa = x + a;
            if (s.multiply)
                for (int64_t i = 0; i < n; ++i) q[i] = xa[i] * fa[i];
            else
                quotients(xa, fa, n, q);
            for (int64_t i = 0; i < n; ++i, out += w) encode_one(T, q[i], out);
        }
    }
}

// The same, row by row (a FIFF matrix), through tiles of kTile x kTile
// values: read down the columns, written along the rows.
template <EncodeType T>
void encode_rows(const EncodeSpan &s, uint8_t *out) {
    constexpr int64_t kTile = 32;
    double q[kTile * kTile];
    const int w = encode_width(T);
    for (int64_t cb = 0; cb < s.ncols; cb += kTile) {
        const int64_t nc = s.ncols - cb < kTile ? s.ncols - cb : kTile;
        for (int64_t rb = 0; rb < s.nrows; rb += kTile) {
            const int64_t nr = s.nrows - rb < kTile ? s.nrows - rb : kTile;
            const double *fr = s.factor + rb;
            for (int64_t c = 0; c < nc; ++c) {
                const double *x = s.xd + (s.c0 + cb + c) * s.ld + s.rows[0] + rb;
                if (s.multiply)
                    for (int64_t r = 0; r < nr; ++r) q[r * kTile + c] = x[r] * fr[r];
                else
                    for (int64_t r = 0; r < nr; ++r) q[r * kTile + c] = x[r] / fr[r];
            }
            for (int64_t r = 0; r < nr; ++r) {
                uint8_t *p = out + ((rb + r) * s.ncols + cb) * w;
                for (int64_t c = 0; c < nc; ++c, p += w) encode_one(T, q[r * kTile + c], p);
            }
        }
    }
}

bool contiguous_rows(const EncodeSpan &s) {
    for (int64_t r = 1; r < s.nrows; ++r)
        if (s.rows[r] != s.rows[0] + r) return false;
    return s.nrows > 0 && s.xd != nullptr;
}

}  // namespace

void encode_words(const EncodeSpan &s, EncodeType type, bool row_major, uint8_t *out) {
    const int w = encode_width(type);
    if (!row_major && contiguous_rows(s)) {
        switch (type) {
            case kEncFloat32: encode_columns<kEncFloat32>(s, out); return;
            case kEncFloat64: encode_columns<kEncFloat64>(s, out); return;
            case kEncInt32: encode_columns<kEncInt32>(s, out); return;
            case kEncInt16: encode_columns<kEncInt16>(s, out); return;
        }
    }
    if (row_major && contiguous_rows(s)) {
        switch (type) {
            case kEncFloat32: encode_rows<kEncFloat32>(s, out); return;
            case kEncFloat64: encode_rows<kEncFloat64>(s, out); return;
            case kEncInt32: encode_rows<kEncInt32>(s, out); return;
            case kEncInt16: encode_rows<kEncInt16>(s, out); return;
        }
    }
    if (!row_major) {
        for (int64_t c = 0; c < s.ncols; ++c)
            for (int64_t r = 0; r < s.nrows; ++r, out += w) encode_one(type, scaled(s, r, c), out);
        return;
    }
    // Row by row: each output row is written in stripes of columns, so that
    // the reads stay within a few cache lines of each column.
    const int64_t stripe = 64;
    for (int64_t c0 = 0; c0 < s.ncols; c0 += stripe) {
        const int64_t c1 = c0 + stripe < s.ncols ? c0 + stripe : s.ncols;
        for (int64_t r = 0; r < s.nrows; ++r) {
            uint8_t *p = out + (r * s.ncols + c0) * w;
            for (int64_t c = c0; c < c1; ++c, p += w) encode_one(type, scaled(s, r, c), p);
        }
    }
}

namespace {

// Each row's largest and smallest value, and whether any is NaN or
// infinite: since x / f and x * f keep or reverse the order of the x of a
// row, the extremes decide whether any quotient is out of range, and
// whether all truncate to 0.
struct RowRange {
    std::vector<double> hi, lo;
    bool all_finite;
};

RowRange row_range(const EncodeSpan &s) {
    RowRange g{std::vector<double>(static_cast<size_t>(s.nrows), -HUGE_VAL),
               std::vector<double>(static_cast<size_t>(s.nrows), HUGE_VAL), true};
    double *hi = g.hi.data(), *lo = g.lo.data();
    double nonfinite = 0;  // x - x is 0 for every finite x, NaN otherwise
    const bool fast = contiguous_rows(s);
    for (int64_t c = 0; c < s.ncols; ++c) {
        if (fast) {
            const double *x = s.xd + (s.c0 + c) * s.ld + s.rows[0];
            for (int64_t r = 0; r < s.nrows; ++r) {
                const double v = x[r];
                hi[r] = v > hi[r] ? v : hi[r];
                lo[r] = v < lo[r] ? v : lo[r];
                nonfinite += v - v;
            }
        } else {
            for (int64_t r = 0; r < s.nrows; ++r) {
                const double v = value_at(s, r, c);
                hi[r] = v > hi[r] ? v : hi[r];
                lo[r] = v < lo[r] ? v : lo[r];
                nonfinite += v - v;
            }
        }
    }
    g.all_finite = nonfinite == 0;
    return g;
}

inline double quotient(const EncodeSpan &s, int64_t r, double x) {
    return s.multiply ? x * s.factor[r] : x / s.factor[r];
}

}  // namespace

ScanResult scan_float32_overflow(const EncodeSpan &s) {
    ScanResult res{0, 0, 0};
    if (s.ncols == 0 || s.nrows == 0) return res;
    const RowRange g = row_range(s);
    bool any = false;
    for (int64_t r = 0; r < s.nrows && !any; ++r) {
        const double a = std::fabs(quotient(s, r, g.hi[static_cast<size_t>(r)]));
        const double b = std::fabs(quotient(s, r, g.lo[static_cast<size_t>(r)]));
        any = a > static_cast<double>(FLT_MAX) || b > static_cast<double>(FLT_MAX);
    }
    if (!any) return res;  // else counted value by value
    for (int64_t c = 0; c < s.ncols; ++c) {
        for (int64_t r = 0; r < s.nrows; ++r) {
            const double x = value_at(s, r, c);
            if (!std::isfinite(x)) continue;
            const double q = s.multiply ? x * s.factor[r] : x / s.factor[r];
            if (std::fabs(q) > static_cast<double>(FLT_MAX)) {
                if (res.count == 0) {
                    res.row = r + 1;
                    res.col = c + 1;
                }
                ++res.count;
            }
        }
    }
    return res;
}

ScanResult scan_whole(const EncodeSpan &s, double lim, uint8_t *lost) {
    ScanResult res{0, 0, 0};
    for (int64_t r = 0; r < s.nrows; ++r) lost[r] = 0;
    if (s.ncols == 0 || s.nrows == 0) return res;
    const RowRange g = row_range(s);
    bool bad = !g.all_finite;
    for (int64_t r = 0; r < s.nrows && !bad; ++r) {
        const size_t k = static_cast<size_t>(r);
        const double a = std::trunc(quotient(s, r, g.hi[k])), b = std::trunc(quotient(s, r, g.lo[k]));
        bad = !std::isfinite(a) || !std::isfinite(b) || a >= lim || a < -lim || b >= lim || b < -lim;
        lost[r] = (g.hi[k] != 0 || g.lo[k] != 0) && a == 0 && b == 0;
    }
    if (!bad) return res;
    // Value by value, for the first that fails (and, should none, the
    // flags again).
    std::vector<uint8_t> nonzero(static_cast<size_t>(s.nrows), 0), kept(static_cast<size_t>(s.nrows), 0);
    for (int64_t c = 0; c < s.ncols; ++c) {
        for (int64_t r = 0; r < s.nrows; ++r) {
            const double x = value_at(s, r, c);
            const double q = std::trunc(s.multiply ? x * s.factor[r] : x / s.factor[r]);
            if (!std::isfinite(q) || q >= lim || q < -lim) {
                res.count = 1;
                res.row = r + 1;
                res.col = c + 1;
                return res;
            }
            nonzero[static_cast<size_t>(r)] |= x != 0;
            kept[static_cast<size_t>(r)] |= q != 0;
        }
    }
    for (int64_t r = 0; r < s.nrows; ++r)
        lost[r] = nonzero[static_cast<size_t>(r)] && !kept[static_cast<size_t>(r)];
    return res;
}
