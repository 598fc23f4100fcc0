// Built-in host: zero-filled, column-major arrays and the call protocol of an
// extension module, in as little code as the module needs.
#include "host_api.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

struct qel_host_array {
    mxClassID id;
    std::vector<mwSize> dims;
    bool complex;
    bool sparse;
    // A complex element counts once here, although its two parts take two slots of elsize bytes in
    // data.
    size_t numel;
    size_t elsize;
    void *data;  // null when the array has no elements
};

namespace {

std::set<mxArray *> g_live;      // every array alive in the host
std::set<mxArray *> g_created;   // arrays created during the current call
// Raised only while call_entry runs the entry point. It decides whether create also records an
// array in g_created, and so whether the host frees it after the call.
bool g_in_call = false;
std::vector<std::string> g_printed;
std::vector<qel_host::Warning> g_warnings;

// Classes without a storage size here give 0, which create must test before it divides by the
// result.
size_t element_size(mxClassID id) {
    switch (id) {
    case mxDOUBLE_CLASS: case mxINT64_CLASS: case mxUINT64_CLASS: return 8;
    case mxSINGLE_CLASS: case mxINT32_CLASS: case mxUINT32_CLASS: return 4;
    case mxINT16_CLASS: case mxUINT16_CLASS: case mxCHAR_CLASS: return 2;
    case mxINT8_CLASS: case mxUINT8_CLASS: case mxLOGICAL_CLASS: return 1;
    case mxCELL_CLASS: case mxSTRUCT_CLASS: return sizeof(void *);
    default: return 0;
    }
}

// Formats in two passes: the first only measures, the second writes. The first uses a copy because
// vsnprintf consumes its va_list. An empty result and a formatting error both give an empty
// string.
std::string vformat(const char *fmt, va_list ap) {
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return std::string();
    // One byte more than the text, for the terminator vsnprintf writes; the resize below drops it
    // again.
    std::string s(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&s[0], s.size(), fmt, ap);
    s.resize(static_cast<size_t>(n));
    return s;
}

// Throws HostError so that call_entry reports a failed allocation like an error raised by the
// module.
[[noreturn]] void out_of_memory(size_t bytes) {
    throw qel_host::HostError{"qel_host:outOfMemory",
                              "cannot allocate " + std::to_string(bytes) + " bytes"};
}

// Brings the dimensions to at least two before counting: {5} becomes 5 x 1 and {4, 3, 1, 1}
// becomes 4 x 3. The latter has 12 elements, so 96 bytes as real doubles and 192 as complex.
mxArray *create(mxClassID id, const mwSize *dims, size_t ndim, bool complex) {
    std::vector<mwSize> d(dims, dims + ndim);
    while (d.size() < 2) d.push_back(d.empty() ? 0 : 1);
    while (d.size() > 2 && d.back() == 1) d.pop_back();  // trailing singletons, as hosts drop them
    size_t numel = 1;
    for (mwSize x : d) {
        // Dividing first detects an overflow before the product can wrap; a zero dimension is
        // skipped because it cannot be a divisor.
        if (x != 0 && numel > SIZE_MAX / x) out_of_memory(SIZE_MAX);
        numel *= x;
    }
    size_t es = element_size(id);
    size_t parts = complex ? 2 : 1;
    if (es != 0 && numel > SIZE_MAX / es / parts) out_of_memory(SIZE_MAX);
    void *data = nullptr;
    // Empty arrays skip the allocation, since calloc may return null for zero bytes and that would
    // look like a failure.
    if (numel != 0) {
        data = std::calloc(numel * parts, es);
        if (data == nullptr) out_of_memory(numel * es * parts);
    }
    mxArray *a = new qel_host_array{id, std::move(d), complex, false, numel, es, data};
    g_live.insert(a);
    if (g_in_call) g_created.insert(a);
    return a;
}

// Erasing from both sets means an array the module destroys during a call is neither counted as
// left over nor freed a second time.
void destroy(mxArray *a) {
    if (a == nullptr) return;
    g_live.erase(a);
    g_created.erase(a);
    std::free(a->data);
    delete a;
}

}  // namespace

extern "C" {

// A plain cast with no class check, so callers must know that the array holds doubles.
double *mxGetPr(const mxArray *a) { return static_cast<double *>(a->data); }
void *mxGetData(const mxArray *a) { return a->data; }
size_t mxGetM(const mxArray *a) { return a->dims[0]; }
// Folds every dimension after the first into one: a 4 x 3 x 2 array has M = 4 and N = 6.
size_t mxGetN(const mxArray *a) {
    size_t n = 1;
    for (size_t i = 1; i < a->dims.size(); ++i) n *= a->dims[i];
    return n;
}
size_t mxGetNumberOfElements(const mxArray *a) { return a->numel; }
size_t mxGetElementSize(const mxArray *a) { return a->elsize; }
mwSize mxGetNumberOfDimensions(const mxArray *a) { return a->dims.size(); }
const mwSize *mxGetDimensions(const mxArray *a) { return a->dims.data(); }
mxClassID mxGetClassID(const mxArray *a) { return a->id; }
bool mxIsComplex(const mxArray *a) { return a->complex; }
bool mxIsSparse(const mxArray *a) { return a->sparse; }

mxArray *mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity c) {
    mwSize d[2] = {m, n};
    return create(mxDOUBLE_CLASS, d, 2, c == mxCOMPLEX);
}

