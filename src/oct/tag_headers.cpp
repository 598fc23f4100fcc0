// Tag headers read at listed positions: see tag_headers.h.
#include "oct/tag_headers.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>

#include "codec/be.h"
#include "oct/file_io.h"

namespace {

// Bytes read at a time from the first header outside the last window:
// headers of runs of small tags share a window, those of large data
// buffers cost one small read each.
constexpr int64_t kWindow = 8192;
constexpr int64_t kHeader = 16;
constexpr int32_t kBlockStart = 104;
constexpr int32_t kBlockEnd = 105;

std::string at_byte(const char *what, const std::string &file, int64_t p) {
    char num[32];
    std::snprintf(num, sizeof num, "%" PRId64, p);
    return std::string(what) + num + " of " + file;
}

}  // namespace

PiecesError read_tag_headers(const std::string &file, const std::vector<int64_t> &pos, int64_t len,
                             double *dst) {
    for (int64_t p : pos)
        if (p < 0 || p > len - kHeader)
            return PiecesError{"badArgument", at_byte("no tag header fits at byte ", file, p)};
    if (pos.empty()) return PiecesError{};
    File f(std::fopen(file.c_str(), "rb"));
    if (!f) return PiecesError{"fileOpen", "cannot open " + file};
    std::setvbuf(f.get(), nullptr, _IONBF, 0);
    std::vector<uint8_t> win(static_cast<size_t>(kWindow));
    int64_t lo = -1, got = 0;  // the window holds bytes lo .. lo + got - 1
    for (size_t j = 0; j < pos.size(); ++j) {
        const int64_t p = pos[j];
        // The header and the 4 bytes after it (a block's kind), as far as
        // the file goes.
        const int64_t want = std::min<int64_t>(kHeader + 4, len - p);
        if (lo < 0 || p < lo || p + want > lo + got) {
            const int64_t n = std::min<int64_t>(kWindow, len - p);
            if (!seek_to(f.get(), p)) return PiecesError{"pastEnd", at_byte("cannot seek to byte ", file, p)};
            got = static_cast<int64_t>(std::fread(win.data(), 1, static_cast<size_t>(n), f.get()));
            lo = p;
            if (got < want)
                return PiecesError{"pastEnd", at_byte("the file ends inside the tag header at byte ", file, p)};
        }
        const uint8_t *h = win.data() + (p - lo);
        double *out = dst + 6 * j;
        const int32_t kind = be_int32(h), size = be_int32(h + 8);
        out[0] = static_cast<double>(p);
        out[1] = kind;
        out[2] = be_int32(h + 4);
        out[3] = size;
        out[4] = be_int32(h + 12);
        out[5] = std::nan("");
        if ((kind == kBlockStart || kind == kBlockEnd) && size >= 4 && want == kHeader + 4)
            out[5] = be_int32(h + kHeader);
    }
    return PiecesError{};
}
