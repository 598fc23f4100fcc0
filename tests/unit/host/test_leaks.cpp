// Ownership over many calls: every array a call creates is either handed back
// or released by the module itself, on the error paths as well as the normal
// ones, and nothing the module allocates itself outlives the call.
// LeakSanitizer (the ASan build) sees any heap block the module forgets;
// live_arrays() sees host arrays, and host_freed() what the host had to free
// because the module did not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gateway/args.h"
#include "support/fiff_writer.h"
#include "support/host_call.h"

namespace {

// One tag of every form the record commands read, after the file id.
struct Fixture {
    std::vector<uint8_t> file;
    int32_t ch, evoked, raw16, raw32, rawf, dig, trans, mat, dipole, neg;

    Fixture() {
        FiffWriter w;
        w.file_id();
        ch = w.header(203, 30, 96);
        w.i32(1).i32(1).i32(1).f32(1.0f).f32(2.0f).i32(3012).zeros(48).i32(112).i32(0).zeros(16);
        evoked = w.header(300, 16, 12);
        w.f32(0.5f).f32(2.0f).i16(3).i16(-4);
        raw16 = w.tag(300, 2, be_shorts({1, -2, 3}));
        raw32 = w.tag(300, 3, be_words({7, -8}));
        rawf = w.tag(300, 4, be_floats({1.5f, -2.5f}));
        dig = w.tag(213, 33, be_words({1, 2, 0, 0, 0}));
        trans = w.header(222, 35, 104);
        w.i32(4).i32(5).zeros(96);
        mat = w.header(302, 0x40000004, 20);
        w.f32(1).f32(2).i32(2).i32(1).i32(2);
        dipole = w.tag(1310, 4, be_floats({1, 2, 3}));
        neg = w.header(300, 2, -4);  // a negative size, the last tag
        file = w.bytes;
    }
};

struct Case {
    const char *what;
    int nlhs;
    double code;
    std::vector<const mxArray *> args;
    bool ok;                 // the call is meant to succeed
    bool with_code = true;   // false: the no-argument usage call
};

}  // namespace

