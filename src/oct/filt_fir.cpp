// The filters' kernels of qel_oct_read: see filt_fir.h.  Transforms are
// the host's FFTW (the library Octave's own fft uses), real to complex and
// back, one row at a time, so that rows of unequal size never share one.
#include "oct/filt_fir.h"

#include <fftw3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

namespace {

struct FftwFree {
    void operator()(void *p) const { fftw_free(p); }
};
template <typename T>
using FftwBuf = std::unique_ptr<T, FftwFree>;

template <typename T>
FftwBuf<T> fftw_buffer(size_t n) {
    void *p = fftw_malloc(sizeof(T) * std::max<size_t>(n, 1));
    if (!p) throw std::bad_alloc();
    return FftwBuf<T>(static_cast<T *>(p));
}

// A pair of plans (forward of n reals, back to n reals), made once and
// run on other buffers of the same alignment.
struct Plans {
    fftw_plan fwd = nullptr;
    fftw_plan back = nullptr;
    ~Plans() {
        if (fwd) fftw_destroy_plan(fwd);
        if (back) fftw_destroy_plan(back);
    }
};

// Rows g of a group, their samples t0 .. t0 + n - 1, seen extended by n1
// samples before and n2 after (pad), zeros beyond.
template <typename T>
struct Source {
    const T *in;
    int64_t nrow;
    const int64_t *rows;
    int count;
    int64_t t0, n, n1, n2;
    FiltPad pad;

    double x(int g, int64_t k) const { return static_cast<double>(in[rows[g] + (t0 + k) * nrow]); }

    double ext(int g, int64_t i) const {
        if (i < 0 || i >= n1 + n + n2) return 0.0;
        if (i >= n1 && i < n1 + n) return x(g, i - n1);
        if (pad == kPadConstant) return 0.0;
        if (i < n1) {
            if (pad == kPadEdge) return x(g, 0);
            int64_t k = n1 - i;
            return k <= n - 1 ? 2.0 * x(g, 0) - x(g, k) : 0.0;
        }
        if (pad == kPadEdge) return x(g, n - 1);
        int64_t k = i - (n1 + n - 1);
        return k <= n - 1 ? 2.0 * x(g, n - 1) - x(g, n - 1 - k) : 0.0;
    }

