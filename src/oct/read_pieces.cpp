// Raw data buffers read from files straight into a result: see read_pieces.h.
#include "oct/read_pieces.h"

#include <cinttypes>
#include <cstdarg>
#include <cstring>
#include <memory>

#include "codec/be.h"
#include "oct/file_io.h"
#include "codec/kernels.h"

namespace {

// Source bytes decoded per step: small enough that the decoded doubles
// (4x as many bytes for 16-bit samples) stay in a core's cache.
constexpr int64_t kStepBytes = 131072;
// Small pieces (one sample per tag, say) are served from one window of
// the file read at once, not by a seek and a read each.
constexpr int64_t kWindowBytes = 1048576;

// The attribute has the compiler check each call's arguments against its format, which matters
// where 64-bit, size_t and int values are mixed.
std::string format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
// Two passes: the first vsnprintf only measures, the second writes. A va_list is used up by a
// pass, so the copy is taken before the first. The buffer has one place more for the closing NUL,
// which the last resize drops: "cannot open a" measures 13 and gets 14. If measuring fails, the
// text comes out empty.
std::string format(const char *fmt, ...) {
    va_list ap, again;
    va_start(ap, fmt);
    va_copy(again, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string text(n > 0 ? static_cast<size_t>(n) + 1 : 1, '\0');  // a file's name has no bound
    std::vsnprintf(&text[0], text.size(), fmt, again);
    va_end(again);
    text.resize(text.size() - 1);
    return text;
}

PiecesError error_of(const char *id, const std::string &message) { return PiecesError{id, message}; }

// Times of an epoch's rows transposed together: the tile of the result
// they write stays in cache.
constexpr int64_t kTileTimes = 64;

// Opens file k at its first use and keeps the handle in open, so pieces that alternate between
// files reopen nothing. The pointer given back is borrowed and lives only as long as open. The
// stream stands wherever the last read left it, so callers seek before reading. k must be within
// files, which the plan checks ensure.
PiecesError open_file(const std::vector<std::string> &files, std::vector<File> &open, int32_t k, std::FILE **f) {
    File &h = open[static_cast<size_t>(k)];
    if (!h) {
        h.reset(std::fopen(files[static_cast<size_t>(k)].c_str(), "rb"));
        if (!h) return error_of("fileOpen", format("cannot open %s", files[static_cast<size_t>(k)].c_str()));
        std::setvbuf(h.get(), nullptr, _IONBF, 0);  // large reads go straight to the file
    }
    *f = h.get();
    return PiecesError{};
}

double one_int16(const uint8_t *p) { return be_int16(p); }
double one_int32(const uint8_t *p) { return be_int32(p); }
double one_float32(const uint8_t *p) { return be_float32(p); }
double one_float64(const uint8_t *p) {
    // The first four bytes are the high half: 3F F0 followed by six zero bytes gives 1.0. memcpy
    // carries the bits over without breaking the aliasing rules.
    uint64_t u = (static_cast<uint64_t>(be_uint32(p)) << 32) | be_uint32(p + 4);
    double d;
    std::memcpy(&d, &u, sizeof d);
    return d;
}

// count is in values, not samples or bytes, so callers multiply by the channels or times. The
// factors are not applied here; store and read_epochs do that afterwards.
void decode(SampleKind kind, const uint8_t *src, double *dst, int64_t count) {
    switch (kind) {
    case kSampleInt16: be_int16_to_double(src, dst, count); break;
    case kSampleInt32: be_int32_to_double(src, dst, count); break;
    case kSampleFloat32: be_float32_to_double(src, dst, count); break;
    case kSampleFloat64:
        for (int64_t i = 0; i < count; ++i) dst[i] = one_float64(src + 8 * i);
        break;
    }
}

// k samples of src, only the plan's rows decoded (a few channels of many:
// the stim channels, say), times their factors, into dst's columns.
template <typename T>
void gather(const PiecesPlan &plan, const uint8_t *src, int64_t k, T *dst) {
    // The decoder is chosen once for the block, not again for each value.
    double (*one)(const uint8_t *) = plan.kind == kSampleInt16     ? one_int16
                                     : plan.kind == kSampleInt32   ? one_int32
                                     : plan.kind == kSampleFloat32 ? one_float32
                                                                   : one_float64;
    const int64_t nr = static_cast<int64_t>(plan.rows.size());
    const int64_t w = sample_width(plan.kind), per = plan.nchan * w;
    // A sample's channels lie side by side, so channel c of sample s starts at byte s * per + c *
    // w. With 300 channels of 16 bits per is 600, and channel 4 of sample 2 starts at byte 1208.
    // The product is formed in double and only then narrowed to T.
    for (int64_t s = 0; s < k; ++s)
        for (int64_t r = 0; r < nr; ++r)
            dst[s * nr + r] = static_cast<T>(one(src + s * per + plan.rows[r] * w) * plan.cal[static_cast<size_t>(r)]);
}

// k samples of the decoded block v (nchan values each) into dst's columns:
// the plan's rows times their factors, the product stored as T.
template <typename T>
void store(const PiecesPlan &plan, bool all_rows, const double *v, int64_t k, T *dst) {
    const int64_t nr = static_cast<int64_t>(plan.rows.size());
    const double *cal = plan.cal.data();
    const int64_t *rows = plan.rows.data();
    // v and dst may be the same memory when every row is taken in order: nr then equals nchan, so
    // each value is read and overwritten at its own index.
    for (int64_t s = 0; s < k; ++s) {
        const double *in = v + s * plan.nchan;
        T *out = dst + s * nr;
        if (all_rows) {
            for (int64_t r = 0; r < nr; ++r) out[r] = static_cast<T>(in[r] * cal[r]);
        } else {
            for (int64_t r = 0; r < nr; ++r) out[r] = static_cast<T>(in[rows[r]] * cal[r]);
        }
    }
}

// Fills dst, rows x ncol, going through the pieces in column order and zeroing the columns between
// them. Short pieces come from the shared window, longer ones are read in steps through bytes. The
// plan is checked first, because the indices, sizes and products below rely on its limits. After
// an error dst is left partly written.
template <typename T>
PiecesError read_all(const PiecesPlan &plan, T *dst) {
    PiecesError bad = check_plan(plan);
    if (!bad.id.empty()) return bad;
    const int64_t nr = static_cast<int64_t>(plan.rows.size());
    const int64_t w = sample_width(plan.kind);
    const int64_t per = plan.nchan * w;  // bytes of one sample of every channel
    bool all_rows = nr == plan.nchan;
    // The right number of rows is not enough, they must also be in order: rows 1, 0 of two
    // channels still need the lookup.
    for (int64_t r = 0; all_rows && r < nr; ++r) all_rows = plan.rows[r] == r;
    // Decoded in place in the result when it is double and takes every row;
    // value by value when it takes a few rows of many.
    const bool in_place = all_rows && sizeof(T) == sizeof(double);
    // The limit is a quarter of the channels: of 300, up to 75 rows are picked value by value,
    // while 76 have the whole block decoded.
    const bool few = !all_rows && nr * 4 <= plan.nchan;

    // A step is a whole number of samples: at 600 bytes each, 218 fit. A sample as large as
    // kStepBytes or larger still gives a step of 1, as a step of 0 would keep the read loop from
    // advancing.
    const int64_t step = per >= kStepBytes ? 1 : kStepBytes / per;
    std::vector<uint8_t> bytes(static_cast<size_t>(step * per));
    std::vector<double> values(in_place || few ? 0 : static_cast<size_t>(step * plan.nchan));
    std::vector<File> open(plan.files.size());
    std::vector<uint8_t> window;
    int32_t wfile = -1;  // the window holds bytes [wpos, wpos + wlen) of file wfile
    int64_t wpos = 0, wlen = 0;
    // k samples of src into the result's columns from out.
    auto put = [&](const uint8_t *src, int64_t k, T *out) {
        if (few) {
            gather(plan, src, k, out);
        } else if (in_place) {
            // This branch runs only when T is as wide as a double, which of the two types used is
            // double itself. The cast is there so that the float version compiles too.
            double *d = reinterpret_cast<double *>(out);
            decode(plan.kind, src, d, k * plan.nchan);
            store(plan, true, d, k, d);
        } else {
            decode(plan.kind, src, values.data(), k * plan.nchan);
            store(plan, all_rows, values.data(), k, out);
        }
    };

    int64_t done = 0;  // columns filled or zeroed so far
    for (const Piece &p : plan.pieces) {
        // The result comes with its memory unfilled, so gaps are cleared here: with done at 100
        // and the next piece at column 120, columns 100 to 119 are zeroed. check_plan has ensured
        // that col is never below done.
        if (p.col > done) std::memset(dst + done * nr, 0, static_cast<size_t>((p.col - done) * nr) * sizeof(T));
        const std::string &name = plan.files[static_cast<size_t>(p.file)];
        std::FILE *f = nullptr;
        PiecesError e = open_file(plan.files, open, p.file, &f);
        if (!e.id.empty()) return e;
        const int64_t nb = p.nsamp * per;
        // Both limits are needed: the first keeps a decode within values, the second keeps the
        // piece within the window even when a single sample is very large.
        if (p.nsamp <= step && nb <= kWindowBytes) {
            // The window is kept only if the same file's whole piece lies in it. With a full
            // window from byte 0, a piece of 600 bytes at 1048000 ends at 1048600, past 1048576,
            // so a new window is read from 1048000.
            if (p.file != wfile || p.pos < wpos || p.pos + nb > wpos + wlen) {
                window.resize(static_cast<size_t>(kWindowBytes));
                // The old bytes are about to be overwritten. No piece has file -1, so the window
                // matches nothing until the new read has succeeded.
                wfile = -1;
                if (!seek_to(f, p.pos))
                    return error_of("readError",
                                    format("reading %s: cannot seek to byte %" PRId64, name.c_str(), p.pos));
                wlen = static_cast<int64_t>(std::fread(window.data(), 1, window.size(), f));
                // The window usually asks for more than the piece, so a short read near the end of
                // a file is normal. Only a read that does not cover this piece is an error.
                if (wlen < nb)
                    return error_of("pastEnd", format("reading %s: samples at bytes %" PRId64 " to %" PRId64
                                                      " are past the end of the file",
                                                      name.c_str(), p.pos, p.pos + nb - 1));
                wfile = p.file;
                wpos = p.pos;
            }
            put(window.data() + (p.pos - wpos), p.nsamp, dst + p.col * nr);
            done = p.col + p.nsamp;
            continue;
        }
        // Long pieces use their own buffer and leave the window valid for short pieces that come
        // later.
        if (!seek_to(f, p.pos))
            return error_of("readError", format("reading %s: cannot seek to byte %" PRId64, name.c_str(), p.pos));
        for (int64_t s = 0; s < p.nsamp; s += step) {
            // The last step takes what is left: 500 samples in steps of 218 go as 218, 218 and 64.
            const int64_t k = p.nsamp - s < step ? p.nsamp - s : step;
            const size_t chunk = static_cast<size_t>(k * per);
            if (std::fread(bytes.data(), 1, chunk, f) != chunk) {
                int64_t at = p.pos + s * per;
                return error_of("pastEnd", format("reading %s: samples at bytes %" PRId64 " to %" PRId64
                                                  " are past the end of the file",
                                                  name.c_str(), at, at + static_cast<int64_t>(chunk) - 1));
            }
            put(bytes.data(), k, dst + (p.col + s) * nr);
        }
        done = p.col + p.nsamp;
    }
    // Clears the columns after the last piece, or the whole result if there are no pieces.
    if (plan.ncol > done)
        std::memset(dst + done * nr, 0, static_cast<size_t>((plan.ncol - done) * nr) * sizeof(T));
    return PiecesError{};
}

}  // namespace

PiecesError check_epochs_plan(const EpochsPlan &plan) {
    const int64_t limit = INT64_C(1) << 52;
    // Dividing the limit avoids a product that could overflow, and the sign tests before it rule
    // out division by zero. Afterwards nchan * ntimes is at most 2^52, so its size in bytes fits
    // in int64_t as well.
    if (plan.nchan <= 0 || plan.ntimes <= 0 || plan.nchan > limit / plan.ntimes)
        return error_of("badArgument", format("epochs: %" PRId64 " channels x %" PRId64 " times", plan.nchan,
                                              plan.ntimes));
    if (static_cast<int64_t>(plan.cal.size()) != plan.nchan)
        return error_of("badArgument", format("epochs: %zu factors for %" PRId64 " channels", plan.cal.size(),
                                              plan.nchan));
    const int64_t per = plan.nchan * plan.ntimes * sample_width(plan.kind);  // bytes of one epoch
    for (size_t i = 0; i < plan.parts.size(); ++i) {
        const EpochsPart &p = plan.parts[i];
        // The order counts: nep is held to limit / per before nep * per is formed. Only the plan's
        // numbers are judged; a file that is too short shows up when it is read.
        if (p.file < 0 || static_cast<size_t>(p.file) >= plan.files.size() || p.pos < 0 || p.nep < 0 ||
            p.nep > limit / per || p.pos > limit - p.nep * per)
            return error_of("badArgument", format("epochs: part %zu (file %d, byte %" PRId64 ", %" PRId64
                                                  " epochs) is outside the files",
                                                  i + 1, p.file + 1, p.pos, p.nep));
    }
    return PiecesError{};
}

// The file holds an epoch channel by channel, with all times of a channel together, while the
// result keeps the channels of one time together, so each block of rows is transposed as it is
// stored. dst must have room for nchan * ntimes values for every epoch of all parts.
PiecesError read_epochs(const EpochsPlan &plan, double *dst) {
    PiecesError bad = check_epochs_plan(plan);
    if (!bad.id.empty()) return bad;
    const int64_t nc = plan.nchan, nt = plan.ntimes, w = sample_width(plan.kind);
    const int64_t row = nt * w;  // bytes of one channel's times
    // Whole rows a read: about kStepBytes of them, at least one.
    const int64_t rows = row >= kStepBytes ? 1 : (kStepBytes / row < nc ? kStepBytes / row : nc);
    // With 1000 times of 4 bytes a row is 4000 bytes, so 32 rows are read at once, or nc if that
    // is fewer.
    std::vector<uint8_t> bytes(static_cast<size_t>(rows * row));
    std::vector<double> values(static_cast<size_t>(rows * nt));
    std::vector<File> open(plan.files.size());
    double *out = dst;  // the current epoch
    for (const EpochsPart &p : plan.parts) {
        // Skipped before its file is opened, so an empty part does not fail over a file that
        // cannot be opened.
        if (p.nep == 0) continue;
        std::FILE *f = nullptr;
        PiecesError e = open_file(plan.files, open, p.file, &f);
        if (!e.id.empty()) return e;
        const std::string &name = plan.files[static_cast<size_t>(p.file)];
        if (!seek_to(f, p.pos))
            return error_of("readError", format("reading %s: cannot seek to byte %" PRId64, name.c_str(), p.pos));
        // The epochs of a part lie end to end in the file, so the one seek above serves them all.
        // out is not reset between parts, which puts the next part's epochs right after these.
        for (int64_t ep = 0; ep < p.nep; ++ep, out += nc * nt) {
            for (int64_t c0 = 0; c0 < nc; c0 += rows) {
                const int64_t k = nc - c0 < rows ? nc - c0 : rows;
                const size_t nb = static_cast<size_t>(k * row);
                if (std::fread(bytes.data(), 1, nb, f) != nb) {
                    int64_t at = p.pos + (ep * nc + c0) * row;
                    return error_of("pastEnd", format("reading %s: epochs at bytes %" PRId64 " to %" PRId64
                                                      " are past the end of the file",
                                                      name.c_str(), at, at + static_cast<int64_t>(nb) - 1));
                }
                decode(plan.kind, bytes.data(), values.data(), k * nt);
                // values is k x nt row-major (channel c0 + r, time t at r nt + t);
                // out(c, t) lies at c + nc t.  Tiles of times keep the
                // written lines in cache.
                for (int64_t t0 = 0; t0 < nt; t0 += kTileTimes) {
                    // The last tile is cut at nt: with 150 times the tiles start at 0, 64 and 128,
                    // and the third ends at 150.
                    const int64_t t1 = nt - t0 < kTileTimes ? nt : t0 + kTileTimes;
                    for (int64_t r = 0; r < k; ++r) {
                        const double cal = plan.cal[static_cast<size_t>(c0 + r)];
                        const double *in = values.data() + r * nt;
                        // o points at this channel in the epoch's first column, and each step of
                        // nc moves on by one time.
                        double *o = out + c0 + r;
                        for (int64_t t = t0; t < t1; ++t) o[nc * t] = in[t] * cal;
                    }
                }
            }
        }
    }
    return PiecesError{};
}

// Both 16-bit types are decoded alike, so any difference in their scale has to come from cal. On
// false *kind is left as it was, and the caller must not use it.
bool sample_kind_of_fiff_type(int32_t type, SampleKind *kind) {
    switch (type) {
    case 2:   // short
    case 16:  // dau_pack16
        *kind = kSampleInt16;
        return true;
    case 3: *kind = kSampleInt32; return true;
    case 4: *kind = kSampleFloat32; return true;
    case 5: *kind = kSampleFloat64; return true;
    default: return false;
    }
}

int32_t sample_width(SampleKind kind) {
    switch (kind) {
    case kSampleInt16: return 2;
    case kSampleInt32:
    case kSampleFloat32: return 4;
    case kSampleFloat64: return 8;
    }
    return 0;
}

PiecesError check_plan(const PiecesPlan &plan) {
    const int64_t limit = INT64_C(1) << 52;  // every count and position exact in a double
    // The cap on nchan also keeps per, at most 8 bytes a channel, within 2^34.
    if (plan.nchan <= 0 || plan.nchan > (INT64_C(1) << 31))
        return error_of("badArgument", format("samples: nchan must be 1 to 2^31, not %" PRId64, plan.nchan));
    if (plan.rows.empty() || plan.cal.size() != plan.rows.size())
        return error_of("badArgument", format("samples: %zu rows with %zu factors", plan.rows.size(), plan.cal.size()));
    // Rows may come in any order and may repeat; each only has to name a channel that exists.
    for (size_t r = 0; r < plan.rows.size(); ++r)
        if (plan.rows[r] < 0 || plan.rows[r] >= plan.nchan)
            return error_of("badArgument", format("samples: row %zu is channel %" PRId64 " of %" PRId64, r + 1,
                                                  plan.rows[r] + 1, plan.nchan));
    if (plan.ncol < 0 || plan.ncol > limit)
        return error_of("badArgument", format("samples: %" PRId64 " columns", plan.ncol));
    const int64_t per = plan.nchan * sample_width(plan.kind);
    int64_t done = 0;
    for (size_t i = 0; i < plan.pieces.size(); ++i) {
        const Piece &p = plan.pieces[i];
        // Each test leans on those before it: col is known not to be negative when it is taken
        // from ncol, and nsamp is held to limit / per before it is multiplied by per. With 100
        // columns a piece at col 90 may hold 10 samples but not 11, and a col past ncol fails as
        // the room left is negative.
        if (p.file < 0 || static_cast<size_t>(p.file) >= plan.files.size() || p.pos < 0 || p.pos > limit ||
            p.nsamp <= 0 || p.col < done || p.nsamp > plan.ncol - p.col || p.nsamp > limit / per ||
            p.pos > limit - p.nsamp * per)
            return error_of("badArgument",
                            format("samples: piece %zu (file %d, byte %" PRId64 ", %" PRId64 " samples, column %" PRId64
                                   ") is outside the files or the %" PRId64 " columns, or before piece %zu",
                                   i + 1, p.file + 1, p.pos, p.nsamp, p.col + 1, plan.ncol, i));
        // Makes the pieces ascend without overlap. read_all depends on this: it zeroes from the
        // end of one piece to the start of the next and would otherwise wipe or miss columns.
        done = p.col + p.nsamp;
    }
    return PiecesError{};
}

// Both overloads need room for rows x ncol values in dst. Only the double one can decode straight
// into it.
PiecesError read_pieces(const PiecesPlan &plan, double *dst) { return read_all(plan, dst); }
PiecesError read_pieces(const PiecesPlan &plan, float *dst) { return read_all(plan, dst); }

void hint_fresh_pieces_result(void *p, int64_t bytes) { hint_fresh_result(p, bytes); }
