// Command 1 (the file check) and command 7 (the walk over the tag headers).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fiff/fiff_fixtures.h"

namespace {

using namespace fiff_test;

// Exercises the two commands that read FIFF tag headers: the yes/no file check and the tag walk.
// Byte buffers are built by hand or with FiffWriter, then passed through check or walk, which call
// the module, verify class and shape, and hand plain values back to the tests. The walk always
// returns four arrays of 10000 entries, so a test proves how many tags were listed by finding a
// nonzero kind in the last expected entry and zeros after it. The tests share constants and
// builders but no mutable state, so they can run in any order.
int32_t check(const std::vector<uint8_t> &b) {
    Array B = bytes(b);
    auto r = run(1, 1, {B.get()});
    EXPECT_TRUE(r.ok) << r.error_message;
    // -99 is neither of the command's two answers, so a failed call also fails the caller's
    // comparison instead of passing as a 0.
    if (!r.ok) return -99;
    EXPECT_EQ(mxGetClassID(r.out[0]), mxINT32_CLASS);
    EXPECT_EQ(dims_of(r.out[0]), (std::vector<size_t>{1, 1}));
    return values<int32_t>(r.out[0])[0];
}

// Four big-endian 32-bit fields: 100, 31, 20, 0. The final field is all zero bytes, which matters
// for the short buffers below.
const std::vector<uint8_t> kFileId = {0, 0, 0, 0x64, 0, 0, 0, 0x1F, 0, 0, 0, 0x14, 0, 0, 0, 0};

TEST(CheckFiff, FileIdHeaderWhateverFollows) {
    EXPECT_EQ(check(kFileId), 1);
    std::vector<uint8_t> more = kFileId;
    more.insert(more.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0x12});
    EXPECT_EQ(check(more), 1);
}

TEST(CheckFiff, AnyChangedHeaderByteAnswersZero) {
    // Flipping the lowest and the highest bit of each of the 16 bytes gives 32 headers that are
    // wrong in one bit, so a check that skips a byte or masks off a sign bit is caught.
    for (size_t i = 0; i < 16; ++i) {
        for (uint8_t flip : {0x01, 0x80}) {
            std::vector<uint8_t> b = kFileId;
            b[i] ^= flip;
            EXPECT_EQ(check(b), 0) << "byte " << i << " ^ " << int(flip);
        }
    }
}

TEST(CheckFiff, WholeFieldsBigEndian) {
    // 100, 31, 20, 0 little-endian; and the kind's value in the wrong field.
    EXPECT_EQ(check({0x64, 0, 0, 0, 0x1F, 0, 0, 0, 0x14, 0, 0, 0, 0, 0, 0, 0}), 0);
    // The first three fields are right here; the fourth holds 100 where 0 is required, so matching
    // the first three is not enough.
    EXPECT_EQ(check({0, 0, 0, 0x64, 0, 0, 0, 0x1F, 0, 0, 0, 0x14, 0, 0, 0, 0x64}), 0);
}

TEST(CheckFiff, ShortBufferAnswersZero) {
    // All the bytes present are correct. With 12 or 15 bytes the missing ones would be zeros, so
    // code that pads a short buffer with zeros would wrongly answer 1.
    for (size_t n : {0, 1, 12, 15}) {
        std::vector<uint8_t> b(kFileId.begin(), kFileId.begin() + n);
        EXPECT_EQ(check(b), 0) << n << " bytes";
    }
}

TEST(CheckFiff, ChecksTheStartOfASlice) {
    FiffWriter w;
    // This 16-byte header pushes the file id to byte 16. The whole buffer must answer 0 because
    // the check looks at the start and does not search; the slice from byte 16 must answer 1.
    w.header(1, 2, 3);
    size_t at = w.bytes.size();
    w.file_id();
    EXPECT_EQ(check(w.bytes), 0);
    EXPECT_EQ(check(std::vector<uint8_t>(w.bytes.begin() + at, w.bytes.end())), 1);
}

