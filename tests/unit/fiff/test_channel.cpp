// Commands 6 and 8 (channel-information records) and 9 (unit scale).
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>

#include "fiff/fiff_fixtures.h"

namespace {

using namespace fiff_test;

// Decodes channel records through command 6, which takes one record, and command 8, which takes a
// whole file and a list of tag positions, and checks their eight outputs. Records are built from a
// seed, written to bytes and compared field by field with the column they should land in. Both
// commands share the shape and column checks and differ in the class of the name bytes. The
// UnitScale tests at the end check the factor that command 9 gives for pairs of kind and coil.
struct Slot {
    mxClassID id;
    // Only the row count is fixed for a slot; the number of columns is the number of records
    // decoded.
    size_t rows;
};
// ScanNo, LogNo, kind, cal, coil, pos, unit, name.
const Slot kSlots[8] = {{mxINT32_CLASS, 1}, {mxINT32_CLASS, 1}, {mxINT32_CLASS, 1}, {mxSINGLE_CLASS, 2},
                        {mxINT32_CLASS, 1}, {mxSINGLE_CLASS, 12}, {mxINT32_CLASS, 2}, {mxINT8_CLASS, 8}};

// Checks the eight results' classes and shapes (name as name_class).
void expect_shapes(const qel_host::CallResult &r, size_t cols, mxClassID name_class) {
    ASSERT_TRUE(r.ok) << r.error_message;
    ASSERT_EQ(r.out.size(), 8u);
    for (int s = 0; s < 8; ++s) {
        ASSERT_NE(r.out[s], nullptr) << "slot " << s;
        // The table lists the name as int8, which is what command 8 returns. Command 6 returns
        // uint8, so slot 7 takes its class from the caller.
        EXPECT_EQ(mxGetClassID(r.out[s]), s == 7 ? name_class : kSlots[s].id) << "slot " << s;
        EXPECT_EQ(dims_of(r.out[s]), (std::vector<size_t>{kSlots[s].rows, cols})) << "slot " << s;
    }
}

// Column j of the eight results holds record c; name bytes as T.
template <typename NameT>
void expect_column(const qel_host::CallResult &r, size_t j, const ChannelRecord &c) {
    EXPECT_EQ(values<int32_t>(r.out[0])[j], c.scan_no);
    EXPECT_EQ(values<int32_t>(r.out[1])[j], c.log_no);
    EXPECT_EQ(values<int32_t>(r.out[2])[j], c.kind);
    // Range and cal share slot 3 as two rows. Storage runs down the columns, so record j has them
    // at 2j and 2j + 1.
    EXPECT_EQ(values<float>(r.out[3])[2 * j], c.range);
    EXPECT_EQ(values<float>(r.out[3])[2 * j + 1], c.cal);
    EXPECT_EQ(values<int32_t>(r.out[4])[j], c.coil);
    std::vector<float> pos = values<float>(r.out[5]);
    // Record j owns twelve consecutive elements; for j = 2 and k = 3 the index is 27.
    for (int k = 0; k < 12; ++k) EXPECT_EQ(pos[12 * j + k], c.pos[k]) << "pos " << k;
    EXPECT_EQ(values<int32_t>(r.out[6])[2 * j], c.unit);
    EXPECT_EQ(values<int32_t>(r.out[6])[2 * j + 1], c.unit_mul);
    std::vector<NameT> name = values<NameT>(r.out[7]);
    // The cast turns the stored byte into the command's own reading of it: 0x80 is 128 as uint8
    // and -128 as int8. Only the first 8 of the 16 name bytes are compared.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(name[8 * j + k], static_cast<NameT>(c.name[k])) << "name " << k;
}

TEST(ChannelInfo, DecodesOneRecord) {
    ChannelRecord c = channel_record(3);
    // Extremes replace two seeded fields, so a lost sign or a conversion of the float would show.
    c.log_no = INT32_MIN;
    c.pos[11] = std::numeric_limits<float>::infinity();
    Array R = bytes(c.bytes());
    auto r = run(8, 6, {R.get()});
    expect_shapes(r, 1, mxUINT8_CLASS);
    expect_column<uint8_t>(r, 0, c);
    // Bytes of 128 and more come back as themselves.
    EXPECT_EQ(values<uint8_t>(r.out[7]), (std::vector<uint8_t>{'M', 'E', 'G', '3', 0x80, 0xFF, 0xC3, 0x7F}));
}

TEST(ChannelInfo, NeedsEightyEightBytes) {
    std::vector<uint8_t> b = channel_record(1).bytes();
    // The fields before the name take 6 * 4 + 12 * 4 + 2 * 4 = 80 bytes, and the 8 name bytes
    // returned make 88. The other 8 of the 96 stored are not needed.
    b.resize(88);
    Array ok = bytes(b);
    auto r = run(8, 6, {ok.get()});
    expect_shapes(r, 1, mxUINT8_CLASS);
    // One byte short: the message must name the bytes needed, 0 to 87, and the length found, 87.
    b.resize(87);
    Array shorter = bytes(b);
    EXPECT_TRUE(fails_with(run(8, 6, {shorter.get()}), "outOfRange", "channel_info", {byte_range(0, 87), "87 bytes"}));
    Array none = bytes({});
    EXPECT_TRUE(fails_with(run(8, 6, {none.get()}), "outOfRange", "channel_info"));
    Array cell = array_of(mxCELL_CLASS, {1, 1});
    EXPECT_TRUE(fails_with(run(8, 6), "badArgument", "channel_info"));
    EXPECT_TRUE(fails_with(run(8, 6, {cell.get()}), "badArgument", "channel_info"));
}

// A file of the id tag and three channel tags at 36, 148 and 260.
struct ChannelFile {
    std::vector<uint8_t> bytes;
    ChannelRecord rec[3];
    int32_t at[3];
};

ChannelFile channel_file() {
    ChannelFile f;
    FiffWriter w;
    w.file_id();
    for (int i = 0; i < 3; ++i) {
        f.rec[i] = channel_record(i + 1);
        // A tag here takes 16 header bytes and 96 of data, so the positions step by 112 from 36.
        // Seeds 1 to 3 make the records differ, which exposes a column filled from the wrong tag.
        f.at[i] = w.tag(kChInfo, kChInfoType, f.rec[i].bytes());
    }
    f.bytes = w.bytes;
    return f;
}

TEST(AllChannelInfo, OneColumnPerListedTagInListOrder) {
    ChannelFile f = channel_file();
    Array B = bytes(f.bytes);
    // The list is neither sorted nor free of repeats, so output in file order or with duplicates
    // removed would fail.
    Array L = doubles({double(f.at[2]), double(f.at[0]), double(f.at[2]), double(f.at[1])});
    auto r = run(8, 8, {B.get(), L.get()});
    expect_shapes(r, 4, mxINT8_CLASS);
    expect_column<int8_t>(r, 0, f.rec[2]);
    expect_column<int8_t>(r, 1, f.rec[0]);
    expect_column<int8_t>(r, 2, f.rec[2]);  // listed twice
    expect_column<int8_t>(r, 3, f.rec[1]);
    // Name bytes of 128 and more are negative int8.
    std::vector<int8_t> name = values<int8_t>(r.out[7]);
    // Elements 8 to 15 are column 1, the record with seed 1. Its seventh byte is 0xC0 + 1 = 0xC1,
    // or 193 - 256 = -63 as int8.
    EXPECT_EQ(std::vector<int8_t>(name.begin() + 8, name.begin() + 16),
              (std::vector<int8_t>{'M', 'E', 'G', '1', -128, -1, -63, 127}));
}

TEST(AllChannelInfo, SameValuesAsChannelInfoOnTheSlice) {
    ChannelFile f = channel_file();
    Array B = bytes(f.bytes);
    Array L = scalar(f.at[1]);
    // Command 6 expects the record itself, so the slice starts 16 bytes past the tag, after its
    // header. It runs on to the end of the file, and the extra bytes must be ignored.
    Array R = bytes(std::vector<uint8_t>(f.bytes.begin() + f.at[1] + 16, f.bytes.end()));
    auto all = run(8, 8, {B.get(), L.get()});
    auto one = run(8, 6, {R.get()});
    ASSERT_TRUE(all.ok && one.ok);
    for (int s = 0; s < 8; ++s) {
        // The name is int8 in one result and uint8 in the other. Equal element sizes are enough
        // for comparing the raw bytes.
        ASSERT_EQ(mxGetElementSize(all.out[s]), mxGetElementSize(one.out[s]));
        size_t n = mxGetNumberOfElements(all.out[s]) * mxGetElementSize(all.out[s]);
        ASSERT_EQ(n, mxGetNumberOfElements(one.out[s]) * mxGetElementSize(one.out[s]));
        EXPECT_EQ(std::memcmp(mxGetData(all.out[s]), mxGetData(one.out[s]), n), 0) << "slot " << s;
    }
}

TEST(AllChannelInfo, PositionsAndListShapes) {
    ChannelFile f = channel_file();
    Array B = bytes(f.bytes);
    // A column of several positions is one column: its first element.
    Array col = column({double(f.at[1]), double(f.at[0])});
    auto r = run(8, 8, {B.get(), col.get()});
    expect_shapes(r, 1, mxINT8_CLASS);
    expect_column<int8_t>(r, 0, f.rec[1]);
    // Fractions truncate.
    Array frac = doubles({f.at[2] + 0.7, f.at[0] + 0.999});
    r = run(8, 8, {B.get(), frac.get()});
    expect_shapes(r, 2, mxINT8_CLASS);
    expect_column<int8_t>(r, 0, f.rec[2]);
    expect_column<int8_t>(r, 1, f.rec[0]);
    // No positions: eight results with no columns.
    for (const Array &none : {empty_doubles(1, 0), empty_doubles(0, 0)}) {
        r = run(8, 8, {B.get(), none.get()});
        expect_shapes(r, 0, mxINT8_CLASS);
    }
}

TEST(AllChannelInfo, RecordOutsideB) {
    ChannelFile f = channel_file();
    Array B = bytes(f.bytes);  // 372 bytes; the last record fits exactly at 268
    const long long len = static_cast<long long>(f.bytes.size());
    // A tag needs 16 header bytes and 88 of its record, 104 in all, so position 268 uses bytes 268
    // to 371. No tag starts there, which shows that the call depends on the range and not on
    // finding a real header.
    Array last = scalar(len - 104);
    EXPECT_TRUE(run(8, 8, {B.get(), last.get()}).ok);
    // A position one further on needs byte 372 and fails. Lists of several positions must name the
    // failing element, counted from 1. INT32_MIN is a valid 32-bit position, so it counts as out
    // of range and not as a bad value.
    struct Case { std::vector<double> list; const char *where; long long pos; } cases[] = {
        {{double(len - 103)}, "tag at byte", len - 103},
        {{36, double(len - 50)}, "List element 2 (tag at byte", len - 50},
        {{36, 148, 1e6}, "List element 3 (tag at byte", 1000000},
        {{-1}, "tag at byte", -1},
        {{36, -2147483648.0}, "List element 2", -2147483648LL},
    };
    for (const Case &c : cases) {
        Array L = array_of(mxDOUBLE_CLASS, {1, c.list.size()});
        std::memcpy(mxGetPr(L.get()), c.list.data(), c.list.size() * sizeof(double));
        EXPECT_TRUE(fails_with(run(8, 8, {B.get(), L.get()}), "outOfRange", "all_channel_info",
                               {c.where, byte_range(c.pos, c.pos + 103), std::to_string(len) + " bytes"}))
            << c.pos;
    }
}

TEST(AllChannelInfo, BadArguments) {
    ChannelFile f = channel_file();
    Array B = bytes(f.bytes);
    Array L = scalar(36);
    Array cell = array_of(mxCELL_CLASS, {1, 1});
    Array L32 = array_of(mxINT32_CLASS, {1, 1});
    EXPECT_TRUE(fails_with(run(8, 8, {B.get()}), "badArgument", "all_channel_info"));
    EXPECT_TRUE(fails_with(run(8, 8, {cell.get(), L.get()}), "badArgument", "all_channel_info", {"B"}));
    EXPECT_TRUE(fails_with(run(8, 8, {B.get(), L32.get()}), "badArgument", "all_channel_info", {"List"}));
    // These values cannot be 32-bit positions at all, so the error is badValue and not outOfRange.
    // 2147483648 is the first whole number past INT32_MAX.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(), 1e10, 2147483648.0}) {
        Array Lb = doubles({36, bad});
        EXPECT_TRUE(fails_with(run(8, 8, {B.get(), Lb.get()}), "badValue", "all_channel_info", {"List element 2"}))
            << bad;
    }
}

