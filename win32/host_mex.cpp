// libmex.dll of the test host: the three extension operations the module
// imports.  Each formats its text here and hands it to libmx.dll, which keeps
// what the call printed and warned; an error unwinds the module by longjmp to
// the point where libmx.dll entered it.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "w32_host.h"

namespace {

std::string vformat(const char *fmt, va_list ap) {
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return std::string();
    std::string s(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&s[0], s.size(), fmt, ap);
    s.resize(static_cast<size_t>(n));
    return s;
}

}  // namespace

extern "C" int mexPrintf(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = vformat(fmt, ap);
    va_end(ap);
    return qel_w32_host_print("%s", s.c_str());
}

extern "C" void mexWarnMsgIdAndTxt(const char *id, const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = vformat(fmt, ap);
    va_end(ap);
    qel_w32_host_warn(id, "%s", s.c_str());
}

extern "C" void mexErrMsgIdAndTxt(const char *id, const char *fmt, ...) {
    // On the stack: longjmp runs no destructors.
    char message[2048];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(message, sizeof message, fmt, ap);
    va_end(ap);
    std::jmp_buf *target = qel_w32_raise(id, message);
    if (target == nullptr) {
        std::fprintf(stderr, "mexErrMsgIdAndTxt outside a call: %s: %s\n", id, message);
        std::abort();
    }
    std::longjmp(*target, 1);
}
