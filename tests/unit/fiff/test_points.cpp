// Command 14 (dipole waveforms) and command 15 (digitized points).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fiff/fiff_fixtures.h"

namespace {

using namespace fiff_test;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const float kInfF = std::numeric_limits<float>::infinity();
// Smallest positive float, 2^-149. Widened to double it is an ordinary normal number, so a 0 in
// the result would mean the subnormal was flushed on the way.
const float kMinSub = std::numeric_limits<float>::denorm_min();

// Runs one command with a single output and checks the class of a successful result. A failure
// comes back unchanged, so the caller must assert r.ok before it touches out[0].
qel_host::CallResult call(double code, const std::vector<uint8_t> &b, const Array &L) {
    Array B = bytes(b);
    auto r = run(1, code, {B.get(), L.get()});
    if (r.ok) {
        EXPECT_EQ(mxGetClassID(r.out[0]), mxDOUBLE_CLASS);
    }
    return r;
}

// NaN-aware exact comparison of a result with singles widened to double.
void expect_values(const mxArray *a, const std::vector<double> &want) {
    std::vector<double> got = values<double>(a);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        // EXPECT_EQ treats NaN as unequal to itself, hence the separate branch. It also takes -0.0
        // and 0.0 as equal, so a caller that cares about the sign of zero must test it apart.
        if (std::isnan(want[i])) EXPECT_TRUE(std::isnan(got[i])) << i;
        else EXPECT_EQ(got[i], want[i]) << i;
    }
}

// The list names b, a, b: columns follow list order rather than file order, and a repeated
// position gives a repeated column. The expected values are column-major.
TEST(DipoleWaves, OneColumnPerTagRowsFromTheFirst) {
    FiffWriter w;
    w.file_id();
    int32_t a = w.tag(kDataBuffer, kFloatType, be_floats({1.0f, -kInfF, kMinSub}));
    int32_t b = w.tag(kDataBuffer, kFloatType, be_floats({0.1f, -2.0f, NAN}));
    auto r = call(14, w.bytes, doubles({double(b), double(a), double(b)}));
    ASSERT_TRUE(r.ok) << r.error_message;
    ASSERT_EQ(dims_of(r.out[0]), (std::vector<size_t>{3, 3}));
    expect_values(r.out[0], {double(0.1f), -2, kNaN, 1, -kInf, double(kMinSub), double(0.1f), -2, kNaN});
}

// The row count is the first tag's size divided by 4 with the remainder dropped: 10 gives 2 rows
// and 3 gives none. Zero rows is a valid result that still has a column per listed tag.
TEST(DipoleWaves, RowCountFromTheFirstSize) {
    struct Case { int32_t size; size_t rows; } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {10, 2}, {12, 3}};
    for (const Case &c : cases) {
        FiffWriter w;
        int32_t a = w.header(kDataBuffer, kFloatType, c.size);
        for (float v : {1.0f, 2.0f, 3.0f}) w.f32(v);
        int32_t b = w.tag(kDataBuffer, kFloatType, be_floats({4, 5, 6}));
        auto r = call(14, w.bytes, doubles({double(a), double(b)}));
        ASSERT_TRUE(r.ok) << c.size << ": " << r.error_message;
        ASSERT_EQ(dims_of(r.out[0]), (std::vector<size_t>{c.rows, 2})) << c.size;
        std::vector<double> want;
        for (size_t k = 0; k < c.rows; ++k) want.push_back(1.0 + k);
        for (size_t k = 0; k < c.rows; ++k) want.push_back(4.0 + k);
        expect_values(r.out[0], want);
    }
}

TEST(DipoleWaves, LaterTagsReadWithTheFirstCount) {
    FiffWriter w;
    // Two values here fix the height at 2 for the whole matrix. The longer tag loses its 5, and
    // the shorter one yields 6 and then the 7 written right behind it.
    int32_t a = w.tag(kDataBuffer, kFloatType, be_floats({1, 2}));
    int32_t longer = w.tag(kDataBuffer, kFloatType, be_floats({3, 4, 5}));
    int32_t shorter = w.tag(kDataBuffer, kFloatType, be_floats({6}));  // reads on into the next bytes
    w.f32(7);
    auto r = call(14, w.bytes, doubles({double(a), double(longer), double(shorter)}));
    ASSERT_TRUE(r.ok) << r.error_message;
    ASSERT_EQ(dims_of(r.out[0]), (std::vector<size_t>{2, 3}));
    expect_values(r.out[0], {1, 2, 3, 4, 6, 7});
}

