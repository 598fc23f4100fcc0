// The command-code rule, the usage path and the self-tests.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/fiff_writer.h"
#include "support/host_call.h"

namespace {

// Each command answers a call with no further arguments with a badArgument
// error naming itself, which tells which handler the code selected.
std::string selected(double code) {
    auto r = run(1, code);
    if (r.ok) return "<ok>";
    // Error messages start with the handler's name and a colon. Without a colon, find returns npos
    // and the whole message is kept, which then matches no handler name.
    return r.error_message.substr(0, r.error_message.find(':'));
}

TEST(Dispatch, IntervalRuleSelectsOneCommand) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // From 2 to 22, command k takes codes above k - 1 up to and including k: 2 selects
    // swap_uint32, while 2.0000001 already selects swap_int32. Anything above 22 goes to the last
    // command, and so does NaN, for which every ordered comparison is false.
    struct Case { double code; const char *handler; } cases[] = {
        {1, "check_fiff"},        {1.5, "swap_uint32"},       {2, "swap_uint32"},
        {2.0000001, "swap_int32"}, {2.5, "swap_int32"},        {4, "swap_single"},
        {5, "swap_int16"},        {6, "channel_info"},        {7, "fiff_list"},
        {8, "all_channel_info"},  {9, "unit_scale"},          {10, "evoked_short"},
        {11, "raw_short"},        {12, "raw_long"},           {13, "raw_float"},
        {14, "dipole_waves"},     {15, "digitized_points"},   {16, "uint32_to_double"},
        {17, "int32_to_double"},  {18, "float_to_double"},    {19, "short_to_double"},
        {20, "matrix_to_double"}, {21, "conversion_matrix"},  {22, "int8_bytes"},
        {22.5, "add_uint8_volumes"}, {1e9, "add_uint8_volumes"}, {inf, "add_uint8_volumes"},
        {nan, "add_uint8_volumes"}, {0, "self-test"},        {-7, "self-test"},
        {-inf, "self-test"},       {0.015, "self-test"},     {0.06, "self-test"},
    };
    for (const Case &c : cases) EXPECT_EQ(selected(c.code), c.handler) << "code " << c.code;
}

TEST(Dispatch, CodesAboveSixHundredthsBelowOneReturnNothing) {
    // The gap between the self-tests, whose highest code tried above is 0.06, and command 1. The
    // interval rule does not extend down here: 0.999 is not rounded up to check_fiff.
    for (double code : {0.07, 0.5, 0.999}) {
        auto r = run(1, code);
        ASSERT_TRUE(r.ok) << code;
        // The call succeeds and leaves the result slot unset, so the slot must be tested for null
        // before it is read.
        EXPECT_EQ(r.out[0], nullptr) << code;
    }
}

TEST(Dispatch, SelectsByFirstElementOfCodeArray) {
    // The later elements are valid codes as well, so acting on 7 or 23 would give a visibly
    // different outcome from the single 1 expected here.
    Array code = doubles({1, 7, 23});
    Array b = bytes({0, 0, 0, 100, 0, 0, 0, 31, 0, 0, 0, 20, 0, 0, 0, 0});
    auto r = qel_host::call(1, {code.get(), b.get(), b.get()});  // extra argument ignored
    ASSERT_TRUE(r.ok) << r.error_message;
    EXPECT_EQ(values<int32_t>(r.out[0]), std::vector<int32_t>{1});
}

TEST(Dispatch, BadCodeArgument) {
    Array empty = array_of(mxDOUBLE_CLASS, {0, 0});
    Array i32 = array_of(mxINT32_CLASS, {1, 1});
    // Complex and sparse arrays still have class double, so testing the class alone would let
    // these two through.
    Array cplx(qel_host::make_array(mxDOUBLE_CLASS, {1, 1}, true));
    Array sparse(qel_host::make_array(mxDOUBLE_CLASS, {1, 1}, false, true));
    Array cell = array_of(mxCELL_CLASS, {1, 1});
    for (const mxArray *a : {empty.get(), i32.get(), cplx.get(), sparse.get(), cell.get()}) {
        auto r = qel_host::call(1, {a});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error_id, "qel_core:badArgument");
    }
}

