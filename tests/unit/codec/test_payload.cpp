// Commands 16 to 20 and 22: tag payloads as doubles, matrix tags and raw
// payload bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "support/fiff_writer.h"
#include "support/expect_errors.h"
#include "support/host_call.h"

namespace {

// Compare against this through same(): NaN equals nothing under ==, itself included, so a plain
// equality check would fail on a correct result.
const double nan_ = std::numeric_limits<double>::quiet_NaN();

// Reinterprets the bits and converts nothing: float_of(2) is the second smallest subnormal, not
// 2.0f.
float float_of(uint32_t u) {
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}
// The casts come before the shifts because a byte of 0x80 or more shifted left by 24 would not fit
// in a signed int. There is no bounds check, so at + 3 must lie inside b.
uint32_t word_at(const std::vector<uint8_t> &b, size_t at) {
    return (static_cast<uint32_t>(b[at]) << 24) | (static_cast<uint32_t>(b[at + 1]) << 16) |
           (static_cast<uint32_t>(b[at + 2]) << 8) | b[at + 3];
}
// Big-endian like word_at, with the sign taken from the top bit of the first byte: FF F9 gives
// 0xFFF9, which is -7.
int16_t short_at(const std::vector<uint8_t> &b, size_t at) {
    return static_cast<int16_t>(static_cast<uint16_t>((b[at] << 8) | b[at + 1]));
}

// Element of commands 16 to 19 at byte `at`, as the command converts it.
double element(double code, const std::vector<uint8_t> &b, size_t at) {
    // Four bytes are read here even for code 19, which uses only two, so callers need at + 3
    // inside b for that code too.
    uint32_t w = word_at(b, at);
    if (code == 16) return static_cast<double>(w);
    // The cast to a signed word must come before the one to double: FF FF FF FF is -1 here but
    // 4294967295 under code 16.
    if (code == 17) return static_cast<double>(static_cast<int32_t>(w));
    if (code == 18) return static_cast<double>(float_of(w));
    return static_cast<double>(short_at(b, at));
}
// Bytes per element. Code 19 reads shorts; the other three element codes read 4-byte words.
size_t width(double code) { return code == 19 ? 2 : 4; }

// The same value, NaN matching NaN.
::testing::AssertionResult same(double want, double got) {
    // A wanted 0.0 also accepts -0.0, since == ignores the sign of zero. A test that cares about
    // that sign has to check it separately.
    if (std::isnan(want) ? std::isnan(got) : want == got) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "want " << want << ", got " << got;
}

// `want` lists the elements column by column. The ASSERT lines leave only this helper, not the
// calling test, so a caller that reads r.out afterwards must check r.ok itself.
void expect_matrix(const qel_host::CallResult &r, size_t rows, size_t cols,
                   const std::vector<double> &want) {
    ASSERT_TRUE(r.ok) << r.error_id << " " << r.error_message;
    EXPECT_EQ(mxGetClassID(r.out[0]), mxDOUBLE_CLASS);
    ASSERT_EQ(dims_of(r.out[0]), (std::vector<size_t>{rows, cols}));
    std::vector<double> got = values<double>(r.out[0]);
    // The sizes must agree before the loop, which indexes `got` by the length of `want`.
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) EXPECT_TRUE(same(want[k], got[k])) << "element " << k;
}

// Two tags of size 8: at 0 the words 1 and -1, at 24 the words 2 and 3.
std::vector<uint8_t> two_tags() {
    // Each tag is a 16-byte header and 8 bytes of payload, 24 in all, so the second starts at 24
    // and the buffer is 48 bytes long. The error cases below depend on these numbers.
    FiffWriter w;
    w.tag(300, 3, {0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF});
    w.tag(300, 3, {0, 0, 0, 2, 0, 0, 0, 3});
    return w.bytes;
}

