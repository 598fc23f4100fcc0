// libFuzzer target: every input becomes one qel_core call through the
// built-in host.  The only acceptable outcomes are a normal return or an error
// whose id starts with "qel_core:" (or the host's own out-of-memory error),
// with no array left for the host to free; anything else, and every sanitizer
// report, is a finding.  A call that reached a vector kernel runs again on
// every other kernel target the CPU has, and must give the same bits; the
// results of commands 2-5, 11-13 and 16-20 must match the reference decoder
// below, written from the file format alone.
//
// Input layout (make_seeds.py writes the same layout):
//   [0]     code: < 43 picks an interval edge from kCodes, >= 0xF0 reads a raw
//           little-endian double from the next 8 bytes, else kCodes[b % 43]
//   [1]     nlhs = b % 10
//   [2]     nrhs: b % 8 < 6 gives that many arguments (0 = usage call), else all 6
//   [3]     class of the byte argument: see make_bytes_arg
//   list 1, list 2, list 3: the numeric arguments, see read_list
//   volume: H % 8, W % 8, C % 6, ndims - 2, and a byte for cdata2 (blend only)
//   rest:   the bytes of B (or of the volumes)
// Arguments after the code: B, list 1, list 2, list 3, list 3 again; for codes
// that select the volume blend: cdata1, cdata2, list 1, list 2, list 3.
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "codec/kernels.h"
#include "host_api.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The edges of the command-code intervals and a value either side of them.
const double kCodes[] = {
    0, -7, 0.01, 0.010000000000000002, 0.02, 0.020000000000000004, 0.03,
    0.030000000000000002, 0.04, 0.040000000000000008, 0.05, 0.050000000000000003, 0.06,
    0.060000000000000005, 1, 1.5, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
    18, 19, 20, 21, 22, 23, 22.5, 1e9, kInf, -kInf, kNaN,
};
const size_t kNumCodes = sizeof kCodes / sizeof kCodes[0];

// Values that sit on the edges of the position rule and of counts.
const double kSpecial[] = {
    kNaN, kInf, -kInf, -1, -0.0, 0.5, 2147483647.0, 2147483648.0, -2147483648.0,
    -2147483649.0, 4294967296.0, 1e300, -1e300, 1e-300, 2147483646.5, -0.999,
};
const size_t kNumSpecial = sizeof kSpecial / sizeof kSpecial[0];

struct Reader {
    const uint8_t *p;
    size_t n;
    size_t at = 0;

    uint8_t u8() { return at < n ? p[at++] : 0; }
    int32_t be32() {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u = (u << 8) | u8();
        int32_t v;
        std::memcpy(&v, &u, 4);
        return v;
    }
    double raw_double() {
        uint8_t b[8];
        for (uint8_t &x : b) x = u8();
        double d;
        std::memcpy(&d, b, 8);
        return d;
    }
};

// The arguments of one input (at most 7), freed with it.  A fixed array: every
// allocation costs time under ASan, and inputs are many.
struct Owned {
    mxArray *arrays[8];
    int n = 0;
    ~Owned() {
        for (int i = 0; i < n; ++i) mxDestroyArray(arrays[i]);
    }
    mxArray *keep(mxArray *a) {
        if (n == 8) std::abort();
        arrays[n++] = a;
        return a;
    }
};

// One value: tag 0 a big-endian int32, 1 a raw double, 2 an int32 plus 0.5,
// 3 an int32 minus 0.25, 4..19 kSpecial, 20 and up the small integer tag - 20.
double read_value(Reader &r) {
    uint8_t t = r.u8();
    if (t == 0) return r.be32();
    if (t == 1) return r.raw_double();
    if (t == 2) return r.be32() + 0.5;
    if (t == 3) return r.be32() - 0.25;
    if (t < 4 + kNumSpecial) return kSpecial[t - 4];
    return t - 20.0;
}