TEST(CheckFiff, BadArguments) {
    Array cell = array_of(mxCELL_CLASS, {1, 1});
    EXPECT_TRUE(fails_with(run(1, 1), "badArgument", "check_fiff"));
    EXPECT_TRUE(fails_with(run(1, 1, {cell.get()}), "badArgument", "check_fiff", {"cell"}));
}

// The walk's four results, checked for class and shape.
struct TagList {
    std::vector<int32_t> kind, type, size, next;
    std::vector<qel_host::Warning> warnings;
};

TagList walk(const std::vector<uint8_t> &b, double n) {
    Array B = bytes(b);
    // B and N own the arrays that the call receives as raw pointers, so both have to stay in scope
    // until run returns.
    Array N = scalar(n);
    auto r = run(4, 7, {B.get(), N.get()});
    TagList t;
    EXPECT_TRUE(r.ok) << r.error_message;
    // The vectors are still empty here, which is why callers assert a length of 10000 before they
    // index into them.
    if (!r.ok) return t;
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(mxGetClassID(r.out[s]), mxINT32_CLASS) << "slot " << s;
        // The shape is the same however many tags the file has; unused entries are filled with
        // zeros.
        EXPECT_EQ(dims_of(r.out[s]), (std::vector<size_t>{1, 10000})) << "slot " << s;
    }
    t.kind = values<int32_t>(r.out[0]);
    t.type = values<int32_t>(r.out[1]);
    t.size = values<int32_t>(r.out[2]);
    t.next = values<int32_t>(r.out[3]);
    t.warnings = r.warnings;
    return t;
}

// Entries from `from` on are all 0 in every field.
bool zero_from(const TagList &t, size_t from) {
    // Looks at all four fields, because a listed tag may legitimately have a zero in some of them,
    // such as the size of an empty tag. A `from` at or past the end gives true.
    for (size_t i = from; i < t.kind.size(); ++i)
        if (t.kind[i] || t.type[i] || t.size[i] || t.next[i]) return false;
    return true;
}

// File id, an empty tag, a tag with negative kind/type/next, one more tag.
std::vector<uint8_t> three_tag_file() {
    FiffWriter w;
    w.file_id();                                   // 0, size 20
    w.header(-7, -8, 0, -1);                       // 36, size 0
    w.tag(kDataBuffer, kIntType, be_words({1, 2})); // 52, size 8
    w.header(108, 0x7FFFFFFF, 4, INT32_MIN);       // 76, size 4
    w.zeros(4);                                    // ends at 96
    return w.bytes;
}

TEST(FiffList, ListsEveryHeaderInSlotOrder) {
    std::vector<uint8_t> b = three_tag_file();
    TagList t = walk(b, static_cast<double>(b.size()));
    ASSERT_EQ(t.kind.size(), 10000u);
    // The starts are 0, 36, 52 and 76: each is the previous start plus 16 header bytes plus the
    // size, for example 52 + 16 + 8 = 76. The tag of size 0 advances by its header alone.
    EXPECT_EQ(std::vector<int32_t>(t.kind.begin(), t.kind.begin() + 4),
              (std::vector<int32_t>{100, -7, kDataBuffer, 108}));
    EXPECT_EQ(std::vector<int32_t>(t.type.begin(), t.type.begin() + 4),
              (std::vector<int32_t>{31, -8, kIntType, 0x7FFFFFFF}));
    EXPECT_EQ(std::vector<int32_t>(t.size.begin(), t.size.begin() + 4),
              (std::vector<int32_t>{20, 0, 8, 4}));
    EXPECT_EQ(std::vector<int32_t>(t.next.begin(), t.next.begin() + 4),
              (std::vector<int32_t>{0, -1, 0, INT32_MIN}));
    EXPECT_TRUE(zero_from(t, 4));
    EXPECT_TRUE(t.warnings.empty());
}

