// Throughput of the decoding commands through the built-in host, next to the
// floor every command shares: creating the result array and filling it with
// memcpy.  bench/report.py turns the JSON output into ratios.
//
// Every command runs on about 64 MiB of input.  Two baselines:
//   memcpy/<cmd>  creates an array of the command's result class and shape
//                 and memcpys that many bytes into it (same page faults, same
//                 release), so the ratio isolates the decoding work;
//   memcpy/64MiB  the plain copy of 64 MiB into a new uint8 array.
// Bytes per second always count the command's input bytes, so both ratios
// read as "fraction of memcpy speed".
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "codec/kernels.h"
#include "image/blend_kernels.h"
#include "host_api.h"

namespace {

constexpr size_t kMiB = size_t(1) << 20;
constexpr size_t kData = 64 * kMiB;
constexpr int32_t kTagPayload = 1 << 20;  // 1 MiB per data tag, 64 tags

mxArray *uint8_row(size_t n) { return qel_host::make_array(mxUINT8_CLASS, {1, n}); }

mxArray *double_row(const std::vector<double> &v) {
    mxArray *a = qel_host::make_array(mxDOUBLE_CLASS, {1, v.size()});
    if (!v.empty()) std::memcpy(mxGetPr(a), v.data(), v.size() * sizeof(double));
    return a;
}

mxArray *scalar(double x) { return double_row({x}); }

void put_be32(uint8_t *p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

void fill_random(uint8_t *p, size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        uint32_t r = rng();
        std::memcpy(p + i, &r, 4);
    }
    for (; i < n; ++i) p[i] = uint8_t(rng());
}

// Random finite singles, so float paths see ordinary values rather than
// the NaNs and subnormals random bits would give.
void fill_floats(uint8_t *p, size_t count, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> d(-1e6f, 1e6f);
    for (size_t i = 0; i < count; ++i) {
        float f = d(rng);
        uint32_t u;
        std::memcpy(&u, &f, 4);
        put_be32(p + 4 * i, u);
    }
}

// One benchmark input: the argument arrays after the command code, and the
// input bytes the command decodes.
struct Input {
    std::vector<mxArray *> args;  // code first
    size_t bytes = 0;
};

// A buffer of `tags` data tags of `payload` bytes each, and their List.
void tag_buffer(Input &in, int tags, int32_t payload, bool floats, int32_t evoked_n = -1) {
    size_t stride = 16 + static_cast<size_t>(payload);
    mxArray *B = uint8_row(stride * tags);
    uint8_t *b = static_cast<uint8_t *>(mxGetData(B));
    std::vector<double> list;
    for (int t = 0; t < tags; ++t) {
        uint8_t *h = b + stride * t;
        put_be32(h, 300);  // data buffer
        put_be32(h + 4, floats ? 4 : 2);
        put_be32(h + 8, static_cast<uint32_t>(payload));
        put_be32(h + 12, 0);
        if (floats)
            fill_floats(h + 16, payload / 4, 7 + t);
        else
            fill_random(h + 16, payload, 7 + t);
        if (evoked_n >= 0) {
            uint32_t one, tiny;
            float f1 = 0.5f, f2 = 1e-3f;
            std::memcpy(&one, &f1, 4);
            std::memcpy(&tiny, &f2, 4);
            put_be32(h + 16, one);
            put_be32(h + 20, tiny);
        }
        list.push_back(double(stride * t));
    }
    in.args.push_back(B);
    in.args.push_back(double_row(list));
    in.bytes = static_cast<size_t>(payload) * tags;
}

Input make_input(int code) {
    Input in;
    in.args.push_back(scalar(code));
    if (code >= 2 && code <= 5) {
        mxArray *B = uint8_row(kData);
        fill_random(static_cast<uint8_t *>(mxGetData(B)), kData, 1);
        size_t w = code == 5 ? 2 : 4;
        in.args.push_back(B);
        in.args.push_back(scalar(double(kData / w)));
        in.bytes = kData;
    } else if (code == 10) {
        tag_buffer(in, 64, kTagPayload, false, (kTagPayload - 8) / 2);
        std::vector<double> cal(64, 1.25e-13);
        in.args.push_back(double_row(cal));
        in.bytes -= 64 * 8;
    } else if (code == 11 || code == 12 || code == 16 || code == 17 || code == 19) {
        tag_buffer(in, 64, kTagPayload, false);
    } else if (code == 13 || code == 14 || code == 18) {
        tag_buffer(in, 64, kTagPayload, true);
    } else if (code == 20) {
        // One matrix tag of singles, 4096 rows by 4096 columns.
        int32_t R = 4096, C = 4096;
        int32_t size = 4 * R * C + 12;
        mxArray *B = uint8_row(16 + static_cast<size_t>(size));
        uint8_t *b = static_cast<uint8_t *>(mxGetData(B));
        put_be32(b, 3010);
        put_be32(b + 4, 0x40000004u);
        put_be32(b + 8, static_cast<uint32_t>(size));
        fill_floats(b + 16, size_t(R) * C, 3);
        uint8_t *tail = b + 16 + size - 12;
        put_be32(tail, R);
        put_be32(tail + 4, C);
        put_be32(tail + 8, 2);
        in.args.push_back(B);
        in.args.push_back(scalar(0));
        in.bytes = 4 * size_t(R) * C;
    } else if (code == 23) {
        // Two H x W x 3 volumes of random colours, about one pixel in eight
        // black in each.
        size_t H = 4096, W = 5461, P = H * W;  // 3P is 64 MiB
        mxArray *a = qel_host::make_array(mxUINT8_CLASS, {H, W, 3});
        mxArray *b = qel_host::make_array(mxUINT8_CLASS, {H, W, 3});
        uint8_t *pa = static_cast<uint8_t *>(mxGetData(a));
        uint8_t *pb = static_cast<uint8_t *>(mxGetData(b));
        fill_random(pa, 3 * P, 11);
        fill_random(pb, 3 * P, 12);
        std::mt19937 rng(13);
        for (size_t k = 0; k < P; ++k) {
            uint32_t r = rng();
            if ((r & 7) == 0) pa[k] = pa[P + k] = pa[2 * P + k] = 0;
            if ((r & 0x38) == 0) pb[k] = pb[P + k] = pb[2 * P + k] = 0;
        }
        in.args.push_back(a);
        in.args.push_back(b);
        in.args.push_back(scalar(0.3));
        in.args.push_back(scalar(0.7));
        in.args.push_back(scalar(1));
        in.bytes = 3 * P;
    }
    return in;
}

const Input &input(int code) {
    static std::map<int, Input> cache;
    auto it = cache.find(code);
    if (it == cache.end()) it = cache.emplace(code, make_input(code)).first;
    return it->second;
}

// The result a command returns: class and dimensions, from one call.
struct Shape {
    mxClassID id;
    std::vector<size_t> dims;
    size_t bytes;
};

Shape result_shape(int code) {
    std::vector<const mxArray *> args(input(code).args.begin(), input(code).args.end());
    qel_host::CallResult r = qel_host::call(1, args);
    if (!r.ok) return Shape{mxUINT8_CLASS, {0, 0}, 0};
    const mxArray *a = r.out[0];
    const mwSize *d = mxGetDimensions(a);
    Shape s{mxGetClassID(a), std::vector<size_t>(d, d + mxGetNumberOfDimensions(a)), 0};
    s.bytes = mxGetNumberOfElements(a) * mxGetElementSize(a);
    return s;
}

void bm_command(benchmark::State &state, int code) {
    const Input &in = input(code);
    std::vector<const mxArray *> args(in.args.begin(), in.args.end());
    {
        qel_host::CallResult r = qel_host::call(1, args);
        if (!r.ok) {
            state.SkipWithError((r.error_id + ": " + r.error_message).c_str());
            return;
        }
    }
    for (auto _ : state) {
        qel_host::CallResult r = qel_host::call(1, args);
        benchmark::DoNotOptimize(r.out[0]);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.bytes));
}