std::vector<double> scales(std::initializer_list<double> kind_coil) {
    // The flat list is laid out as two rows, so consecutive numbers form one column of kind and
    // coil.
    Array kc = doubles(kind_coil, 2);
    auto r = run(1, 9, {kc.get()});
    // ASSERT needs a function that returns void, so the failure is recorded here and an empty
    // vector returned, which then fails the caller's comparison.
    EXPECT_TRUE(r.ok) << r.error_message;
    if (!r.ok) return {};
    EXPECT_EQ(mxGetClassID(r.out[0]), mxDOUBLE_CLASS);
    EXPECT_EQ(dims_of(r.out[0]), (std::vector<size_t>{1, kind_coil.size() / 2}));
    return values<double>(r.out[0]);
}

TEST(UnitScale, TableOfKindAndCoil) {
    // Coil matters only for kind 1: the listed coils give 1e13 or 1e15, and their neighbours 3010,
    // 3014, 3020 and 3024 give 0. Kind 2 gives 1e6 whatever the coil, and the other kinds give 1.
    // With fractions, 3010.99 becomes 3010 and so 0, while -0.5 becomes kind 0 and so 1.
    struct Case { double kind, coil, scale; } cases[] = {
        {1, 2, 1e13},     {1, 3011, 1e13},  {1, 3012, 1e13},  {1, 3013, 1e13},
        {1, 3021, 1e15},  {1, 3022, 1e15},  {1, 3023, 1e15},
        {1, 1, 0},        {1, 3, 0},        {1, 3010, 0},     {1, 3014, 0},
        {1, 3020, 0},     {1, 3024, 0},     {1, 0, 0},        {1, -2, 0},
        {2, 2, 1e6},      {2, 3012, 1e6},   {2, 0, 1e6},      {2, 3022, 1e6},
        {0, 3012, 1},     {3, 2, 1},        {-1, 3022, 1},    {202, 0, 1},
        // Truncation toward zero before the table.
        {1.9, 3012, 1e13}, {1, 3013.7, 1e13}, {1, 3010.99, 0}, {1, 2.5, 1e13},
        {-0.5, 3012, 1},  {2.99, 0, 1e6},   {0.99, 3012, 1},  {1, 3023.999, 1e15},
    };
    // One call with every case as a column, and each on its own.
    Array kc = array_of(mxDOUBLE_CLASS, {2, std::size(cases)});
    double *d = mxGetPr(kc.get());
    for (size_t j = 0; j < std::size(cases); ++j) {
        d[2 * j] = cases[j].kind;
        d[2 * j + 1] = cases[j].coil;
    }
    auto all = run(1, 9, {kc.get()});
    ASSERT_TRUE(all.ok) << all.error_message;
    std::vector<double> got = values<double>(all.out[0]);
    // The size is asserted first because the loop below indexes got without a check of its own.
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t j = 0; j < std::size(cases); ++j) {
        const Case &c = cases[j];
        EXPECT_EQ(got[j], c.scale) << "kind " << c.kind << " coil " << c.coil;
        // Repeating the pair in a call of its own shows that the result does not depend on the
        // columns around it.
        EXPECT_EQ(scales({c.kind, c.coil}), std::vector<double>{c.scale});
    }
}