TEST(FiffList, WalkLength) {
    std::vector<uint8_t> b = three_tag_file();
    // A tag is listed when its start is below the truncated n. 36.9 becomes 36, so the tag at 36
    // is left out, while 37 takes it in. A zero or negative n lists nothing and is not an error.
    struct Case { double n; size_t tags; } cases[] = {
        {0, 0}, {-1, 0}, {-1e9, 0},
        {1, 1}, {36, 1}, {36.9, 1},  // stops at the first tag starting at or after n
        {37, 2}, {52, 2}, {53, 3}, {76, 3}, {77, 4}, {95, 4},
        {96, 4}, {97, 4}, {1e6, 4},  // n past the end walks to the end of B
    };
    for (const Case &c : cases) {
        TagList t = walk(b, c.n);
        ASSERT_EQ(t.kind.size(), 10000u);
        EXPECT_TRUE(zero_from(t, c.tags)) << "n = " << c.n;
        const int32_t kinds[] = {100, -7, kDataBuffer, 108};
        if (c.tags) {
            // Together with zero_from this pins the count exactly: the last expected tag is there
            // and the entry after it is empty. The guard avoids index -1 when no tag is expected.
            EXPECT_EQ(t.kind[c.tags - 1], kinds[c.tags - 1]) << "n = " << c.n;
        }
        // The streamed text is evaluated only when the expectation fails, and then warnings[0]
        // exists, so an empty list is not indexed.
        EXPECT_TRUE(t.warnings.empty()) << "n = " << c.n << ": " << t.warnings[0].message;
    }
}

TEST(FiffList, TagDataPastNIsListedNotRead) {
    FiffWriter w;
    w.file_id();
    // This tag starts at byte 36, beyond n = 20, so it must stay out of the list even though B
    // contains all of it.
    w.header(5, 6, 7);
    w.zeros(7);
    // n = 20 lies inside the first tag's data: one tag, and the walk ends.
    TagList t = walk(w.bytes, 20);
    EXPECT_EQ(t.kind[0], 100);
    EXPECT_TRUE(zero_from(t, 1));
}

TEST(FiffList, BrokenWalkWarnsAndKeepsTheTagsSoFar) {
    struct Case {
        const char *what;
        std::vector<uint8_t> bytes;
        size_t tags;           // entries listed
        const char *fragment;  // in the warning
    };
    FiffWriter header_cut;  // a second header of 10 bytes
    header_cut.file_id();
    header_cut.raw({0, 0, 0, 1, 0, 0, 0, 2, 0, 0});
    FiffWriter data_cut;  // the second tag says 8 data bytes, 3 follow
    data_cut.file_id();
    data_cut.header(9, 10, 8);
    data_cut.zeros(3);
    FiffWriter negative;  // a negative size, then a tag that must not be listed
    negative.file_id();
    // Following this size would lead nowhere: 36 + 16 - 16 is 36 again, so a walk that trusted it
    // would never leave this tag.
    negative.header(9, 10, -16);
    negative.header(11, 12, 0);
    FiffWriter negative_first;
    negative_first.header(9, 10, -1);
    negative_first.file_id();
    // A tag counts as listed once its 16 header bytes are complete. Cut data or a negative size
    // therefore still leaves that tag in the list, while a cut header does not.
    Case cases[] = {
        {"header cut short", header_cut.bytes, 1, "byte 36"},
        {"data cut short", data_cut.bytes, 2, "byte 36"},
        {"negative size", negative.bytes, 2, "-16"},
        {"negative first size", negative_first.bytes, 1, "-1"},
    };
    for (const Case &c : cases) {
        TagList t = walk(c.bytes, static_cast<double>(c.bytes.size()));
        ASSERT_EQ(t.kind.size(), 10000u) << c.what;
        // The kinds used here are nonzero, so this shows that the last readable header was kept
        // and the next line shows that nothing follows it.
        EXPECT_NE(t.kind[c.tags - 1], 0) << c.what;
        EXPECT_TRUE(zero_from(t, c.tags)) << c.what;
        ASSERT_EQ(t.warnings.size(), 1u) << c.what;
        EXPECT_EQ(t.warnings[0].id, "qel_core:truncated") << c.what;
        // rfind with start 0 can match only at the beginning, so this tests that the message opens
        // with the command name.
        EXPECT_EQ(t.warnings[0].message.rfind("fiff_list:", 0), 0u) << t.warnings[0].message;
        EXPECT_NE(t.warnings[0].message.find(c.fragment), std::string::npos) << t.warnings[0].message;
    }
    // The negative size is listed as read, with the rest of its header.
    TagList t = walk(negative.bytes, 1e6);
    EXPECT_EQ(t.kind[1], 9);
    EXPECT_EQ(t.size[1], -16);
}

