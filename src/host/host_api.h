// Test-side view of the built-in host: make argument arrays, call the module
// as a host would, and read back what it printed, warned and returned.
#ifndef QEL_HOST_API_H
#define QEL_HOST_API_H

#include <cstddef>
#include <string>
#include <vector>

#include "mex.h"

namespace qel_host {

// What mexErrMsgIdAndTxt throws to unwind a call.
struct HostError {
    std::string id;
    std::string message;
};

struct Warning {
    std::string id;
    std::string message;
};

// Everything one call left behind.  Owns the result arrays it holds.
struct CallResult {
    bool ok = false;
    std::string error_id;
    std::string error_message;
    std::vector<mxArray *> out;        // max(nlhs, 1) slots; unfilled ones are null
    std::vector<std::string> printed;  // one entry per mexPrintf
    std::vector<Warning> warnings;
    // Arrays the host freed on the module's behalf.  A module that releases
    // what it does not return leaves both at 0.
    size_t orphans = 0;               // after success: created, in no slot
    size_t created_before_error = 0;  // after an error: created before it

    CallResult() = default;
    CallResult(const CallResult &) = delete;
    CallResult &operator=(const CallResult &) = delete;
    CallResult(CallResult &&other) noexcept;
    CallResult &operator=(CallResult &&other) noexcept;
    ~CallResult();
};

// A new zero-filled array owned by the caller (free it with mxDestroyArray).
mxArray *make_array(mxClassID id, const std::vector<size_t> &dims, bool complex = false,
                    bool sparse = false);

// Runs mexFunction the way a host does: a slot array of max(nlhs, 1) entries,
// results handed to the caller, every array the call created but did not
// return (or all of them, when the call raised an error) released and counted
// in orphans or created_before_error.
CallResult call(int nlhs, const std::vector<const mxArray *> &args);

// The same protocol around another entry point: the tests' stand-ins for a
// module that gets ownership wrong.
typedef void (*Entry)(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);
CallResult call_entry(Entry entry, int nlhs, const std::vector<const mxArray *> &args);

// Arrays alive in the host right now; the leak tests compare it around calls.
size_t live_arrays();

// The text of a char array, one byte per element.
std::string string_of(const mxArray *a);

}  // namespace qel_host

#endif
