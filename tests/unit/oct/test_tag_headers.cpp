// The 'headers' command of qel_oct_read: headers at listed positions of a
// file, across windows, with block kinds, and its refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "oct/tag_headers.h"

namespace {

void put32(std::vector<uint8_t> &out, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int b = 3; b >= 0; --b) out.push_back(static_cast<uint8_t>(u >> (8 * b)));
}

struct Tag {
    int32_t kind, type, size, next;
    int32_t first;  // the first 4 data bytes when size >= 4
};

// Tags one after the other; returns each one's position.
std::vector<int64_t> lay_out(std::vector<uint8_t> &bytes, const std::vector<Tag> &tags) {
    std::vector<int64_t> at;
    for (const Tag &t : tags) {
        at.push_back(static_cast<int64_t>(bytes.size()));
        put32(bytes, t.kind);
        put32(bytes, t.type);
        put32(bytes, t.size);
        put32(bytes, t.next);
        for (int32_t k = 0; k < t.size; ++k)
            bytes.push_back(k < 4 ? static_cast<uint8_t>(static_cast<uint32_t>(t.first) >> (8 * (3 - k)))
                                  : static_cast<uint8_t>(k));
    }
    return at;
}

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

TEST(TagHeaders, ReadsEveryListedHeaderAcrossWindows) {
    // Small tags in one window, data buffers larger than a window between
    // them, block tags with their kind, a short block tag, negative fields.
    std::vector<Tag> tags = {{100, 31, 20, 0, 7},          {104, 3, 4, 0, 101},     {200, 3, 4, 0, 306},
                             {300, 2, 20000, 0, 1},        {300, 2, 20000, -1, 2},  {105, 3, 4, 0, 101},
                             {104, 3, 2, 0, 0},            {222, 35, 0, 4096, 0},   {105, 3, 4, -1, -5}};
    std::vector<uint8_t> bytes;
    std::vector<int64_t> at = lay_out(bytes, tags);
    std::string path = write_bytes("tag_headers_a.fif", bytes);
    const int64_t len = static_cast<int64_t>(bytes.size());
    // In order, out of order, and one header twice.
    std::vector<std::vector<size_t>> orders = {{0, 1, 2, 3, 4, 5, 6, 7, 8}, {8, 3, 0, 5}, {2, 2, 7}};
    for (const auto &order : orders) {
        std::vector<int64_t> pos;
        for (size_t j : order) pos.push_back(at[j]);
        std::vector<double> H(6 * pos.size(), -7.0);
        PiecesError e = read_tag_headers(path, pos, len, H.data());
        ASSERT_TRUE(e.id.empty()) << e.message;
        for (size_t c = 0; c < order.size(); ++c) {
            const Tag &t = tags[order[c]];
            SCOPED_TRACE("tag " + std::to_string(order[c]));
            EXPECT_EQ(H[6 * c + 0], static_cast<double>(pos[c]));
            EXPECT_EQ(H[6 * c + 1], t.kind);
            EXPECT_EQ(H[6 * c + 2], t.type);
            EXPECT_EQ(H[6 * c + 3], t.size);
            EXPECT_EQ(H[6 * c + 4], t.next);
            bool block = (t.kind == 104 || t.kind == 105) && t.size >= 4;
            if (block) {
                EXPECT_EQ(H[6 * c + 5], t.first);
            } else {
                EXPECT_TRUE(std::isnan(H[6 * c + 5]));
            }
        }
    }
}

TEST(TagHeaders, BlockKindOnlyWhereItsBytesLieInTheFile) {
    // A block start whose 4 data bytes are cut off by the end of the file
    // (its size says 4): the header is read, the kind is not.
    std::vector<uint8_t> bytes;
    std::vector<int64_t> at = lay_out(bytes, {{104, 3, 4, 0, 101}, {104, 3, 4, 0, 102}});
    bytes.resize(bytes.size() - 2);
    std::string path = write_bytes("tag_headers_b.fif", bytes);
    std::vector<double> H(12);
    PiecesError e = read_tag_headers(path, at, static_cast<int64_t>(bytes.size()), H.data());
    ASSERT_TRUE(e.id.empty()) << e.message;
    EXPECT_EQ(H[5], 101);
    EXPECT_EQ(H[9], 4);
    EXPECT_TRUE(std::isnan(H[11]));
}

TEST(TagHeaders, Refusals) {
    std::vector<uint8_t> bytes;
    std::vector<int64_t> at = lay_out(bytes, {{100, 31, 20, 0, 7}, {101, 3, 4, 0, 0}});
    std::string path = write_bytes("tag_headers_c.fif", bytes);
    const int64_t len = static_cast<int64_t>(bytes.size());
    struct Case {
        const char *what;
        std::string file;
        std::vector<int64_t> pos;
        int64_t len;
        const char *id;
    };
    std::vector<Case> cases = {
        {"a header past the end", path, {0, len - 15}, len, "badArgument"},
        {"a negative position", path, {-1}, len, "badArgument"},
        {"a file shorter than its stated length", path, {0, len}, len + 16, "pastEnd"},
        {"no such file", path + ".none", {0}, len, "fileOpen"},
        {"nothing asked of no such file", path + ".none", {}, len, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> H(6 * c.pos.size());
        PiecesError e = read_tag_headers(c.file, c.pos, c.len, H.data());
        EXPECT_EQ(e.id, c.id) << e.message;
        if (!e.id.empty()) {
            EXPECT_NE(e.message.find(c.file), std::string::npos) << e.message;
        }
    }
}

}  // namespace