// Reads the same 16 payload bytes through all four conversions. The position array is a row of
// two, so each result has two columns, and the 2-byte code gets twice the rows of the others.
TEST(Payload, TwoTagsOneColumnEach) {
    Array b = bytes(two_tags());
    Array L = doubles({0, 24});
    expect_matrix(run(1, 17, {b.get(), L.get()}), 2, 2, {1, -1, 2, 3});
    expect_matrix(run(1, 16, {b.get(), L.get()}), 2, 2, {1, 4294967295.0, 2, 3});
    expect_matrix(run(1, 19, {b.get(), L.get()}), 4, 2, {0, 1, -1, -1, 0, 2, 0, 3});
    // As a float, the word 1 is the smallest subnormal, and the word with all bits set is a NaN.
    expect_matrix(run(1, 18, {b.get(), L.get()}), 2, 2,
                  {std::numeric_limits<float>::denorm_min(), nan_, float_of(2), float_of(3)});
    // Whatever nlhs, one result in slot 0; arguments after the third are ignored.
    auto r = run(3, 17, {b.get(), L.get(), L.get()});
    expect_matrix(r, 2, 2, {1, -1, 2, 3});
    EXPECT_EQ(r.out[1], nullptr);
}

// The number of result columns is the second dimension of the position array, not its element
// count, and columns follow the order of the positions, repeats included.
TEST(Payload, ColumnCountFromColumnsOfPositionArray) {
    Array b = bytes(two_tags());
    // A column vector has one column: only the tag at 0.
    expect_matrix(run(1, 17, {b.get(), column({0, 24}).get()}), 2, 1, {1, -1});
    // Fractional positions designate the byte at their integer part.
    expect_matrix(run(1, 17, {b.get(), doubles({0.7, 24.2}).get()}), 2, 2, {1, -1, 2, 3});
    // The same tag twice, and in reverse order.
    expect_matrix(run(1, 17, {b.get(), doubles({24, 0, 24}).get()}), 2, 3, {2, 3, 1, -1, 2, 3});
}

// The row count is the first tag's size divided by the element width, rounded down. Sizes of later
// tags do not change it.
TEST(Payload, CountFromFirstTagSizeAlone) {
    // First tag of size 10: 2 elements of 4 bytes, 5 of 2 bytes.
    FiffWriter w;
    // The last two bytes, 12 34, are left over for the 4-byte codes (10 / 4 = 2) but form the
    // fifth element for code 19 (10 / 2 = 5).
    w.tag(1, 3, {0, 0, 0, 7, 0xFF, 0xFF, 0xFF, 0xF9, 0x12, 0x34});
    int32_t second = w.tag(1, 3, {0x80, 0, 0, 0, 0, 0, 0, 0x10, 0x56, 0x78});
    Array b = bytes(w.bytes);
    Array L = doubles({0, static_cast<double>(second)});
    expect_matrix(run(1, 17, {b.get(), L.get()}), 2, 2, {7, -7, -2147483648.0, 16});
    expect_matrix(run(1, 16, {b.get(), L.get()}), 2, 2, {7, 4294967289.0, 2147483648.0, 16});
    expect_matrix(run(1, 19, {b.get(), L.get()}), 5, 2,
                  {0, 7, -1, -7, 0x1234, -32768, 0, 0, 16, 0x5678});

    // A later tag of another size keeps the first's count, larger or smaller.
    FiffWriter v;
    v.tag(1, 3, be_words({5, 6}));
    // This tag holds one word, but the first tag's size of 8 asks for two, so its column runs on
    // past the payload and ends with the -9 written next.
    int32_t small = v.tag(1, 3, be_words({-8}));
    v.i32(-9);  // the bytes after it, still inside B
    // Four words are present and only 10 and 11 are expected, again because the count is 2.
    int32_t large = v.tag(1, 3, be_words({10, 11, 12, 13}));
    Array c = bytes(v.bytes);
    expect_matrix(run(1, 17, {c.get(), doubles({0, double(small), double(large)}).get()}), 2, 3,
                  {5, 6, -8, -9, 10, 11});

    // A size that is not a multiple of the width: the last partial element is not read.
    FiffWriter s;
    // Size 7 holds one whole word (7 / 4) or three whole shorts (7 / 2); the seventh byte belongs
    // to no element.
    s.tag(1, 3, {0, 0, 0, 1, 0, 2, 0});
    Array d = bytes(s.bytes);
    expect_matrix(run(1, 16, {d.get(), scalar(0).get()}), 1, 1, {1});
    expect_matrix(run(1, 19, {d.get(), scalar(0).get()}), 3, 1, {0, 1, 2});
}