TEST(Usage, NoArgumentsPrintsUsageAndReturnsBanner) {
    // A result is expected even with nlhs 0, because MATLAB lets a MEX function fill the first
    // slot in that case and shows it as ans.
    for (int nlhs : {0, 1}) {
        auto r = qel_host::call(nlhs, {});
        ASSERT_TRUE(r.ok);
        // Fatal, since the fixed indices 23 and 48 below need the full list of 56 lines.
        ASSERT_EQ(r.printed.size(), 56u);
        EXPECT_EQ(r.printed.front(), "USAGE\n");
        EXPECT_EQ(r.printed[23], "   [ScanNo,LogNo,kind,cal,coil.pos,unit,name]\n");
        EXPECT_EQ(r.printed[48], "   L=qel_core(20,fiff.B,L(1,1);\n");
        EXPECT_EQ(r.printed.back(), "  color 0:black, 1:white\n");
        // Each printed entry has to be exactly one line: a newline at the end and none inside.
        for (const std::string &line : r.printed) {
            EXPECT_EQ(line.back(), '\n');
            EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
        }
        std::string banner = qel_host::string_of(r.out[0]);
        EXPECT_EQ(banner.substr(0, 45), "A program for Neuromagnetometer, VectorView \n");
        // 33 is the length of the expected last line, newline included; the 45 above does the same
        // for the first line.
        EXPECT_EQ(banner.substr(banner.size() - 33), "First released on Feb 5th, 2010 \n");
        EXPECT_EQ(std::count(banner.begin(), banner.end(), '\n'), 3);
        EXPECT_LE(banner.size(), 254u);
        EXPECT_EQ(mxGetM(r.out[0]), 1u);
    }
}

TEST(SelfTest, DoubleSingleAndBigEndianPaths) {
    // The temporary array lives until the end of the full expression, so the raw pointer stays
    // valid throughout the call. Code 0 returns twice its input: 3.5 gives 7.
    auto t1 = run(1, 0, {scalar(3.5).get()});
    ASSERT_TRUE(t1.ok);
    EXPECT_EQ(values<double>(t1.out[0])[0], 7.0);
    EXPECT_EQ(values<double>(run(1, -7, {scalar(-0.25).get()}).out[0])[0], -0.5);
    // NaN does not compare equal to itself, so it needs isnan rather than EXPECT_EQ.
    EXPECT_TRUE(std::isnan(values<double>(run(1, 0, {scalar(NAN).get()}).out[0])[0]));

    Array single = array_of(mxSINGLE_CLASS, {1, 1});
    float tenth = 0.1f;
    std::memcpy(mxGetData(single.get()), &tenth, 4);
    auto t2 = run(1, 0.015, {single.get()});
    // This is the exact value of the single 0.1f written as a double. Code 0.015 must widen it
    // unchanged, and 0.025 below must return it still as a single.
    EXPECT_EQ(values<double>(t2.out[0])[0], 0.100000001490116119384765625);
    auto t3 = run(1, 0.025, {single.get()});
    EXPECT_EQ(mxGetClassID(t3.out[0]), mxSINGLE_CLASS);
    EXPECT_EQ(values<float>(t3.out[0])[0], 0.1f);

    // The first four bytes are 1.0f in big-endian order. The fifth is there to show that bytes
    // after the value are ignored.
    Array one = bytes({0x3F, 0x80, 0, 0, 0x99});
    EXPECT_EQ(values<float>(run(1, 0.035, {one.get()}).out[0])[0], 1.0f);
    Array m2 = bytes({0xFF, 0xFF, 0xFF, 0xFE, 0x01});
    for (double code : {0.045, 0.06}) {
        auto r = run(1, code, {one.get()});
        EXPECT_EQ(mxGetClassID(r.out[0]), mxINT32_CLASS);
        // The same four bytes now read as an integer, so they give the bit pattern 0x3F800000
        // rather than 1.
        EXPECT_EQ(values<int32_t>(r.out[0])[0], 0x3F800000);
        EXPECT_EQ(values<int32_t>(run(1, code, {m2.get()}).out[0])[0], -2);
    }
}

TEST(SelfTest, BrokenPreconditionsRaise) {
    EXPECT_EQ(run(1, 0).error_id, "qel_core:badArgument");
    // Three bytes are one short of the 4-byte value that this self-test reads, so it must raise an
    // error instead of reading past the end.
    EXPECT_EQ(run(1, 0.045, {bytes({1, 2, 3}).get()}).error_id, "qel_core:outOfRange");
    EXPECT_EQ(run(1, 0, {bytes({1}).get()}).error_id, "qel_core:badArgument");
}

}  // namespace