TEST(DipoleWaves, PositionsAndListShapes) {
    FiffWriter w;
    w.zeros(40);
    int32_t a = w.tag(kDataBuffer, kFloatType, be_floats({1, 2}));  // at 40
    int32_t b = w.tag(kDataBuffer, kFloatType, be_floats({3, 4}));
    // The number of tags is the list's column count. A 2 by 1 list is therefore one tag, its first
    // element b, and a is ignored.
    auto r = call(14, w.bytes, column({double(b), double(a)}));
    ASSERT_TRUE(r.ok) << r.error_message;
    ASSERT_EQ(dims_of(r.out[0]), (std::vector<size_t>{2, 1}));
    expect_values(r.out[0], {3, 4});
    r = call(14, w.bytes, doubles({a + 0.9, b + 0.5}));
    ASSERT_TRUE(r.ok) << r.error_message;
    expect_values(r.out[0], {1, 2, 3, 4});
}

// The size is read at double_to_int(List(1) + 8.0): for 63.99999999999999 the
// sum is exactly 72.0, one byte past the size field of the tag at 63, whose
// data are still read from 63 + 16.
TEST(DipoleWaves, SizeFieldPositionRoundsInTheSum) {
    FiffWriter w;
    w.zeros(63);
    // The header covers bytes 63 to 78, with its size 0 at 71 to 74 and the last field at 75 to
    // 78. A read at 72 takes three zero bytes of the size and then the leading 0x10, which makes
    // 16, hence 4 rows.
    w.header(kDataBuffer, kFloatType, 0, 0x10000000);  // bytes 72..75 read as 16
    for (float v : {1.5f, 2.5f, 3.5f, 4.5f}) w.f32(v);
    auto r = call(14, w.bytes, scalar(63.99999999999999));
    ASSERT_TRUE(r.ok) << r.error_message;
    ASSERT_EQ(dims_of(r.out[0]), (std::vector<size_t>{4, 1}));
    expect_values(r.out[0], {1.5, 2.5, 3.5, 4.5});
    r = call(14, w.bytes, scalar(63));
    ASSERT_TRUE(r.ok) << r.error_message;
    EXPECT_EQ(dims_of(r.out[0]), (std::vector<size_t>{0, 1}));
}