// A numeric argument.  Shape byte: count = low 5 bits; bits 5-6 the shape
// (row, column, 2 x ceil(count/2), empty 0 x 0); bit 7 set takes one more byte
// that picks a wrong class (int32, cell, single, complex, sparse, char).
mxArray *read_list(Reader &r, Owned &own) {
    uint8_t s = r.u8();
    size_t count = s & 0x1f;
    int shape = (s >> 5) & 3;
    int wrong = (s & 0x80) ? r.u8() % 6 : -1;
    double v[32] = {};  // count <= 31, numel <= 32
    for (size_t i = 0; i < count; ++i) v[i] = read_value(r);
    std::vector<size_t> dims;
    switch (shape) {
    case 0: dims = {1, count}; break;
    case 1: dims = {count, 1}; break;
    case 2: dims = {2, (count + 1) / 2}; break;
    default: dims = {0, 0}; break;
    }
    size_t numel = dims[0] * dims[1];
    mxClassID id = mxDOUBLE_CLASS;
    bool complex = false, sparse = false;
    switch (wrong) {
    case 0: id = mxINT32_CLASS; break;
    case 1: id = mxCELL_CLASS; break;
    case 2: id = mxSINGLE_CLASS; break;
    case 3: complex = true; break;
    case 4: sparse = true; break;
    case 5: id = mxCHAR_CLASS; break;
    default: break;
    }
    mxArray *a = own.keep(qel_host::make_array(id, dims, complex, sparse));
    if (numel == 0) return a;
    if (id == mxDOUBLE_CLASS) {
        std::memcpy(mxGetPr(a), v, numel * sizeof(double));
    } else if (id == mxINT32_CLASS) {
        auto *d = static_cast<int32_t *>(mxGetData(a));
        for (size_t i = 0; i < numel; ++i)
            d[i] = std::isfinite(v[i]) && std::fabs(v[i]) < 2e9 ? static_cast<int32_t>(v[i]) : 0;
    } else if (id == mxSINGLE_CLASS) {
        auto *d = static_cast<float *>(mxGetData(a));
        for (size_t i = 0; i < numel; ++i)
            d[i] = std::fabs(v[i]) < 1e38 || !std::isfinite(v[i]) ? static_cast<float>(v[i]) : 0.0f;
    }
    return a;
}

// The byte argument.  Mode % 16: 0-7 uint8 row, 8 int16, 9 double, 10 char,
// 11 logical, 12 cell, 13 sparse uint8, 14 complex double, 15 uint8 from the
// fourth byte on (an odd slice of the same bytes).  Bit 4: a column; bit 5
// (without bit 4): two rows.
mxArray *make_bytes_arg(uint8_t mode, const uint8_t *p, size_t n, Owned &own) {
    int kind = mode & 15;
    bool column = (mode & 16) != 0;
    bool two_rows = !column && (mode & 32) != 0;
    mxClassID id = mxUINT8_CLASS;
    size_t es = 1;
    bool complex = false, sparse = false;
    switch (kind) {
    case 8: id = mxINT16_CLASS; es = 2; break;
    case 9: id = mxDOUBLE_CLASS; es = 8; break;
    case 10: id = mxCHAR_CLASS; es = 2; break;
    case 11: id = mxLOGICAL_CLASS; break;
    case 12: id = mxCELL_CLASS; es = sizeof(void *); break;
    case 13: sparse = true; break;
    case 14: id = mxDOUBLE_CLASS; es = 8; complex = true; break;
    case 15:
        if (n >= 3) { p += 3; n -= 3; } else { n = 0; }
        break;
    default: break;
    }
    size_t numel = n / es;
    if (two_rows) numel &= ~static_cast<size_t>(1);
    std::vector<size_t> dims = column     ? std::vector<size_t>{numel, 1}
                               : two_rows ? std::vector<size_t>{2, numel / 2}
                                          : std::vector<size_t>{1, numel};
    mxArray *a = own.keep(qel_host::make_array(id, dims, complex, sparse));
    // A cell's elements stay null; never fill them with pointer bits.
    if (numel != 0 && id != mxCELL_CLASS) std::memcpy(mxGetData(a), p, numel * es);
    return a;
}

