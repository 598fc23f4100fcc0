/*
 * Turns the host's argument arrays into checked views and hands finished arrays back to the host.
 * The views copy no elements: they point into the host's arrays and are valid only as long as
 * those are. A failed check goes through fail, which does not return, so the code after a check
 * can rely on it. Tag commands first get their views from tag_list_args or tag_position_args, and
 * then have each position and byte range checked against them. store_results comes last, since it
 * gives every new array either to the caller or back to the host.
 */
#include "gateway/args.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// Messages are formatted on the stack: nothing of ours is held when the host
// unwinds the call.
void format_id(char (&id)[64], const char *mnemonic) {
    // The parameter is a reference to the whole array, so sizeof gives 64 here and not the size of
    // a pointer. The mnemonic badValue becomes qel_core:badValue.
    std::snprintf(id, sizeof id, "qel_core:%s", mnemonic);
}

const char *class_name(mxClassID id) {
    switch (id) {
    case mxCELL_CLASS: return "cell";
    case mxSTRUCT_CLASS: return "struct";
    case mxLOGICAL_CLASS: return "logical";
    case mxCHAR_CLASS: return "char";
    case mxDOUBLE_CLASS: return "double";
    case mxSINGLE_CLASS: return "single";
    case mxINT8_CLASS: return "int8";
    case mxUINT8_CLASS: return "uint8";
    case mxINT16_CLASS: return "int16";
    case mxUINT16_CLASS: return "uint16";
    case mxINT32_CLASS: return "int32";
    case mxUINT32_CLASS: return "uint32";
    case mxINT64_CLASS: return "int64";
    case mxUINT64_CLASS: return "uint64";
    case mxFUNCTION_CLASS: return "function handle";
    default: return "unknown";
    }
}

// Cells, structs and function handles are refused because their elements are not plain values that
// could be read as bytes.
bool is_byte_class(mxClassID id) {
    switch (id) {
    case mxLOGICAL_CLASS: case mxCHAR_CLASS: case mxDOUBLE_CLASS: case mxSINGLE_CLASS:
    case mxINT8_CLASS: case mxUINT8_CLASS: case mxINT16_CLASS: case mxUINT16_CLASS:
    case mxINT32_CLASS: case mxUINT32_CLASS: case mxINT64_CLASS: case mxUINT64_CLASS:
        return true;
    default:
        return false;
    }
}

}  // namespace

void fail(const char *mnemonic, const char *fmt, ...) {
    char id[64];
    char msg[512];
    format_id(id, mnemonic);
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(msg, sizeof msg, fmt, ap);
    // This has to come before the error call, which normally does not come back here.
    va_end(ap);
    // The finished text is passed as an argument to "%s", so a percent sign in it is not taken for
    // a format. Text over 511 characters has been cut by then.
    mexErrMsgIdAndTxt(id, "%s", msg);
    // Hosts unwind out of mexErrMsgIdAndTxt; should one ever return, stop
    // rather than run on with a broken precondition.
    std::abort();
}

// Unlike fail, this returns, and the caller goes on with the results it has.
void warn(const char *mnemonic, const char *fmt, ...) {
    char id[64];
    char msg[512];
    format_id(id, mnemonic);
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(msg, sizeof msg, fmt, ap);
    va_end(ap);
    mexWarnMsgIdAndTxt(id, "%s", msg);
}

void need_args(const char *cmd, int nrhs, int need, const char *form) {
    if (nrhs < need)
        fail("badArgument", "%s: needs %d arguments, %s; got %d", cmd, need, form, nrhs);
}

Bytes arg_bytes(const char *cmd, const mxArray *a, int index, const char *name) {
    mxClassID id = mxGetClassID(a);
    if (!is_byte_class(id))
        fail("badArgument", "%s: argument %d (%s) must be a numeric, char or logical array, not %s",
             cmd, index + 1, name, class_name(id));
    // A sparse array stores only its nonzero elements, so its data block does not match its shape.
    if (mxIsSparse(a))
        fail("badArgument", "%s: argument %d (%s) must not be sparse", cmd, index + 1, name);
    // The length is in bytes, not elements: a 1 x 10 int32 array gives 40.
    size_t n = mxGetNumberOfElements(a) * mxGetElementSize(a);
    Bytes b;
    // An empty array gives a null pointer with length 0, so callers must look at the length before
    // they read.
    b.data = n != 0 ? static_cast<const uint8_t *>(mxGetData(a)) : nullptr;
    b.len = static_cast<int64_t>(n);
    b.name = name;
    return b;
}

Doubles arg_doubles(const char *cmd, const mxArray *a, int index, const char *name,
                    size_t min_count) {
    mxClassID id = mxGetClassID(a);
    if (id != mxDOUBLE_CLASS || mxIsComplex(a) || mxIsSparse(a))
        fail("badArgument", "%s: argument %d (%s) must be a real, full double array, not %s%s%s",
             cmd, index + 1, name, mxIsSparse(a) ? "sparse " : "", mxIsComplex(a) ? "complex " : "",
             class_name(id));
    Doubles d;
    d.count = mxGetNumberOfElements(a);
    d.rows = mxGetM(a);
    // For an array with more than two dimensions the host counts all the later ones as columns: 2
    // x 3 x 4 gives 2 rows and 12 columns.
    d.cols = mxGetN(a);
    d.name = name;
    if (d.count < min_count)
        fail("badArgument", "%s: argument %d (%s) has %zu elements, needs at least %zu", cmd,
             index + 1, name, d.count, min_count);
    d.data = d.count != 0 ? mxGetPr(a) : nullptr;
    return d;
}