// Creating the command's result and memcpying that many bytes into it.
void bm_memcpy_like(benchmark::State &state, int code) {
    const Input &in = input(code);
    Shape s = result_shape(code);
    std::vector<uint8_t> src(s.bytes);
    fill_random(src.data(), src.size(), 5);
    for (auto _ : state) {
        mxArray *a = mxCreateNumericArray(s.dims.size(), s.dims.data(), s.id, mxREAL);
        std::memcpy(mxGetData(a), src.data(), s.bytes);
        benchmark::DoNotOptimize(mxGetData(a));
        benchmark::ClobberMemory();
        mxDestroyArray(a);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.bytes));
}

void bm_memcpy_64(benchmark::State &state) {
    std::vector<uint8_t> src(kData);
    fill_random(src.data(), src.size(), 5);
    for (auto _ : state) {
        mxArray *a = mxCreateNumericMatrix(1, kData, mxUINT8_CLASS, mxREAL);
        std::memcpy(mxGetData(a), src.data(), kData);
        benchmark::DoNotOptimize(mxGetData(a));
        benchmark::ClobberMemory();
        mxDestroyArray(a);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kData));
}

// The blend's pixel loop alone, into a buffer already touched, so the
// division itself is what is measured: the loop as written with three
// divisions per pixel, against each form of the multiply-and-shift kernel.
__attribute__((noinline)) void blend_divide_loop(const uint8_t *a, const uint8_t *b, uint8_t *c, int64_t P,
                                                 int32_t w1, int32_t w2, uint8_t bg) {
    int32_t sum = w1 + w2;
    for (int64_t k = 0; k < P; ++k) {
        if ((a[k] | a[P + k] | a[2 * P + k]) == 0 || (b[k] | b[P + k] | b[2 * P + k]) == 0) {
            c[k] = c[P + k] = c[2 * P + k] = bg;
            continue;
        }
        for (int ch = 0; ch < 3; ++ch) {
            int64_t at = ch * P + k;
            c[at] = static_cast<uint8_t>((w1 * a[at] + w2 * b[at]) / sum);
        }
    }
}