// An H x W x C (x D) uint8 volume filled from the bytes, cycling them.
mxArray *make_volume(const std::vector<size_t> &dims, mxClassID id, const uint8_t *p, size_t n,
                     size_t skip, Owned &own) {
    mxArray *a = own.keep(qel_host::make_array(id, dims));
    size_t bytes = mxGetNumberOfElements(a) * mxGetElementSize(a);
    auto *d = static_cast<uint8_t *>(mxGetData(a));
    for (size_t i = 0; i < bytes && n != 0; ++i) d[i] = p[(i + skip) % n];
    return a;
}

bool selects_blend(double x) {
    return !(x <= 22);  // NaN too
}

// QEL_FUZZ_TRACE=1 prints each call's outcome, to check what seeds reach.
bool g_trace = false;

// The kernel targets to run every input on besides the one the module picks
// by itself.
KernelTarget g_other_targets[3];
int g_num_other_targets = 0;

const char *target_name(KernelTarget t) {
    return t == kTargetAvx2 ? "avx2" : t == kTargetSse2 ? "sse2" : "portable";
}

bool acceptable(const std::string &id) {
    return id.compare(0, 9, "qel_core:") == 0 || id == "qel_host:outOfMemory";
}

// What the findings print to name the call.
struct CallInfo {
    double code;
    int nlhs;
    size_t nrhs;
};