std::vector<uint8_t> empty_tags(int count) {
    FiffWriter w;
    // Tags are 16 bytes with no data, so tag i starts at 16 * i. The values differ between fields
    // and from tag to tag, which exposes swapped slots and entries off by one.
    for (int i = 0; i < count; ++i) w.header(i + 1, i + 2, 0, -(i + 3));
    return w.bytes;
}

TEST(FiffList, TenThousandTagsFitExactly) {
    // The last tag fills entry 9999, the final one. A full list is not by itself a reason to warn.
    std::vector<uint8_t> b = empty_tags(10000);
    TagList t = walk(b, static_cast<double>(b.size()));
    ASSERT_EQ(t.kind.size(), 10000u);
    EXPECT_TRUE(t.warnings.empty());
    EXPECT_EQ(t.kind[9999], 10000);
    EXPECT_EQ(t.type[9999], 10001);
    EXPECT_EQ(t.next[9999], -10002);
}

TEST(FiffList, TagTenThousandAndOneWarnsAndKeepsTheList) {
    std::vector<uint8_t> b = empty_tags(10001);
    TagList t = walk(b, static_cast<double>(b.size()));
    ASSERT_EQ(t.kind.size(), 10000u);
    for (int i : {0, 1, 5000, 9999}) {
        EXPECT_EQ(t.kind[i], i + 1);
        EXPECT_EQ(t.type[i], i + 2);
        EXPECT_EQ(t.size[i], 0);
        EXPECT_EQ(t.next[i], -(i + 3));
    }
    ASSERT_EQ(t.warnings.size(), 1u);
    EXPECT_EQ(t.warnings[0].id, "qel_core:tagListFull");
    EXPECT_EQ(t.warnings[0].message.rfind("fiff_list:", 0), 0u);
    // 160000 is 10000 * 16, the start of the first tag that found no room.
    EXPECT_NE(t.warnings[0].message.find("160000"), std::string::npos) << t.warnings[0].message;
    // With n short of the 10001st tag the list is full and nothing is lost.
    EXPECT_TRUE(walk(b, 160000).warnings.empty());
}

TEST(FiffList, BadArguments) {
    Array B = bytes(three_tag_file());
    Array cell = array_of(mxCELL_CLASS, {1, 1});
    Array n32 = array_of(mxINT32_CLASS, {1, 1});
    Array none = empty_doubles(0, 0);
    Array n = scalar(96);
    EXPECT_TRUE(fails_with(run(4, 7, {B.get()}), "badArgument", "fiff_list"));
    EXPECT_TRUE(fails_with(run(4, 7, {cell.get(), n.get()}), "badArgument", "fiff_list", {"B"}));
    // The value would be acceptable as a number; the int32 class is what gets it refused.
    EXPECT_TRUE(fails_with(run(4, 7, {B.get(), n32.get()}), "badArgument", "fiff_list", {"int32"}));
    EXPECT_TRUE(fails_with(run(4, 7, {B.get(), none.get()}), "badArgument", "fiff_list"));
    // A wrong class or an empty n is badArgument, whereas a double that is not finite or is too
    // large in magnitude is badValue. WalkLength shows that 1e6 and -1e9 are still accepted.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(), 1e10, -1e10}) {
        Array x = scalar(bad);
        EXPECT_TRUE(fails_with(run(4, 7, {B.get(), x.get()}), "badValue", "fiff_list")) << bad;
    }
}

}  // namespace