// A count of zero is not an error: the result has no rows but keeps one column per position.
TEST(Payload, SizeBelowWidthGivesEmptyColumns) {
    FiffWriter w;
    w.tag(1, 3, {1, 2, 3});
    // The header promises 400 bytes that B does not hold. The call still succeeds, because the
    // first tag's size of 3 sets the count to 0 and no payload bytes are needed.
    int32_t at = w.header(1, 3, 400);  // header only: its payload is not read
    Array b = bytes(w.bytes);
    Array L = doubles({0, static_cast<double>(at)});
    for (double code : {16, 17, 18}) expect_matrix(run(1, code, {b.get(), L.get()}), 0, 2, {});
    FiffWriter one;
    one.tag(1, 3, {0xFF});
    Array c = bytes(one.bytes);
    expect_matrix(run(1, 19, {c.get(), doubles({0, 0, 0}).get()}), 0, 3, {});
}

// Several tags at odd positions, every element of every column.
TEST(Payload, EveryElementAtOddPositions) {
    FiffWriter w;
    // Three leading bytes put the first tag at 3. Each later tag follows an odd-sized payload, a
    // 16-byte header and one filler byte, an even total, so the positions stay odd: 3, 303, 607,
    // 915.
    w.raw({0xAB, 0xCD, 0xEF});
    std::vector<double> pos;
    // A fixed seed with wrapping unsigned arithmetic gives the same bytes on each run, so a
    // failure can be reproduced.
    uint32_t x = 99;
    for (int t = 0; t < 4; ++t) {
        std::vector<uint8_t> data(283 + 4 * t);
        for (uint8_t &byte : data) byte = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 23);
        pos.push_back(w.tag(5, 3, data));
        w.u8(0x5A);
    }
    // The first tag's size (283) sets the count for every column.
    Array b = bytes(w.bytes);
    Array L = doubles({pos[0], pos[1], pos[2], pos[3]});
    for (double code : {16, 17, 18, 19}) {
        // 283 bytes give 70 words or 141 shorts. The later payloads are 4, 8 and 12 bytes longer,
        // and their extra bytes must not appear in the result.
        size_t n = 283 / width(code);
        std::vector<double> want;
        for (double p : pos)
            for (size_t i = 0; i < n; ++i) want.push_back(element(code, w.bytes, size_t(p) + 16 + width(code) * i));
        SCOPED_TRACE(code);
        expect_matrix(run(1, code, {b.get(), L.get()}), n, 4, want);
    }
}