[[noreturn]] void finding(const CallInfo &c, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
void finding(const CallInfo &c, const char *fmt, ...) {
    std::fprintf(stderr, "finding: code %.17g nlhs %d nrhs %zu: ", c.code, c.nlhs, c.nrhs);
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(stderr, fmt, ap);
    va_end(ap);
    std::fputc('\n', stderr);
    std::abort();
}

// The outcome rules of one call, whatever the target.
void check_outcome(const CallInfo &c, const qel_host::CallResult &res) {
    if (!res.ok && !acceptable(res.error_id))
        finding(c, "error %s: %s", res.error_id.c_str(), res.error_message.c_str());
    for (const qel_host::Warning &w : res.warnings)
        if (w.id.compare(0, 9, "qel_core:") != 0)
            finding(c, "warning id %s: %s", w.id.c_str(), w.message.c_str());
    if (!res.ok && !res.out.empty()) finding(c, "a failed call handed back results");
    // Ownership: a successful call releases what it does not return, and an
    // error comes before any result is made (the host's own out-of-memory
    // error may come between two results).
    if (res.orphans != 0) finding(c, "%zu arrays left in no result slot", res.orphans);
    if (!res.ok && res.created_before_error != 0 && res.error_id != "qel_host:outOfMemory")
        finding(c, "%zu arrays created before the error %s", res.created_before_error,
                res.error_id.c_str());
}

qel_host::CallResult checked_call(const CallInfo &c, const std::vector<const mxArray *> &args) {
    size_t before = qel_host::live_arrays();
    qel_host::CallResult res = qel_host::call(c.nlhs, args);
    if (g_trace)
        std::fprintf(stderr, "call: code %.17g nlhs %d nrhs %zu: %s %s\n", c.code, c.nlhs, c.nrhs,
                     res.ok ? "ok" : res.error_id.c_str(), res.ok ? "" : res.error_message.c_str());
    check_outcome(c, res);
    // Everything the call made, other than its results, is gone.
    size_t held = 0;
    for (mxArray *a : res.out) held += a != nullptr;
    if (qel_host::live_arrays() != before + held)
        finding(c, "%zu host arrays alive after the call, %zu before, %zu results",
                qel_host::live_arrays(), before, held);
    return res;
}

// The checks below are the harness's own: compiled without coverage, so that
// they cost less and steer nothing.
#define NO_COVERAGE __attribute__((no_sanitize("coverage")))

// ---- every target gives the same result ----

// "" when a and b agree in class, shape and every byte, else what differs.
NO_COVERAGE const char *array_difference(const mxArray *a, const mxArray *b) {
    if ((a == nullptr) != (b == nullptr)) return "one slot is empty";
    if (a == nullptr) return "";
    if (mxGetClassID(a) != mxGetClassID(b)) return "class";
    if (mxIsComplex(a) != mxIsComplex(b) || mxIsSparse(a) != mxIsSparse(b)) return "complexity";
    size_t nd = mxGetNumberOfDimensions(a);
    if (nd != mxGetNumberOfDimensions(b)) return "number of dimensions";
    const mwSize *da = mxGetDimensions(a), *db = mxGetDimensions(b);
    for (size_t k = 0; k < nd; ++k)
        if (da[k] != db[k]) return "dimensions";
    size_t bytes = mxGetNumberOfElements(a) * mxGetElementSize(a);
    if (bytes != mxGetNumberOfElements(b) * mxGetElementSize(b)) return "size";
    if (bytes != 0 && std::memcmp(mxGetData(a), mxGetData(b), bytes) != 0) return "values";
    return "";
}

NO_COVERAGE void compare_targets(const CallInfo &c, const qel_host::CallResult &want,
                     const qel_host::CallResult &got, KernelTarget t) {
    const char *tn = target_name(t);
    if (want.ok != got.ok || want.error_id != got.error_id || want.error_message != got.error_message)
        finding(c, "%s target: outcome %s \"%s\", default target: %s \"%s\"", tn,
                got.ok ? "ok" : got.error_id.c_str(), got.error_message.c_str(),
                want.ok ? "ok" : want.error_id.c_str(), want.error_message.c_str());
    if (want.printed != got.printed) finding(c, "%s target: printed text differs", tn);
    if (want.warnings.size() != got.warnings.size()) finding(c, "%s target: warnings differ", tn);
    for (size_t k = 0; k < want.warnings.size(); ++k)
        if (want.warnings[k].id != got.warnings[k].id || want.warnings[k].message != got.warnings[k].message)
            finding(c, "%s target: warning %zu differs", tn, k + 1);
    if (want.out.size() != got.out.size()) finding(c, "%s target: number of result slots", tn);
    for (size_t k = 0; k < want.out.size(); ++k) {
        const char *d = array_difference(want.out[k], got.out[k]);
        if (*d != '\0') finding(c, "%s target: result %zu differs from the default target's: %s", tn, k + 1, d);
    }
}

// ---- reference decoder ----
// The FIFF rules of commands 2-5, 11-13 and 16-20 written out again, one loop
// per command and shifts per element type, to catch a fault that every kernel
// target shares.  It checks successful calls only; the module's argument
// checks are the unit tests' business.

struct RefBytes {
    const uint8_t *p;
    int64_t n;
};

NO_COVERAGE RefBytes ref_bytes(const mxArray *a) {
    return RefBytes{static_cast<const uint8_t *>(mxGetData(a)),
                    static_cast<int64_t>(mxGetNumberOfElements(a) * mxGetElementSize(a))};
}

// A byte position the call must have checked: the truncation of x.
NO_COVERAGE int64_t ref_pos(const CallInfo &c, double x) {
    if (!(x > -2147483649.0 && x < 2147483648.0)) finding(c, "succeeded with position %.17g", x);
    return static_cast<int64_t>(x);
}

NO_COVERAGE uint32_t ref_u32(const CallInfo &c, const RefBytes &b, int64_t at) {
    if (at < 0 || at > b.n - 4) finding(c, "succeeded, but reads bytes %lld..%lld of %lld", (long long)at,
                                        (long long)at + 3, (long long)b.n);
    const uint8_t *q = b.p + at;
    return uint32_t(q[0]) << 24 | uint32_t(q[1]) << 16 | uint32_t(q[2]) << 8 | uint32_t(q[3]);
}

NO_COVERAGE uint32_t ref_u16(const CallInfo &c, const RefBytes &b, int64_t at) {
    if (at < 0 || at > b.n - 2) finding(c, "succeeded, but reads bytes %lld..%lld of %lld", (long long)at,
                                        (long long)at + 1, (long long)b.n);
    return uint32_t(b.p[at]) << 8 | uint32_t(b.p[at + 1]);
}

NO_COVERAGE int64_t ref_i32(const CallInfo &c, const RefBytes &b, int64_t at) {
    uint32_t u = ref_u32(c, b, at);
    return int64_t(u) - (u >> 31 ? int64_t(1) << 32 : 0);
}

// The double bits of an IEEE single given by its bits; a NaN keeps its
// payload and comes back quiet, as every x86 conversion makes it.
NO_COVERAGE uint64_t ref_single_to_double(uint32_t f) {
    uint64_t sign = uint64_t(f >> 31) << 63;
    uint32_t e = (f >> 23) & 0xFF, m = f & 0x7FFFFF;
    if (e == 0xFF) return sign | uint64_t(0x7FF) << 52 | uint64_t(m) << 29 | (m != 0 ? uint64_t(1) << 51 : 0);
    if (e == 0) {
        if (m == 0) return sign;
        int shift = 0;  // a subnormal single is a normal double
        while (!(m & 0x800000)) m <<= 1, ++shift;
        return sign | uint64_t(897 - shift) << 52 | uint64_t(m & 0x7FFFFF) << 29;
    }
    return sign | uint64_t(e - 127 + 1023) << 52 | uint64_t(m) << 29;
}

NO_COVERAGE uint64_t ref_bits(double d) {
    uint64_t u;
    std::memcpy(&u, &d, 8);
    return u;
}

// Element type of a command: 'u' uint32, 'i' int32, 'f' single, 's' int16.
// The element at byte `at` as the bits of a double.
NO_COVERAGE uint64_t ref_as_double(const CallInfo &c, const RefBytes &b, int64_t at, char type) {
    switch (type) {
    case 'u': return ref_bits(double(ref_u32(c, b, at)));
    case 'i': return ref_bits(double(ref_i32(c, b, at)));
    case 'f': return ref_single_to_double(ref_u32(c, b, at));
    default: {
        uint32_t h = ref_u16(c, b, at);
        return ref_bits(double(int32_t(h) - (h >> 15 ? 65536 : 0)));
    }
    }
}

// The result's elements: 2, 4 or 8 bytes each.
struct RefOut {
    const uint8_t *p;
    size_t es;
};

// The result, once its class and shape are what the reference says.
NO_COVERAGE RefOut ref_shape(const CallInfo &c, const mxArray *out, mxClassID id, int64_t rows, int64_t cols) {
    if (out == nullptr) finding(c, "succeeded with no result");
    if (mxGetClassID(out) != id || mxIsComplex(out) || mxGetNumberOfDimensions(out) != 2 ||
        int64_t(mxGetM(out)) != rows || int64_t(mxGetN(out)) != cols)
        finding(c, "result is class %d %zu x %zu, the reference says class %d %lld x %lld",
                int(mxGetClassID(out)), mxGetM(out), mxGetN(out), int(id), (long long)rows, (long long)cols);
    return RefOut{static_cast<const uint8_t *>(mxGetData(out)), mxGetElementSize(out)};
}

NO_COVERAGE void ref_element(const CallInfo &c, const RefOut &out, size_t k, uint64_t want) {
    const uint8_t *p = out.p + out.es * k;
    uint64_t got = 0;
    if (out.es == 8) {
        std::memcpy(&got, p, 8);
    } else if (out.es == 4) {
        uint32_t u;
        std::memcpy(&u, p, 4);
        got = u;
    } else {
        uint16_t h;
        std::memcpy(&h, p, 2);
        got = h;
    }
    if (got != want)
        finding(c, "result element %zu is 0x%llx, the reference says 0x%llx", k + 1,
                (unsigned long long)got, (unsigned long long)want);
}

// Positions of a List: one per column, so only row and column vectors (and
// empty ones) are covered; anything else is skipped.
NO_COVERAGE bool ref_list(const mxArray *L, const double *&pos, int64_t &n) {
    if (mxGetM(L) > 1 && mxGetN(L) > 1) return false;
    n = static_cast<int64_t>(mxGetN(L));
    pos = mxGetPr(L);
    return true;
}

NO_COVERAGE void reference_check(const CallInfo &c, const std::vector<const mxArray *> &args,
                     const qel_host::CallResult &res) {
    if (!res.ok || c.nrhs == 0 || !(c.code > 1 && c.code <= 22)) return;  // nrhs 0: the usage call
    int cmd = static_cast<int>(std::ceil(c.code));
    const mxArray *res0 = res.out[0];
    if (cmd >= 2 && cmd <= 5) {
        // N values from the first byte; one without N.
        static const mxClassID ids[] = {mxUINT32_CLASS, mxINT32_CLASS, mxSINGLE_CLASS, mxINT16_CLASS};
        RefBytes b = ref_bytes(args[1]);
        int64_t n = c.nrhs == 2 ? 1 : ref_pos(c, mxGetPr(args[2])[0]);
        RefOut out = ref_shape(c, res0, ids[cmd - 2], n, 1);
        for (int64_t i = 0; i < n; ++i)
            ref_element(c, out, size_t(i), cmd == 5 ? ref_u16(c, b, 2 * i) : ref_u32(c, b, 4 * i));
        return;
    }
    const double *L;
    int64_t n;
    if (cmd >= 11 && cmd <= 13) {
        // Every tag's size/w values, in List order; total/w elements, the
        // sum of the sizes divided once, so partial elements leave zeros at
        // the end.
        static const mxClassID ids[] = {mxINT16_CLASS, mxINT32_CLASS, mxSINGLE_CLASS};
        const int64_t w = cmd == 11 ? 2 : 4;
        RefBytes b = ref_bytes(args[1]);
        if (!ref_list(args[2], L, n)) return;
        int64_t total = 0;
        for (int64_t j = 0; j < n; ++j) total += ref_i32(c, b, ref_pos(c, L[j]) + 8);
        RefOut out = ref_shape(c, res0, ids[cmd - 11], 1, total / w);
        size_t k = 0;
        for (int64_t j = 0; j < n; ++j) {
            int64_t p = ref_pos(c, L[j]);
            int64_t m = ref_i32(c, b, p + 8) / w;
            for (int64_t i = 0; i < m; ++i, ++k)
                ref_element(c, out, k, w == 2 ? ref_u16(c, b, p + 16 + 2 * i) : ref_u32(c, b, p + 16 + 4 * i));
        }
        for (; int64_t(k) < total / w; ++k) ref_element(c, out, k, 0);
        return;
    }
    if (cmd >= 16 && cmd <= 19) {
        // One column per tag, the rows from the first tag's size; element i
        // of the tag at p at the truncation of (p + 16.0) + w*i.
        const char type = "uifs"[cmd - 16];
        const int64_t w = cmd == 19 ? 2 : 4;
        RefBytes b = ref_bytes(args[1]);
        if (!ref_list(args[2], L, n)) return;
        if (n == 0) return;  // the module needs a position; never a success
        int64_t rows = ref_i32(c, b, ref_pos(c, L[0] + 8.0)) / w;
        RefOut out = ref_shape(c, res0, mxDOUBLE_CLASS, rows, n);
        for (int64_t j = 0; j < n; ++j)
            for (int64_t i = 0; i < rows; ++i)
                ref_element(c, out, size_t(rows * j + i),
                            ref_as_double(c, b, ref_pos(c, (L[j] + 16.0) + double(w * i)), type));
        return;
    }
    if (cmd == 20) {
        // A matrix tag at p: R and C 12 and 8 bytes before the end of the
        // payload, the elements from p + 16 on, int32 or float by the low 16
        // bits of the type, zeros for any other type.
        RefBytes b = ref_bytes(args[1]);
        double p = mxGetPr(args[2])[0];
        uint32_t type = ref_u16(c, b, ref_pos(c, p + 6.0));
        double end = (p + 16.0) + double(ref_i32(c, b, ref_pos(c, p + 8.0)));
        int64_t rows = ref_i32(c, b, ref_pos(c, end - 12.0));
        int64_t cols = ref_i32(c, b, ref_pos(c, end - 8.0));
        RefOut out = ref_shape(c, res0, mxDOUBLE_CLASS, rows, cols);
        int64_t q = ref_pos(c, p + 16.0);
        for (int64_t k = 0; k < rows * cols; ++k)
            ref_element(c, out, size_t(k),
                        type == 3 ? ref_as_double(c, b, q + 4 * k, 'i')
                        : type == 4 ? ref_as_double(c, b, q + 4 * k, 'f') : 0);
        return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    const char *t = std::getenv("QEL_FUZZ_TRACE");
    g_trace = t != nullptr && t[0] == '1';
    const KernelTarget all[] = {kTargetPortable, kTargetSse2, kTargetAvx2};
    for (KernelTarget k : all)
        if (kernel_target_available(k) && k != best_kernel_target()) g_other_targets[g_num_other_targets++] = k;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Reader r{data, size};
    uint8_t sel = r.u8();
    double code = sel >= 0xF0 ? r.raw_double() : kCodes[sel % kNumCodes];
    int nlhs = r.u8() % 10;
    uint8_t nr = r.u8() % 8;
    size_t nrhs = nr < 6 ? nr : 6;
    uint8_t bmode = r.u8();

    Owned own;
    mxArray *lists[3];
    for (mxArray *&l : lists) l = read_list(r, own);

    size_t H = r.u8() % 8, W = r.u8() % 8, C = r.u8() % 6, nd = 2 + r.u8() % 3;
    uint8_t v2 = r.u8();
    const uint8_t *rest = data + (r.at < size ? r.at : size);
    size_t nrest = r.at < size ? size - r.at : 0;

    mxArray *c = own.keep(qel_host::make_array(mxDOUBLE_CLASS, {1, 1}));
    *mxGetPr(c) = code;
    std::vector<const mxArray *> args;
    args.reserve(6);
    args.push_back(c);
    if (selects_blend(code)) {
        std::vector<size_t> d1;
        if (nd == 2) d1 = {H, W};
        else if (nd == 3) d1 = {H, W, C};
        else d1 = {H, W, C, 2};
        std::vector<size_t> d2 = d1;
        mxClassID id2 = mxUINT8_CLASS;
        switch (v2 % 6) {
        case 1: if (!d2.empty()) d2[0] = d2[0] > 0 ? d2[0] - 1 : 1; break;  // other shape
        case 2: id2 = mxINT16_CLASS; break;
        case 3: d2 = {H, W, C > 0 ? C - 1 : 0}; break;
        case 4: d2 = {H * W * (C > 3 ? C : 3), 1}; break;  // same bytes, flat
        default: break;
        }
        args.push_back(make_volume(d1, mxUINT8_CLASS, rest, nrest, 0, own));
        args.push_back(make_volume(d2, id2, rest, nrest, 7, own));
        args.push_back(lists[0]);
        args.push_back(lists[1]);
        args.push_back(lists[2]);
    } else {
        args.push_back(make_bytes_arg(bmode, rest, nrest, own));
        args.push_back(lists[0]);
        args.push_back(lists[1]);
        args.push_back(lists[2]);
        args.push_back(lists[2]);
    }
    args.resize(nrhs);

    const CallInfo info{code, nlhs, nrhs};
    // The target the module would pick first, forced only to learn whether
    // the call reached a kernel.  A failed call ran none (its error came
    // before any result, which check_outcome holds it to); a successful one
    // that did runs again on every other target.
    unsigned long uses = forced_kernel_uses();
    force_kernel_target(best_kernel_target());
    qel_host::CallResult res = checked_call(info, args);
    unforce_kernel_target();
    if (res.ok && forced_kernel_uses() != uses) {
        for (int k = 0; k < g_num_other_targets; ++k) {
            force_kernel_target(g_other_targets[k]);
            qel_host::CallResult other = checked_call(info, args);
            unforce_kernel_target();
            compare_targets(info, res, other, g_other_targets[k]);
        }
    }
    reference_check(info, args, res);
    return 0;
}
