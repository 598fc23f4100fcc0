// The 'walk' command of qel_oct_read: the tag chain of bytes and of a
// file, with each way a chain stops or is unsound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "oct/tag_chain.h"

namespace {

// Overwrites four bytes in place, highest first, so at + 4 must not exceed the vector's size. The
// unsigned copy gives negative values their two's complement bytes: -1 becomes four 0xFF.
void put32(std::vector<uint8_t> &out, size_t at, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int b = 0; b < 4; ++b) out[at + static_cast<size_t>(b)] = static_cast<uint8_t>(u >> (8 * (3 - b)));
}

// Tags of the given sizes one after the other, next 0, kinds 200 + k
// except block tags where asked; positions in at.
std::vector<uint8_t> tags_of(const std::vector<int32_t> &sizes, std::vector<int64_t> *at) {
    // A tag is a 16-byte header holding kind, type, size and next, four bytes each, followed by
    // its data. The sizes must not be negative, since they are added to the vector's length.
    std::vector<uint8_t> b;
    at->clear();
    for (size_t k = 0; k < sizes.size(); ++k) {
        at->push_back(static_cast<int64_t>(b.size()));
        size_t p = b.size();
        // Fills header and data with 0x5A; the four put32 calls then overwrite the whole header,
        // leaving the filler in the data only.
        b.resize(p + 16 + static_cast<size_t>(sizes[k]), 0x5A);
        put32(b, p, 200 + static_cast<int32_t>(k));
        put32(b, p + 4, 3);
        put32(b, p + 8, sizes[k]);
        put32(b, p + 12, 0);
    }
    return b;
}