int32_t arg_int(const char *cmd, const char *what, double x) {
    // The test must precede the conversion, because converting a double that does not fit the
    // integer type is undefined in C++.
    if (!fits_int32(x))
        fail("badValue", "%s: %s is %.17g, which is not a signed 32-bit integer", cmd, what, x);
    return double_to_int(x);
}

void bad_position(const char *cmd, const Doubles &L, size_t i, double offset) {
    if (L.count == 1)
        fail("badValue", "%s: %s %.17g (plus %g) is not a signed 32-bit byte position", cmd,
             L.name, L.data[i], offset);
    fail("badValue", "%s: %s element %zu, %.17g (plus %g), is not a signed 32-bit byte position",
         cmd, L.name, i + 1, L.data[i], offset);
}

void out_of_range(const char *cmd, const Bytes &B, const Doubles &L, size_t index, int32_t pos,
                  int64_t start, int64_t count) {
    long long first = static_cast<long long>(start);
    // The message names an inclusive range: start 100 and count 16 read as bytes 100 to 115.
    long long last = static_cast<long long>(start) + static_cast<long long>(count) - 1;
    if (L.count == 1)
        fail("outOfRange", "%s: the tag at byte %d needs bytes %lld to %lld of %s, which has %lld bytes",
             cmd, static_cast<int>(pos), first, last, B.name, static_cast<long long>(B.len));
    fail("outOfRange",
         "%s: %s element %zu (tag at byte %d) needs bytes %lld to %lld of %s, which has %lld bytes",
         cmd, L.name, index + 1, static_cast<int>(pos), first, last, B.name,
         static_cast<long long>(B.len));
}

TagArgs tag_list_args(const char *cmd, int nrhs, const mxArray *const prhs[], int need,
                      const char *form, size_t min_positions) {
    need_args(cmd, nrhs, need, form);
    // Braced initializers are evaluated left to right, so a bad B is reported before a bad List.
    TagArgs a{arg_bytes(cmd, prhs[1], 1, "B"), arg_doubles(cmd, prhs[2], 2, "List", min_positions)};
    // This catches a List with columns but no rows, such as 0 x 5, whose elements 0 to 4 do not
    // exist. A List with several rows passes, and the callers then read only its first cols
    // elements in storage order.
    if (a.L.count < a.L.cols)
        fail("badArgument", "%s: List has %zu columns but %zu elements", cmd, a.L.cols, a.L.count);
    return a;
}

TagArgs tag_position_args(const char *cmd, int nrhs, const mxArray *const prhs[]) {
    need_args(cmd, nrhs, 3, "(code, B, position)");
    TagArgs a{arg_bytes(cmd, prhs[1], 1, "B"), arg_doubles(cmd, prhs[2], 2, "position", 1)};
    a.L.count = 1;  // one position; messages then name the tag by its byte alone
    return a;
}

// Needs a List with at least one element. The caller supplies size_at, which need not equal p0 +
// 8, so the four bytes of the field and the 16 bytes of the header are checked separately.
int32_t first_tag_size(const char *cmd, const TagArgs &a, int64_t size_at) {
    int32_t p0 = list_position(cmd, a.L, 0);
    need_tag_bytes(cmd, a.B, a.L, 0, p0, size_at, 4);
    need_tag_bytes(cmd, a.B, a.L, 0, p0, p0, 16);
    int32_t size = be_int32(a.B.data + size_at);
    if (size < 0)
        fail("badValue", "%s: the first listed tag (byte %d) has size %d; a negative size cannot be decoded",
             cmd, static_cast<int>(p0), static_cast<int>(size));
    return size;
}

void store_results(int nlhs, mxArray *plhs[], mxArray *const arrays[], int n) {
    // Slot 0 is filled even when the caller asks for no output. With nlhs = 2 and n = 8, two
    // arrays are stored and six destroyed; with nlhs above n, the extra slots stay untouched.
    int slots = nlhs > 1 ? nlhs : 1;
    for (int i = 0; i < n; ++i) {
        if (i < slots)
            plhs[i] = arrays[i];
        else
            mxDestroyArray(arrays[i]);
    }
}

mxArray *new_matrix(mxClassID id, int64_t rows, int64_t cols) {
    // Counts must not be negative, because the cast to an unsigned mwSize would turn them into
    // huge sizes.
    mwSize dims[2] = {static_cast<mwSize>(rows), static_cast<mwSize>(cols)};
    if (id == mxDOUBLE_CLASS) return mxCreateDoubleMatrix(dims[0], dims[1], mxREAL);
    return mxCreateNumericArray(2, dims, id, mxREAL);
}
