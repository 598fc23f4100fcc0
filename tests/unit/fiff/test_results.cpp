// How many results each record command stores for nlhs 0, 1, 2, ..., and that
// the module itself releases the results it makes but has no slot for.  The
// host sizes the slot array at exactly max(nlhs, 1), so a store past it shows
// under ASan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fiff/fiff_fixtures.h"

namespace {

using namespace fiff_test;

// A file with one tag of each record kind, and the arguments for every command.
struct Calls {
    // Owns the input arrays. Command below keeps bare pointers to them, so a Calls must outlive
    // the commands built from it.
    Array B, R, chan, n, kind_coil, evoked, raw, dipole, point, trans, cal;
};

Calls calls() {
    FiffWriter w;
    w.file_id();
    int32_t ch = w.tag(kChInfo, kChInfoType, channel_record(1).bytes());
    int32_t ev = evoked_tag(w, 0, 1, {1, 2, 3});
    // One int tag serves commands 11 to 14 alike: its 12 bytes read as six shorts, three longs or
    // three floats.
    int32_t raw = w.tag(kDataBuffer, kIntType, be_words({1, 2, 3}));
    int32_t pt = w.tag(kDigPoint, kDigPointType, be_words({1, 2, 3, 4, 5}));
    const float run24[24] = {1, 2, 3};
    int32_t tr = transform_tag(w, 1, 2, run24);
    Calls c;
    c.B = bytes(w.bytes);
    c.R = bytes(channel_record(2).bytes());
    c.chan = doubles({double(ch), double(ch)});
    c.n = scalar(static_cast<double>(w.bytes.size()));
    c.kind_coil = doubles({1, 3012, 2, 0}, 2);
    c.evoked = scalar(ev);
    c.raw = scalar(raw);
    c.dipole = scalar(raw);
    c.point = scalar(pt);
    c.trans = scalar(tr);
    c.cal = scalar(2);
    return c;
}

struct Command {
    double code;
    int results;  // how many the command makes
    std::vector<const mxArray *> args;
};

// The order test below picks entries by index: 2 is code 7, 3 is code 8 and 11 is code 21. New
// rows belong at the end, or those indexes must change.
std::vector<Command> commands(const Calls &c) {
    return {
        {1, 1, {c.B.get()}},
        {6, 8, {c.R.get()}},
        {7, 4, {c.B.get(), c.n.get()}},
        {8, 8, {c.B.get(), c.chan.get()}},
        {9, 1, {c.kind_coil.get()}},
        {10, 1, {c.B.get(), c.evoked.get(), c.cal.get()}},
        {11, 1, {c.B.get(), c.raw.get()}},
        {12, 1, {c.B.get(), c.raw.get()}},
        {13, 1, {c.B.get(), c.raw.get()}},
        {14, 1, {c.B.get(), c.dipole.get()}},
        {15, 1, {c.B.get(), c.point.get()}},
        {21, 2, {c.B.get(), c.trans.get()}},
    };
}

qel_host::CallResult call(int nlhs, const Command &cmd) {
    Array code = scalar(cmd.code);
    // The command code goes first, ahead of the command's own arguments. Its array dies on return,
    // so it does not count in the caller's live array totals.
    std::vector<const mxArray *> all{code.get()};
    all.insert(all.end(), cmd.args.begin(), cmd.args.end());
    return qel_host::call(nlhs, all);
}

TEST(RecordResults, StoresMaxOfNlhsAndOneAndReleasesTheRest) {
    Calls c = calls();
    for (const Command &cmd : commands(c)) {
        for (int nlhs : {0, 1, 2, 3, 4, 8}) {
            SCOPED_TRACE("code " + std::to_string(cmd.code) + ", nlhs " + std::to_string(nlhs));
            size_t before = qel_host::live_arrays();
            {
                auto r = call(nlhs, cmd);
                ASSERT_TRUE(r.ok) << r.error_message;
                // nlhs 0 still leaves one slot. Code 7 makes 4 results: with nlhs 3 three are
                // stored and one is released, with nlhs 8 four are stored and slots 4 to 7 stay
                // null.
                size_t slots = nlhs > 1 ? nlhs : 1;
                ASSERT_EQ(r.out.size(), slots);
                size_t stored = std::min<size_t>(slots, cmd.results);
                for (size_t s = 0; s < slots; ++s)
                    EXPECT_EQ(r.out[s] != nullptr, s < stored) << "slot " << s;
                EXPECT_EQ(host_freed(r), "");
                // A result neither stored nor released would raise this count above the stored
                // ones.
                EXPECT_EQ(qel_host::live_arrays(), before + stored);
            }
            // The inner scope has ended, so r and the arrays it held are gone.
            EXPECT_EQ(qel_host::live_arrays(), before);
        }
    }
}

// With fewer slots than results, the stored ones are still the first ones.
TEST(RecordResults, FirstSlotsKeepTheirOrder) {
    Calls c = calls();
    auto list = call(2, commands(c)[2]);
    ASSERT_TRUE(list.ok);
    EXPECT_EQ(values<int32_t>(list.out[0])[0], 100);  // kind
    EXPECT_EQ(values<int32_t>(list.out[1])[0], 31);   // type
    auto chan = call(1, commands(c)[3]);
    ASSERT_TRUE(chan.ok);
    EXPECT_EQ(values<int32_t>(chan.out[0]), (std::vector<int32_t>{-1, -1}));  // ScanNo
    // nlhs 0 still returns the first of the two results.
    auto trans = call(0, commands(c)[11]);
    ASSERT_TRUE(trans.ok);
    EXPECT_EQ(dims_of(trans.out[0]), (std::vector<size_t>{1, 2}));
}

TEST(RecordResults, FailedCallsLeaveNothingBehind) {
    Calls c = calls();
    Array far = scalar(1e6);
    Array nan = scalar(NAN);
    // Taken after the two bad arguments exist, so they are part of the baseline.
    size_t before = qel_host::live_arrays();
    for (double code : {6.0, 8.0, 10.0, 11.0, 14.0, 15.0, 21.0}) {
        // 1e6 converts to a position but lies past the end of the file; NaN cannot be converted at
        // all.
        for (const mxArray *bad : {far.get(), nan.get()}) {
            // Code 6 takes a record instead of a list, so it gets a double scalar in its place and
            // bad goes unused. Code 10 also takes a calibration argument.
            auto r = code == 6   ? run(8, code, {c.n.get()})
                     : code == 10 ? run(1, code, {c.B.get(), bad, c.cal.get()})
                                  : run(8, code, {c.B.get(), bad});
            EXPECT_FALSE(r.ok) << code;
            EXPECT_TRUE(r.out.empty()) << code;
            EXPECT_EQ(host_freed(r), "") << code;
        }
        EXPECT_EQ(qel_host::live_arrays(), before) << code;
    }
}

}  // namespace
