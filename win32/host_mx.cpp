// libmx.dll of the test host: the built-in host unchanged, with its three mex
// operations renamed so that libmex.dll owns those names, and its call
// protocol running the module that the driver loaded.
#define mexPrintf qel_w32_host_print
#define mexErrMsgIdAndTxt qel_w32_host_error
#define mexWarnMsgIdAndTxt qel_w32_host_warn
#define mexFunction qel_w32_enter_module
#include "host.cpp"
#undef mexPrintf
#undef mexErrMsgIdAndTxt
#undef mexWarnMsgIdAndTxt
#undef mexFunction

#include "w32_host.h"

namespace {

qel_w32_entry g_module = nullptr;
std::jmp_buf *g_unwind = nullptr;  // set only while the module runs
std::string g_error_id;
std::string g_error_message;

}  // namespace

extern "C" void qel_w32_set_module(qel_w32_entry entry) { g_module = entry; }

namespace {

// A 32-bit Windows host promises a 4-byte aligned stack, not GCC's 16: the
// module is entered with the stack 4 bytes off a 16-byte boundary at the
// call, so code that assumed more (aligned SSE spills) would fault here.
void call_with_4_byte_stack(qel_w32_entry f, int nlhs, mxArray *plhs[], int nrhs,
                            const mxArray *prhs[]) {
    asm volatile(
        "mov %%esp, %%esi\n\t"
        "and $-16, %%esp\n\t"
        "sub $12, %%esp\n\t"
        "push %%edi\n\t"
        "push %%edx\n\t"
        "push %%ecx\n\t"
        "push %%ebx\n\t"
        "call *%%eax\n\t"
        "mov %%esi, %%esp"
        : "+a"(f), "+c"(plhs), "+d"(nrhs)
        : "b"(nlhs), "D"(prhs)
        : "esi", "memory", "cc");
}

}  // namespace

extern "C" std::jmp_buf *qel_w32_raise(const char *id, const char *message) {
    if (g_unwind == nullptr) return nullptr;
    g_error_id = id;
    g_error_message = message;
    return g_unwind;
}

// qel_host::call runs this in place of mexFunction.  A C++ exception thrown in
// libmex.dll cannot cross qel_core.mexw32: each DLL links its own static
// libgcc, whose DWARF unwinder knows only that DLL's frames.  So an error
// comes back here by longjmp, as it does in a C host, and only then becomes
// the HostError that call() catches, inside this DLL.  The module holds
// nothing across mexErrMsgIdAndTxt, and every array it created is in the
// host's list, so nothing leaks.
extern "C" void qel_w32_enter_module(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
    if (g_module == nullptr) throw qel_host::HostError{"qel_w32:noModule", "no module loaded"};
    std::jmp_buf target;
    g_unwind = &target;
    if (setjmp(target) != 0) {
        g_unwind = nullptr;
        throw qel_host::HostError{g_error_id, g_error_message};
    }
    call_with_4_byte_stack(g_module, nlhs, plhs, nrhs, prhs);
    g_unwind = nullptr;
}
