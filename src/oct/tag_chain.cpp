// The tag chain walked in one pass: see tag_chain.h.
#include "oct/tag_chain.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "codec/be.h"
#include "oct/file_io.h"

namespace {

// Follows a FIFF tag chain from byte 0, listing six numbers per tag and recording why the walk
// ended. walk_tag_chain asks Bytes for each header, taken straight from memory or through a window
// of the file, then steps to the adjacent tag or jumps. Stretches already walked are remembered at
// each jump, so a chain that returns into them is stopped instead of looping. Failures to open or
// read come back as a PiecesError; a cut or unsound chain comes back in out->stop with an empty
// error.
constexpr int64_t kHeader = 16;
// Bytes read at a time from a header outside the last window: runs of
// small tags share a window, a large data buffer costs one small read.
constexpr int64_t kWindow = 65536;

// Bytes p .. p + n - 1 (all inside len) from memory or through a window
// of the file.
class Bytes {
  public:
    Bytes(const uint8_t *mem, std::FILE *f, int64_t len) : mem_(mem), f_(f), len_(len) {}
    // The caller keeps p + n within len, as nothing here checks it. The pointer lasts until the
    // next call, which may refill or resize the window.
    const uint8_t *at(int64_t p, int64_t n, PiecesError *e, const std::string &file) {
        if (mem_ != nullptr) return mem_ + p;
        if (lo_ < 0 || p < lo_ || p + n > lo_ + got_) {
            // Near the end the window shrinks to what is left: with len 100 and p 80 it asks for
            // 20 bytes.
            const int64_t want = std::min(std::max(kWindow, n), len_ - p);
            if (static_cast<int64_t>(win_.size()) < want) win_.resize(static_cast<size_t>(want));
            got_ = 0;
            lo_ = p;
            if (seek_to(f_, p)) got_ = static_cast<int64_t>(std::fread(win_.data(), 1, static_cast<size_t>(want), f_));
            if (got_ < n) {
                char num[32];
                std::snprintf(num, sizeof num, "%" PRId64, p);
                *e = PiecesError{"pastEnd", "reading " + file + ": the file ends before byte " + num +
                                                " and the size it had when opened"};
                return nullptr;
            }
        }
        return win_.data() + (p - lo_);
    }

  private:
    const uint8_t *mem_;
    std::FILE *f_;
    int64_t len_;
    std::vector<uint8_t> win_;
    int64_t lo_ = -1, got_ = 0;
};

}  // namespace

PiecesError walk_tag_chain(const uint8_t *mem, const std::string &file, int64_t len, ChainWalk *out) {
    out->tags.clear();
    out->stop = kChainEnd;
    out->a = out->b = -1;
    File f;
    // With len 0 no file is opened and the chain is empty, even for a name that does not exist.
    if (mem == nullptr && len > 0) {
        f.reset(std::fopen(file.c_str(), "rb"));
        if (!f) return PiecesError{"fileOpen", "cannot open " + file};
        std::setvbuf(f.get(), nullptr, _IONBF, 0);
    }
    Bytes bytes(mem, f.get(), len);
    PiecesError e;
    // The stretches of bytes taken so far, [first, after the last) of each
    // run between jumps; fence: where the nearest one above the current run
    // begins.
    std::vector<std::pair<int64_t, int64_t>> taken;
    const int64_t none = std::numeric_limits<int64_t>::max();
    int64_t fence = none, from = 0, pos = 0;
    while (pos < len) {
        if (len - pos < kHeader) {
            out->stop = kChainHeaderCut;
            out->a = pos;
            break;
        }
        const int64_t want = std::min<int64_t>(kHeader + 4, len - pos);
        const uint8_t *h = bytes.at(pos, want, &e, file);
        if (h == nullptr) return e;
        const int32_t kind = be_int32(h), type = be_int32(h + 4), size = be_int32(h + 8), next = be_int32(h + 12);
        // A negative size counts as 0 here, so the overlap test below still covers the header
        // itself.
        const int64_t after = pos + kHeader + std::max<int64_t>(size, 0);
        if (after > fence) {
            out->stop = kChainRunsInto;
            out->a = pos;
            out->b = fence;
            return PiecesError{};
        }
        if (size < 0) {
            out->stop = kChainNegative;
            out->a = pos;
            break;
        }
        if (after > len) {
            out->stop = kChainDataCut;
            out->a = pos;
            break;
        }
        double value = std::nan("");
        // The data lie within len by now, so size >= 4 means that all 20 bytes were fetched.
        if ((kind == 104 || kind == 105) && size >= 4) value = be_int32(h + kHeader);
        out->tags.insert(out->tags.end(), {static_cast<double>(pos), static_cast<double>(kind),
                                           static_cast<double>(type), static_cast<double>(size),
                                           static_cast<double>(next), value});
        if (next == 0 || next == after) {
            pos = after;
            continue;
        }
        if (next < 0) break;  // the chain's last tag
        // The current run is added before the search below, so a tag whose next is its own
        // position is caught too.
        taken.emplace_back(from, after);
        if (next > len - kHeader) {
            out->stop = kChainNextPast;
            out->a = pos;
            out->b = next;
            break;
        }
        for (const auto &s : taken) {
            if (next >= s.first && next < s.second) {
                bool at_tag = false;
                for (size_t t = 0; t < out->tags.size() && !at_tag; t += 6)
                    at_tag = out->tags[t] == static_cast<double>(next);
                out->stop = at_tag ? kChainLoopTaken : kChainLoopInside;
                out->a = pos;
                out->b = next;
                return PiecesError{};
            }
        }
        fence = none;
        // With stretches [0, 36) and [100, 140) and next 50, the fence is 100: a tag at 60 of size
        // 40 would end at 116 and stops the walk.
        for (const auto &s : taken)
            if (s.first > next) fence = std::min(fence, s.first);
        pos = next;
        from = next;
    }
    return PiecesError{};
}
