// Command 21: a coordinate-transformation record as frame codes and a 3 x 8
// matrix of its 24 singles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fiff/fiff_fixtures.h"

namespace {

using namespace fiff_test;

// Rotation rows 1 2 3 / 4 5 6 / 7 8 9, translation (0.1, 0.2, 0.3), inverse
// rotation rows 10 to 18, inverse translation (-0.1, -0.2, -0.3).
const float kRun[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0.1f, 0.2f, 0.3f,
                        10, 11, 12, 13, 14, 15, 16, 17, 18, -0.1f, -0.2f, -0.3f};

// Calls command 21 with both result slots. The position comes in as an Array rather than a number
// so that tests can also pass vectors and empty arrays.
qel_host::CallResult transform(const std::vector<uint8_t> &b, const Array &p) {
    Array B = bytes(b);
    return run(2, 21, {B.get(), p.get()});
}

// Both results have their class and shape, and hold the record.
void expect_record(const qel_host::CallResult &r, int32_t from, int32_t to, const float (&run)[24]) {
    ASSERT_TRUE(r.ok) << r.error_message;
    ASSERT_EQ(r.out.size(), 2u);
    EXPECT_EQ(mxGetClassID(r.out[0]), mxDOUBLE_CLASS);
    EXPECT_EQ(mxGetClassID(r.out[1]), mxDOUBLE_CLASS);
    EXPECT_EQ(dims_of(r.out[0]), (std::vector<size_t>{1, 2}));
    // A fatal check, because the loop below reads m[0] to m[23] and needs all 24 elements to
    // exist.
    ASSERT_EQ(dims_of(r.out[1]), (std::vector<size_t>{3, 8}));
    EXPECT_EQ(values<double>(r.out[0]), (std::vector<double>{double(from), double(to)}));
    std::vector<double> m = values<double>(r.out[1]);
    // Exact comparison is right here: widening a single to a double loses nothing. The expected
    // value is the widened 0.1f, which is not the double 0.1.
    for (int k = 0; k < 24; ++k) EXPECT_EQ(m[k], static_cast<double>(run[k])) << "value " << k;
}

TEST(ConversionMatrix, ColumnsHoldConsecutiveRecordValues) {
    FiffWriter w;
    // The file id takes 36 bytes, so the record is read at a nonzero position.
    w.file_id();
    int32_t at = transform_tag(w, -1, 4, kRun);
    auto r = transform(w.bytes, scalar(at));
    expect_record(r, -1, 4, kRun);
    // Column-major 3 x 8: column 1 is the first rotation row, column 4 the
    // translation, column 8 the inverse translation.
    std::vector<double> m = values<double>(r.out[1]);
    EXPECT_EQ(std::vector<double>(m.begin(), m.begin() + 3), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(std::vector<double>(m.begin() + 3, m.begin() + 6), (std::vector<double>{4, 5, 6}));
    EXPECT_EQ(std::vector<double>(m.begin() + 9, m.begin() + 12),
              (std::vector<double>{double(0.1f), double(0.2f), double(0.3f)}));
    // Column 8, row 3 is element 3 * 7 + 2 = 23, the last single of the record.
    EXPECT_EQ(m[3 * 7 + 2], double(-0.3f));
}

TEST(ConversionMatrix, IdentityRotationAndExtremeCodes) {
    const float id[24] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0.1f, 0.2f, 0.3f,
                          1, 0, 0, 0, 1, 0, 0, 0, 1, -0.1f, -0.2f, -0.3f};
    FiffWriter w;
    // The extreme codes come back exactly, since a double represents any int32 without rounding.
    int32_t at = transform_tag(w, INT32_MIN, INT32_MAX, id);
    expect_record(transform(w.bytes, scalar(at)), INT32_MIN, INT32_MAX, id);
}

TEST(ConversionMatrix, PositionFromTheFirstElementAndTheSum) {
    FiffWriter w;
    // Puts the tag at byte 40, so the literal positions 40, 40.25 and 40.999 below should all lead
    // to it.
    w.zeros(40);
    int32_t at40 = transform_tag(w, 1, 2, kRun);
    expect_record(transform(w.bytes, doubles({40, 0, 1e300})), 1, 2, kRun);  // further elements ignored
    expect_record(transform(w.bytes, column({40, -5})), 1, 2, kRun);
    expect_record(transform(w.bytes, scalar(40.25)), 1, 2, kRun);
    expect_record(transform(w.bytes, scalar(at40 + 0.999)), 1, 2, kRun);

    // 63.99999999999999 + 16.0 is exactly 80.0: every field is read as for a
    // tag at 64, not at 63.  The record fits B exactly.
    FiffWriter v;
    v.zeros(63);
    v.u8(0xEE);
    transform_tag(v, 7, -8, kRun);
    ASSERT_EQ(v.bytes.size(), 184u);
    // The record ends at 64 + 16 + 8 + 96 = 184, the size of v. Truncating the position before
    // adding the 16 header bytes would give 79 rather than 80 and read the fields one byte early.
    expect_record(transform(v.bytes, scalar(63.99999999999999)), 7, -8, kRun);
    auto at63 = transform(v.bytes, scalar(63));
    ASSERT_TRUE(at63.ok);
    // Shows that the check above can tell the two positions apart. Read for a tag at 63, the first
    // code comes from bytes 79 to 82 and misses byte 83, which holds the 7.
    EXPECT_NE(values<double>(at63.out[0])[0], 7);

    // -0.5 truncates to 0, but -0.5 + 16.0 is 15.5: fields as for a tag at -1.
    std::vector<uint8_t> shifted(w.bytes.begin() + 41, w.bytes.end());
    // Dropping 41 bytes removes the first byte of the tag at 40, so its frame codes now begin at
    // byte 15, where 15.5 truncates to.
    expect_record(transform(shifted, scalar(-0.5)), 1, 2, kRun);
}

TEST(ConversionMatrix, Errors) {
    FiffWriter w;
    w.file_id();
    transform_tag(w, 1, 2, kRun);  // at 36, record up to byte 155
    const std::vector<uint8_t> file = w.bytes;
    const long long len = static_cast<long long>(file.size());
    const char *cmd = "conversion_matrix";
    // A tag with its record takes 120 bytes. The file has 156, so 36 is the last position that
    // fits, and 37 needs one byte too many.
    EXPECT_TRUE(transform(file, scalar(len - 120)).ok);
    auto r = transform(file, scalar(len - 119));
    EXPECT_TRUE(fails_with(r, "outOfRange", cmd,
                           {"tag at byte " + std::to_string(len - 119), " to " + std::to_string(len) + " of B",
                            std::to_string(len) + " bytes"}));
    EXPECT_TRUE(fails_with(transform(file, scalar(1e6)), "outOfRange", cmd, {"tag at byte 1000000"}));
    // The fields would begin at 15 and lie inside B, yet a tag that itself starts before the
    // buffer is refused.
    EXPECT_TRUE(fails_with(transform(file, scalar(-1)), "outOfRange", cmd, {"tag at byte -1", byte_range(-1, -1)}));
    EXPECT_TRUE(fails_with(transform(file, scalar(-20)), "outOfRange", cmd, {"tag at byte -20"}));
    EXPECT_TRUE(fails_with(transform(file, empty_doubles(0, 0)), "badArgument", cmd));
    // These fail as values, before any range question; 1e6 above is a usable number and so is
    // reported as outOfRange instead.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(), 1e10, -1e10})
        EXPECT_TRUE(fails_with(transform(file, scalar(bad)), "badValue", cmd)) << bad;
    // Position 36 is the valid one, so each failure below can come only from the argument that is
    // missing or has the wrong class.
    Array B = bytes(file), p = scalar(36), cell = array_of(mxCELL_CLASS, {1, 1});
    Array p32 = array_of(mxINT32_CLASS, {1, 1});
    EXPECT_TRUE(fails_with(run(2, 21, {B.get()}), "badArgument", cmd));
    EXPECT_TRUE(fails_with(run(2, 21, {cell.get(), p.get()}), "badArgument", cmd, {"B"}));
    EXPECT_TRUE(fails_with(run(2, 21, {B.get(), p32.get()}), "badArgument", cmd));
}

}  // namespace