// Each element's position is the truncation of (p + 16.0) + w*i, summed in
// floating point, so a position just below a whole number can round up.
TEST(Payload, FractionalPositionSumsRoundPerElement) {
    // 63.99999999999999: size at 72 (the sum p + 8.0 rounds to it), element 0 at 80.
    {
        std::vector<uint8_t> b(84, 0);
        // A read that truncated the position first would start at byte 79 and pick up this byte
        // instead of the 7.
        b[79] = 0xAA;
        b[75] = 4;  // size 4 at bytes 72..75
        b[83] = 7;  // 00 00 00 07 at 80
        Array B = bytes(b);
        expect_matrix(run(1, 17, {B.get(), scalar(63.99999999999999).get()}), 1, 1, {7});
    }
    // 64 - 2^-46: size at 71 and elements at 79, 83, ..., 127, then 132, not
    // 131: (80 - 2^-46) + 52 rounds to 132.
    const double p = 64.0 - std::ldexp(1.0, -46);
    // Between 64 and 128 doubles are 2^-46 apart, so this sum is exact and still truncates to 79.
    // The case above differs because its smaller fraction is lost in the first addition.
    ASSERT_EQ(p + 16.0, 80.0 - std::ldexp(1.0, -46));
    std::vector<uint8_t> b(136);
    // Bytes equal to their own index make a word read from the wrong place show where it came
    // from. The 136 bytes end exactly with the last word, at 132 to 135.
    for (size_t k = 0; k < b.size(); ++k) b[k] = static_cast<uint8_t>(k);
    b[71] = 0, b[72] = 0, b[73] = 0, b[74] = 56;  // 14 elements of 4 bytes
    Array B = bytes(b);
    std::vector<size_t> at = {79, 83, 87, 91, 95, 99, 103, 107, 111, 115, 119, 123, 127, 132};
    for (double code : {16, 17, 18}) {
        std::vector<double> want;
        for (size_t a : at) want.push_back(element(code, b, a));
        SCOPED_TRACE(code);
        expect_matrix(run(1, code, {B.get(), scalar(p).get()}), 14, 1, want);
    }
    // Width 2: 28 elements; (80 - 2^-46) + 2i is exact below 128 (2i = 48
    // gives 127), above it ties round to the whole number: 130, 132, 134.
    std::vector<double> want;
    // Repeats the rounding in double on purpose; integer steps from 79 would give 129 where the
    // sum gives 130.
    for (size_t i = 0; i < 28; ++i) {
        double y = (p + 16.0) + 2.0 * static_cast<double>(i);
        want.push_back(static_cast<double>(short_at(b, static_cast<size_t>(y))));
    }
    // Pins the rounding itself, so that the expected values above cannot drift along with a change
    // in how the sum is evaluated.
    EXPECT_EQ(static_cast<size_t>((p + 16.0) + 52.0), 132u);
    expect_matrix(run(1, 19, {B.get(), scalar(p).get()}), 28, 1, want);
}

// Runs one table of bad inputs through all four element codes. Finite positions outside B,
// negative ones included, are outOfRange, while non-finite ones and those beyond 32 bits are
// badValue.
TEST(Payload, Errors) {
    std::vector<uint8_t> two = two_tags();
    Array b = bytes(two);
    // 44 bytes keep both headers and the first payload whole but cut the second payload, bytes 40
    // to 47, in half.
    Array short_b = bytes(std::vector<uint8_t>(two.begin(), two.begin() + 44));
    FiffWriter neg;
    neg.header(1, 3, -4);
    neg.i32(0);
    Array negative = bytes(neg.bytes);
    Array empty = array_of(mxDOUBLE_CLASS, {1, 0});
    Array i32 = array_of(mxINT32_CLASS, {1, 1});
    Array cell = array_of(mxCELL_CLASS, {1, 1});
    // At 40 the size field itself, bytes 48 to 51, is outside B. At 36 the size field (44 to 47)
    // is inside and reads 3, yet the header ends at 51, so the call must still fail. `far` puts
    // that position second, and the message counts it from 1.
    Array L = doubles({0, 24}), at40 = scalar(40), at36 = scalar(36), at0 = scalar(0), far = doubles({0, 36});
    Array minus = scalar(-1), inf = scalar(INFINITY), nan = scalar(nan_), big = scalar(3e9);
    const std::vector<ErrorCase> cases = {
        {"size field past the end", {b.get(), at40.get()}, "qel_core:outOfRange", "tag at byte 40 needs bytes 48 to 51 of B, which has 48"},
        {"header past the end", {b.get(), at36.get()}, "qel_core:outOfRange", "tag at byte 36 needs bytes 36 to 51 of B, which has 48"},
        {"second header past the end", {b.get(), far.get()}, "qel_core:outOfRange", "element 2"},
        {"second payload past the end", {short_b.get(), L.get()}, "qel_core:outOfRange", "bytes 40 to 47 of B, which has 44"},
        {"negative position", {b.get(), minus.get()}, "qel_core:outOfRange", ""},
        {"infinite position", {b.get(), inf.get()}, "qel_core:badValue", ""},
        {"NaN position", {b.get(), nan.get()}, "qel_core:badValue", ""},
        {"position beyond 32 bits", {b.get(), big.get()}, "qel_core:badValue", ""},
        {"negative size", {negative.get(), at0.get()}, "qel_core:badValue", ""},
        {"empty positions", {b.get(), empty.get()}, "qel_core:badArgument", ""},
        {"int32 positions", {b.get(), i32.get()}, "qel_core:badArgument", ""},
        {"cell B", {cell.get(), at0.get()}, "qel_core:badArgument", ""},
        {"no positions", {b.get()}, "qel_core:badArgument", ""},
    };
    // The order must follow the codes, as names[c] is paired with command 16 + c.
    const char *names[] = {"uint32_to_double", "int32_to_double", "float_to_double", "short_to_double"};
    for (int c = 0; c < 4; ++c) expect_errors(16 + c, names[c], cases);
}