TEST(DipoleWaves, Errors) {
    FiffWriter w;
    w.file_id();
    int32_t a = w.tag(kDataBuffer, kFloatType, be_floats({1, 2, 3}));  // 36 to 63
    const std::vector<uint8_t> file = w.bytes;
    const long long len = static_cast<long long>(file.size());
    const char *cmd = "dipole_waves";

    // The height comes from the first tag, so an empty list is an error here, unlike for command
    // 15, which returns a 5 by 0 result.
    EXPECT_TRUE(fails_with(call(14, file, empty_doubles(1, 0)), "badArgument", cmd, {"List"}));
    EXPECT_TRUE(fails_with(call(14, file, empty_doubles(0, 0)), "badArgument", cmd, {"List"}));
    // A size of -1 divided by 4 truncates to 0 in C++, so rejecting it depends on testing the size
    // itself and not the row count.
    for (int32_t size : {-1, -4, INT32_MIN}) {
        FiffWriter s;
        int32_t p = s.header(kDataBuffer, kFloatType, size);
        s.zeros(16);
        EXPECT_TRUE(fails_with(call(14, s.bytes, scalar(p)), "badValue", cmd, {"negative size"})) << size;
    }
    // The 16 header bytes must fit before the size can be read. From len - 15 they end at index
    // len, one past the last byte.
    EXPECT_TRUE(fails_with(call(14, file, scalar(len - 15)), "outOfRange", cmd, {byte_range(len - 15, len)}));
    // A later tag is checked for 16 + 3 * 4 = 28 bytes, the count set by the first. Starting at
    // len - 27 is one byte too late, and len - 28 below is the last start that fits.
    EXPECT_TRUE(fails_with(call(14, file, doubles({double(a), double(len - 27)})), "outOfRange", cmd,
                           {"List element 2 (tag at byte " + std::to_string(len - 27), byte_range(len - 27, len),
                            std::to_string(len) + " bytes"}));
    EXPECT_TRUE(call(14, file, doubles({double(a), double(len - 28)})).ok);
    EXPECT_TRUE(fails_with(call(14, file, doubles({double(a), -1})), "outOfRange", cmd,
                           {"List element 2", byte_range(-1, 26)}));
    FiffWriter big;
    big.header(kDataBuffer, kFloatType, 1000);
    big.zeros(20);
    EXPECT_TRUE(fails_with(call(14, big.bytes, scalar(0)), "outOfRange", cmd, {byte_range(0, 1015)}));

    for (double bad : {kNaN, kInf, -kInf, 1e10, 2147483640.0}) {  // the last fails in List(1) + 8
        EXPECT_TRUE(fails_with(call(14, file, scalar(bad)), "badValue", cmd)) << bad;
        // 2147483640 itself fits an int32 and only adding 8 overflows. That sum is formed for the
        // first element, so the value is left out of the check on a later one.
        if (bad != 2147483640.0) {
            EXPECT_TRUE(fails_with(call(14, file, doubles({double(a), bad})), "badValue", cmd, {"List element 2"}))
                << bad;
        }
    }
    Array B = bytes(file), L = scalar(a), cell = array_of(mxCELL_CLASS, {1, 1});
    Array L32 = array_of(mxINT32_CLASS, {1, 1});
    EXPECT_TRUE(fails_with(run(1, 14, {B.get()}), "badArgument", cmd));
    EXPECT_TRUE(fails_with(run(1, 14, {cell.get(), L.get()}), "badArgument", cmd, {"B"}));
    EXPECT_TRUE(fails_with(run(1, 14, {B.get(), L32.get()}), "badArgument", cmd, {"List"}));
}

// Long runs at odd byte positions, against one widening at a time.
TEST(DipoleWaves, LongUnalignedColumnsMatchOneByOne) {
    const size_t r = 133;
    FiffWriter w;
    w.zeros(1);
    std::vector<float> want[2];
    int32_t at[2];
    for (int t = 0; t < 2; ++t) {
        at[t] = w.header(kDataBuffer, kFloatType, static_cast<int32_t>(4 * r));
        for (uint32_t bits : patterns(r, 9u + t)) {
            float v;
            // The pattern is copied as bits, not converted as a number, so it may turn out to be a
            // NaN; the comparison below allows for that.
            std::memcpy(&v, &bits, 4);
            want[t].push_back(v);
            w.f32(v);
        }
        w.raw({1, 2, 3});
    }
    auto res = call(14, w.bytes, doubles({double(at[1]), double(at[0])}));
    ASSERT_TRUE(res.ok) << res.error_message;
    ASSERT_EQ(dims_of(res.out[0]), (std::vector<size_t>{r, 2}));
    std::vector<double> got = values<double>(res.out[0]);
    for (int c = 0; c < 2; ++c) {
        for (size_t k = 0; k < r; ++k) {
            // The list names the second tag first, so column c holds tag 1 - c, and element k of
            // that column is at c * r + k.
            double x = static_cast<double>(want[1 - c][k]);
            if (std::isnan(x)) {
                ASSERT_TRUE(std::isnan(got[c * r + k])) << "column " << c << " row " << k;
            } else {
                ASSERT_EQ(got[c * r + k], x) << "column " << c << " row " << k;
            }
        }
    }
}

// A digitized-point tag; its size field is not read, so it may say anything.
int32_t point_tag(FiffWriter &w, std::initializer_list<uint8_t> kind, int32_t ident, float x, float y, float z,
                  int32_t size = 20) {
    // The 16-byte header plus kind, ident and three floats makes 36 bytes, whatever size claims.
    // The kind is given as four big-endian bytes.
    int32_t at = w.header(kDigPoint, kDigPointType, size);
    w.raw(kind).i32(ident).f32(x).f32(y).f32(z);
    return at;
}

