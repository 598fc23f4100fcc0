// Commands 2 to 5: a run of N big-endian values as an N x 1 typed column.
#include "codec/be_copy.h"
#include "gateway/args.h"
#include "gateway/handlers.h"

namespace {

// T has to be the C++ type of class id, because the result's data are written through a T pointer.
// All checks come before new_matrix, so a refused call creates nothing.
template <typename T>
void swap_values(const char *cmd, mxClassID id, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    need_args(cmd, nrhs, 2, "(code, bytes) or (code, bytes, N)");
    Bytes src = arg_bytes(cmd, prhs[1], 1, "bytes");
    int32_t n = 1;  // exactly two arguments mean one value
    if (nrhs != 2) {
        Doubles count = arg_doubles(cmd, prhs[2], 2, "N", 1);
        n = arg_int(cmd, "N", count.data[0]);
        if (n < 0) fail("badValue", "%s: N is %d; a count cannot be negative", cmd, static_cast<int>(n));
    }
    // The product is formed in 64 bits: N = 2147483647 four-byte values need 8589934588 bytes, far
    // past the 32-bit range. Bytes beyond the needed ones are ignored.
    int64_t need = static_cast<int64_t>(n) * static_cast<int64_t>(sizeof(T));
    if (need > src.len)
        fail("outOfRange", "%s: N = %d values need bytes 0 to %lld of argument 2, which has %lld bytes",
             cmd, static_cast<int>(n), static_cast<long long>(need - 1),
             static_cast<long long>(src.len));
    mxArray *out = new_matrix(id, n, 1);
    // With N = 0 the source pointer may be null, since arg_bytes gives null for an empty array;
    // the copy is skipped and the result is a 0 x 1 column.
    if (n > 0) be_copy(src.data, static_cast<T *>(mxGetData(out)), n);
    plhs[0] = out;
}

}  // namespace

QEL_HANDLER(swap_uint32) {
    (void)nlhs;
    swap_values<uint32_t>("swap_uint32", mxUINT32_CLASS, plhs, nrhs, prhs);
}

QEL_HANDLER(swap_int32) {
    (void)nlhs;
    swap_values<int32_t>("swap_int32", mxINT32_CLASS, plhs, nrhs, prhs);
}

QEL_HANDLER(swap_single) {
    (void)nlhs;
    swap_values<float>("swap_single", mxSINGLE_CLASS, plhs, nrhs, prhs);
}

QEL_HANDLER(swap_int16) {
    (void)nlhs;
    swap_values<int16_t>("swap_int16", mxINT16_CLASS, plhs, nrhs, prhs);
}