// A matrix tag: R*C elements column by column, then R, C and a last word.
int32_t matrix_tag(FiffWriter &w, int16_t low_type, const std::vector<uint8_t> &elements,
                   int32_t rows, int32_t cols, int32_t pad = 0) {
    FiffWriter payload;
    payload.bytes = elements;
    payload.zeros(static_cast<size_t>(pad));
    payload.i32(rows).i32(cols).i32(0x7FFFFFFF);  // the last word is not read
    int32_t at = w.here();
    w.i32(302).i16(0x4000).i16(low_type).i32(static_cast<int32_t>(payload.bytes.size())).i32(0);
    w.bytes.insert(w.bytes.end(), payload.bytes.begin(), payload.bytes.end());
    return at;
}

// Type 4 is read as floats and type 3 as signed words; types 5 and 0 give a matrix of zeros in the
// stated shape, not an error.
TEST(Matrix, FloatIntAndOtherTypes) {
    const float e[] = {1.5f, -2.25f, std::numeric_limits<float>::denorm_min(), INFINITY, 7.0f, -0.0f};
    std::vector<uint8_t> floats = be_floats({e[0], e[1], e[2], e[3], e[4], e[5]});
    std::vector<uint8_t> ints = be_words({1, -1, INT32_MIN, INT32_MAX, 0, 65536});
    FiffWriter w;
    w.raw({0x11, 0x22, 0x33});  // an odd start
    int32_t f = matrix_tag(w, 4, floats, 2, 3);
    int32_t i = matrix_tag(w, 3, ints, 2, 3);
    int32_t z = matrix_tag(w, 5, ints, 2, 3);
    int32_t zero = matrix_tag(w, 0, ints, 2, 3);
    // The payload is 24 + 4 + 12 = 40 bytes where a 2 x 2 matrix needs 28. The elements must come
    // from its start and R and C from its end, with the surplus between them ignored.
    int32_t more = matrix_tag(w, 3, ints, 2, 2, 4);  // payload longer than the elements
    Array b = bytes(w.bytes);

    auto rf = run(1, 20, {b.get(), scalar(f).get()});
    expect_matrix(rf, 2, 3, {e[0], e[1], e[2], e[3], e[4], e[5]});
    // expect_matrix accepts 0.0 for -0.0, so the sign is checked here, and only on success,
    // because a failed ASSERT in the helper does not stop this test.
    if (rf.ok) {
        EXPECT_TRUE(std::signbit(values<double>(rf.out[0])[5]));
    }
    expect_matrix(run(1, 20, {b.get(), scalar(i).get()}), 2, 3,
                  {1, -1, -2147483648.0, 2147483647.0, 0, 65536});
    expect_matrix(run(1, 20, {b.get(), scalar(z).get()}), 2, 3, {0, 0, 0, 0, 0, 0});
    expect_matrix(run(1, 20, {b.get(), scalar(zero).get()}), 2, 3, {0, 0, 0, 0, 0, 0});
    expect_matrix(run(1, 20, {b.get(), scalar(more).get()}), 2, 2, {1, -1, -2147483648.0, 2147483647.0});
    // A row of several positions (or a column) uses the first alone.
    expect_matrix(run(1, 20, {b.get(), doubles({double(i), double(f), -5, nan_}).get()}), 2, 3,
                  {1, -1, -2147483648.0, 2147483647.0, 0, 65536});
    expect_matrix(run(1, 20, {b.get(), column({double(f), double(i)}).get()}), 2, 3,
                  {e[0], e[1], e[2], e[3], e[4], e[5]});
    // A fractional position designates its integer part.
    expect_matrix(run(1, 20, {b.get(), scalar(i + 0.5).get()}), 2, 3,
                  {1, -1, -2147483648.0, 2147483647.0, 0, 65536});
}

