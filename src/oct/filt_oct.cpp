// qel_oct_read's filter commands: see filt_oct.h.
#include "oct/filt_oct.h"

#include <cmath>
#include <vector>

#include "oct/bare_result.h"
#include "oct/filt_fir.h"
#include "oct/read_pieces.h"

namespace {

// Turns the arguments of two filter commands into a checked FirPlan or ResamplePlan and runs its
// kernel on X straight into a newly allocated result. Both commands check X first, then read index
// vectors, taps or weights and the pad name through shared helpers that raise an Octave error on
// bad input. Checks that tie arguments to one another come before the result is allocated, since
// the kernels return nothing and so cannot report a bad plan. Rows arrive counted from 1 and are
// made 0-based here, while span bounds arrive 0-based with off exclusive.
const char *const kFiltUsage =
    "usage: Y = qel_oct_read ('filt_fir', X, rows, on, off, taps, phase, pad), or\n"
    "Y = qel_oct_read ('filt_resample', X, rows, npads, new_len, final_len, rm1, w, pad)";

// The message is an argument of "%s", so a percent sign in it is not read as a format. As
// error_with_id throws, callers need no return after this.
[[noreturn]] void filt_fail(const std::string &message) {
    error_with_id("qel_core:badArgument", "qel_oct_read: %s", message.c_str());
}

double whole(const octave_value &v, const char *what, double lo, double hi) {
    if (!v.isnumeric() || v.iscomplex() || v.issparse() || v.numel() != 1)
        filt_fail(std::string(what) + " must be a real scalar");
    double x = v.double_value();
    // The range test is negated so that NaN, which fails both comparisons, is refused too.
    if (!(x >= lo && x <= hi) || x != std::floor(x))
        filt_fail(std::string(what) + " must be a whole number from " + std::to_string(static_cast<int64_t>(lo)) +
                  " to " + std::to_string(static_cast<int64_t>(hi)));
    return x;
}

std::vector<int64_t> wholes(const octave_value &v, const char *what, double lo, double hi) {
    if (!v.isnumeric() || v.iscomplex() || v.issparse()) filt_fail(std::string(what) + " must be a real vector");
    NDArray a = v.array_value();
    std::vector<int64_t> out;
    for (octave_idx_type i = 0; i < a.numel(); ++i) {
        double x = a(i);
        // With the rows of a 3-row X, 3 passes while 0, 4, 2.5 and NaN are refused. An empty
        // vector passes, having no element to fail.
        if (!(x >= lo && x <= hi) || x != std::floor(x))
            filt_fail(std::string(what) + " element " + std::to_string(i + 1) + " must be a whole number from " +
                      std::to_string(static_cast<int64_t>(lo)) + " to " + std::to_string(static_cast<int64_t>(hi)));
        out.push_back(static_cast<int64_t>(x));
    }
    return out;
}

// Single and integer input is refused, not widened. The length is left to the callers: fir wants
// at least one tap, resample exactly N / 2 + 1 weights.
std::vector<double> reals(const octave_value &v, const char *what) {
    if (!v.is_double_type() || v.iscomplex() || v.issparse()) filt_fail(std::string(what) + " must be a real double vector");
    NDArray a = v.array_value();
    return std::vector<double>(a.data(), a.data() + a.numel());
}

FiltPad pad_of(const octave_value &v) {
    FiltPad pad = kPadReflectLimited;
    if (!v.is_string() || !filt_pad_of(v.string_value(), &pad))
        filt_fail("pad must be 'reflect_limited', 'edge' or 'constant'");
    return pad;
}

void check_data(const octave_value &v) {
    if (!(v.is_double_type() || v.is_single_type()) || v.iscomplex() || v.issparse() || v.ndims() != 2)
        filt_fail("X must be a real double or single matrix");
}

octave_value fir(const octave_value_list &args) {
    if (args.length() != 8) filt_fail(kFiltUsage);
    check_data(args(1));
    FirPlan plan;
    plan.nrow = args(1).rows();
    plan.ncol = args(1).columns();
    plan.rows = wholes(args(2), "rows", 1, static_cast<double>(plan.nrow));
    for (int64_t &r : plan.rows) r -= 1;
    // off may equal ncol because it is exclusive: a span up to the last column ends there.
    std::vector<int64_t> on = wholes(args(3), "on", 0, static_cast<double>(plan.ncol));
    std::vector<int64_t> off = wholes(args(4), "off", 0, static_cast<double>(plan.ncol));
    if (!args(5).iscell()) filt_fail("taps must be a cell of real double vectors, one per span");
    Cell taps = args(5).cell_value();
    if (on.size() != off.size() || static_cast<size_t>(taps.numel()) != on.size())
        filt_fail("on, off and taps must have one element per span");
    for (size_t s = 0; s < on.size(); ++s) {
        // Comparing with the previous off is enough, as each earlier span passed the same test. on
        // = [0 100] with off = [100 250] passes, since touching spans share no column; on = [0 90]
        // with the same ends is refused at span 2.
        if (off[s] < on[s] || (s > 0 && on[s] < off[s - 1]))
            filt_fail("span " + std::to_string(s + 1) + " (" + std::to_string(on[s]) + " to " +
                      std::to_string(off[s]) + ") is reversed or overlaps the one before");
        FirSpan span;
        span.on = on[s];
        span.off = off[s];
        span.taps = reals(taps(static_cast<octave_idx_type>(s)), "taps");
        if (span.taps.empty() || span.taps.size() > 1073741824u)
            filt_fail("taps " + std::to_string(s + 1) + " must not be empty");
        plan.spans.push_back(span);
    }
    if (!args(6).is_string()) filt_fail("phase must be a string");
    plan.linear = args(6).string_value() == "linear";
    plan.pad = pad_of(args(7));
    dim_vector dv(static_cast<octave_idx_type>(plan.nrow), static_cast<octave_idx_type>(plan.ncol));
    if (args(1).is_single_type()) {
        // Single X takes the float kernel and gives a single result, with no double copy of the
        // whole matrix on the way.
        FloatNDArray x = args(1).float_array_value();
        return bare_result<FloatNDArray, float>(dv, [&](float *p) { fir_rows(plan, x.data(), p); });
    }
    NDArray x = args(1).array_value();
    return bare_result<NDArray, double>(dv, [&](double *p) { fir_rows(plan, x.data(), p); });
}

octave_value resample(const octave_value_list &args) {
    if (args.length() != 9) filt_fail(kFiltUsage);
    check_data(args(1));
    const double big = 2147483647.0;
    ResamplePlan plan;
    plan.nrow = args(1).rows();
    plan.ncol = args(1).columns();
    plan.rows = wholes(args(2), "rows", 1, static_cast<double>(plan.nrow));
    for (int64_t &r : plan.rows) r -= 1;
    std::vector<int64_t> npads = wholes(args(3), "npads", 0, big);
    if (npads.size() != 2) filt_fail("npads must hold two numbers");
    plan.npad1 = npads[0];
    plan.npad2 = npads[1];
    plan.new_len = static_cast<int64_t>(whole(args(4), "new_len", 1, big));
    plan.final_len = static_cast<int64_t>(whole(args(5), "final_len", 1, big));
    plan.rm1 = static_cast<int64_t>(whole(args(6), "rm1", 0, big));
    plan.w = reals(args(7), "w");
    plan.pad = pad_of(args(8));
    const int64_t N = plan.npad1 + plan.ncol + plan.npad2;
    if (N > 2147483647) filt_fail("the padded signal is too long");
    // The columns kept, rm1 up to rm1 + final_len, must lie within the new_len samples turned
    // back. With new_len 512 and rm1 6, a final_len of 506 just fits and 507 is refused.
    if (plan.rm1 + plan.final_len > plan.new_len)
        filt_fail("rm1 + final_len (" + std::to_string(plan.rm1 + plan.final_len) + ") exceed new_len (" +
                  std::to_string(plan.new_len) + ")");
    // A real signal of N samples has N / 2 + 1 distinct bins, rounding down: 1000 columns with
    // pads of 12 and 12 give N = 1024 and 513 weights, and N = 1023 needs 512.
    if (static_cast<int64_t>(plan.w.size()) != N / 2 + 1)
        filt_fail("w must hold " + std::to_string(N / 2 + 1) + " weights, not " + std::to_string(plan.w.size()));
    dim_vector dv(static_cast<octave_idx_type>(plan.nrow), static_cast<octave_idx_type>(plan.final_len));
    if (args(1).is_single_type()) {
        FloatNDArray x = args(1).float_array_value();
        return bare_result<FloatNDArray, float>(dv, [&](float *p) { resample_rows(plan, x.data(), p); });
    }
    NDArray x = args(1).array_value();
    return bare_result<NDArray, double>(dv, [&](double *p) { resample_rows(plan, x.data(), p); });
}

}  // namespace

// args still holds the command at index 0, hence the counts of 8 and 9 in the handlers. The caller
// hands over whatever begins with filt_, so an unknown name ends in the usage error.
octave_value filt_command(const std::string &cmd, const octave_value_list &args) {
    if (cmd == "filt_fir") return fir(args);
    if (cmd == "filt_resample") return resample(args);
    filt_fail(kFiltUsage);
}
