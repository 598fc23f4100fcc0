#include "oct/sum_pages.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Elements [lo, hi) summed over every page; a page's run is contiguous,
// so each thread streams its own stretch of every page.
void sum_range(const double *x, int64_t plane, int64_t npage, double *out, int64_t lo, int64_t hi) {
    for (int64_t i = lo; i < hi; ++i) out[i] = 0.0;
    for (int64_t k = 0; k < npage; ++k) {
        const double *page = x + k * plane;
        for (int64_t i = lo; i < hi; ++i) out[i] += page[i];
    }
}

}  // namespace

void sum_pages(const double *x, int64_t plane, int64_t npage, double *out) {
    if (plane <= 0) return;
    // A few threads, the host being shared; one for small arrays, where
    // starting them costs more than the sum.
    unsigned hw = std::thread::hardware_concurrency();
    int64_t count = std::min<int64_t>(hw == 0 ? 1 : hw, 4);
    if (plane * npage < (int64_t(1) << 20)) count = 1;
    count = std::max<int64_t>(1, std::min<int64_t>(count, plane));
    const int64_t step = (plane + count - 1) / count;
    std::vector<std::thread> pool;
    int64_t w = 1;
    try {
        for (; w < count; ++w)
            pool.emplace_back(sum_range, x, plane, npage, out, w * step, std::min(plane, (w + 1) * step));
    } catch (const std::system_error &) {
    }
    for (int64_t v = w; v < count; ++v) sum_range(x, plane, npage, out, v * step, std::min(plane, (v + 1) * step));
    sum_range(x, plane, npage, out, 0, std::min(plane, step));
    for (std::thread &t : pool) t.join();
}
