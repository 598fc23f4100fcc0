// The samples road of qel_oct_read: pieces of files read, decoded,
// calibrated and stored, against values formed here sample by sample.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "oct/read_pieces.h"

namespace {

// A sample's value, any of the kinds can hold exactly (negative ones too).
double value_of(SampleKind kind, int64_t s, int64_t ch) {
    // The remainder keeps the value between -1000 and 1000 for the non-negative s and ch used
    // here, so it fits 16 bits. Sample 1 of channel 2 gives 165 - 1000 = -835.
    double v = static_cast<double>((s * 131 + ch * 17) % 2001) - 1000.0;
    // A quarter has an exact binary form, so the float kinds carry a fraction and results can
    // still be compared with ==; -835 becomes -834.75.
    if (kind == kSampleFloat32 || kind == kSampleFloat64) v += 0.25;
    // Values up to 1e8 in size need more than 16 bits, so a decoder that used only two of the four
    // bytes would give other numbers.
    if (kind == kSampleInt32) v *= 100000.0;
    return v;
}

// Appends the low w bytes of bits, highest first: 0x1234 with w = 2 gives 0x12, then 0x34. The
// narrowing cast drops the bits above each byte.
void put_be(std::vector<uint8_t> &out, uint64_t bits, int w) {
    for (int b = w - 1; b >= 0; --b) out.push_back(static_cast<uint8_t>(bits >> (8 * b)));
}

// Appends v in the big-endian form of its kind; the last branch takes float64. For the integer
// kinds v must lie within the kind's range, because an out-of-range conversion from double is
// undefined.
void put_sample(std::vector<uint8_t> &out, SampleKind kind, double v) {
    if (kind == kSampleInt16) {
        // Going through int16_t first keeps the two's complement bits of a negative value: -1000
        // becomes 0xFC18, stored as FC 18. A negative double cast straight to unsigned would be
        // undefined.
        put_be(out, static_cast<uint16_t>(static_cast<int16_t>(v)), 2);
    } else if (kind == kSampleInt32) {
        put_be(out, static_cast<uint32_t>(static_cast<int32_t>(v)), 4);
    } else if (kind == kSampleFloat32) {
        float f = static_cast<float>(v);
        uint32_t u;
        // Copies the bit pattern; a cast from float to uint32_t would convert the number instead.
        std::memcpy(&u, &f, 4);
        put_be(out, u, 4);
    } else {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        put_be(out, u, 8);
    }
}

// A file of `head` filler bytes, then samples 0 .. nsamp-1 of nchan channels.
std::string write_file(const std::string &name, SampleKind kind, int64_t nchan, int64_t nsamp, int64_t head) {
    // The filler is not zero, so a read that starts too early picks up wrong values rather than
    // plausible zeros.
    std::vector<uint8_t> bytes(static_cast<size_t>(head), 0xA5);
    for (int64_t s = 0; s < nsamp; ++s)
        for (int64_t c = 0; c < nchan; ++c) put_sample(bytes, kind, value_of(kind, s, c));
    std::string path = testing::TempDir() + name;
    std::FILE *f = std::fopen(path.c_str(), "wb");
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which does not compile in a
    // function that returns a string. Hence the null check that follows.
    EXPECT_NE(f, nullptr);
    if (f != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

// Reads the plan into elements of type T and compares each with its own calculation.
// first_sample[i] is the number, within the file, of the sample where piece i starts; value_of
// needs it because a piece holds only a byte position.
template <typename T>
void expect_read(const PiecesPlan &plan, const std::vector<int64_t> &first_sample) {
    const int64_t nr = static_cast<int64_t>(plan.rows.size());
    std::vector<T> dst(static_cast<size_t>(nr * plan.ncol), static_cast<T>(-7));  // no stale value survives
    PiecesError e = read_pieces(plan, dst.data());
    // A failure here returns from this helper only, so the calling test still goes on to remove
    // its files.
    ASSERT_EQ(e.id, "") << e.message;
    // Starting from zero makes every column that no piece covers expected as zero.
    std::vector<double> want(dst.size(), 0.0);
    // The result has one column per sample with its rows adjacent. With 4 rows, a piece at column
    // 2, its sample 1 and row 3 land at (2 + 1) * 4 + 3 = 15. The product is formed in double and
    // rounded once to T, and since the comparison is exact, read_pieces has to give the same
    // rounding.
    for (size_t i = 0; i < plan.pieces.size(); ++i)
        for (int64_t s = 0; s < plan.pieces[i].nsamp; ++s)
            for (int64_t r = 0; r < nr; ++r)
                want[static_cast<size_t>((plan.pieces[i].col + s) * nr + r)] =
                    static_cast<double>(static_cast<T>(value_of(plan.kind, first_sample[i] + s, plan.rows[r]) *
                                                       plan.cal[static_cast<size_t>(r)]));
    // Stops at the first difference, as one misplaced piece could otherwise report many thousands
    // of elements.
    for (size_t k = 0; k < dst.size(); ++k)
        ASSERT_EQ(static_cast<double>(dst[k]), want[k]) << "element " << k;
}

TEST(ReadPieces, EveryKindRowsAndPrecisionMatchTheProductOfEachSample) {
    struct Case {
        const char *what;
        SampleKind kind;
        int64_t nchan;
        std::vector<int64_t> rows;  // empty: all
    } cases[] = {
        {"int16, all rows", kSampleInt16, 5, {}},
        {"int16, rows picked out of order and twice", kSampleInt16, 5, {4, 0, 0, 2}},
        {"int32, all rows", kSampleInt32, 3, {}},
        {"float32, one row", kSampleFloat32, 4, {3}},
        {"float64, all rows", kSampleFloat64, 2, {}},
        {"float64, rows picked", kSampleFloat64, 6, {5, 1}},
        // A quarter of the rows or fewer: decoded value by value.
        {"int32, a few rows of many", kSampleInt32, 12, {11, 3, 3}},
        {"float64, a few rows of many", kSampleFloat64, 9, {8, 0}},
        {"int16, a few rows of many", kSampleInt16, 8, {6, 1}},
        // Wide samples: the step holds a single one.
        {"int16, more bytes per sample than a step", kSampleInt16, 70000, {69999, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The 70000-channel case gets only 3 samples, which is just enough for the three pieces
        // below and keeps its files small.
        const int64_t head = 16, total = c.nchan > 1000 ? 3 : 40000;  // 40000: pieces longer than a step
        // Bytes from one sample to the next, used to turn sample numbers into file positions.
        const int64_t per = c.nchan * sample_width(c.kind);
        PiecesPlan plan;
        // Both files hold the same samples, but the second starts 3 bytes later, at byte 19, so
        // its values sit at odd positions. Using the wrong file's offset gives wrong numbers.
        plan.files = {write_file("pieces_a.bin", c.kind, c.nchan, total, head),
                      write_file("pieces_b.bin", c.kind, c.nchan, total, head + 3)};
        plan.kind = c.kind;
        plan.nchan = c.nchan;
        plan.rows = c.rows;
        if (plan.rows.empty())
            for (int64_t r = 0; r < c.nchan; ++r) plan.rows.push_back(r);
        // Factors belong to output rows, not to channels. With rows {4, 0, 0, 2} channel 0 appears
        // twice, scaled by 1.37e-13 and by 1.74e-13, so looking a factor up by channel would show.
        for (size_t r = 0; r < plan.rows.size(); ++r) plan.cal.push_back(1e-13 * (1.0 + 0.37 * static_cast<double>(r)));
        // A gap before the first piece, between pieces and at the end read
        // as zeros; the second piece from another file, from sample 1 on.
        int64_t n = total > 3 ? total - 2 : 1;
        // Each piece is file, byte position, number of samples, first column. With 40000 samples n
        // is 39998: the first piece fills columns 2 to 39999, two columns stay empty, and the
        // single samples go to 40002 and 40003.
        plan.pieces = {{0, head, n, 2}, {1, head + 3 + per, 1, n + 4}, {0, head + 2 * per, 1, n + 5}};
        // Leaves three columns after the last piece that must come back as zero.
        plan.ncol = n + 9;
        // The pieces start at samples 0, 1 and 2 of their files, matching the byte positions
        // above.
        expect_read<double>(plan, {0, 1, 2});
        expect_read<float>(plan, {0, 1, 2});
        for (const std::string &f : plan.files) std::remove(f.c_str());
    }
}

TEST(ReadPieces, OneSamplePerTagAcrossManyWindows) {
    // Samples of 3 channels each behind a 16-byte header, as a file written
    // one sample per data buffer stores them: 90,000 pieces, over 2 MB.
    const int64_t nchan = 3, n = 90000, gap = 16, per = nchan * 2;
    std::vector<uint8_t> bytes;
    // Each sample takes 16 filler bytes and 6 data bytes, so sample s has its data at byte 22 * s
    // + 16.
    for (int64_t s = 0; s < n; ++s) {
        bytes.insert(bytes.end(), static_cast<size_t>(gap), 0xEE);
        for (int64_t c = 0; c < nchan; ++c) put_sample(bytes, kSampleInt16, value_of(kSampleInt16, s, c));
    }
    std::string path = testing::TempDir() + "pieces_one.bin";
    std::FILE *f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    PiecesPlan plan;
    plan.files = {path};
    plan.nchan = nchan;
    // Output row 0 is channel 2 times 3.0 and row 1 is channel 0 times 0.5; channel 1 is left out.
    // The plan's kind stays at its default, which has to be int16 to fit the bytes written.
    plan.rows = {2, 0};
    plan.cal = {3.0, 0.5};
    std::vector<int64_t> first;
    // Every sample but one in 1000 (a skip), from sample 1 on.
    for (int64_t s = 1; s < n; ++s) {
        if (s % 1000 == 0) continue;
        // Columns count from sample 1, so sample 1 at byte 38 goes to column 0. A skipped sample
        // such as 1000 leaves column 999 without a piece, to be read as zeros.
        plan.pieces.push_back({0, s * (gap + per) + gap, 1, s - 1});
        first.push_back(s);
    }
    plan.ncol = n - 1;
    expect_read<double>(plan, first);
    std::remove(path.c_str());
}

// With no files and no pieces the call must still succeed and overwrite the -7 that expect_read
// puts in every element.
TEST(ReadPieces, NoPiecesIsAllZeros) {
    PiecesPlan plan;
    plan.nchan = 2;
    plan.rows = {0, 1};
    plan.cal = {1.0, 1.0};
    plan.ncol = 5;
    expect_read<double>(plan, {});
}

TEST(ReadPieces, FaultsAreNamedAndNothingIsReadPastThem) {
    // The file has 16 + 10 * 2 * 2 = 56 bytes, so the unchanged plan ends exactly at its end.
    // Moving the piece to byte 20 asks for bytes 20 to 59, which is the pastEnd case.
    std::string path = write_file("pieces_short.bin", kSampleInt16, 2, 10, 16);
    PiecesPlan good;
    good.files = {path};
    good.nchan = 2;
    good.rows = {0, 1};
    good.cal = {1.0, 2.0};
    good.pieces = {{0, 16, 10, 0}};
    good.ncol = 10;
    // Each case breaks one thing in a copy of the good plan. The messages count files, pieces and
    // channels from 1 while the plan counts from 0, so pieces[0] is named as piece 1.
    struct Case {
        const char *what;
        void (*change)(PiecesPlan &);
        const char *id;
        const char *text;
    } cases[] = {
        {"past the end", [](PiecesPlan &p) { p.pieces[0].pos = 20; }, "pastEnd", "bytes 20 to 59"},
        {"no such file", [](PiecesPlan &p) { p.files[0] += ".none"; }, "fileOpen", "cannot open"},
        {"a long name, whole in the message",
         [](PiecesPlan &p) { p.files[0] = std::string(3000, 'x') + "_tail.none"; }, "fileOpen", "x_tail.none"},
        {"row past nchan", [](PiecesPlan &p) { p.rows[1] = 2; }, "badArgument", "row 2 is channel 3 of 2"},
        {"a factor short", [](PiecesPlan &p) { p.cal.pop_back(); }, "badArgument", "2 rows with 1 factors"},
        {"no rows", [](PiecesPlan &p) { p.rows.clear(); p.cal.clear(); }, "badArgument", "0 rows"},
        {"past the columns", [](PiecesPlan &p) { p.ncol = 9; }, "badArgument", "piece 1"},
        {"file index", [](PiecesPlan &p) { p.pieces[0].file = 1; }, "badArgument", "piece 1 (file 2"},
        {"negative position", [](PiecesPlan &p) { p.pieces[0].pos = -1; }, "badArgument", "piece 1"},
        {"empty piece", [](PiecesPlan &p) { p.pieces[0].nsamp = 0; }, "badArgument", "piece 1"},
        {"overlapping pieces",
         [](PiecesPlan &p) { p.pieces = {{0, 16, 5, 0}, {0, 36, 5, 4}}; }, "badArgument", "piece 2"},
        {"no channels", [](PiecesPlan &p) { p.nchan = 0; }, "badArgument", "nchan"},
        {"a position beyond a double's exact range",
         [](PiecesPlan &p) { p.pieces[0].pos = INT64_C(1) << 60; }, "badArgument", "piece 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy, so that one case's change does not carry into the next.
        PiecesPlan plan = good;
        c.change(plan);
        // The extra element keeps the buffer from being empty in the case without rows.
        std::vector<double> dst(static_cast<size_t>(plan.rows.size() * static_cast<size_t>(plan.ncol)) + 1);
        PiecesError e = read_pieces(plan, dst.data());
        EXPECT_EQ(e.id, c.id);
        EXPECT_NE(e.message.find(c.text), std::string::npos) << e.message;
    }
    std::remove(path.c_str());
}

// An epochs tag's values: epoch e, channel c, time t, times fastest.
double epoch_value(SampleKind kind, int64_t e, int64_t c, int64_t t) {
    // Values run from -2000 to 2000 before the half is added, which the float kinds hold exactly.
    // Epoch 1, channel 2, time 3 gives 8232 % 4001 = 230, so -1770, or -1769.5 as a float.
    double v = static_cast<double>((e * 7919 + c * 131 + t * 17) % 4001) - 2000.0;
    return kind == kSampleInt16 || kind == kSampleInt32 ? v : v + 0.5;
}

// The file stores all times of one channel, then the next channel; the result wants all channels
// of one time adjacent. Epochs follow one another across the parts as if they came from a single
// tag.
TEST(ReadEpochs, EachEpochIsTransposedAndCalibrated) {
    struct Case {
        const char *what;
        SampleKind kind;
        int64_t nchan, ntimes;
        std::vector<int64_t> nep;  // per part
    } cases[] = {
        {"float, two parts", kSampleFloat32, 5, 130, {3, 2}},
        {"double, one part", kSampleFloat64, 3, 70, {4}},
        {"float, rows longer than a read", kSampleFloat32, 2, 40000, {2}},
        {"float, an empty part between", kSampleFloat32, 4, 65, {1, 0, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EpochsPlan plan;
        plan.kind = c.kind;
        plan.nchan = c.nchan;
        plan.ntimes = c.ntimes;
        for (int64_t k = 0; k < c.nchan; ++k) plan.cal.push_back(1e-12 * (1.0 + 0.25 * static_cast<double>(k)));
        // Epochs in the parts before this one. It keeps epoch numbers, and so the written values,
        // running on from part to part; an empty part adds nothing.
        int64_t e0 = 0;
        for (size_t j = 0; j < c.nep.size(); ++j) {
            // The data start at byte 16, 17 or 18 depending on the part, so each part's own
            // position has to be used.
            const int64_t head = 16 + static_cast<int64_t>(j);
            std::vector<uint8_t> bytes(static_cast<size_t>(head), 0x5A);
            for (int64_t e = 0; e < c.nep[j]; ++e)
                for (int64_t ch = 0; ch < c.nchan; ++ch)
                    for (int64_t t = 0; t < c.ntimes; ++t)
                        put_sample(bytes, c.kind, epoch_value(c.kind, e0 + e, ch, t));
            std::string path = testing::TempDir() + "epochs_" + std::to_string(j) + ".bin";
            std::FILE *f = std::fopen(path.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
            plan.files.push_back(path);
            plan.parts.push_back({static_cast<int32_t>(j), head, c.nep[j]});
            e0 += c.nep[j];
        }
        std::vector<double> dst(static_cast<size_t>(c.nchan * c.ntimes * e0), -7.0);
        PiecesError e = read_epochs(plan, dst.data());
        ASSERT_EQ(e.id, "") << e.message;
        // With 5 channels and 130 times, epoch 1, time 2, channel 3 is element 3 + 5 * (2 + 130) =
        // 663. The file holds that value at 2 + 130 * (3 + 5) = 1042 within the part's values.
        for (int64_t ep = 0; ep < e0; ++ep)
            for (int64_t t = 0; t < c.ntimes; ++t)
                for (int64_t ch = 0; ch < c.nchan; ++ch)
                    ASSERT_EQ(dst[static_cast<size_t>(ch + c.nchan * (t + c.ntimes * ep))],
                              epoch_value(c.kind, ep, ch, t) * plan.cal[static_cast<size_t>(ch)])
                        << "epoch " << ep << " channel " << ch << " time " << t;
        for (const std::string &f : plan.files) std::remove(f.c_str());
    }
}

TEST(ReadEpochs, FaultsAreNamed) {
    // The values fill bytes 16 to 135, so a fourth epoch of 40 bytes would need bytes 136 to 175,
    // as the pastEnd case expects.
    std::string path = write_file("epochs_short.bin", kSampleFloat32, 1, 30, 16);  // 120 bytes of values
    EpochsPlan good;
    good.files = {path};
    good.nchan = 2;
    good.ntimes = 5;
    good.cal = {1.0, 1.0};
    good.parts = {{0, 16, 3}};  // 3 epochs of 40 bytes
    struct Case {
        const char *what;
        void (*change)(EpochsPlan &);
        const char *id;
        const char *text;
    } cases[] = {
        {"the whole tag", [](EpochsPlan &) {}, "", ""},
        {"an epoch past the end", [](EpochsPlan &p) { p.parts[0].nep = 4; }, "pastEnd", "bytes 136 to 175"},
        {"no such file", [](EpochsPlan &p) { p.files[0] += ".none"; }, "fileOpen", "cannot open"},
        {"a factor short", [](EpochsPlan &p) { p.cal.pop_back(); }, "badArgument", "1 factors for 2 channels"},
        {"no times", [](EpochsPlan &p) { p.ntimes = 0; }, "badArgument", "2 channels x 0 times"},
        {"file index", [](EpochsPlan &p) { p.parts[0].file = 1; }, "badArgument", "part 1 (file 2"},
        {"negative position", [](EpochsPlan &p) { p.parts[0].pos = -1; }, "badArgument", "part 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EpochsPlan plan = good;
        c.change(plan);
        // Room for four epochs, the largest number that a case asks for.
        std::vector<double> dst(static_cast<size_t>(plan.nchan * plan.ntimes * 4));
        PiecesError e = read_epochs(plan, dst.data());
        EXPECT_EQ(e.id, c.id);
        // The first case expects success: its text is empty, and an empty string is found in any
        // message.
        EXPECT_NE(e.message.find(c.text), std::string::npos) << e.message;
    }
    std::remove(path.c_str());
}

TEST(ReadPieces, FiffTypesReadAsSamples) {
    // For types that are not read, kind and width are not compared. Types 2 and 16 both give
    // int16.
    struct Case { int32_t type; bool read; SampleKind kind; int32_t width; } cases[] = {
        {2, true, kSampleInt16, 2}, {16, true, kSampleInt16, 2}, {3, true, kSampleInt32, 4},
        {4, true, kSampleFloat32, 4}, {5, true, kSampleFloat64, 8}, {1, false, kSampleInt16, 0},
        {6, false, kSampleInt16, 0}, {20, false, kSampleInt16, 0}, {-2, false, kSampleInt16, 0},
    };
    for (const Case &c : cases) {
        SampleKind k = kSampleInt16;
        EXPECT_EQ(sample_kind_of_fiff_type(c.type, &k), c.read) << c.type;
        if (c.read) {
            EXPECT_EQ(k, c.kind) << c.type;
            EXPECT_EQ(sample_width(k), c.width) << c.type;
        }
    }
}

}  // namespace