mxArray *mxCreateNumericMatrix(mwSize m, mwSize n, mxClassID id, mxComplexity c) {
    mwSize d[2] = {m, n};
    return create(id, d, 2, c == mxCOMPLEX);
}

mxArray *mxCreateNumericArray(mwSize ndim, const mwSize *dims, mxClassID id, mxComplexity c) {
    return create(id, dims, ndim, c == mxCOMPLEX);
}

mxArray *mxCreateString(const char *text) {
    size_t len = 0;
    while (text[len] != '\0') ++len;
    mwSize d[2] = {1, len};
    mxArray *a = create(mxCHAR_CLASS, d, 2, false);
    auto *chars = static_cast<uint16_t *>(a->data);
    // Going through unsigned char keeps high bytes positive: 0xE9 is stored as 0x00E9, not
    // sign-extended to 0xFFE9 where char is signed.
    for (size_t i = 0; i < len; ++i) chars[i] = static_cast<unsigned char>(text[i]);
    return a;
}

void mxDestroyArray(mxArray *a) { destroy(a); }

int mexPrintf(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    g_printed.push_back(vformat(fmt, ap));
    va_end(ap);
    return static_cast<int>(g_printed.back().size());
}

// Does not return: the throw unwinds the module's frames up to call_entry, running their
// destructors.
void mexErrMsgIdAndTxt(const char *id, const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string msg = vformat(fmt, ap);
    va_end(ap);
    throw qel_host::HostError{id, msg};
}

void mexWarnMsgIdAndTxt(const char *id, const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string msg = vformat(fmt, ap);
    va_end(ap);
    g_warnings.push_back({id, msg});
}

}  // extern "C"

namespace qel_host {

// The default member values leave out empty, so the assignment has nothing of its own to free.
CallResult::CallResult(CallResult &&other) noexcept { *this = std::move(other); }

CallResult &CallResult::operator=(CallResult &&other) noexcept {
    if (this != &other) {
        // The results held so far are owned, so they are freed before the other object's arrays
        // replace them.
        for (mxArray *a : out) destroy(a);
        ok = other.ok;
        error_id = std::move(other.error_id);
        error_message = std::move(other.error_message);
        out = std::move(other.out);
        printed = std::move(other.printed);
        warnings = std::move(other.warnings);
        orphans = other.orphans;
        created_before_error = other.created_before_error;
        // Leaves the source owning nothing; otherwise both destructors could free the same arrays.
        other.out.clear();
    }
    return *this;
}

CallResult::~CallResult() {
    for (mxArray *a : out) destroy(a);
}

// Lowers the in-call flag around create, so an array made while an entry point runs stays the
// caller's and is not swept up when the call ends.
mxArray *make_array(mxClassID id, const std::vector<size_t> &dims, bool complex, bool sparse) {
    std::vector<mwSize> d(dims.begin(), dims.end());
    bool was = g_in_call;
    g_in_call = false;
    mxArray *a = create(id, d.data(), d.size(), complex);
    g_in_call = was;
    a->sparse = sparse;
    return a;
}

CallResult call(int nlhs, const std::vector<const mxArray *> &args) {
    return call_entry(mexFunction, nlhs, args);
}

CallResult call_entry(Entry entry, int nlhs, const std::vector<const mxArray *> &args) {
    CallResult r;
    // With nlhs of 0 there is still one slot, so a module may always store plhs[0].
    size_t slots = nlhs > 1 ? static_cast<size_t>(nlhs) : 1;
    // Heap-allocated and exactly sized, so a store past the last slot is caught.
    mxArray **plhs = new mxArray *[slots]();
    const mxArray **prhs = args.empty() ? nullptr : new const mxArray *[args.size()];
    for (size_t i = 0; i < args.size(); ++i) prhs[i] = args[i];
    g_printed.clear();
    g_warnings.clear();
    g_created.clear();
    g_in_call = true;
    try {
        entry(nlhs, plhs, static_cast<int>(args.size()), prhs);
        r.ok = true;
    } catch (const HostError &e) {
        r.error_id = e.id;
        r.error_message = e.message;
    }
    g_in_call = false;
    if (r.ok) {
        for (size_t i = 0; i < slots; ++i) {
            r.out.push_back(plhs[i]);
            // A returned array leaves the set and so survives the cleanup. After an error this
            // loop is skipped, and even arrays already stored in plhs are freed.
            g_created.erase(plhs[i]);
        }
    }
    // Whatever the call created and did not hand back is the host's to free,
    // as a real host would; counted, so the tests can hold the module to it.
    std::set<mxArray *> leftover;
    // The set is moved aside because destroy erases from g_created, which would invalidate an
    // iterator walking it.
    leftover.swap(g_created);
    (r.ok ? r.orphans : r.created_before_error) = leftover.size();
    for (mxArray *a : leftover) destroy(a);
    r.printed = std::move(g_printed);
    r.warnings = std::move(g_warnings);
    g_printed.clear();
    g_warnings.clear();
    delete[] prhs;
    delete[] plhs;
    return r;
}

size_t live_arrays() { return g_live.size(); }

// Null and non-char arrays give an empty string. Keeping the low byte of each 16-bit element
// undoes the widening in mxCreateString.
std::string string_of(const mxArray *a) {
    std::string s;
    if (a == nullptr || a->id != mxCHAR_CLASS) return s;
    const auto *chars = static_cast<const uint16_t *>(a->data);
    for (size_t i = 0; i < a->numel; ++i) s.push_back(static_cast<char>(chars[i]));
    return s;
}

}  // namespace qel_host
