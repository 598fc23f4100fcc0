// The List argument shared by every command that reads listed tags.  A List
// with no rows but some columns (what List(mask,:) gives when nothing
// matches) has no position for any of its columns: every command must refuse
// it before reading one, whether or not it accepts an empty List.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expect_errors.h"

namespace {

TEST(ListArgument, NoRowsButColumnsIsRefusedByEveryCommand) {
    Array B = bytes(std::vector<uint8_t>(64, 0));
    Array cal = doubles({1, 1, 1, 1, 1, 1});
    Array none_by_1 = array_of(mxDOUBLE_CLASS, {0, 1});
    Array none_by_3 = array_of(mxDOUBLE_CLASS, {0, 3});
    Array none_by_3_by_2 = array_of(mxDOUBLE_CLASS, {0, 3, 2});
    struct Command { double code; const char *name; };
    const Command commands[] = {
        {8, "all_channel_info"}, {10, "evoked_short"},    {11, "raw_short"},
        {12, "raw_long"},        {13, "raw_float"},       {14, "dipole_waves"},
        {15, "digitized_points"}, {16, "uint32_to_double"}, {17, "int32_to_double"},
        {18, "float_to_double"}, {19, "short_to_double"},
    };
    for (const Command &c : commands) {
        auto args = [&](const Array &L) {
            std::vector<const mxArray *> a{B.get(), L.get()};
            if (c.code == 10) a.push_back(cal.get());  // CalXRnge, one per column
            return a;
        };
        expect_errors(c.code, c.name, {
            {"List 0 x 1", args(none_by_1), "qel_core:badArgument", "List"},
            {"List 0 x 3", args(none_by_3), "qel_core:badArgument", "List"},
            {"List 0 x 3 x 2", args(none_by_3_by_2), "qel_core:badArgument", "List"},
        });
    }
}

}  // namespace