void bm_blend_kernel(benchmark::State &state, int target) {
    const Input &in = input(23);
    const uint8_t *a = static_cast<const uint8_t *>(mxGetData(in.args[1]));
    const uint8_t *b = static_cast<const uint8_t *>(mxGetData(in.args[2]));
    int64_t P = static_cast<int64_t>(in.bytes / 3);
    std::vector<uint8_t> out(in.bytes, 1);
    if (target >= 0 && !kernel_target_available(static_cast<KernelTarget>(target))) {
        state.SkipWithError("target not available on this CPU");
        return;
    }
    for (auto _ : state) {
        if (target < 0)
            blend_divide_loop(a, b, out.data(), P, 30, 70, 255);
        else
            blend_pixels_on(static_cast<KernelTarget>(target), a, b, out.data(), P, 30, 70, 255);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.bytes));
}

const struct {
    int code;
    const char *name;
} kCommands[] = {
    {2, "swap_uint32"},      {3, "swap_int32"},      {4, "swap_single"},    {5, "swap_int16"},
    {11, "raw_short"},       {12, "raw_long"},       {13, "raw_float"},     {16, "uint32_to_double"},
    {17, "int32_to_double"}, {18, "float_to_double"}, {19, "short_to_double"}, {10, "evoked_short"},
    {14, "dipole_waves"},    {20, "matrix_to_double"}, {23, "add_uint8_volumes"},
};

int register_all() {
    benchmark::RegisterBenchmark("memcpy/64MiB", bm_memcpy_64)->Unit(benchmark::kMillisecond)->UseRealTime();
    for (const auto &c : kCommands) {
        char tag[64];
        std::snprintf(tag, sizeof tag, "%02d_%s", c.code, c.name);
        benchmark::RegisterBenchmark((std::string("cmd/") + tag).c_str(), bm_command, c.code)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("memcpy/") + tag).c_str(), bm_memcpy_like, c.code)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    const struct {
        int target;
        const char *name;
    } blends[] = {{-1, "kernel/blend_divide_loop"}, {kTargetPortable, "kernel/blend_portable"},
                  {kTargetSse2, "kernel/blend_sse2"}, {kTargetAvx2, "kernel/blend_avx2"}};
    for (const auto &k : blends)
        benchmark::RegisterBenchmark(k.name, bm_blend_kernel, k.target)->Unit(benchmark::kMillisecond)->UseRealTime();
    return 0;
}

const int registered = register_all();

}  // namespace

BENCHMARK_MAIN();