    // buf[g][j] = ext (g, p0 + j), j < len: the data by columns, each
    // column's rows of the group read together.
    void gather(int64_t p0, int64_t len, double *const *buf) const {
        int64_t a = std::min(std::max(n1 - p0, int64_t(0)), len);
        int64_t b = std::min(std::max(n1 + n - p0, int64_t(0)), len);
        if (b < a) b = a;
        for (int g = 0; g < count; ++g)
            for (int64_t j = 0; j < a; ++j) buf[g][j] = ext(g, p0 + j);
        const T *base = in + (t0 + p0 - n1) * nrow;
        for (int64_t j = a; j < b; ++j) {
            const T *c = base + j * nrow;
            for (int g = 0; g < count; ++g) buf[g][j] = static_cast<double>(c[rows[g]]);
        }
        for (int g = 0; g < count; ++g)
            for (int64_t j = b; j < len; ++j) buf[g][j] = ext(g, p0 + j);
    }
};

// The power of 2 of least cost in multiplications per output sample, as
// qel_filt_fir_apply chooses it.
int64_t fir_fft_length(int64_t n_x, int64_t nh) {
    int lo = static_cast<int>(std::ceil(std::log2(static_cast<double>(2 * nh - 1))));
    int hi = std::max(static_cast<int>(std::ceil(std::log2(static_cast<double>(n_x + nh - 1)))), lo);
    int64_t best = int64_t(1) << lo;
    double best_cost = -1;
    for (int e = lo; e <= hi; ++e) {
        int64_t N = int64_t(1) << e;
        double cost = std::ceil(static_cast<double>(n_x) / static_cast<double>(N - nh + 1)) *
                      static_cast<double>(N) * (e + 1);
        if (best_cost < 0 || cost < best_cost) {
            best_cost = cost;
            best = N;
        }
    }
    return best;
}

const int kFirGroup = 16;

// Workers for the rows' groups: a few, the host being shared.
int worker_count(size_t tasks) {
    unsigned hw = std::thread::hardware_concurrency();
    size_t n = std::min<size_t>(std::min<unsigned>(hw == 0 ? 1u : hw, 4u), tasks);
    return static_cast<int>(std::max<size_t>(n, 1));
}

// work (w) for w < count, on threads; this thread takes w = 0 (and the
// ones no thread could be started for).  Every buffer work uses is made
// before, so that it throws nothing.
template <typename Work>
void run_workers(int count, Work work) {
    std::vector<std::thread> pool;
    int w = 1;
    try {
        for (; w < count; ++w) pool.emplace_back(work, w);
    } catch (const std::system_error &) {
    }
    for (int v = w; v < count; ++v) work(v);
    work(0);
    for (std::thread &t : pool) t.join();
}

template <typename T>
void filter_span(const FirPlan &plan, const FirSpan &s, const T *in, T *out) {
    const int64_t n = s.off - s.on;
    const int64_t nh = static_cast<int64_t>(s.taps.size());
    const int64_t nrow = plan.nrow;
    if (n <= 0 || nh == 0 || plan.rows.empty()) return;
    if (nh == 1) {
        for (int64_t t = s.on; t < s.off; ++t)
            for (int64_t r : plan.rows)
                out[r + t * nrow] = static_cast<T>(static_cast<double>(in[r + t * nrow]) * s.taps[0]);
        return;
    }
    const int64_t n_edge = std::max(std::min(nh, n) - 1, int64_t(0));
    const int64_t n_x = n + 2 * n_edge;
    const int64_t shift = n_edge + (plan.linear ? 0 : (nh - 1) / 2);
    const int64_t n_fft = fir_fft_length(n_x, nh);
    const int64_t L = n_fft - nh + 1;
    const int64_t nbin = n_fft / 2 + 1;
    const size_t nrows = plan.rows.size();
    const size_t ngroups = (nrows + kFirGroup - 1) / kFirGroup;
    const int nw = worker_count(ngroups);
    // Per worker: a group's blocks and one spectrum.
    std::vector<FftwBuf<double>> bufs;
    std::vector<FftwBuf<fftw_complex>> specs;
    for (int g = 0; g < kFirGroup * nw; ++g) bufs.push_back(fftw_buffer<double>(static_cast<size_t>(n_fft)));
    for (int w = 0; w < nw; ++w) specs.push_back(fftw_buffer<fftw_complex>(static_cast<size_t>(nbin)));
    FftwBuf<fftw_complex> H = fftw_buffer<fftw_complex>(static_cast<size_t>(nbin));
    Plans p;
    p.fwd = fftw_plan_dft_r2c_1d(static_cast<int>(n_fft), bufs[0].get(), specs[0].get(), FFTW_ESTIMATE);
    p.back = fftw_plan_dft_c2r_1d(static_cast<int>(n_fft), specs[0].get(), bufs[0].get(), FFTW_ESTIMATE);
    if (!p.fwd || !p.back) throw std::bad_alloc();
    // The taps' spectrum, with the inverse's 1 / n_fft.
    double *t0 = bufs[0].get();
    std::fill(t0, t0 + n_fft, 0.0);
    std::copy(s.taps.begin(), s.taps.end(), t0);
    fftw_execute_dft_r2c(p.fwd, t0, H.get());
    for (int64_t k = 0; k < nbin; ++k) {
        H.get()[k][0] /= static_cast<double>(n_fft);
        H.get()[k][1] /= static_cast<double>(n_fft);
    }

    std::atomic<size_t> next(0);
    auto work = [&](int w) {
        std::vector<double *> buf;
        for (int g = 0; g < kFirGroup; ++g) buf.push_back(bufs[static_cast<size_t>(w * kFirGroup + g)].get());
        fftw_complex *z = specs[static_cast<size_t>(w)].get();
        const fftw_complex *h = H.get();
        Source<T> src{in, nrow, nullptr, 0, s.on, n, n_edge, n_edge, plan.pad};
        for (size_t grp = next++; grp < ngroups; grp = next++) {
            const size_t r0 = grp * kFirGroup;
            src.rows = plan.rows.data() + r0;
            src.count = static_cast<int>(std::min<size_t>(kFirGroup, nrows - r0));
            for (int64_t a = 0; a < n; a += L) {
                const int64_t m = std::min(L, n - a);
                const int64_t p0 = a + shift - (nh - 1);
                src.gather(p0, n_fft, buf.data());
                for (int g = 0; g < src.count; ++g) {
                    fftw_execute_dft_r2c(p.fwd, buf[g], z);
                    for (int64_t k = 0; k < nbin; ++k) {
                        double re = z[k][0] * h[k][0] - z[k][1] * h[k][1];
                        double im = z[k][0] * h[k][1] + z[k][1] * h[k][0];
                        z[k][0] = re;
                        z[k][1] = im;
                    }
                    fftw_execute_dft_c2r(p.back, z, buf[g]);
                }
                // Outputs nh - 1 .. nh - 2 + m of each block are the convolution's.
                for (int64_t j = 0; j < m; ++j) {
                    T *c = out + (s.on + a + j) * nrow;
                    for (int g = 0; g < src.count; ++g) c[src.rows[g]] = static_cast<T>(buf[g][nh - 1 + j]);
                }
            }
        }
    };
    run_workers(nw, work);
}

}  // namespace

bool filt_pad_of(const std::string &name, FiltPad *pad) {
    if (name == "reflect_limited") *pad = kPadReflectLimited;
    else if (name == "edge") *pad = kPadEdge;
    else if (name == "constant") *pad = kPadConstant;
    else return false;
    return true;
}

