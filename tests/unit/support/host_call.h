// Arguments for the module and calls through the built-in host.
#ifndef QEL_TEST_HOST_CALL_H
#define QEL_TEST_HOST_CALL_H

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "host_api.h"

struct ArrayDeleter {
    void operator()(mxArray *a) const { mxDestroyArray(a); }
};
using Array = std::unique_ptr<mxArray, ArrayDeleter>;

inline Array array_of(mxClassID id, const std::vector<size_t> &dims) {
    return Array(qel_host::make_array(id, dims));
}

// A double row vector (or a matrix of the given rows, filled column-major).
inline Array doubles(std::initializer_list<double> v, size_t rows = 1) {
    size_t n = v.size();
    Array a = array_of(mxDOUBLE_CLASS, {rows, rows == 0 ? 0 : n / rows});
    if (n) std::memcpy(mxGetPr(a.get()), v.begin(), n * sizeof(double));
    return a;
}
inline Array scalar(double x) { return doubles({x}); }
inline Array column(std::initializer_list<double> v) { return doubles(v, v.size()); }

// A uint8 row vector of the bytes.
inline Array bytes(const std::vector<uint8_t> &b) {
    Array a = array_of(mxUINT8_CLASS, {1, b.size()});
    if (!b.empty()) std::memcpy(mxGetData(a.get()), b.data(), b.size());
    return a;
}

// qel_core(code, args...) asking for nlhs results.
inline qel_host::CallResult run(int nlhs, double code, std::initializer_list<const mxArray *> args = {}) {
    Array c = scalar(code);
    std::vector<const mxArray *> all{c.get()};
    all.insert(all.end(), args.begin(), args.end());
    return qel_host::call(nlhs, all);
}

// What the host had to free on the call's behalf, in words; empty when the
// module released every array it made and did not return.  Every ownership
// check (here and in the Windows driver) compares it with "".
inline std::string host_freed(const qel_host::CallResult &r) {
    std::string s;
    if (r.orphans != 0) s += std::to_string(r.orphans) + " array(s) in no result slot after the call";
    if (r.created_before_error != 0)
        s += std::to_string(r.created_before_error) + " array(s) made before the error";
    return s;
}

template <typename T>
std::vector<T> values(const mxArray *a) {
    std::vector<T> v(mxGetNumberOfElements(a));
    if (!v.empty()) std::memcpy(v.data(), mxGetData(a), v.size() * sizeof(T));
    return v;
}

inline std::vector<size_t> dims_of(const mxArray *a) {
    const mwSize *d = mxGetDimensions(a);
    return std::vector<size_t>(d, d + mxGetNumberOfDimensions(a));
}

#endif
