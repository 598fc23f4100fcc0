// The writers' encoder (src/encode/): rounding and saturation at the edges
// of each file type, the layout of picked rows in both orders, double and
// single input, and the scans against a value-by-value count.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "encode/encode.h"

namespace {

// Checks encode_words, to_float32 and the two scans against expected bit patterns or plain
// reference loops. encode_all wraps the encoder for double input and adds a guard byte, and the
// word helpers read the output back for comparison by bits. Matrices are column-major with ld
// values per column, and a span picks rows by index and a range of columns, with one factor per
// picked row. The random test recomputes what each scan should report, value by value, in column
// order.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = HUGE_VAL;

// The words are in the host's order.
uint32_t word32(const uint8_t *p) {
    // Copied rather than read through a cast pointer, since p is a plain byte address with no
    // promise of alignment.
    uint32_t u;
    std::memcpy(&u, p, 4);
    return u;
}

uint16_t word16(const uint8_t *p) {
    uint16_t u;
    std::memcpy(&u, p, 2);
    return u;
}

// Comparing bits tells -0.0 from 0.0 and lets NaNs be compared, which == on floats does not.
uint32_t float_bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// The buffer is one byte longer than rows x columns x width, e.g. 3 x 4 x 2 + 1 = 25 for int16.
// That last byte must still be 0xEE afterwards, and is dropped so that callers see the encoded
// words alone.
std::vector<uint8_t> encode_all(const std::vector<double> &x, int64_t ld, const std::vector<int64_t> &rows,
                                int64_t c0, int64_t ncols, const std::vector<double> &f, bool multiply,
                                EncodeType type, bool row_major) {
    // The span holds bare pointers into the caller's vectors, so these must outlive its use. The
    // null second pointer selects double input.
    EncodeSpan s{x.data(), nullptr, ld, rows.data(), static_cast<int64_t>(rows.size()), c0, ncols, f.data(), multiply};
    std::vector<uint8_t> out(rows.size() * static_cast<size_t>(ncols) * encode_width(type) + 1, 0xEE);
    encode_words(s, type, row_major, out.data());
    EXPECT_EQ(out.back(), 0xEE) << "wrote past its end";
    out.pop_back();
    return out;
}

// One value through each type: the file's value, as the host's casts give it.
TEST(Encode, EdgesOfEachType) {
    // The tie goes to the even neighbour, which is 2^128 and so infinity; the next double below it
    // still rounds to FLT_MAX.
    const double edge = 0x1.ffffffp+127;  // halfway from FLT_MAX to 2^128
    struct Case {
        EncodeType type;
        double v;
        // For the integer types the value is truncated toward zero, then saturated: -1.5 becomes
        // -1 (0xFFFF), -32768.9 still fits as -32768, 40000 stops at 0x7FFF, and NaN gives 0.
        uint64_t want;  // the big-endian value as an unsigned number
    } cases[] = {
        {kEncFloat32, 1.0, 0x3F800000u},
        {kEncFloat32, -0.0, 0x80000000u},
        {kEncFloat32, 1.0 + 0x1p-24, 0x3F800000u},       // a tie, to even
        {kEncFloat32, 1.0 + 0x1.8p-23, 0x3F800002u},     // a tie, to even (up)
        {kEncFloat32, FLT_MAX, 0x7F7FFFFFu},
        {kEncFloat32, std::nextafter(edge, 0.0), 0x7F7FFFFFu},
        {kEncFloat32, edge, 0x7F800000u},
        {kEncFloat32, -edge, 0xFF800000u},
        {kEncFloat32, 1e300, 0x7F800000u},
        {kEncFloat32, -kInf, 0xFF800000u},
        {kEncFloat32, 1e-50, 0x00000000u},
        {kEncFloat32, 0x1p-149, 0x00000001u},            // the least subnormal
        {kEncInt16, 32767.9, 0x7FFF},
        {kEncInt16, 40000, 0x7FFF},
        {kEncInt16, -32768.9, 0x8000},
        {kEncInt16, -1e300, 0x8000},
        {kEncInt16, -0.9, 0x0000},
        {kEncInt16, -1.5, 0xFFFF},
        {kEncInt16, kNaN, 0x0000},
        {kEncInt16, kInf, 0x7FFF},
        {kEncInt32, 2147483647.5, 0x7FFFFFFFu},
        {kEncInt32, -2147483648.5, 0x80000000u},
        {kEncInt32, 3e9, 0x7FFFFFFFu},
        {kEncInt32, -7.99, 0xFFFFFFF9u},
        {kEncInt32, kNaN, 0},
        {kEncFloat64, -2.5, 0xC004000000000000ull},
    };
    const std::vector<int64_t> rows{0};
    const std::vector<double> f{1.0};
    for (const Case &c : cases) {
        // Dividing by a factor of 1 leaves the value as it is, so the conversion alone is tested.
        std::vector<uint8_t> b = encode_all({c.v}, 1, rows, 0, 1, f, false, c.type, false);
        uint64_t got = 0;
        // A float64 is stored as two host-order words with the high half first: -2.5 gives
        // 0xC0040000, then 0.
        if (c.type == kEncInt16) got = word16(b.data());
        else if (c.type == kEncFloat64) got = (uint64_t(word32(b.data())) << 32) | word32(b.data() + 4);
        else got = word32(b.data());
        EXPECT_EQ(got, c.want) << "type " << c.type << " of " << c.v;
    }
    // NaN keeps its sign and payload's top bits, as the hardware's cast.
    EXPECT_EQ(float_bits(to_float32(kNaN)), float_bits(static_cast<float>(kNaN)));
    EXPECT_EQ(float_bits(to_float32(-kNaN)), float_bits(static_cast<float>(-kNaN)));
}

// Picked rows of a column range, divided or multiplied per row, in both
// orders, from double and from single input.
TEST(Encode, LayoutOfRowsAndColumns) {
    const int64_t ld = 5, n = 7;
    std::vector<double> x(ld * n);
    std::vector<float> xs(ld * n);
    for (int64_t k = 0; k < ld * n; ++k) {
        // Multiples of a half this small are exact in single, so both inputs must encode to
        // identical bytes.
        x[k] = 0.5 * static_cast<double>(k) - 3;
        xs[k] = static_cast<float>(x[k]);
    }
    // All rows, a contiguous block inside the column, rows out of order, and a single row.
    const std::vector<std::vector<int64_t>> row_sets{{0, 1, 2, 3, 4}, {1, 2, 3}, {4, 0, 2}, {3}};
    for (const auto &rows : row_sets) {
        std::vector<double> f;
        // A different factor for each row, so one applied to the wrong row shows. The picked
        // values run from 2 to 11.5 and the results stay below 49, so no type saturates.
        for (size_t r = 0; r < rows.size(); ++r) f.push_back(0.25 + static_cast<double>(r));
        for (bool multiply : {false, true}) {
            for (bool row_major : {false, true}) {
                for (EncodeType type : {kEncFloat32, kEncFloat64, kEncInt32, kEncInt16}) {
                    const int64_t c0 = 2, nc = 4;
                    std::vector<uint8_t> b = encode_all(x, ld, rows, c0, nc, f, multiply, type, row_major);
                    EncodeSpan s{nullptr, xs.data(), ld, rows.data(), static_cast<int64_t>(rows.size()), c0, nc, f.data(), multiply};
                    std::vector<uint8_t> bs(b.size());
                    encode_words(s, type, row_major, bs.data());
                    EXPECT_EQ(b, bs) << "single input gives other bytes";
                    const int w = encode_width(type);
                    for (size_t r = 0; r < rows.size(); ++r) {
                        for (int64_t c = 0; c < nc; ++c) {
                            // The factor goes by place in the picked list, the value by the row's
                            // own index: column 2 + 1 and row 4 give x[19] = 6.5.
                            const double v = x[(c0 + c) * ld + rows[r]];
                            const double q = multiply ? v * f[r] : v / f[r];
                            // With 3 rows and 4 columns, r = 1 and c = 2 land at word 1 * 4 + 2 =
                            // 6 in row-major order and 2 * 3 + 1 = 7 in column-major order.
                            const size_t at = row_major ? r * nc + c : c * rows.size() + r;
                            const uint8_t *p = b.data() + at * w;
                            if (type == kEncFloat32) {
                                EXPECT_EQ(word32(p), float_bits(static_cast<float>(q)));
                            } else if (type == kEncInt32) {
                                EXPECT_EQ(static_cast<int32_t>(word32(p)), static_cast<int32_t>(std::trunc(q)));
                            } else if (type == kEncInt16) {
                                EXPECT_EQ(static_cast<int16_t>(word16(p)), static_cast<int16_t>(std::trunc(q)));
                            } else {
                                uint64_t u = (uint64_t(word32(p)) << 32) | word32(p + 4), want;
                                std::memcpy(&want, &q, 8);
                                EXPECT_EQ(u, want);
                            }
                        }
                    }
                }
            }
        }
    }
}

// The scans against counting every value, on random matrices with a few
// values made large, tiny, NaN or infinite; rows contiguous (the fast path)
// and picked.
TEST(Encode, ScansAgreeWithEveryValue) {
    // The fixed seed makes a failing trial repeatable by its number.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-1, 1);
    const int64_t ld = 9, n = 40;
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<double> x(ld * n);
        for (double &v : x) v = u(rng) * 100;
        const int odd = trial % 5;
        for (int j = 0; j < trial % 4; ++j) {
            double &v = x[rng() % x.size()];
            // 1e40 and -1e39 overflow float32 even when halved; 5e6 fits float32 but not int16;
            // NaN and -Inf are not overflows but do stop the whole-number scan.
            v = odd == 0 ? 1e40 : odd == 1 ? kNaN : odd == 2 ? -kInf : odd == 3 ? 5e6 : -1e39;
        }
        // Rows whose every value is below one step (lost), or all but their
        // smallest or largest: each extreme decides alone.
        for (int64_t c = 0; c < n; ++c) {
            if (trial % 3 == 0) x[c * ld + 4] = 0.001 * u(rng);
            if (trial % 3 == 1) x[c * ld + 4] = c % 2 ? 0.0 : -0.001 * std::fabs(u(rng));
            // Column 9 is within the scanned range, so row 1 is kept by its minimum alone: -50 /
            // 0.5 = -100, where its other values truncate to 0. Row 8 below does the same with its
            // maximum at column 20.
            if (trial % 3 == 1) x[c * ld + 1] = c == 9 ? -50.0 : 0.001 * std::fabs(u(rng));
            if (trial % 3 == 2) x[c * ld + 8] = c == 20 ? 50.0 : -0.001 * std::fabs(u(rng));
        }
        std::vector<int64_t> rows = trial % 2 ? std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}
                                              : std::vector<int64_t>{8, 4, 1};
        std::vector<double> f(rows.size());
        for (double &v : f) v = trial % 7 == 0 ? -0.5 : 0.5;
        const bool multiply = trial % 6 == 0;
        // Columns 3 to 37 are scanned; odd values that fall outside them must not be reported.
        const int64_t c0 = 3, nc = n - 5;
        EncodeSpan s{x.data(), nullptr, ld, rows.data(), static_cast<int64_t>(rows.size()), c0, nc, f.data(), multiply};
        // Float32 overflow: finite values only.
        ScanResult fr = scan_float32_overflow(s);
        int64_t count = 0, fr_row = 0, fr_col = 0;
        for (int64_t c = 0; c < nc; ++c)
            for (size_t r = 0; r < rows.size(); ++r) {
                const double v = x[(c0 + c) * ld + rows[r]];
                const double q = multiply ? v * f[r] : v / f[r];
                // An infinite or NaN input is no overflow. The count comes last in the condition,
                // so it rises for overflowing values alone, and the first one fixes the 1-based
                // row and column.
                if (std::isfinite(v) && std::fabs(q) > FLT_MAX && count++ == 0) {
                    fr_row = static_cast<int64_t>(r) + 1;
                    fr_col = c + 1;
                }
            }
        EXPECT_EQ(fr.count, count) << "trial " << trial;
        EXPECT_EQ(fr.row, fr_row) << "trial " << trial;
        EXPECT_EQ(fr.col, fr_col) << "trial " << trial;
        // Whole samples within int16.
        std::vector<uint8_t> lost(rows.size(), 9);
        // The flags start at 9, so one the scan leaves unset fails the comparison below.
        ScanResult wr = scan_whole(s, 32768.0, lost.data());
        int64_t bad_row = 0, bad_col = 0;
        std::vector<uint8_t> nonzero(rows.size(), 0), kept(rows.size(), 0);
        // The search ends at the first bad value in column order, which is why the expected count
        // is 1 or 0 and not a total.
        for (int64_t c = 0; c < nc && bad_row == 0; ++c)
            for (size_t r = 0; r < rows.size() && bad_row == 0; ++r) {
                const double v = x[(c0 + c) * ld + rows[r]];
                const double q = std::trunc(multiply ? v * f[r] : v / f[r]);
                // The test is on the truncated value, so 32767.9 passes as 32767.
                if (!std::isfinite(q) || q >= 32768.0 || q < -32768.0) {
                    bad_row = static_cast<int64_t>(r) + 1;
                    bad_col = c + 1;
                }
                // A row is lost when it has a nonzero input but every result truncates to 0, as
                // 0.001 / 0.5 does; a row of zeros is not lost.
                nonzero[r] |= v != 0;
                kept[r] |= q != 0;
            }
        EXPECT_EQ(wr.count, bad_row ? 1 : 0) << "trial " << trial;
        EXPECT_EQ(wr.row, bad_row) << "trial " << trial;
        EXPECT_EQ(wr.col, bad_col) << "trial " << trial;
        // After a bad value the reference flags cover part of the columns, so they are compared
        // just for complete scans.
        if (bad_row == 0) {
            for (size_t r = 0; r < rows.size(); ++r) {
                EXPECT_EQ(lost[r], nonzero[r] && !kept[r]) << "trial " << trial << " row " << r;
            }
        }
    }
}

TEST(Encode, EmptySpans) {
    std::vector<double> x{1, 2, 3, 4};
    std::vector<int64_t> rows{0, 1};
    std::vector<double> f{1, 1};
    // The range starts at column 2, just past the two columns of x, and holds none, so no value
    // may be read.
    EncodeSpan s{x.data(), nullptr, 2, rows.data(), 2, 2, 0, f.data(), false};
    EXPECT_EQ(scan_float32_overflow(s).count, 0);
    uint8_t lost[2] = {7, 7};
    EXPECT_EQ(scan_whole(s, 32768.0, lost).count, 0);
    // The flags are cleared from 7 even though there are no columns to look at.
    EXPECT_EQ(lost[0], 0);
    EXPECT_EQ(lost[1], 0);
    EXPECT_TRUE(encode_all(x, 2, rows, 2, 0, f, false, kEncInt16, true).empty());
}

}  // namespace
