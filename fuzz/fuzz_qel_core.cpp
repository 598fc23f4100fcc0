// libFuzzer target: every input becomes one qel_core call through the
// built-in host.  The only acceptable outcomes are a normal return or an error
// whose id starts with "qel_core:" (or the host's own out-of-memory error);
// anything else, and every sanitizer report, is a finding.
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
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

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

struct Owned {
    std::vector<mxArray *> arrays;
    ~Owned() {
        for (mxArray *a : arrays) mxDestroyArray(a);
    }
    mxArray *keep(mxArray *a) {
        arrays.push_back(a);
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
    std::vector<double> v(count);
    for (double &x : v) x = read_value(r);
    std::vector<size_t> dims;
    switch (shape) {
    case 0: dims = {1, count}; break;
    case 1: dims = {count, 1}; break;
    case 2: dims = {2, (count + 1) / 2}; break;
    default: dims = {0, 0}; break;
    }
    size_t numel = dims[0] * dims[1];
    v.resize(numel, 0.0);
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
        std::memcpy(mxGetPr(a), v.data(), numel * sizeof(double));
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

bool acceptable(const std::string &id) {
    return id.compare(0, 9, "qel_core:") == 0 || id == "qel_host:outOfMemory";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    const char *t = std::getenv("QEL_FUZZ_TRACE");
    g_trace = t != nullptr && t[0] == '1';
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
    std::vector<const mxArray *> args{c};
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

    size_t before = qel_host::live_arrays();
    {
        qel_host::CallResult res = qel_host::call(nlhs, args);
        if (g_trace)
            std::fprintf(stderr, "call: code %.17g nlhs %d nrhs %zu: %s %s\n", code, nlhs, nrhs,
                         res.ok ? "ok" : res.error_id.c_str(), res.ok ? "" : res.error_message.c_str());
        if (!res.ok && !acceptable(res.error_id)) {
            std::fprintf(stderr, "finding: code %.17g nlhs %d nrhs %zu: error %s: %s\n", code, nlhs,
                         nrhs, res.error_id.c_str(), res.error_message.c_str());
            std::abort();
        }
        for (const qel_host::Warning &w : res.warnings) {
            if (w.id.compare(0, 9, "qel_core:") != 0) {
                std::fprintf(stderr, "finding: warning id %s: %s\n", w.id.c_str(),
                             w.message.c_str());
                std::abort();
            }
        }
        if (!res.ok && !res.out.empty()) {
            std::fprintf(stderr, "finding: a failed call handed back results\n");
            std::abort();
        }
    }
    // Everything the call made is gone once its results are released.
    if (qel_host::live_arrays() != before) {
        std::fprintf(stderr, "finding: %zu host arrays alive after the call, %zu before\n",
                     qel_host::live_arrays(), before);
        std::abort();
    }
    return 0;
}
