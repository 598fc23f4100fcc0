// The test host as two DLLs, the way 32-bit Windows MATLAB ships it: the
// array library libmx.dll (the built-in host, its call protocol and the
// arrays) and the extension library libmex.dll (printing, warnings and
// errors).  These are the few functions libmex.dll and the driver need from
// libmx.dll beyond the public mx operations.
#ifndef QEL_W32_HOST_H
#define QEL_W32_HOST_H

#include <csetjmp>

#include "mex.h"

extern "C" {

typedef void (*qel_w32_entry)(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);

// The loaded module's mexFunction; qel_host::call runs it.
void qel_w32_set_module(qel_w32_entry entry);

// Records the error that ends the running call and returns where to unwind
// to, or null when no call is running.
std::jmp_buf *qel_w32_raise(const char *id, const char *message);

// The built-in host's own recorders, behind libmex.dll's operations.
int qel_w32_host_print(const char *fmt, ...);
void qel_w32_host_warn(const char *id, const char *fmt, ...);
}

#endif