// Here the payload is only the three trailing words, 12 bytes. Each dimension must survive on its
// own: 0 x 3 and 2 x 0 do not collapse to 0 x 0.
TEST(Matrix, EmptyShapes) {
    FiffWriter w;
    int32_t r0 = matrix_tag(w, 3, {}, 0, 3);
    int32_t c0 = matrix_tag(w, 4, {}, 2, 0);
    int32_t both = matrix_tag(w, 3, {}, 0, 0);
    Array b = bytes(w.bytes);
    expect_matrix(run(1, 20, {b.get(), scalar(r0).get()}), 0, 3, {});
    expect_matrix(run(1, 20, {b.get(), scalar(c0).get()}), 2, 0, {});
    expect_matrix(run(1, 20, {b.get(), scalar(both).get()}), 0, 0, {});
}

TEST(Matrix, Errors) {
    std::vector<uint8_t> six = be_words({1, 2, 3, 4, 5, 6});
    FiffWriter w;
    int32_t ok = matrix_tag(w, 3, six, 2, 3);
    int32_t wide = matrix_tag(w, 3, six, 2, 4);       // 8 elements in 24 bytes
    // 20 element bytes, 3 of padding and 12 trailing make 35, one less than the 4 * 6 + 12 = 36
    // that a 2 x 3 matrix needs.
    int32_t ragged = matrix_tag(w, 3, be_words({1, 2, 3, 4, 5}), 2, 3, 3);  // size 35
    int32_t negr = matrix_tag(w, 3, six, -1, 3);
    int32_t negc = matrix_tag(w, 4, six, 2, -3);
    int32_t both_neg = matrix_tag(w, 3, six, -2, -3);  // R*C = 6 would fit
    int32_t tiny = w.tag(302, 3, be_words({0, 0}));   // size 8
    int32_t negsize = w.header(302, 3, -1);
    // These zeros put a full 16 bytes after the negative-size header. They also leave room for the
    // position 15 bytes before the end, where a header is one byte short.
    w.zeros(16);
    Array b = bytes(w.bytes);
    // The tag starts at 0, with elements at 16 to 39, R at 40 and C at 44 to 47, so a cut at 46
    // splits C.
    Array cut = bytes(std::vector<uint8_t>(w.bytes.begin(), w.bytes.begin() + ok + 46));  // C cut off
    Array empty = array_of(mxDOUBLE_CLASS, {0, 1});
    Array i32 = array_of(mxINT32_CLASS, {1, 1});
    // The cases hold raw pointers from get(), so these owners must outlive the calls. The cases
    // pick entries by index; keep the order when adding one.
    Array P[] = {scalar(wide), scalar(ragged), scalar(negr), scalar(negc), scalar(both_neg),
                 scalar(tiny), scalar(negsize), scalar(ok), scalar(w.here() - 15.0), scalar(-3),
                 scalar(nan_)};
    const std::vector<ErrorCase> cases = {
        {"R x C beyond the payload", {b.get(), P[0].get()}, "qel_core:badValue"},
        {"size not 4 R C + 12", {b.get(), P[1].get()}, "qel_core:badValue"},
        {"negative R", {b.get(), P[2].get()}, "qel_core:badValue"},
        {"negative C", {b.get(), P[3].get()}, "qel_core:badValue"},
        {"negative R and C", {b.get(), P[4].get()}, "qel_core:badValue"},
        {"size below 12", {b.get(), P[5].get()}, "qel_core:badValue"},
        {"negative size", {b.get(), P[6].get()}, "qel_core:badValue"},
        {"payload past the end", {cut.get(), P[7].get()}, "qel_core:outOfRange"},
        {"header past the end", {b.get(), P[8].get()}, "qel_core:outOfRange"},
        {"negative position", {b.get(), P[9].get()}, "qel_core:outOfRange"},
        {"NaN position", {b.get(), P[10].get()}, "qel_core:badValue"},
        {"empty position", {b.get(), empty.get()}, "qel_core:badArgument"},
        {"int32 position", {b.get(), i32.get()}, "qel_core:badArgument"},
        {"no position", {b.get()}, "qel_core:badArgument"},
    };
    expect_errors(20, "matrix_to_double", cases);
    // The position used with the cut buffer succeeds on the whole one, which shows that the cut
    // alone caused that error.
    expect_matrix(run(1, 20, {b.get(), P[7].get()}), 2, 3, {1, 2, 3, 4, 5, 6});
}