TEST(DigitizedPoints, FiveRowsPerTag) {
    FiffWriter w;
    w.file_id();
    // Sizes of -5 and 0 must change nothing. The kind bytes FF FF FF FF must come out as -1, so
    // the field is read as signed, and INT32_MIN is exact in a double.
    int32_t a = point_tag(w, {0xFF, 0xFF, 0xFF, 0xFF}, INT32_MIN, 1.0f, -kInfF, NAN, -5);
    int32_t b = point_tag(w, {0, 0, 0, 3}, 7, 0.1f, -0.0f, kMinSub, 0);
    auto r = call(15, w.bytes, doubles({double(b), double(a), double(b)}));
    ASSERT_TRUE(r.ok) << r.error_message;
    ASSERT_EQ(dims_of(r.out[0]), (std::vector<size_t>{5, 3}));
    const std::vector<double> cb = {3, 7, double(0.1f), -0.0, double(kMinSub)};
    const std::vector<double> ca = {-1, -2147483648.0, 1, -kInf, kNaN};
    std::vector<double> want = cb;
    want.insert(want.end(), ca.begin(), ca.end());
    want.insert(want.end(), cb.begin(), cb.end());
    expect_values(r.out[0], want);
    // Index 3 is the y of the first column. The value comparison cannot tell -0.0 from 0.0, so the
    // sign bit is tested here.
    EXPECT_TRUE(std::signbit(values<double>(r.out[0])[3]));
}

TEST(DigitizedPoints, PositionsAndListShapes) {
    FiffWriter w;
    w.zeros(40);
    int32_t a = point_tag(w, {0, 0, 0, 1}, 2, 3, 4, 5);  // at 40
    int32_t b = point_tag(w, {0, 0, 0, 6}, 7, 8, 9, 10);
    // The height is 5 whatever the tags hold, so both empty shapes are valid and give no columns.
    for (const Array &none : {empty_doubles(1, 0), empty_doubles(0, 0)}) {
        auto r = call(15, w.bytes, none);
        ASSERT_TRUE(r.ok) << r.error_message;
        EXPECT_EQ(dims_of(r.out[0]), (std::vector<size_t>{5, 0}));
    }
    auto r = call(15, w.bytes, column({double(b), double(a)}));
    ASSERT_TRUE(r.ok) << r.error_message;
    expect_values(r.out[0], {6, 7, 8, 9, 10});
    r = call(15, w.bytes, doubles({40.9, b + 0.5}));
    ASSERT_TRUE(r.ok) << r.error_message;
    expect_values(r.out[0], {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
}

TEST(DigitizedPoints, Errors) {
    FiffWriter w;
    w.file_id();
    int32_t a = point_tag(w, {0, 0, 0, 1}, 2, 3, 4, 5);
    const std::vector<uint8_t> file = w.bytes;
    const long long len = static_cast<long long>(file.size());
    const char *cmd = "digitized_points";
    // A point tag needs 36 bytes, so len - 36 is the last start that fits and the next one runs
    // one byte over.
    EXPECT_TRUE(call(15, file, doubles({double(a), double(len - 36)})).ok);
    EXPECT_TRUE(fails_with(call(15, file, doubles({double(a), double(len - 35)})), "outOfRange", cmd,
                           {"List element 2 (tag at byte " + std::to_string(len - 35), byte_range(len - 35, len),
                            std::to_string(len) + " bytes"}));
    EXPECT_TRUE(fails_with(call(15, file, scalar(-1)), "outOfRange", cmd, {"tag at byte -1", byte_range(-1, 34)}));
    for (double bad : {kNaN, kInf, -kInf, 1e10, -2147483649.0})
        EXPECT_TRUE(fails_with(call(15, file, doubles({double(a), bad})), "badValue", cmd, {"List element 2"}))
            << bad;
    Array B = bytes(file), L = scalar(a), cell = array_of(mxCELL_CLASS, {1, 1});
    Array L32 = array_of(mxINT32_CLASS, {1, 1});
    EXPECT_TRUE(fails_with(run(1, 15, {B.get()}), "badArgument", cmd));
    EXPECT_TRUE(fails_with(run(1, 15, {cell.get(), L.get()}), "badArgument", cmd, {"B"}));
    EXPECT_TRUE(fails_with(run(1, 15, {B.get(), L32.get()}), "badArgument", cmd, {"List"}));
}

}  // namespace
