// Tables of calls that must fail, for the unit tests.
#ifndef QEL_TEST_EXPECT_ERRORS_H
#define QEL_TEST_EXPECT_ERRORS_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/host_call.h"

// One call that must fail: qel_core(code, args...) raises `id`, its message
// starts with the command's name and holds `text`, and the call leaves no
// array of its own alive, nor any for the host to free.
struct ErrorCase {
    const char *what;
    std::vector<const mxArray *> args;
    const char *id;
    const char *text = "";
};

inline void expect_errors(double code, const char *cmd, const std::vector<ErrorCase> &cases) {
    Array c = scalar(code);
    for (const ErrorCase &k : cases) {
        std::vector<const mxArray *> all{c.get()};
        all.insert(all.end(), k.args.begin(), k.args.end());
        size_t live = qel_host::live_arrays();
        auto r = qel_host::call(1, all);
        SCOPED_TRACE(std::string(cmd) + ": " + k.what);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error_id, k.id) << r.error_message;
        EXPECT_EQ(r.error_message.rfind(cmd, 0), 0u) << r.error_message;
        EXPECT_NE(r.error_message.find(k.text), std::string::npos) << r.error_message;
        EXPECT_EQ(host_freed(r), "");
        EXPECT_EQ(qel_host::live_arrays(), live);
    }
}

#endif
