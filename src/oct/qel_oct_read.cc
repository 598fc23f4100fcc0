// qel_oct_read: the reader's commands where Octave's own idioms stop short.
// An Octave module (.oct), not a MEX file: an Octave MEX result is copied
// into an array of Octave's own, and Octave fills every array it makes, so
// neither can hand back a large result whose pages are first touched by
// the decode itself (after asking for huge pages).  Here the result is
// allocated bare, hinted, filled once and handed over as it is.
#include <octave/oct.h>

#include <algorithm>
#include <memory>
#include <string>

#include "oct/bare_result.h"
#include "oct/filt_oct.h"
#include "oct/read_pieces.h"
#include "oct/sum_pages.h"
#include "oct/tag_chain.h"
#include "oct/tag_headers.h"

namespace {

// Picks a handler by the command word in the first argument, or returns the number 1 when there
// are no arguments. Each handler checks its arguments and turns them into int64 vectors or a plan.
// For samples and epochs the plan is checked before the result is sized; then filled allocates the
// array and a reader writes into it, whereas headers and walk use ordinary matrices. File and row
// numbers counted from 1 become 0-based on the way in, while byte positions and columns are
// 0-based already. The readers report trouble as a PiecesError, whose empty id means success, and
// it is raised here as an Octave error.
const char *const kUsage =
    "qel_oct_read: usage: v = qel_oct_read () (the version), or\n"
    "D = qel_oct_read ('samples', files, type, nchan, rows, cal, file, pos, nsamp, col, ncol, precision), or\n"
    "D = qel_oct_read ('epochs', files, type, nchan, ntimes, cal, file, pos, nep), or\n"
    "H = qel_oct_read ('headers', file, pos, len), or\n"
    "w = qel_oct_read ('walk', file or bytes, len), or\n"
    "S = qel_oct_read ('sum_pages', X) (X real double, r x c x n: sum (X, 3), r x c)";

// Callers give the id without its prefix: "pastEnd" is raised as qel_core:pastEnd. The message
// goes through "%s" because a file name in it may hold a percent sign.
[[noreturn]] void fail(const std::string &id, const std::string &message) {
    std::string full = "qel_core:" + id;
    error_with_id(full.c_str(), "%s", message.c_str());
}

// A real vector of whole numbers from lo up, as int64 values.
std::vector<int64_t> whole_numbers(const octave_value &v, const char *what, double lo) {
    if (!v.isnumeric() || v.iscomplex() || v.issparse())
        fail("badArgument", std::string("qel_oct_read: ") + what + " must be a real numeric vector");
    NDArray a = v.array_value();
    std::vector<int64_t> out(static_cast<size_t>(a.numel()));
    for (octave_idx_type i = 0; i < a.numel(); ++i) {
        double x = a(i);
        // The upper bound is 2^52, within which a double holds each whole number exactly. The
        // range is tested first, in negated form, so NaN and infinities never reach the cast to
        // int64_t, which is undefined for them.
        if (!(x >= lo && x <= 4503599627370496.0) || x != static_cast<double>(static_cast<int64_t>(x)))
            fail("badArgument", std::string("qel_oct_read: ") + what + " must hold whole numbers, " +
                                    std::to_string(static_cast<int>(lo)) + " or more; element " +
                                    std::to_string(i + 1) + " is not");
        out[static_cast<size_t>(i)] = static_cast<int64_t>(x);
    }
    return out;
}

// A bare result filled by fill (T *) -> PiecesError, whose error is raised.
template <typename Array_T, typename T, typename Fill>
octave_value filled(const dim_vector &dv, Fill fill) {
    return bare_result<Array_T, T>(dv, [&fill](T *p) {
        // The error is raised inside the callback, so a failed read leaves by exception and the
        // partly filled array is not returned.
        PiecesError e = fill(p);
        if (!e.id.empty()) fail(e.id, "qel_oct_read: " + e.message);
    });
}

std::vector<std::string> file_names(const octave_value &v) {
    // A plain string is refused even for a single file: it has to come in a cell.
    if (!v.iscellstr()) fail("badArgument", "qel_oct_read: files must be a cell of file names");
    Array<std::string> names = v.cellstr_value();
    std::vector<std::string> out;
    for (octave_idx_type i = 0; i < names.numel(); ++i) out.push_back(names(i));
    return out;
}

int64_t scalar_of(const octave_value &v, const char *what, double lo) {
    std::vector<int64_t> x = whole_numbers(v, what, lo);
    // An empty argument passes whole_numbers with no elements, so it is refused here along with
    // longer ones.
    if (x.size() != 1) fail("badArgument", std::string("qel_oct_read: ") + what + " must be a scalar");
    return x[0];
}

SampleKind kind_of(const octave_value &v) {
    SampleKind kind = kSampleInt16;
    std::vector<int64_t> type = whole_numbers(v, "type", 0);
    // The size test must come before the cast: 4294967298 would wrap to 2 as an int32_t and pass
    // for a short.
    if (type.size() != 1 || type[0] > 2147483647 || !sample_kind_of_fiff_type(static_cast<int32_t>(type[0]), &kind))
        fail("unsupported", "qel_oct_read: type must be one FIFF sample type: short, dau_pack16, int, float or double");
    return kind;
}

// Only the class is checked here. Whether there is one factor per channel (epochs) or per chosen
// row (samples) is settled by the plan checks.
std::vector<double> factors(const octave_value &v) {
    if (!v.is_double_type() || v.iscomplex() || v.issparse())
        fail("badArgument", "qel_oct_read: cal must be a real double vector");
    NDArray cal = v.array_value();
    return std::vector<double>(cal.data(), cal.data() + cal.numel());
}

// An index too large for int32_t becomes -1, which the plan checks refuse. A bare cast could wrap
// to a real file: 4294967297 less 1 would turn into 0, the first file.
int32_t file_index(int64_t k) { return k > 2147483647 ? -1 : static_cast<int32_t>(k - 1); }

octave_value epochs(const octave_value_list &args) {
    if (args.length() != 9) fail("badArgument", kUsage);
    EpochsPlan plan;
    plan.files = file_names(args(1));
    plan.kind = kind_of(args(2));
    plan.nchan = scalar_of(args(3), "nchan", 1);
    plan.ntimes = scalar_of(args(4), "ntimes", 1);
    plan.cal = factors(args(5));
    std::vector<int64_t> file = whole_numbers(args(6), "file", 1);
    std::vector<int64_t> pos = whole_numbers(args(7), "pos", 0);
    std::vector<int64_t> nep = whole_numbers(args(8), "nep", 0);
    if (pos.size() != file.size() || nep.size() != file.size())
        fail("badArgument", "qel_oct_read: file, pos and nep must have one element per part");
    int64_t total = 0;
    for (size_t i = 0; i < file.size(); ++i) {
        plan.parts.push_back(EpochsPart{file_index(file[i]), pos[i], nep[i]});
        // The parts follow one another along the third dimension, so its length is their sum: nep
        // = [10 0 5] gives 15 pages.
        total += nep[i];
    }
    // read_epochs makes the same check again, but here it refuses a bad plan before memory for the
    // result is asked for.
    PiecesError bad = check_epochs_plan(plan);
    if (!bad.id.empty()) fail(bad.id, "qel_oct_read: " + bad.message);
    dim_vector dv(static_cast<octave_idx_type>(plan.nchan), static_cast<octave_idx_type>(plan.ntimes),
                  static_cast<octave_idx_type>(total));
    return filled<NDArray, double>(dv, [&plan](double *p) { return read_epochs(plan, p); });
}

octave_value samples(const octave_value_list &args) {
    if (args.length() != 12) fail("badArgument", kUsage);
    PiecesPlan plan;
    plan.files = file_names(args(1));
    plan.kind = kind_of(args(2));
    plan.nchan = scalar_of(args(3), "nchan", 1);
    plan.rows = whole_numbers(args(4), "rows", 1);
    // Rows count from 1 in Octave and from 0 in the plan. col is already the 0-based first column
    // of its piece, so it is not shifted.
    for (int64_t &r : plan.rows) r -= 1;
    plan.cal = factors(args(5));
    std::vector<int64_t> file = whole_numbers(args(6), "file", 1);
    std::vector<int64_t> pos = whole_numbers(args(7), "pos", 0);
    std::vector<int64_t> nsamp = whole_numbers(args(8), "nsamp", 1);
    std::vector<int64_t> col = whole_numbers(args(9), "col", 0);
    if (pos.size() != file.size() || nsamp.size() != file.size() || col.size() != file.size())
        fail("badArgument", "qel_oct_read: file, pos, nsamp and col must have one element per piece");
    for (size_t i = 0; i < file.size(); ++i)
        plan.pieces.push_back(Piece{file_index(file[i]), pos[i], nsamp[i], col[i]});
    plan.ncol = scalar_of(args(10), "ncol", 0);
    std::string precision = args(11).is_string() ? args(11).string_value() : "";
    if (precision != "double" && precision != "single")
        fail("badArgument", "qel_oct_read: precision must be 'double' or 'single'");
    PiecesError bad = check_plan(plan);
    if (!bad.id.empty()) fail(bad.id, "qel_oct_read: " + bad.message);
    dim_vector dv(static_cast<octave_idx_type>(plan.rows.size()), static_cast<octave_idx_type>(plan.ncol));
    // The type of the callback's pointer selects the overload of read_pieces, so single values are
    // stored as they are decoded and no double array of the whole result is made.
    if (precision == "single")
        return filled<FloatNDArray, float>(dv, [&plan](float *p) { return read_pieces(plan, p); });
    return filled<NDArray, double>(dv, [&plan](double *p) { return read_pieces(plan, p); });
}

// H = qel_oct_read ('headers', file, pos, len): the tag headers at pos
// (0-based) of a file of len bytes, 6 x numel (pos): pos, kind, type,
// size, next, and a block tag's kind (else NaN).
// sum (X, 3) of a real double array, its elements shared by a few threads.
octave_value page_sum(const octave_value_list &args) {
    if (args.length() != 2) fail("badArgument", kUsage);
    const octave_value &v = args(1);
    if (!v.is_double_type() || v.iscomplex() || v.issparse() || v.ndims() > 3)
        fail("badArgument", "qel_oct_read: sum_pages takes a real double array of at most 3 dimensions");
    const NDArray x = v.array_value();
    const dim_vector dx = x.dims();
    // A matrix has no third dimension to ask for and counts as one page.
    const int64_t npage = dx.ndims() > 2 ? dx(2) : 1;
    dim_vector dv(dx(0), dx(1));
    const int64_t plane = static_cast<int64_t>(dx(0)) * dx(1);
    return filled<NDArray, double>(dv, [&x, plane, npage](double *p) {
        // The first two dimensions are taken as one run of values: a 4 x 5 x 3 array has a plane
        // of 20 and 3 pages. sum_pages hands back no error, so the callback returns an empty
        // PiecesError to satisfy filled.
        sum_pages(x.data(), plane, npage, p);
        return PiecesError();
    });
}

octave_value headers(const octave_value_list &args) {
    if (args.length() != 4 || !args(1).is_string()) fail("badArgument", kUsage);
    std::string file = args(1).string_value();
    std::vector<int64_t> pos = whole_numbers(args(2), "pos", 0);
    int64_t len = scalar_of(args(3), "len", 0);
    // The reader writes through a bare pointer, so H must have its full size first: 6 values for
    // each position asked for.
    Matrix H(6, static_cast<octave_idx_type>(pos.size()));
    PiecesError e = read_tag_headers(file, pos, len, H.fortran_vec());
    if (!e.id.empty()) fail(e.id, "qel_oct_read: " + e.message);
    return octave_value(H);
}

// w = qel_oct_read ('walk', file or uint8 bytes, len): the tag chain, a
// struct of tags (6 x ntags: pos, kind, type, size, next, block kind or
// NaN) and why and where it stopped: stop, a, b (tag_chain.h).
octave_value walk(const octave_value_list &args) {
    if (args.length() != 3 || !(args(1).is_string() || args(1).is_uint8_type())) fail("badArgument", kUsage);
    int64_t len = scalar_of(args(2), "len", 0);
    ChainWalk w;
    PiecesError e;
    // One walker serves both forms. A string is a file's name and goes with a null byte pointer;
    // uint8 data is walked in memory, where b keeps the bytes alive during the call.
    if (args(1).is_string()) {
        e = walk_tag_chain(nullptr, args(1).string_value(), len, &w);
    } else {
        uint8NDArray b = args(1).uint8_array_value();
        // The walker gets only a pointer and len, so len may not pass the end of the array. A
        // smaller len is allowed and offers only the first bytes.
        if (b.numel() < len) fail("badArgument", "qel_oct_read: len is more than the bytes given");
        e = walk_tag_chain(reinterpret_cast<const uint8_t *>(b.data()), "", len, &w);
    }
    if (!e.id.empty()) fail(e.id, "qel_oct_read: " + e.message);
    // tags holds 6 values per tag, one tag after another, which is column-major order already: 18
    // values fill a 6 x 3 matrix by a flat copy.
    Matrix W(6, static_cast<octave_idx_type>(w.tags.size() / 6));
    std::copy(w.tags.begin(), w.tags.end(), W.fortran_vec());
    octave_scalar_map out;
    out.assign("tags", W);
    out.assign("stop", static_cast<double>(w.stop));
    out.assign("a", static_cast<double>(w.a));
    out.assign("b", static_cast<double>(w.b));
    return octave_value(out);
}

}  // namespace

DEFUN_DLD(qel_oct_read, args, , "-*- texinfo -*-\n@deftypefn {} {@var{D} =} qel_oct_read ('samples', ...)\n"
                                 "The reader's samples of raw data buffers, read from files.\n@end deftypefn")
{
    // This must come before args(0) is looked at, which needs at least one argument.
    if (args.length() == 0) return octave_value(1.0);
    if (!args(0).is_string()) fail("badArgument", kUsage);
    std::string cmd = args(0).string_value();
    if (cmd == "samples") return samples(args);
    if (cmd == "epochs") return epochs(args);
    if (cmd == "headers") return headers(args);
    if (cmd == "walk") return walk(args);
    if (cmd == "sum_pages") return page_sum(args);
    // Only the first 5 characters are compared, and a shorter command simply differs. The rest of
    // the name is judged by filt_command, so a new filter command needs no change here.
    if (cmd.compare(0, 5, "filt_") == 0) return filt_command(cmd, args);
    fail("badArgument", kUsage);
}