template <typename T>
void fir_rows(const FirPlan &plan, const T *in, T *out) {
    const int64_t nrow = plan.nrow;
    std::vector<char> picked(static_cast<size_t>(nrow), 0);
    for (int64_t r : plan.rows) picked[static_cast<size_t>(r)] = 1;
    std::vector<int64_t> kept;
    for (int64_t r = 0; r < nrow; ++r)
        if (!picked[static_cast<size_t>(r)]) kept.push_back(r);
    std::vector<char> inside(static_cast<size_t>(plan.ncol), 0);
    for (const FirSpan &s : plan.spans)
        for (int64_t t = s.on; t < s.off; ++t) inside[static_cast<size_t>(t)] = 1;
    // What is not filtered is copied (the filtered rows' samples are written
    // by the filter alone).
    for (int64_t t = 0; t < plan.ncol; ++t) {
        const T *a = in + t * nrow;
        T *b = out + t * nrow;
        if (!inside[static_cast<size_t>(t)])
            std::memcpy(b, a, sizeof(T) * static_cast<size_t>(nrow));
        else
            for (int64_t r : kept) b[r] = a[r];
    }
    for (const FirSpan &s : plan.spans) filter_span(plan, s, in, out);
}

template <typename T>
void resample_rows(const ResamplePlan &plan, const T *in, T *out) {
    const int64_t nrow = plan.nrow;
    const int64_t n = plan.ncol;
    const int64_t N = plan.npad1 + n + plan.npad2;
    const int64_t M = plan.new_len;
    const int64_t half = N / 2 + 1;
    const int64_t keep = M / 2 + 1;
    const int64_t t = std::min(keep, half);
    std::vector<char> picked(static_cast<size_t>(nrow), 0);
    for (int64_t r : plan.rows) picked[static_cast<size_t>(r)] = 1;
    std::vector<int64_t> kept;
    for (int64_t r = 0; r < nrow; ++r)
        if (!picked[static_cast<size_t>(r)]) kept.push_back(r);
    for (int64_t c = 0; c < plan.final_len; ++c)
        for (int64_t r : kept) out[r + c * nrow] = T(0);
    if (plan.rows.empty() || n == 0) return;

    // Rows a few at a time: gathered together (each column's rows read
    // at once), each transformed in its own buffer by a worker, in place,
    // then written together.
    const int nw = worker_count(plan.rows.size());
    const int64_t len = std::max(2 * half, plan.final_len);
    std::vector<FftwBuf<double>> bufs, specs;
    std::vector<double *> buf;
    for (int w = 0; w < nw; ++w) {
        bufs.push_back(fftw_buffer<double>(static_cast<size_t>(len)));
        specs.push_back(fftw_buffer<double>(static_cast<size_t>(2 * keep)));
        buf.push_back(bufs.back().get());
    }
    Plans p;
    p.fwd = fftw_plan_dft_r2c_1d(static_cast<int>(N), buf[0], reinterpret_cast<fftw_complex *>(buf[0]),
                                 FFTW_ESTIMATE);
    p.back = fftw_plan_dft_c2r_1d(static_cast<int>(M), reinterpret_cast<fftw_complex *>(specs[0].get()),
                                  specs[0].get(), FFTW_ESTIMATE);
    if (!p.fwd || !p.back) throw std::bad_alloc();

    Source<T> src{in, nrow, nullptr, 0, 0, n, plan.npad1, plan.npad2, plan.pad};
    const size_t nrows = plan.rows.size();
    const double *w = plan.w.data();
    auto work = [&](int g) {
        if (g >= src.count) return;
        double *x = buf[static_cast<size_t>(g)];
        fftw_complex *z = reinterpret_cast<fftw_complex *>(x);
        double *sr = specs[static_cast<size_t>(g)].get();
        fftw_complex *S = reinterpret_cast<fftw_complex *>(sr);
        fftw_execute_dft_r2c(p.fwd, x, z);
        for (int64_t k = 0; k < t; ++k) {
            S[k][0] = z[k][0] * w[k];
            S[k][1] = z[k][1] * w[k];
        }
        for (int64_t k = t; k < keep; ++k) S[k][0] = S[k][1] = 0.0;
        // The new Nyquist bin: the real part (its two halves averaged).
        if (M % 2 == 0 && keep <= half) {
            S[keep - 1][0] = w[keep - 1] * z[keep - 1][0];
            S[keep - 1][1] = 0.0;
        }
        fftw_execute_dft_c2r(p.back, S, sr);
        // Kept in the row's own buffer, written with the group's others.
        for (int64_t j = 0; j < plan.final_len; ++j) x[j] = sr[plan.rm1 + j] / static_cast<double>(M);
    };
    for (size_t r0 = 0; r0 < nrows; r0 += static_cast<size_t>(nw)) {
        src.rows = plan.rows.data() + r0;
        src.count = static_cast<int>(std::min<size_t>(static_cast<size_t>(nw), nrows - r0));
        src.gather(0, N, buf.data());
        run_workers(src.count, work);
        for (int64_t j = 0; j < plan.final_len; ++j) {
            T *c = out + j * nrow;
            for (int g = 0; g < src.count; ++g) c[src.rows[g]] = static_cast<T>(buf[static_cast<size_t>(g)][j]);
        }
    }
}

template void fir_rows<double>(const FirPlan &, const double *, double *);
template void fir_rows<float>(const FirPlan &, const float *, float *);
template void resample_rows<double>(const ResamplePlan &, const double *, double *);
template void resample_rows<float>(const ResamplePlan &, const float *, float *);