TEST(Leaks, ManyCallsOfEveryCommandLeaveNoArrayBehind) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Fixture f;
    size_t start = qel_host::live_arrays();
    {
        Array B = bytes(f.file);
        Array short_B = bytes(std::vector<uint8_t>(f.file.begin(), f.file.begin() + 40));
        Array none = array_of(mxDOUBLE_CLASS, {0, 0});
        Array cell = array_of(mxCELL_CLASS, {1, 2});
        Array i32 = array_of(mxINT32_CLASS, {1, 1});
        Array zero = scalar(0), one = scalar(1), two = scalar(2), big = scalar(1e12),
              nanv = scalar(nan), half = scalar(0.5);
        Array forty = scalar(40);
        Array len = scalar(static_cast<double>(f.file.size()));
        Array ch = scalar(f.ch), ch2 = doubles({double(f.ch), double(f.ch)});
        Array evk = scalar(f.evoked), cal = doubles({3.0});
        Array raws = doubles({double(f.raw16), double(f.raw16)});
        Array r32 = scalar(f.raw32), rf = scalar(f.rawf), dig = doubles({double(f.dig), double(f.dig)});
        Array trans = scalar(f.trans), mat = scalar(f.mat), dip = scalar(f.dipole);
        Array neg = scalar(f.neg), past = scalar(static_cast<double>(f.file.size()));
        Array record = bytes(std::vector<uint8_t>(f.file.begin() + f.ch + 16,
                                                  f.file.begin() + f.ch + 112));
        Array kindcoil = doubles({1, 3012, 2, 1, 1, 9999}, 2);
        Array kindcoil_row = doubles({1, 3012});
        Array single_one = array_of(mxSINGLE_CLASS, {1, 1});
        *static_cast<float *>(mxGetData(single_one.get())) = 1.5f;
        Array vol = array_of(mxUINT8_CLASS, {2, 2, 3});
        Array vol2 = array_of(mxUINT8_CLASS, {2, 2, 2});
        for (size_t i = 0; i < 12; ++i) static_cast<uint8_t *>(mxGetData(vol.get()))[i] = uint8_t(i * 20);
        Array color = doubles({10, 20, 30});

        auto c = [](const Array &a) -> const mxArray * { return a.get(); };
        std::vector<Case> cases = {
            {"usage", 0, 0, {}, true, false},
            {"usage, nlhs 1", 1, 0, {}, true, false},
            {"self-test 1", 1, 0, {c(half)}, true},
            {"self-test 1, no value", 1, 0, {}, false},
            {"self-test 2", 1, 0.02, {c(single_one)}, true},
            {"self-test 4, short", 1, 0.04, {c(none)}, false},
            {"self-test 5", 1, 0.05, {c(B)}, true},
            {"no result", 1, 0.5, {}, true},
            {"check_fiff", 1, 1, {c(B)}, true},
            {"check_fiff, cell", 1, 1, {c(cell)}, false},
            {"swap_uint32", 1, 2, {c(B), c(two)}, true},
            {"swap_int32, count too big", 1, 3, {c(B), c(big)}, false},
            {"swap_single", 1, 4, {c(B)}, true},
            {"swap_int16, NaN count", 1, 5, {c(B), c(nanv)}, false},
            {"channel_info", 8, 6, {c(record)}, true},
            {"channel_info, short record", 8, 6, {c(short_B)}, false},
            {"channel_info, one slot", 1, 6, {c(record)}, true},
            {"fiff_list", 4, 7, {c(B), c(len)}, true},
            {"fiff_list, past the end", 4, 7, {c(B), c(big)}, false},
            {"fiff_list, header cut", 4, 7, {c(short_B), c(forty)}, true},
            {"all_channel_info", 8, 8, {c(B), c(ch2)}, true},
            {"all_channel_info, int32 list", 8, 8, {c(B), c(i32)}, false},
            {"unit_scale", 1, 9, {c(kindcoil)}, true},
            {"unit_scale, one row", 1, 9, {c(kindcoil_row)}, false},
            {"evoked_short", 1, 10, {c(B), c(evk), c(cal)}, true},
            {"evoked_short, no CalXRnge", 1, 10, {c(B), c(evk)}, false},
            {"raw_short", 1, 11, {c(B), c(raws)}, true},
            {"raw_short, negative size", 1, 11, {c(B), c(neg)}, false},
            {"raw_long", 1, 12, {c(B), c(r32)}, true},
            {"raw_long, past the end", 1, 12, {c(B), c(past)}, false},
            {"raw_float", 1, 13, {c(B), c(rf)}, true},
            {"raw_float, empty list", 1, 13, {c(B), c(none)}, true},
            {"dipole_waves", 1, 14, {c(B), c(dip)}, true},
            {"dipole_waves, empty list", 1, 14, {c(B), c(none)}, false},
            {"digitized_points", 1, 15, {c(B), c(dig)}, true},
            {"digitized_points, cut", 1, 15, {c(short_B), c(dig)}, false},
            {"uint32_to_double", 1, 16, {c(B), c(r32)}, true},
            {"int32_to_double, cell list", 1, 17, {c(B), c(cell)}, false},
            {"float_to_double", 1, 18, {c(B), c(rf)}, true},
            {"short_to_double", 1, 19, {c(B), c(raws)}, true},
            {"short_to_double, NaN position", 1, 19, {c(B), c(nanv)}, false},
            {"matrix_to_double", 1, 20, {c(B), c(mat)}, true},
            {"matrix_to_double, size below 12", 1, 20, {c(B), c(r32)}, false},
            {"conversion_matrix", 2, 21, {c(B), c(trans)}, true},
            {"conversion_matrix, one slot", 1, 21, {c(B), c(trans)}, true},
            {"conversion_matrix, cut", 2, 21, {c(short_B), c(one)}, false},
            {"int8_bytes", 1, 22, {c(B), c(ch)}, true},
            {"int8_bytes, too few arguments", 1, 22, {c(B)}, false},
            {"add_uint8_volumes", 1, 23, {c(vol), c(vol), c(half), c(half), c(color)}, true},
            {"add_uint8_volumes, NaN code", 1, nan, {c(vol), c(vol), c(half), c(half), c(color)}, true},
            {"add_uint8_volumes, small cdata2", 1, 23, {c(vol), c(vol2), c(half), c(half), c(color)}, false},
            {"add_uint8_volumes, zero weights", 1, 23, {c(vol), c(vol), c(zero), c(zero), c(color)}, false},
        };
        auto run_case = [&](const Case &k) {
            if (!k.with_code) return qel_host::call(k.nlhs, {});
            Array code = scalar(k.code);
            std::vector<const mxArray *> all{code.get()};
            all.insert(all.end(), k.args.begin(), k.args.end());
            return qel_host::call(k.nlhs, all);
        };

        // First round: each case does what it is meant to, so both the
        // result path and the error path are really taken below.
        size_t before = qel_host::live_arrays();
        for (const Case &k : cases) {
            qel_host::CallResult r = run_case(k);
            EXPECT_EQ(r.ok, k.ok) << k.what << ": " << r.error_id << " " << r.error_message;
            if (!r.ok) {
                EXPECT_EQ(r.error_id.compare(0, 9, "qel_core:"), 0) << k.what << ": " << r.error_id;
            }
            EXPECT_EQ(host_freed(r), "") << k.what;
        }
        ASSERT_EQ(qel_host::live_arrays(), before);

        const size_t kCalls = 100000;
        size_t calls = 0;
        while (calls < kCalls) {
            for (const Case &k : cases) {
                ASSERT_EQ(host_freed(run_case(k)), "") << k.what << ", call " << calls;
                ++calls;
            }
            ASSERT_EQ(qel_host::live_arrays(), before) << "after " << calls << " calls";
        }
    }
    EXPECT_EQ(qel_host::live_arrays(), start);
}