// Opening with "wb" empties an existing file, so cases can reuse a name without bytes left over
// from a longer one.
std::string write_bytes(const std::string &name, const std::vector<uint8_t> &bytes) {
    std::string path = testing::TempDir() + name;
    std::FILE *f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (f != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

TEST(TagChain, StopsAndFaults) {
    // Seven tags, one larger than a window of the file road.
    const std::vector<int32_t> sizes = {20, 4, 8, 100000, 4, 12, 4};
    // The tags start at bytes 0, 36, 56, 80, 100096, 100116 and 100144, and the whole is 100164
    // bytes long.
    std::vector<int64_t> at;
    const std::vector<uint8_t> base = tags_of(sizes, &at);
    const int64_t len = static_cast<int64_t>(base.size());
    // For the loop and next-past stops, a is the tag whose next field is at fault and b the
    // position that field names. Either is -1 where the stop has nothing to report.
    struct Case {
        const char *what;
        std::vector<std::pair<size_t, int32_t>> next;  // tag, its next field
        std::vector<std::pair<size_t, int32_t>> size;  // tag, its size field
        int64_t cut;                                   // the bytes kept (-1: all)
        std::vector<size_t> tags;                      // the tags listed, in order
        ChainStop stop;
        int64_t a, b;
    };
    const int64_t A0 = at[0], A1 = at[1], A2 = at[2], A3 = at[3], A4 = at[4], A5 = at[5], A6 = at[6];
    // The limits are exact: a header needs 16 bytes, so a next of len - 15 is one byte too far.
    // Cutting at A4 leaves only whole tags and counts as a normal end.
    std::vector<Case> cases = {
        {"straight", {}, {}, -1, {0, 1, 2, 3, 4, 5, 6}, kChainEnd, -1, -1},
        {"next is the tag after", {{1, static_cast<int32_t>(A2)}}, {}, -1, {0, 1, 2, 3, 4, 5, 6}, kChainEnd, -1, -1},
        {"ends early", {{2, -1}}, {}, -1, {0, 1, 2}, kChainEnd, -1, -1},
        {"skips a tag", {{1, static_cast<int32_t>(A3)}}, {}, -1, {0, 1, 3, 4, 5, 6}, kChainEnd, -1, -1},
        // tag 2 ends where the tags taken from byte A3 begin; tag 3 runs into them
        {"jumps back into its gap, then runs into the tags taken",
         {{1, static_cast<int32_t>(A3)}, {6, static_cast<int32_t>(A2)}}, {}, -1, {0, 1, 3, 4, 5, 6, 2},
         kChainRunsInto, A3, A3},
        {"back to a tag taken", {{4, static_cast<int32_t>(A1)}}, {}, -1, {0, 1, 2, 3, 4}, kChainLoopTaken, A4, A1},
        {"into a tag taken", {{4, static_cast<int32_t>(A1 + 6)}}, {}, -1, {0, 1, 2, 3, 4}, kChainLoopInside, A4,
         A1 + 6},
        {"past the end", {{5, static_cast<int32_t>(len - 15)}}, {}, -1, {0, 1, 2, 3, 4, 5}, kChainNextPast, A5,
         len - 15},
        {"negative size", {}, {{2, -3}}, -1, {0, 1}, kChainNegative, A2, -1},
        {"data past the end", {}, {{5, 1000}}, -1, {0, 1, 2, 3, 4}, kChainDataCut, A5, -1},
        {"cut inside a header", {}, {}, A6 + 7, {0, 1, 2, 3, 4, 5}, kChainHeaderCut, A6, -1},
        {"cut inside the large tag", {}, {}, A3 + 500, {0, 1, 2}, kChainDataCut, A3, -1},
        {"cut after a whole tag", {}, {}, A4, {0, 1, 2, 3}, kChainEnd, -1, -1},
        {"nothing", {}, {}, 0, {}, kChainEnd, -1, -1},
    };
    (void)A0;
    for (const Case &c : cases) {
        std::vector<uint8_t> b = base;
        // The next field lies 12 bytes into the header and the size field 8 bytes in. Both are
        // patched before the cut, while every tag is still present in b.
        for (const auto &n : c.next) put32(b, static_cast<size_t>(at[n.first]) + 12, n.second);
        for (const auto &s : c.size) put32(b, static_cast<size_t>(at[s.first]) + 8, s.second);
        if (c.cut >= 0) b.resize(static_cast<size_t>(c.cut));
        std::string path = write_bytes("tag_chain.fif", b);
        // The bytes themselves and the file: the same walk.
        for (int road = 0; road < 2; ++road) {
            SCOPED_TRACE(std::string(c.what) + (road == 0 ? ", bytes" : ", file"));
            ChainWalk w;
            // A null pointer makes the walk read from the file; otherwise it gets the bytes in
            // memory. Both roads must give the same stop, positions and tags.
            PiecesError e = walk_tag_chain(road == 0 ? b.data() : nullptr, path, static_cast<int64_t>(b.size()), &w);
            ASSERT_TRUE(e.id.empty()) << e.message;
            EXPECT_EQ(w.stop, c.stop);
            EXPECT_EQ(w.a, c.a);
            EXPECT_EQ(w.b, c.b);
            // Each tag listed takes six numbers. The count is asserted first because the loop
            // below indexes by it.
            ASSERT_EQ(w.tags.size(), 6 * c.tags.size());
            for (size_t t = 0; t < c.tags.size(); ++t) {
                EXPECT_EQ(w.tags[6 * t], static_cast<double>(at[c.tags[t]]));
                EXPECT_EQ(w.tags[6 * t + 1], 200.0 + static_cast<double>(c.tags[t]));
                // Comparing with the original sizes works because a tag whose size field was
                // changed is not among the tags its case lists.
                EXPECT_EQ(w.tags[6 * t + 3], sizes[c.tags[t]]);
                // The sixth number is the block kind. The kinds here are 200 to 206, not the block
                // kinds 104 and 105, so it has to be NaN.
                EXPECT_TRUE(std::isnan(w.tags[6 * t + 5]));
            }
        }
    }
}

TEST(TagChain, BlockKindsAndFileFaults) {
    std::vector<int64_t> at;
    std::vector<uint8_t> b = tags_of({4, 2, 8, 4}, &at);
    put32(b, static_cast<size_t>(at[0]), 104);
    // Byte 16 of a tag is its first data byte. Block kinds are written only into tags with 4 data
    // bytes, as put32 would otherwise run into the next header.
    put32(b, static_cast<size_t>(at[0]) + 16, 101);
    put32(b, static_cast<size_t>(at[1]), 104);  // too short to carry a kind
    put32(b, static_cast<size_t>(at[3]), 105);
    // A negative block kind shows that the four bytes are read as a signed number.
    put32(b, static_cast<size_t>(at[3]) + 16, -7);
    ChainWalk w;
    PiecesError e = walk_tag_chain(b.data(), "", static_cast<int64_t>(b.size()), &w);
    ASSERT_TRUE(e.id.empty()) << e.message;
    ASSERT_EQ(w.tags.size(), 24u);
    // Tag t has its block kind at index 6 * t + 5, hence 5, 11, 17 and 23. Tag 1 has only 2 data
    // bytes and tag 2 is no block tag, so both give NaN.
    EXPECT_EQ(w.tags[5], 101);
    EXPECT_TRUE(std::isnan(w.tags[11]));
    EXPECT_TRUE(std::isnan(w.tags[17]));
    EXPECT_EQ(w.tags[23], -7);

    std::string path = write_bytes("tag_chain_short.fif", b);
    // The file has 82 bytes but is stated to have 122, so the walk meets the real end before the
    // stated one. That is an error, not one of the chain's stops.
    e = walk_tag_chain(nullptr, path, static_cast<int64_t>(b.size()) + 40, &w);
    EXPECT_EQ(e.id, "pastEnd") << e.message;
    EXPECT_NE(e.message.find(path), std::string::npos) << e.message;
    e = walk_tag_chain(nullptr, path + ".none", 16, &w);
    EXPECT_EQ(e.id, "fileOpen") << e.message;
}

}  // namespace