TEST(UnitScale, EmptyAndBadKindCoil) {
    // An empty input is accepted whatever its row count, even 0 or 1, and gives a 1 by 0 result.
    for (const Array &none : {empty_doubles(2, 0), empty_doubles(0, 0), empty_doubles(1, 0)}) {
        auto r = run(1, 9, {none.get()});
        ASSERT_TRUE(r.ok) << r.error_message;
        EXPECT_EQ(dims_of(r.out[0]), (std::vector<size_t>{1, 0}));
    }
    // The numbers are a valid pair, but as one row of two columns they have the wrong shape.
    Array one_row = doubles({1, 3012});
    Array three_rows = doubles({1, 3012, 0, 2, 3022, 0}, 3);
    Array i32 = array_of(mxINT32_CLASS, {2, 1});
    Array cell = array_of(mxCELL_CLASS, {1, 1});
    EXPECT_TRUE(fails_with(run(1, 9, {one_row.get()}), "badArgument", "unit_scale", {"2 rows"}));
    EXPECT_TRUE(fails_with(run(1, 9, {three_rows.get()}), "badArgument", "unit_scale", {"2 rows"}));
    EXPECT_TRUE(fails_with(run(1, 9, {i32.get()}), "badArgument", "unit_scale"));
    EXPECT_TRUE(fails_with(run(1, 9, {cell.get()}), "badArgument", "unit_scale"));
    EXPECT_TRUE(fails_with(run(1, 9), "badArgument", "unit_scale"));
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e10}) {
        Array k = doubles({1, 3012, bad, 0}, 2);
        // Kind 2 ignores the coil in the table, yet a coil that does not convert must still be
        // refused.
        Array c = doubles({2, bad}, 2);
        EXPECT_TRUE(fails_with(run(1, 9, {k.get()}), "badValue", "unit_scale")) << bad;
        EXPECT_TRUE(fails_with(run(1, 9, {c.get()}), "badValue", "unit_scale")) << bad;
    }
}

}  // namespace