// Bytes come back unsigned, so 0x80 is 128 and not -128, and an empty payload gives a 1 x 0 row,
// not 0 x 0.
TEST(Int8Bytes, PayloadAsUint8Row) {
    FiffWriter w;
    w.u8(0x42);
    int32_t five = w.tag(1, 1, {0x00, 0x7F, 0x80, 0xFE, 0xFF});
    int32_t none = w.tag(1, 1, {});
    Array b = bytes(w.bytes);

    auto r = run(1, 22, {b.get(), scalar(five).get()});
    ASSERT_TRUE(r.ok) << r.error_message;
    EXPECT_EQ(mxGetClassID(r.out[0]), mxUINT8_CLASS);
    EXPECT_EQ(dims_of(r.out[0]), (std::vector<size_t>{1, 5}));
    EXPECT_EQ(values<uint8_t>(r.out[0]), (std::vector<uint8_t>{0, 127, 128, 254, 255}));

    auto e = run(2, 22, {b.get(), scalar(none).get()});
    ASSERT_TRUE(e.ok) << e.error_message;
    EXPECT_EQ(mxGetClassID(e.out[0]), mxUINT8_CLASS);
    EXPECT_EQ(dims_of(e.out[0]), (std::vector<size_t>{1, 0}));
    EXPECT_EQ(e.out[1], nullptr);

    // Only the first of several positions, and its integer part.
    auto m = run(1, 22, {b.get(), doubles({five + 0.9, double(none), -1}).get()});
    ASSERT_TRUE(m.ok) << m.error_message;
    EXPECT_EQ(values<uint8_t>(m.out[0]), (std::vector<uint8_t>{0, 127, 128, 254, 255}));
}

TEST(Int8Bytes, Errors) {
    FiffWriter w;
    int32_t ok = w.tag(1, 1, {1, 2, 3, 4, 5});
    int32_t neg = w.header(1, 1, -1);
    // This header is at 37, after a 21-byte tag and a 16-byte header, so its payload starts at 53.
    // It claims 6 bytes and only 5 follow, which makes B 58 bytes long.
    int32_t past = w.header(1, 1, 6);
    w.zeros(5);
    Array b = bytes(w.bytes);
    Array empty = array_of(mxDOUBLE_CLASS, {0, 0});
    Array i32 = array_of(mxINT32_CLASS, {1, 1});
    // Four bytes before the end is position 54, whose size field would begin at 62, beyond the 58
    // bytes of B.
    Array P[] = {scalar(neg), scalar(past), scalar(w.here() - 4.0), scalar(-1), scalar(ok)};
    const std::vector<ErrorCase> cases = {
        {"negative size", {b.get(), P[0].get()}, "qel_core:badValue", ""},
        {"payload past the end", {b.get(), P[1].get()}, "qel_core:outOfRange", "bytes 53 to 58 of B, which has 58"},
        {"size field past the end", {b.get(), P[2].get()}, "qel_core:outOfRange", ""},
        {"negative position", {b.get(), P[3].get()}, "qel_core:outOfRange", ""},
        {"empty position", {b.get(), empty.get()}, "qel_core:badArgument", ""},
        {"int32 position", {b.get(), i32.get()}, "qel_core:badArgument", ""},
    };
    expect_errors(22, "int8_bytes", cases);
    EXPECT_EQ(values<uint8_t>(run(1, 22, {b.get(), P[4].get()}).out[0]), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
}

}  // namespace
