// The module's entry point: the no-argument call, then one operation chosen
// by the interval its command code falls in.
#include <cstdlib>
#include <memory>

#include "gateway/args.h"
#include "gateway/handlers.h"

namespace {

struct FreeDeleter {
    void operator()(char *p) const { std::free(p); }
};

void usage_and_banner(mxArray *plhs[]) {
    // Owned by a unique_ptr so that a host which unwinds by exception while
    // the usage text prints still releases it.
    std::unique_ptr<char, FreeDeleter> banner(
        static_cast<char *>(std::calloc(kBannerCapacity, 1)));
    if (!banner) fail("outOfMemory", "qel_core: cannot allocate the %d-byte banner", kBannerCapacity);
    print_usage(banner.get());
    plhs[0] = mxCreateString(banner.get());
}

// The comparisons are of doubles with exact constants, never of a truncated
// code: 2.5 selects command 3, and NaN fails every test and lands on 23.
void dispatch_command(double x, int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    if (x < 1) {
        int test = x <= 0.01 ? 1 : x <= 0.02 ? 2 : x <= 0.03 ? 3 : x <= 0.04 ? 4
                 : x <= 0.05 ? 5 : x <= 0.06 ? 6 : 0;
        if (test != 0) run_self_test(test, nlhs, plhs, nrhs, prhs);
        return;
    }
    if (x <= 1) check_fiff(nlhs, plhs, nrhs, prhs);
    else if (x <= 2) swap_uint32(nlhs, plhs, nrhs, prhs);
    else if (x <= 3) swap_int32(nlhs, plhs, nrhs, prhs);
    else if (x <= 4) swap_single(nlhs, plhs, nrhs, prhs);
    else if (x <= 5) swap_int16(nlhs, plhs, nrhs, prhs);
    else if (x <= 6) channel_info(nlhs, plhs, nrhs, prhs);
    else if (x <= 7) fiff_list(nlhs, plhs, nrhs, prhs);
    else if (x <= 8) all_channel_info(nlhs, plhs, nrhs, prhs);
    else if (x <= 9) unit_scale(nlhs, plhs, nrhs, prhs);
    else if (x <= 10) evoked_short(nlhs, plhs, nrhs, prhs);
    else if (x <= 11) raw_short(nlhs, plhs, nrhs, prhs);
    else if (x <= 12) raw_long(nlhs, plhs, nrhs, prhs);
    else if (x <= 13) raw_float(nlhs, plhs, nrhs, prhs);
    else if (x <= 14) dipole_waves(nlhs, plhs, nrhs, prhs);
    else if (x <= 15) digitized_points(nlhs, plhs, nrhs, prhs);
    else if (x <= 16) uint32_to_double(nlhs, plhs, nrhs, prhs);
    else if (x <= 17) int32_to_double(nlhs, plhs, nrhs, prhs);
    else if (x <= 18) float_to_double(nlhs, plhs, nrhs, prhs);
    else if (x <= 19) short_to_double(nlhs, plhs, nrhs, prhs);
    else if (x <= 20) matrix_to_double(nlhs, plhs, nrhs, prhs);
    else if (x <= 21) conversion_matrix(nlhs, plhs, nrhs, prhs);
    else if (x <= 22) int8_bytes(nlhs, plhs, nrhs, prhs);
    else add_uint8_volumes(nlhs, plhs, nrhs, prhs);
}

}  // namespace

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    if (nrhs <= 0) {
        usage_and_banner(plhs);
        return;
    }
    Doubles code = arg_doubles("qel_core", prhs[0], 0, "command code", 1);
    dispatch_command(code.data[0], nlhs, plhs, nrhs, prhs);
}
