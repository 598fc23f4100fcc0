// Codes below 1: one value through each path between host and module.
#include <cstring>

#include "gateway/args.h"
#include "gateway/handlers.h"

namespace {

mxArray *new_scalar(mxClassID id) {
    mwSize dims[2] = {1, 1};
    return mxCreateNumericArray(2, dims, id, mxREAL);
}

}  // namespace

void run_self_test(int test, int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    (void)nlhs;
    // This runs before prhs[1] is touched, so a call with only the code never reads past the
    // argument list.
    need_args("self-test", nrhs, 2, "(code, value)");
    // Test 1 takes a numeric double and doubles it (1.5 gives 3), so it returns before the byte
    // checks that the remaining tests share.
    if (test == 1) {
        Doubles in = arg_doubles("self-test 1", prhs[1], 1, "value", 1);
        plhs[0] = mxCreateDoubleMatrix(1, 1, mxREAL);
        mxGetPr(plhs[0])[0] = in.data[0] + in.data[0];
        return;
    }
    Bytes in = arg_bytes("self-test", prhs[1], 1, "value");
    if (in.len < 4)
        fail("outOfRange", "self-test %d: argument 2 has %lld bytes, needs at least 4", test,
             static_cast<long long>(in.len));
    float f;
    std::memcpy(&f, in.data, sizeof f);  // the machine's own order, any alignment
    switch (test) {
    case 2:
        plhs[0] = mxCreateDoubleMatrix(1, 1, mxREAL);
        mxGetPr(plhs[0])[0] = static_cast<double>(f);
        break;
    case 3:
        plhs[0] = new_scalar(mxSINGLE_CLASS);
        std::memcpy(mxGetData(plhs[0]), &f, sizeof f);
        break;
    case 4: {
        // Test 3 hands the same four bytes back in machine order; here they pass through
        // be_float32 first, so comparing the two results shows what the decoder does.
        float v = be_float32(in.data);
        plhs[0] = new_scalar(mxSINGLE_CLASS);
        std::memcpy(mxGetData(plhs[0]), &v, sizeof v);
        break;
    }
    default: {
        // Tests 5 and 6 differ only in how be_int32 is called, without and with a second argument
        // of 0.
        int32_t v = test == 5 ? be_int32(in.data) : be_int32(in.data, 0);
        plhs[0] = new_scalar(mxINT32_CLASS);
        std::memcpy(mxGetData(plhs[0]), &v, sizeof v);
        break;
    }
    }
}
