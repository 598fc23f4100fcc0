// Benchmark-only module: the host floor of commands 11 to 13.  Called as
// floor_mex(code, B, List), it sums the listed tags' sizes and creates the
// 1 x total result exactly as those commands do, then returns it without
// decoding anything.  What remains is the host's cost of the call, of
// creating the array and of handing it back.
#include <cstdint>

#include "mex.h"

static int32_t be32(const unsigned char *p) {
    uint32_t u = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    return static_cast<int32_t>(u);
}

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    (void)nlhs;
    if (nrhs < 3) mexErrMsgIdAndTxt("floor_mex:args", "floor_mex(code, B, List)");
    int code = static_cast<int>(mxGetPr(prhs[0])[0]);
    const unsigned char *B = static_cast<const unsigned char *>(mxGetData(prhs[1]));
    size_t len = mxGetNumberOfElements(prhs[1]);
    const double *L = mxGetPr(prhs[2]);
    size_t t = mxGetN(prhs[2]);
    int64_t sum = 0;
    for (size_t i = 0; i < t; ++i) {
        double p = L[i];
        if (!(p >= 0) || p + 16 > static_cast<double>(len)) mexErrMsgIdAndTxt("floor_mex:range", "tag outside B");
        sum += be32(B + static_cast<size_t>(p) + 8);
    }
    mxClassID id = code == 11 ? mxINT16_CLASS : code == 12 ? mxINT32_CLASS : mxSINGLE_CLASS;
    int64_t w = code == 11 ? 2 : 4;
    mwSize dims[2] = {1, static_cast<mwSize>(sum / w)};
    plhs[0] = mxCreateNumericArray(2, dims, id, mxREAL);
}