// Stand-ins for the module, run through the same call protocol: each makes
// three results, as the record commands do, and differs only in what it does
// with the ones that have no slot.  The check the tests above use must pass
// the module's own release and fail the two ways of getting it wrong.
namespace {

void make_three(mxArray *made[3]) {
    for (int i = 0; i < 3; ++i) made[i] = mxCreateDoubleMatrix(1, 1, mxREAL);
}

void releases_unused(int nlhs, mxArray *plhs[], int, const mxArray *[]) {
    mxArray *made[3];
    make_three(made);
    store_results(nlhs, plhs, made, 3);
}

void keeps_unused(int nlhs, mxArray *plhs[], int, const mxArray *[]) {
    mxArray *made[3];
    make_three(made);
    int slots = nlhs > 1 ? nlhs : 1;
    for (int i = 0; i < 3 && i < slots; ++i) plhs[i] = made[i];
}

void fails_after_making(int, mxArray *[], int, const mxArray *[]) {
    mxArray *made[3];
    make_three(made);
    fail("badValue", "stand-in: an error after making its results");
}

}  // namespace

TEST(Leaks, CheckFailsAModuleThatLeavesArraysToTheHost) {
    size_t before = qel_host::live_arrays();
    for (int nlhs : {0, 1, 2, 3}) {
        SCOPED_TRACE("nlhs " + std::to_string(nlhs));
        size_t unused = nlhs >= 3 ? 0 : 3 - std::max(nlhs, 1);
        EXPECT_EQ(host_freed(qel_host::call_entry(releases_unused, nlhs, {})), "");
        qel_host::CallResult kept = qel_host::call_entry(keeps_unused, nlhs, {});
        ASSERT_TRUE(kept.ok);
        EXPECT_EQ(kept.orphans, unused);
        EXPECT_EQ(host_freed(kept).empty(), unused == 0);
        qel_host::CallResult failed = qel_host::call_entry(fails_after_making, nlhs, {});
        ASSERT_FALSE(failed.ok);
        EXPECT_EQ(failed.created_before_error, 3u);
        EXPECT_NE(host_freed(failed), "");
    }
    // The count of live arrays alone cannot tell: the host freed them all.
    EXPECT_EQ(qel_host::live_arrays(), before);
}
