// Loads qel_core.mexw32 the way 32-bit Windows MATLAB does (LoadLibrary,
// then mexFunction by name) and runs it through the test host's libmx.dll
// and libmex.dll: the command-code rule, the usage text and banner, every
// command on one small fixture with exact expected values, and the errors and
// warnings with their identifiers.  Prints one line per failed check and
// exits non-zero if any failed.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "support/fiff_writer.h"
#include "support/host_call.h"
#include "w32_host.h"

namespace {

// Both counters change only in expect(). main() prints them at the end and derives the exit code
// from g_failures.
int g_checks = 0;
int g_failures = 0;
// Printed in brackets on FAIL lines. Each test function sets it first, so a failure names its
// group without passing the name to every check.
const char *g_group = "";

// Hands ok back so that a caller can stop before it dereferences or indexes something the check
// has just found missing. A failure is recorded and the run goes on.
bool expect(bool ok, const std::string &what) {
    ++g_checks;
    if (!ok) {
        ++g_failures;
        std::printf("FAIL [%s] %s\n", g_group, what.c_str());
    }
    return ok;
}

// Every call is also held to ownership: the module releases each array it
// made and did not return, on errors too, and leaves none for the host.
void expect_released(const qel_host::CallResult &r, const std::string &what) {
    // host_freed() gives an empty string only when both of its counts, orphans and
    // created_before_error, are 0, so one test covers normal returns and errors alike.
    std::string freed = host_freed(r);
    expect(freed.empty(), what + ": the host freed " + freed);
}

// Makes two checks, but the return value reflects only whether the call succeeded. A call that
// leaked is reported and its results are still compared. Callers read r.out only after this
// returned true.
bool expect_ok(const qel_host::CallResult &r, const std::string &what) {
    expect_released(r, what);
    return expect(r.ok, what + ": call failed with " + r.error_id + ": " + r.error_message);
}

// Joins the sizes with x for messages: {2, 3} gives 2x3, and an empty vector gives an empty
// string.
std::string dims_text(const std::vector<size_t> &d) {
    std::string s;
    for (size_t i = 0; i < d.size(); ++i) s += (i ? "x" : "") + std::to_string(d[i]);
    return s;
}

// Used only to print elements of differing types through one %.17g format; 17 significant digits
// tell any two finite doubles apart. The comparison itself works on the raw bytes, not on this
// conversion.
template <typename T>
double as_double(T v) { return static_cast<double>(v); }

// Class, dimensions and every element bit for bit (so -0 and NaN payloads
// count): the module must be bit-exact.
template <typename T>
void expect_array(const mxArray *a, mxClassID id, const std::vector<size_t> &dims,
                  const std::vector<T> &want, const std::string &what) {
    // The checks below dereference the array, so a missing result ends here. A wrong class or
    // shape does not end the function, so one call can report both.
    if (!expect(a != nullptr, what + ": no result")) return;
    expect(mxGetClassID(a) == id, what + ": class " + std::to_string(mxGetClassID(a)) +
                                      ", want " + std::to_string(id));
    expect(dims_of(a) == dims, what + ": dims " + dims_text(dims_of(a)) + ", want " + dims_text(dims));
    std::vector<T> got = values<T>(a);
    // The loop below indexes both vectors with one counter, so their lengths must agree first.
    if (!expect(got.size() == want.size(), what + ": " + std::to_string(got.size()) +
                                               " elements, want " + std::to_string(want.size())))
        return;
    // memcmp instead of ==, which would accept -0 for 0 and reject a NaN against the same NaN.
    // Only the first differing element is reported, and elements that match add nothing to the
    // check count.
    for (size_t i = 0; i < got.size(); ++i) {
        if (std::memcmp(&got[i], &want[i], sizeof(T)) != 0) {
            char buf[160];
            std::snprintf(buf, sizeof buf, ": element %u is %.17g, want %.17g", unsigned(i),
                          as_double(got[i]), as_double(want[i]));
            expect(false, what + buf);
            return;
        }
    }
}

// Only the identifier has to match; the module's message is shown on failure but not compared.
// Ownership is checked here too, which covers arrays the module had made before it raised the
// error.
void expect_error(const qel_host::CallResult &r, const char *id, const std::string &what) {
    expect_released(r, what);
    expect(!r.ok && r.error_id == id, what + ": want error " + id + ", got " +
                                          (r.ok ? std::string("success") : r.error_id + ": " + r.error_message));
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------------------
// The fixture: a small FIFF file whose tags, after the 5-byte one at 36, all
// start at odd positions, so every reader works unaligned.
struct Fixture {
    std::vector<uint8_t> bytes;
    // Byte offsets of the tag headers in bytes, counted from 0. The data of a tag starts 16 bytes
    // later, as test_channels relies on when it cuts out the record of ch2.
    int32_t int8_tag, ch1, ch2, ev1, ev2, rs1, rs2, rl1, rl2, rf1, rf2, dip1, dip2, dig1, dig2,
        w1, w2, mat_f, mat_i, trans;
    // Parallel lists with one entry per tag in file order, the file id first. test_tags compares
    // them with the first three results of command 7.
    std::vector<int32_t> kinds, types, sizes;
};

// The array reference of 17 makes the compiler insist on exactly 16 name bytes plus the
// terminator, so a miscounted literal does not build. The sizes add up as 6 * 4 + 12 * 4 + 2 * 4 +
// 16 = 96.
std::vector<uint8_t> channel_record(int32_t scan, int32_t log, int32_t kind, float range, float cal,
                                    int32_t coil, float pos0, int32_t unit, int32_t mult,
                                    const char (&name)[17]) {
    FiffWriter w;
    w.i32(scan).i32(log).i32(kind).f32(range).f32(cal).i32(coil);
    // Steps of 0.5 are exact in single precision, so test_channels can recompute the same twelve
    // values and compare them bit for bit. From -1 they run up to 4.5, from 3 up to 8.5.
    for (int k = 0; k < 12; ++k) w.f32(pos0 + 0.5f * static_cast<float>(k));
    w.i32(unit).i32(mult);
    // Stops at 16, which leaves out the terminator of the literal. Commands 6 and 8 are expected
    // to return only the first 8 of these bytes.
    for (int k = 0; k < 16; ++k) w.u8(static_cast<uint8_t>(name[k]));
    return w.bytes;  // 96 bytes: the 88 the module reads and the rest of the name
}

// Builds the file image and, alongside it, what the tests expect to read back. Adding, removing or
// reordering tags moves the later offsets, so tests must use the recorded positions rather than
// numbers.
Fixture make_fixture() {
    Fixture f;
    FiffWriter w;
    // Records kind, type and size in the same step that writes the tag, so the expected lists
    // cannot drift from the file. Returns the position that the tests later pass to the module.
    auto add = [&](int32_t kind, int32_t type, const std::vector<uint8_t> &data) {
        f.kinds.push_back(kind);
        f.types.push_back(type);
        f.sizes.push_back(static_cast<int32_t>(data.size()));
        return w.tag(kind, type, data);
    };
    // file_id() writes its tag without going through add, so its entry is entered by hand. It must
    // come before the first add to keep the lists in file order.
    f.kinds.push_back(100), f.types.push_back(31), f.sizes.push_back(20);
    w.file_id();
    // Five data bytes after a 16-byte header move the next tag from 36 to 57. The later data sizes
    // are even, so the offsets stay odd. 0x80 and 0xFF show whether command 22 treats the bytes as
    // signed.
    f.int8_tag = add(3000, 1, {0x41, 0x80, 0xFF, 0x00, 0x7F});
    f.ch1 = add(203, 30, channel_record(1, 101, 1, 1.0f, 2.5f, 3012, -1.0f, 112, -15,
                                        "MEG 0113\0\x01\x02\x03\x04\x05\x06\x07"));
    // The name literal is split after \xC8 because E is a hex digit and would otherwise be taken
    // into the escape. The byte 0xC8 has its top bit set, which separates the uint8 name of
    // command 6 from the int8 name of command 8.
    f.ch2 = add(203, 30, channel_record(2, 202, 2, 0.5f, 4.0f, 3021, 3.0f, 107, 0,
                                        "\xC8" "EG 0112\xFFXYZ\0\0\0\0"));
    // Two floats, here 0.5 and 2, precede the four samples. The samples include both ends of the
    // 16-bit range, so a sum kept in 16 bits would show up.
    f.ev1 = add(302, 2, [] { FiffWriter e; e.f32(0.5f).f32(2.0f).i16(1).i16(-2).i16(32767).i16(-32768); return e.bytes; }());
    f.ev2 = add(302, 2, [] { FiffWriter e; e.f32(-1.0f).f32(0.25f).i16(4).i16(8).i16(-4).i16(100); return e.bytes; }());
    // The two short tags hold three and two values, so command 11 has to join runs of unequal
    // length instead of filling a matrix.
    f.rs1 = add(300, 2, be_shorts({1, -2, 3}));
    f.rs2 = add(300, 2, be_shorts({32767, -32768}));
    f.rl1 = add(300, 3, be_words({123456789, -1}));
    // Six data bytes: one whole word and two left over. Command 12 must return the 7 and drop the
    // 0xAB and 0xCD.
    f.rl2 = add(300, 3, [] { auto b = be_words({7}); b.push_back(0xAB); b.push_back(0xCD); return b; }());
    f.rf1 = add(300, 4, be_floats({1.5f, -0.25f}));
    f.rf2 = add(300, 4, be_floats({3.0f}));
    f.dip1 = add(311, 4, be_floats({1.25f, -2.5f, 3.0f}));
    f.dip2 = add(311, 4, be_floats({-1.0f, 0.0625f, 1e30f}));
    f.dig1 = add(213, 33, [] { FiffWriter e; e.i32(1).i32(2).f32(0.1f).f32(-0.2f).f32(0.3f); return e.bytes; }());
    // 70000 does not fit in 16 bits and -1 needs a signed read, so both integer fields test a full
    // int32 conversion.
    f.dig2 = add(213, 33, [] { FiffWriter e; e.i32(-1).i32(70000).f32(INFINITY).f32(1.0f).f32(-2.0f); return e.bytes; }());
    f.w1 = add(3001, 3, be_words({1, -1}));
    f.w2 = add(3001, 3, be_words({2, 3}));
    // The shape follows the values instead of preceding them: six floats, then 2 and 3 for the 2x3
    // result expected of command 20, then one more word.
    f.mat_f = add(3002, 0x40000004, [] { FiffWriter e; for (float v : {1.5f, -2.0f, 3.25f, 4.0f, -0.5f, 6.0f}) e.f32(v); e.i32(2).i32(3).i32(2); return e.bytes; }());
    // 2147483647 has no exact single-precision form; a conversion that passed through float would
    // give 2147483648 instead.
    f.mat_i = add(3002, 0x40000003, [] { FiffWriter e; for (int32_t v : {10, -20, 30, -40, 50, 2147483647}) e.i32(v); e.i32(3).i32(2).i32(2); return e.bytes; }());
    // After two integers come 9 + 3 + 9 + 3 = 24 floats, which command 21 returns as a 3x8 matrix.
    // The second half is the negative of the first, so swapping the halves would be noticed.
    f.trans = add(222, 35, [] {
        FiffWriter e;
        e.i32(4).i32(-1);
        for (int k = 1; k <= 9; ++k) e.f32(static_cast<float>(k));
        e.f32(0.1f).f32(0.2f).f32(0.3f);
        for (int k = 1; k <= 9; ++k) e.f32(-static_cast<float>(k));
        e.f32(-0.1f).f32(-0.2f).f32(-0.3f);
        return e.bytes;
    }());
    f.bytes = w.bytes;
    return f;
}

// Lists of tag positions go to the module as doubles. The braces of doubles() reject int32
// variables as a narrowing conversion, so this helper converts them one by one, which is exact for
// every int32.
Array positions(std::initializer_list<int32_t> p) {
    Array a = array_of(mxDOUBLE_CLASS, {1, p.size()});
    double *d = mxGetPr(a.get());
    for (int32_t x : p) *d++ = x;
    return a;
}

// ---------------------------------------------------------------------------

void test_dispatch() {
    g_group = "dispatch";
    // With no further argument each command fails naming its handler, which
    // tells which one the code selected.
    struct Case { double code; const char *handler; } cases[] = {
        {1, "check_fiff"}, {1.5, "swap_uint32"}, {2, "swap_uint32"}, {2.0000001, "swap_int32"},
        {2.5, "swap_int32"}, {4, "swap_single"}, {5, "swap_int16"}, {6, "channel_info"},
        {7, "fiff_list"}, {8, "all_channel_info"}, {9, "unit_scale"}, {10, "evoked_short"},
        {11, "raw_short"}, {12, "raw_long"}, {13, "raw_float"}, {14, "dipole_waves"},
        {15, "digitized_points"}, {16, "uint32_to_double"}, {17, "int32_to_double"},
        {18, "float_to_double"}, {19, "short_to_double"}, {20, "matrix_to_double"},
        {21, "conversion_matrix"}, {22, "int8_bytes"}, {22.5, "add_uint8_volumes"},
        {1e9, "add_uint8_volumes"}, {kInf, "add_uint8_volumes"}, {kNaN, "add_uint8_volumes"},
        {0, "self-test"}, {-7, "self-test"}, {-kInf, "self-test"}, {0.015, "self-test"},
        {0.06, "self-test"},
    };
    // A code between two whole numbers goes to the higher command: 1.5 selects the same handler as
    // 2, and 2.0000001 already selects the next one. Codes above 22, infinity and NaN included,
    // end at the last command. Zero, negative codes and small fractions up to 0.06 reach the
    // self-tests.
    for (const Case &c : cases) {
        auto r = run(1, c.code);
        expect_released(r, "code " + std::to_string(c.code));
        // The handler name is the part of the message before the first colon. Without a colon
        // find() returns npos and the whole message is compared, which then fails visibly.
        std::string got = r.ok ? "<ok>" : r.error_message.substr(0, r.error_message.find(':'));
        expect(got == c.handler, "code " + std::to_string(c.code) + " selected " + got +
                                     ", want " + c.handler);
        if (!r.ok) expect(r.error_id == "qel_core:badArgument", "code " + std::to_string(c.code) + ": " + r.error_id);
    }
    // Codes above the last self-test and below 1 select nothing: the call succeeds and leaves its
    // result slot null.
    for (double code : {0.07, 0.5, 0.999}) {
        auto r = run(1, code);
        if (expect_ok(r, "code " + std::to_string(code)))
            expect(r.out[0] == nullptr, "code " + std::to_string(code) + " stored a result");
    }
    // The first element of the code array decides; extra arguments are ignored.
    Array code = doubles({1, 7, 23});
    // One complete 16-byte tag header holding the big-endian words 100, 31, 20 and 0, the kind,
    // type and size that the fixture records for its first tag.
    Array b = bytes({0, 0, 0, 100, 0, 0, 0, 31, 0, 0, 0, 20, 0, 0, 0, 0});
    // Calls the host directly because run() can only build a one-element code.
    auto r = qel_host::call(1, {code.get(), b.get(), b.get()});
    if (expect_ok(r, "code array [1 7 23]"))
        expect_array<int32_t>(r.out[0], mxINT32_CLASS, {1, 1}, {1}, "code array [1 7 23]");
}

// One entry per mexPrintf call, compared verbatim, so blanks and spelling count. With the bound of
// 56 an extra line does not compile, whereas a missing one would leave a null pointer at the end.
const char *const kUsage[56] = {
    "USAGE\n",
    " <1 test\n",
    "  1.x Check FIFF\n",
    "   L=qel_core(1,fiff.B);\n",
    "     1:Yes, 0:No\n",
    "  2.x Swap UINT32 big->little endian\n",
    "   L=qel_core(2,fiff.B(n:end),N);\n",
    "     n:offset, N:number of UINT32\n",
    "  3.x Swap INT32 big->little endian\n",
    "   L=qel_core(3,fiff.B(n:end),N);\n",
    "     n:offset, N:number of INT32\n",
    "  4.x Swap SINGLE big->little endian\n",
    "   L=qel_core(4,fiff.B(n:end),N);\n",
    "     n:offset, N:number of SINGLE\n",
    "  5.x Swap INT16 big->little endian\n",
    "   L=qel_core(5,fiff.B(n:end),N);\n",
    "     n:offset, N:number of INT16\n",
    "  6.x Channel Information\n",
    "   [ScanNo,LogNo,kind,cal,coil,pos,unit,name]\n",
    "    =qel_core(6,fiff.B(n:end));\n",
    "  7.x FIFF list\n",
    "   [kind,type,size,next]=qel_core(7,fiff.B,length(fiff.B));\n",
    "  8.x all channel Information\n",
    "   [ScanNo,LogNo,kind,cal,coil.pos,unit,name]\n",
    "    =qel_core(8,fiff.B,List);\n",
    "  9.x unit scale of all channels\n",
    "   scale=qel_core(9,fiff.KindCoil);\n",
    " 10.x evoked data (short);\n",
    "   ave=qel_core(10,fiff.B,List,CalXRnge);\n",
    " 11.x raw_data (short);\n",
    "   raw=qel_core(11,fiff.B,List);\n",
    " 12.x raw_data (long);\n",
    "   raw=qel_core(12,fiff.B,List);\n",
    " 13.x raw_data (float);\n",
    "   raw=qel_core(13,fiff.B,List);\n",
    " 14.x dipole waves \n",
    "   dipole=qel_core(14,fiff.B,List);\n",
    " 15.x digitized points \n",
    "   pts=qel_core(15,fiff.B, List);\n",
    " 16.x big endian uint32->double\n",
    "   L=qel_core(16,fiff.B,L);\n",
    " 17.x big endian int32->double\n",
    "   L=qel_core(17,fiff.B,L);\n",
    " 18.x big endian float->double\n",
    "   L=qel_core(18,fiff.B,L);\n",
    " 19.x big endian short->double\n",
    "   L=qel_core(19,fiff.B,L);\n",
    " 20.x big endian float/int32 matrix->double\n",
    "   L=qel_core(20,fiff.B,L(1,1);\n",
    " 21.x conversion matrix\n",
    "  [tag,matrices]=qel_core(21,fiff.B,L(1,1);\n",
    " 22.x int8 not string\n",
    "  L=qel_core(22,fiff.B,L(1,1);\n",
    " 23.x adding 3D unit8 arrays\n",
    "  cdata=qel_core(23,cdata1,cdata2,coef1,coef2,color);\n",
    "  color 0:black, 1:white\n",
};

void test_usage() {
    g_group = "usage";
    // The banner is expected in slot 0 for nlhs 0 as well, since a MEX function may set plhs[0]
    // even when no output was requested.
    for (int nlhs : {0, 1}) {
        auto r = qel_host::call(nlhs, {});
        std::string tag = "nlhs " + std::to_string(nlhs);
        if (!expect_ok(r, tag)) continue;
        // The loop indexes r.printed up to 55, so it runs only when the count is right.
        if (expect(r.printed.size() == 56, tag + ": " + std::to_string(r.printed.size()) + " lines printed"))
            for (size_t i = 0; i < 56; ++i)
                expect(r.printed[i] == kUsage[i], tag + ": line " + std::to_string(i + 1) + " is \"" +
                                                      r.printed[i] + "\"");
        const mxArray *banner = r.out[0];
        if (!expect(banner != nullptr && mxGetClassID(banner) == mxCHAR_CLASS, tag + ": banner not a char array"))
            continue;
        std::string s = qel_host::string_of(banner);
        expect(dims_of(banner) == std::vector<size_t>{1, s.size()}, tag + ": banner not a row");
        // The fixed first and third lines take 45 + 33 = 78 characters, so anything longer than 78
        // leaves room for a second line.
        expect(s.size() <= 254 && s.size() > 78, tag + ": banner length " + std::to_string(s.size()));
        expect(s.compare(0, 45, "A program for Neuromagnetometer, VectorView \n") == 0, tag + ": banner line 1");
        // The length is tested first because s.size() - 33 is unsigned: a shorter banner would
        // wrap it to a huge position and compare() would throw.
        expect(s.size() >= 33 && s.compare(s.size() - 33, 33, "First released on Feb 5th, 2010 \n") == 0,
               tag + ": banner line 3");
        expect(std::count(s.begin(), s.end(), '\n') == 3, tag + ": banner newlines");
        size_t line2_end = s.find('\n', 45);
        expect(line2_end != std::string::npos && line2_end > 46 && s[line2_end - 1] == ' ',
               tag + ": banner line 2 ends in a blank and a newline");
    }
}

void test_self_tests() {
    g_group = "self-tests";
    // The temporary array lives until the end of the full statement, so the pointer stays valid
    // for the whole call. The same holds for the other scalar(...).get() and positions(...).get()
    // arguments.
    auto r = run(1, 0, {scalar(3.5).get()});
    if (expect_ok(r, "test 1")) expect_array<double>(r.out[0], mxDOUBLE_CLASS, {1, 1}, {7.0}, "test 1 on 3.5");
    // A negative code runs the same test as 0. Doubling minus infinity must leave it unchanged.
    r = run(1, -7, {scalar(-kInf).get()});
    if (expect_ok(r, "test 1 -inf")) expect_array<double>(r.out[0], mxDOUBLE_CLASS, {1, 1}, {-kInf}, "test 1 on -inf");

    // Built by hand since the helpers make only double and uint8 arrays.
    Array tenth = array_of(mxSINGLE_CLASS, {1, 1});
    float f = 0.1f;
    std::memcpy(mxGetData(tenth.get()), &f, 4);
    // Widening a single to double is exact, so the expected value is the full decimal expansion of
    // 0.1f, not 0.1.
    r = run(1, 0.015, {tenth.get()});
    if (expect_ok(r, "test 2"))
        expect_array<double>(r.out[0], mxDOUBLE_CLASS, {1, 1}, {0.100000001490116119384765625}, "test 2 on 0.1f");
    // The same input comes back as a single, with its bits unchanged.
    r = run(1, 0.025, {tenth.get()});
    if (expect_ok(r, "test 3")) expect_array<float>(r.out[0], mxSINGLE_CLASS, {1, 1}, {0.1f}, "test 3 on 0.1f");

    Array one = bytes({0x3F, 0x80, 0x00, 0x00});
    // The fifth byte, 0x12, lies beyond the four that make up the value and must not affect it.
    Array minus2 = bytes({0xFF, 0xFF, 0xFF, 0xFE, 0x12});
    r = run(1, 0.035, {one.get()});
    if (expect_ok(r, "test 4")) expect_array<float>(r.out[0], mxSINGLE_CLASS, {1, 1}, {1.0f}, "test 4");
    // Both codes read the big-endian bytes as an int32, so 3F 80 00 00, which was 1.0 as a single,
    // becomes 0x3F800000 here.
    for (double code : {0.045, 0.055}) {
        r = run(1, code, {one.get()});
        if (expect_ok(r, "test 5/6"))
            expect_array<int32_t>(r.out[0], mxINT32_CLASS, {1, 1}, {0x3F800000}, "code " + std::to_string(code));
        r = run(1, code, {minus2.get()});
        if (expect_ok(r, "test 5/6"))
            expect_array<int32_t>(r.out[0], mxINT32_CLASS, {1, 1}, {-2}, "code " + std::to_string(code) + " FFFFFFFE");
    }
}

void test_swaps() {
    g_group = "swap 2-5";
    // The same four bytes serve three commands: 4294967294 as uint32, -2 as int32 and a NaN as
    // single. Without a count argument the result has one element.
    Array b = bytes({0xFF, 0xFF, 0xFF, 0xFE});
    auto r = run(1, 2, {b.get()});
    if (expect_ok(r, "cmd 2")) expect_array<uint32_t>(r.out[0], mxUINT32_CLASS, {1, 1}, {4294967294u}, "cmd 2 FFFFFFFE");
    r = run(1, 3, {b.get()});
    if (expect_ok(r, "cmd 3")) expect_array<int32_t>(r.out[0], mxINT32_CLASS, {1, 1}, {-2}, "cmd 3 FFFFFFFE");
    r = run(1, 4, {b.get()});
    if (expect_ok(r, "cmd 4")) {
        // Read back as uint32 so that the NaN can be compared as a bit pattern; as floats even two
        // identical NaNs are unequal.
        std::vector<uint32_t> bits = values<uint32_t>(r.out[0]);
        expect(mxGetClassID(r.out[0]) == mxSINGLE_CLASS && bits == std::vector<uint32_t>{0xFFFFFFFEu},
               "cmd 4 keeps the NaN FFFFFFFE bit for bit");
    }
    // Three values and one spare byte. A count of 3 gives a column and leaves 0x99 unread.
    Array shorts = bytes({0x80, 0x00, 0x7F, 0xFF, 0x00, 0x03, 0x99});
    r = run(1, 5, {shorts.get(), scalar(3).get()});
    if (expect_ok(r, "cmd 5")) expect_array<int16_t>(r.out[0], mxINT16_CLASS, {3, 1}, {-32768, 32767, 3}, "cmd 5 N=3");
    Array floats = bytes({0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x7F});
    // The count is cut to a whole number: 2.9 reads two values and not three, for which the nine
    // bytes would not suffice.
    r = run(1, 4, {floats.get(), scalar(2.9).get()});
    if (expect_ok(r, "cmd 4 N=2.9")) expect_array<float>(r.out[0], mxSINGLE_CLASS, {2, 1}, {1.0f, -2.0f}, "cmd 4 N=2.9");
    // A count of 0 is valid and gives a 0x1 array; test_errors shows that -1 is refused.
    r = run(1, 3, {floats.get(), scalar(0).get()});
    if (expect_ok(r, "cmd 3 N=0")) expect_array<int32_t>(r.out[0], mxINT32_CLASS, {0, 1}, {}, "cmd 3 N=0");
}

void test_tags(const Fixture &fx) {
    g_group = "tags 1, 7";
    Array B = bytes(fx.bytes);
    auto r = run(1, 1, {B.get(), scalar(5).get()});
    if (expect_ok(r, "cmd 1")) expect_array<int32_t>(r.out[0], mxINT32_CLASS, {1, 1}, {1}, "cmd 1 on the file");
    // Starting one byte late puts the first words out of step. The answer is then 0, not an error.
    Array slice = bytes(std::vector<uint8_t>(fx.bytes.begin() + 1, fx.bytes.end()));
    r = run(1, 1, {slice.get()});
    if (expect_ok(r, "cmd 1 slice")) expect_array<int32_t>(r.out[0], mxINT32_CLASS, {1, 1}, {0}, "cmd 1 on a slice");

    // The length of the whole file as limit lets the walk reach the last tag, and it must do so
    // without a warning.
    r = run(4, 7, {B.get(), scalar(static_cast<double>(fx.bytes.size())).get()});
    if (expect_ok(r, "cmd 7")) {
        expect(r.warnings.empty(), "cmd 7 warned on a whole file");
        const std::vector<int32_t> *want[3] = {&fx.kinds, &fx.types, &fx.sizes};
        const char *names[4] = {"kind", "type", "size", "next"};
        for (int s = 0; s < 4; ++s) {
            // The lists have a fixed length of 10000, with zeros after the last tag. For next,
            // which has no entry in want, zeros are expected throughout.
            std::vector<int32_t> full(10000, 0);
            if (s < 3) std::copy(want[s]->begin(), want[s]->end(), full.begin());
            expect_array<int32_t>(r.out[s], mxINT32_CLASS, {1, 10000}, full, std::string("cmd 7 ") + names[s]);
        }
    }
    // n stops the walk at the first tag at or after it; one result asked for.
    r = qel_host::CallResult();
    // Taken after r was cleared, so the four results of the previous call are not in the count.
    // Otherwise replacing r would free them and the difference would be -3 instead of 1.
    size_t before = qel_host::live_arrays();
    // The tags at 0 and 36 start before this limit and are listed; the one at ch1 starts exactly
    // on it and is not.
    r = run(1, 7, {B.get(), scalar(fx.ch1).get()});
    if (expect_ok(r, "cmd 7 n=ch1")) {
        std::vector<int32_t> kinds(10000, 0);
        kinds[0] = 100, kinds[1] = 3000;
        expect_array<int32_t>(r.out[0], mxINT32_CLASS, {1, 10000}, kinds, "cmd 7 kind, n at the 3rd tag");
        expect(r.out.size() == 1, "cmd 7 nlhs 1 slots");
    }
    expect(qel_host::live_arrays() == before + 1, "cmd 7 with nlhs 1 released its other three results");
    // A negative limit is no error: the walk lists nothing and the arrays stay zero.
    r = run(4, 7, {B.get(), scalar(-3).get()});
    if (expect_ok(r, "cmd 7 n<0")) expect_array<int32_t>(r.out[2], mxINT32_CLASS, {1, 10000}, std::vector<int32_t>(10000, 0), "cmd 7 n=-3");
}

void test_channels(const Fixture &fx) {
    g_group = "channels 6, 8, 9";
    Array B = bytes(fx.bytes);
    std::vector<float> pos1, pos2;
    for (int k = 0; k < 12; ++k) pos1.push_back(-1.0f + 0.5f * k), pos2.push_back(3.0f + 0.5f * k);
    const char name1[] = "MEG 0113", name2[] = "\xC8" "EG 0112";

    // Command 6 takes the record itself, not a file and a position, so the 16 header bytes are
    // skipped and the 96 data bytes copied.
    Array rec = bytes(std::vector<uint8_t>(fx.bytes.begin() + fx.ch2 + 16, fx.bytes.begin() + fx.ch2 + 16 + 96));
    auto r = run(8, 6, {rec.get()});
    if (expect_ok(r, "cmd 6")) {
        expect_array<int32_t>(r.out[0], mxINT32_CLASS, {1, 1}, {2}, "cmd 6 ScanNo");
        expect_array<int32_t>(r.out[1], mxINT32_CLASS, {1, 1}, {202}, "cmd 6 LogNo");
        expect_array<int32_t>(r.out[2], mxINT32_CLASS, {1, 1}, {2}, "cmd 6 kind");
        expect_array<float>(r.out[3], mxSINGLE_CLASS, {2, 1}, {0.5f, 4.0f}, "cmd 6 cal");
        expect_array<int32_t>(r.out[4], mxINT32_CLASS, {1, 1}, {3021}, "cmd 6 coil");
        expect_array<float>(r.out[5], mxSINGLE_CLASS, {12, 1}, pos2, "cmd 6 pos");
        expect_array<int32_t>(r.out[6], mxINT32_CLASS, {2, 1}, {107, 0}, "cmd 6 unit");
        // Here 0xC8 must come back as 200. Command 8 below returns the same byte as -56, because
        // its name array is int8.
        std::vector<uint8_t> n(name2, name2 + 8);
        expect_array<uint8_t>(r.out[7], mxUINT8_CLASS, {8, 1}, n, "cmd 6 name (uint8)");
    }

    // Each position gives one column. Data are column-major, so the 2x2 cal result lists range and
    // cal of the first channel, 1 and 2.5, before those of the second.
    r = run(8, 8, {B.get(), positions({fx.ch1, fx.ch2}).get()});
    if (expect_ok(r, "cmd 8")) {
        expect_array<int32_t>(r.out[0], mxINT32_CLASS, {1, 2}, {1, 2}, "cmd 8 ScanNo");
        expect_array<int32_t>(r.out[1], mxINT32_CLASS, {1, 2}, {101, 202}, "cmd 8 LogNo");
        expect_array<int32_t>(r.out[2], mxINT32_CLASS, {1, 2}, {1, 2}, "cmd 8 kind");
        expect_array<float>(r.out[3], mxSINGLE_CLASS, {2, 2}, {1.0f, 2.5f, 0.5f, 4.0f}, "cmd 8 cal");
        expect_array<int32_t>(r.out[4], mxINT32_CLASS, {1, 2}, {3012, 3021}, "cmd 8 coil");
        std::vector<float> pos = pos1;
        pos.insert(pos.end(), pos2.begin(), pos2.end());
        expect_array<float>(r.out[5], mxSINGLE_CLASS, {12, 2}, pos, "cmd 8 pos");
        expect_array<int32_t>(r.out[6], mxINT32_CLASS, {2, 2}, {112, -15, 107, 0}, "cmd 8 unit");
        std::vector<int8_t> n;
        for (int k = 0; k < 8; ++k) n.push_back(static_cast<int8_t>(name1[k]));
        for (int k = 0; k < 8; ++k) n.push_back(static_cast<int8_t>(name2[k]));
        expect_array<int8_t>(r.out[7], mxINT8_CLASS, {8, 2}, n, "cmd 8 name (int8, 0xC8 is -56)");
    }
    // With no positions the eight results keep their row counts and have zero columns, so they can
    // still be joined to other channel data.
    Array none = array_of(mxDOUBLE_CLASS, {1, 0});
    r = run(8, 8, {B.get(), none.get()});
    if (expect_ok(r, "cmd 8 empty")) {
        const size_t rows[8] = {1, 1, 1, 2, 1, 12, 2, 8};
        for (int s = 0; s < 8; ++s)
            expect(r.out[s] && dims_of(r.out[s]) == std::vector<size_t>{rows[s], 0},
                   "cmd 8 empty List: slot " + std::to_string(s));
    }

    // Eight columns of kind and coil. Fractions are dropped, not rounded: coil 3013.5 gives 1e13
    // while 3014 gives 0, and kind 1.9 gives 1e13, not the 1e6 of kind 2.
    Array kc = doubles({1, 2, 1, 3013.5, 1, 3022, 1, 3014, 2, 77, 1.9, 3011, -0.5, 1, 3, 5}, 2);
    r = run(1, 9, {kc.get()});
    if (expect_ok(r, "cmd 9"))
        expect_array<double>(r.out[0], mxDOUBLE_CLASS, {1, 8}, {1e13, 1e13, 1e15, 0, 1e6, 1e13, 1, 1}, "cmd 9");
}

void test_samples(const Fixture &fx) {
    g_group = "samples 10-15";
    Array B = bytes(fx.bytes);
    // A sample becomes (sample * second float + first float) * CalXRnge. The first of ev1 is (1 *
    // 2 + 0.5) * 2 = 5, and the last of ev2 is (100 * 0.25 - 1) * 10 = 240.
    auto r = run(1, 10, {B.get(), positions({fx.ev1, fx.ev2}).get(), doubles({2, 10}).get()});
    if (expect_ok(r, "cmd 10"))
        expect_array<double>(r.out[0], mxDOUBLE_CLASS, {4, 2}, {5, -7, 131069, -131071, 0, 10, -20, 240}, "cmd 10");
    // (1 * 1 + 2^-53) * 3 is 3 in double arithmetic; x87 80-bit temporaries
    // would keep the 2^-53 and round the product up to 3 + 2^-51.
    FiffWriter e;
    e.header(302, 2, 10);
    // 1 + 2^-53 lies midway between 1 and the next double, and round-to-even brings it back to 1.
    // Kept in 80 bits, the product exceeds 3 by 0.75 of a double step and rounds up.
    e.f32(std::ldexp(1.0f, -53)).f32(1.0f).i16(1);
    Array Be = bytes(e.bytes);
    r = run(1, 10, {Be.get(), scalar(0).get(), scalar(3).get()});
    if (expect_ok(r, "cmd 10 double rounding"))
        expect_array<double>(r.out[0], mxDOUBLE_CLASS, {1, 1}, {3.0}, "cmd 10 in double precision");
    // The values follow the order of the List, not of the file, and a position given twice is read
    // twice: 2 + 3 + 2 = 7 elements.
    r = run(1, 11, {B.get(), positions({fx.rs2, fx.rs1, fx.rs2}).get()});
    if (expect_ok(r, "cmd 11"))
        expect_array<int16_t>(r.out[0], mxINT16_CLASS, {1, 7}, {32767, -32768, 1, -2, 3, 32767, -32768}, "cmd 11");
    r = run(1, 12, {B.get(), positions({fx.rl1, fx.rl2}).get()});
    if (expect_ok(r, "cmd 12"))  // (8 + 6) / 4 = 3; the size-6 tag gives one value
        expect_array<int32_t>(r.out[0], mxINT32_CLASS, {1, 3}, {123456789, -1, 7}, "cmd 12");
    r = run(1, 13, {B.get(), positions({fx.rf2, fx.rf1}).get()});
    if (expect_ok(r, "cmd 13")) expect_array<float>(r.out[0], mxSINGLE_CLASS, {1, 3}, {3.0f, 1.5f, -0.25f}, "cmd 13");
    Array none = array_of(mxDOUBLE_CLASS, {1, 0});
    r = run(1, 13, {B.get(), none.get()});
    if (expect_ok(r, "cmd 13 empty")) expect_array<float>(r.out[0], mxSINGLE_CLASS, {1, 0}, {}, "cmd 13 empty List");

    // One column per tag. The expected 1e30f is widened from single, since the double nearest to
    // 1e30 is a different number.
    r = run(1, 14, {B.get(), positions({fx.dip1, fx.dip2}).get()});
    if (expect_ok(r, "cmd 14"))
        expect_array<double>(r.out[0], mxDOUBLE_CLASS, {3, 2},
                             {1.25, -2.5, 3.0, -1.0, 0.0625, static_cast<double>(1e30f)}, "cmd 14");
    // Each column mixes two integers and three floats, all widened to double. The infinity has to
    // pass through unchanged.
    r = run(1, 15, {B.get(), positions({fx.dig1, fx.dig2}).get()});
    if (expect_ok(r, "cmd 15"))
        expect_array<double>(r.out[0], mxDOUBLE_CLASS, {5, 2},
                             {1, 2, static_cast<double>(0.1f), static_cast<double>(-0.2f), static_cast<double>(0.3f),
                              -1, 70000, kInf, 1, -2},
                             "cmd 15");
}

void test_payloads(const Fixture &fx) {
    g_group = "payloads 16-22";
    Array B = bytes(fx.bytes);
    // These two tags hold the words 1, -1 and 2, 3. Commands 16 to 19 read the same bytes in four
    // ways, so the results differ only by the conversion.
    Array L = positions({fx.w1, fx.w2});
    auto r = run(1, 16, {B.get(), L.get()});
    if (expect_ok(r, "cmd 16")) expect_array<double>(r.out[0], mxDOUBLE_CLASS, {2, 2}, {1, 4294967295.0, 2, 3}, "cmd 16");
    r = run(1, 17, {B.get(), L.get()});
    if (expect_ok(r, "cmd 17")) expect_array<double>(r.out[0], mxDOUBLE_CLASS, {2, 2}, {1, -1, 2, 3}, "cmd 17");
    // Code that flushes subnormals to zero would return 0 for three of these four values; FFFFFFFF
    // is the NaN.
    r = run(1, 18, {B.get(), L.get()});
    if (expect_ok(r, "cmd 18")) {
        // 00000001 is the least subnormal single, 2^-149, exactly.
        std::vector<double> got = values<double>(r.out[0]);
        expect(dims_of(r.out[0]) == std::vector<size_t>{2, 2} && got.size() == 4 &&
                   got[0] == std::ldexp(1.0, -149) && std::isnan(got[1]) &&
                   got[2] == std::ldexp(1.0, -148) && got[3] == 3 * std::ldexp(1.0, -149),
               "cmd 18 subnormals and NaN");
    }
    // Each word yields two shorts, high half first: 1 becomes 0, 1 and -1 becomes -1, -1. Hence
    // four rows instead of two.
    r = run(1, 19, {B.get(), L.get()});
    if (expect_ok(r, "cmd 19"))
        expect_array<double>(r.out[0], mxDOUBLE_CLASS, {4, 2}, {0, 1, -1, -1, 0, 2, 0, 3}, "cmd 19");
    // A List with two rows and one column counts as one tag: only its first element is used, and
    // the values 2 and 3 of w2 must not appear.
    Array col = doubles({static_cast<double>(fx.w1), static_cast<double>(fx.w2)}, 2);
    r = run(1, 17, {B.get(), col.get()});
    if (expect_ok(r, "cmd 17 column")) expect_array<double>(r.out[0], mxDOUBLE_CLASS, {2, 1}, {1, -1}, "cmd 17 column List");

    // Only the first position matters here; the second one, w1, has no effect on the result.
    r = run(1, 20, {B.get(), positions({fx.mat_f, fx.w1}).get()});
    if (expect_ok(r, "cmd 20 float"))
        expect_array<double>(r.out[0], mxDOUBLE_CLASS, {2, 3}, {1.5, -2, 3.25, 4, -0.5, 6}, "cmd 20 float 2x3");
    // The fraction of a position is dropped, so mat_i + 0.5 still finds the tag at mat_i.
    r = run(1, 20, {B.get(), scalar(fx.mat_i + 0.5).get()});
    if (expect_ok(r, "cmd 20 int"))
        expect_array<double>(r.out[0], mxDOUBLE_CLASS, {3, 2}, {10, -20, 30, -40, 50, 2147483647}, "cmd 20 int32 3x2");

    r = run(2, 21, {B.get(), positions({fx.trans, 0}).get()});
    if (expect_ok(r, "cmd 21")) {
        expect_array<double>(r.out[0], mxDOUBLE_CLASS, {1, 2}, {4, -1}, "cmd 21 tag");
        // Values in file order, which fills the 3x8 result column by column: three columns of 1 to
        // 9, one of 0.1 to 0.3, then the negated four. The float loop variables keep the
        // single-precision rounding that the file has.
        std::vector<double> m;
        for (int k = 1; k <= 9; ++k) m.push_back(k);
        for (float v : {0.1f, 0.2f, 0.3f}) m.push_back(v);
        for (int k = 1; k <= 9; ++k) m.push_back(-k);
        for (float v : {-0.1f, -0.2f, -0.3f}) m.push_back(v);
        expect_array<double>(r.out[1], mxDOUBLE_CLASS, {3, 8}, m, "cmd 21 matrices");
    }

    // The result is uint8, so 0x80 and 0xFF stay 128 and 255, and the zero in the middle does not
    // end the data.
    r = run(1, 22, {B.get(), scalar(fx.int8_tag).get()});
    if (expect_ok(r, "cmd 22"))
        expect_array<uint8_t>(r.out[0], mxUINT8_CLASS, {1, 5}, {0x41, 0x80, 0xFF, 0x00, 0x7F}, "cmd 22");
}

void test_blend() {
    g_group = "blend 23";
    // 2 x 2 pixels: both non-black; cdata1 black; cdata2 black; (0,0,1) vs non-black.
    Array c1 = array_of(mxUINT8_CLASS, {2, 2, 3});
    Array c2 = array_of(mxUINT8_CLASS, {2, 2, 3});
    // The colour planes follow one another, so pixel k has its components at k, k + 4 and k + 8.
    // Pixel 0 is (10, 20, 30) in a and (11, 20, 0) in b; pixel 3 of a is (0, 0, 1), which must not
    // count as black.
    const uint8_t a[12] = {10, 0, 5, 0, 20, 0, 5, 0, 30, 0, 5, 1};
    const uint8_t b[12] = {11, 9, 0, 200, 20, 9, 0, 100, 0, 9, 0, 50};
    std::memcpy(mxGetData(c1.get()), a, 12);
    std::memcpy(mxGetData(c2.get()), b, 12);
    // Equal weights average and truncate: (10 + 11) / 2 gives 10, and (1 + 50) / 2 gives 25. Where
    // either input is black the pixel takes the background, 255 for colour 1.5.
    auto r = run(1, 23, {c1.get(), c2.get(), scalar(0.5).get(), scalar(0.5).get(), scalar(1.5).get()});
    if (expect_ok(r, "cmd 23"))
        expect_array<uint8_t>(r.out[0], mxUINT8_CLASS, {2, 2, 3},
                              {10, 255, 255, 100, 20, 255, 255, 50, 15, 255, 255, 25}, "cmd 23 white");
    // Colour 0.99 still means black, so the background pixels are 0. Pixel 0 gives 2 * 10 - 11 =
    // 9.
    r = run(1, 23.7, {c1.get(), c2.get(), scalar(2).get(), scalar(-1).get(), scalar(0.99).get()});
    // (200a - 100b) / 100, stored as its low eight bits: -200 gives 56.
    if (expect_ok(r, "cmd 23 2,-1"))
        expect_array<uint8_t>(r.out[0], mxUINT8_CLASS, {2, 2, 3},
                              {9, 0, 0, 56, 20, 0, 0, 156, 60, 0, 0, 208}, "cmd 23 weights 200,-100");
}

void test_errors(const Fixture &fx) {
    g_group = "errors";
    Array B = bytes(fx.bytes);
    Array empty = array_of(mxDOUBLE_CLASS, {0, 0});
    Array i32 = array_of(mxINT32_CLASS, {1, 1});
    Array cell = array_of(mxCELL_CLASS, {1, 1});
    Array c = array_of(mxUINT8_CLASS, {1, 1, 3});
    std::memset(mxGetData(c.get()), 1, 3);
    // Taken once the shared inputs exist and before the first failing call. Arrays added between
    // here and the comparison below would have to be released again, or they would count as leaks.
    size_t base = qel_host::live_arrays();

    auto r = qel_host::call(1, {empty.get()});
    expect_error(r, "qel_core:badArgument", "empty code");
    // MinGW's C99 printf formats the module's %zu.
    expect(r.error_message.find("has 0 elements, needs at least 1") != std::string::npos,
           "empty code message: " + r.error_message);
    expect_error(qel_host::call(1, {i32.get()}), "qel_core:badArgument", "int32 code");
    expect_error(run(1, 6, {cell.get()}), "qel_core:badArgument", "cmd 6 on a cell");
    expect_error(run(8, 8, {B.get()}), "qel_core:badArgument", "cmd 8 without List");
    // Values that cannot be a count or position at all (negative, NaN, 1e10) are badValue.
    // Acceptable numbers that lead past the end of the data are outOfRange, as in the two checks
    // after these.
    expect_error(run(1, 3, {B.get(), scalar(-1).get()}), "qel_core:badValue", "cmd 3 N=-1");
    expect_error(run(1, 17, {B.get(), scalar(kNaN).get()}), "qel_core:badValue", "cmd 17 NaN position");
    expect_error(run(1, 17, {B.get(), scalar(1e10).get()}), "qel_core:badValue", "cmd 17 position 1e10");
    expect_error(run(1, 2, {B.get(), scalar(1e6).get()}), "qel_core:outOfRange", "cmd 2 N past B");
    // The first position is valid, so the failure must come from the second: only 50 bytes remain
    // there, fewer than a header and its record need.
    expect_error(run(8, 8, {B.get(), positions({fx.ch1, static_cast<int32_t>(fx.bytes.size()) - 50}).get()}),
                 "qel_core:outOfRange", "cmd 8 record past B");
    // Two tags need two scale factors, and only one is given.
    expect_error(run(1, 10, {B.get(), positions({fx.ev1, fx.ev2}).get(), scalar(1).get()}),
                 "qel_core:badArgument", "cmd 10 CalXRnge too short");
    r = run(1, 23, {c.get(), c.get(), scalar(0).get(), scalar(0).get(), scalar(0).get()});
    expect_error(r, "qel_core:badWeights", "cmd 23 weights summing to 0");
    // Covers all the failing calls above at once, in addition to the check that expect_error makes
    // on each of them.
    expect(qel_host::live_arrays() == base, "an error left arrays alive: " +
                                                std::to_string(qel_host::live_arrays() - base));

    // Warnings come back through libmex.dll and the call still returns.
    std::vector<uint8_t> cut(fx.bytes.begin(), fx.bytes.begin() + fx.ch1 + 40);
    Array Bc = bytes(cut);
    // The cut leaves the header of ch1 and 24 of its 96 data bytes. The tag is still listed with
    // the size its header states, and one warning reports the truncation.
    r = run(4, 7, {Bc.get(), scalar(1e6).get()});
    if (expect_ok(r, "cmd 7 on a cut file")) {
        expect(r.warnings.size() == 1 && r.warnings[0].id == "qel_core:truncated",
               "cmd 7 cut file warns qel_core:truncated");
        std::vector<int32_t> sizes(10000, 0);
        sizes[0] = 20, sizes[1] = 5, sizes[2] = 96;
        expect_array<int32_t>(r.out[2], mxINT32_CLASS, {1, 10000}, sizes, "cmd 7 cut file sizes");
    }
    // A block of 16 zero bytes is a header with data size 0, so this buffer holds 10001 empty
    // tags, one more than the lists can take.
    std::vector<uint8_t> many(16 * 10001, 0);
    Array Bm = bytes(many);
    r = run(4, 7, {Bm.get(), scalar(static_cast<double>(many.size())).get()});
    if (expect_ok(r, "cmd 7 10001 tags"))
        expect(r.warnings.size() == 1 && r.warnings[0].id == "qel_core:tagListFull", "cmd 7 warns qel_core:tagListFull");
}

}  // namespace

int main(int argc, char **argv) {
    std::string path;
    if (argc > 1) {
        path = argv[1];
    } else {
        char exe[MAX_PATH];
        // n is the length without the terminator, so exactly the path is copied. Keeping the part
        // up to the last separator finds the module beside the executable; with no separator npos
        // + 1 is 0 and only the bare file name remains.
        DWORD n = GetModuleFileNameA(nullptr, exe, MAX_PATH);
        path.assign(exe, n);
        path = path.substr(0, path.find_last_of("\\/") + 1) + "qel_core.mexw32";
    }
    // Loading also resolves the module's imports, so a missing libmx.dll or libmex.dll fails here.
    // Status 2 keeps load failures apart from failed checks, which exit with 1.
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr) {
        std::printf("mexw32_driver: cannot load %s (error %lu)\n", path.c_str(), GetLastError());
        return 2;
    }
    FARPROC entry = GetProcAddress(module, "mexFunction");
    if (entry == nullptr) {
        std::printf("mexw32_driver: %s has no export mexFunction\n", path.c_str());
        return 2;
    }
    // Must precede the first test: until an entry is set, a call through the host ends in the
    // error qel_w32:noModule.
    qel_w32_set_module(reinterpret_cast<qel_w32_entry>(reinterpret_cast<void *>(entry)));

    // Built once and passed by const reference. The tests copy its bytes into arrays of their own,
    // so they do not depend on each other's order.
    Fixture fx = make_fixture();
    test_dispatch();
    test_usage();
    test_self_tests();
    test_swaps();
    test_tags(fx);
    test_channels(fx);
    test_samples(fx);
    test_payloads(fx);
    test_blend();
    test_errors(fx);

    // The host still holds the entry pointer after this, so no call may follow the unload.
    FreeLibrary(module);
    std::printf("mexw32_driver: %d checks, %d failed (%s)\n", g_checks, g_failures, path.c_str());
    return g_failures == 0 ? 0 : 1;
}
