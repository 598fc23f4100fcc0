// The page sum of qel_oct_read ('sum_pages'): the same bits as adding the
// pages in order from +0, over the sizes that take one thread and several.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "oct/sum_pages.h"

namespace {

std::vector<double> in_order(const std::vector<double> &x, int64_t plane, int64_t npage) {
    std::vector<double> out(static_cast<size_t>(plane), 0.0);
    for (int64_t k = 0; k < npage; ++k)
        for (int64_t i = 0; i < plane; ++i) out[i] += x[k * plane + i];
    return out;
}

TEST(SumPages, BitsOfTheOrderedSumForEverySize) {
    struct Case { int64_t plane, npage; } cases[] = {{1, 1}, {1, 7}, {5, 1}, {3, 4}, {307 * 701, 9}, {1000003, 2}};
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> u(-1e3, 1e3);
    for (const Case &c : cases) {
        std::vector<double> x(static_cast<size_t>(c.plane * c.npage));
        for (double &v : x) v = u(gen) * std::pow(10.0, static_cast<int>(u(gen)) % 12);
        std::vector<double> got(static_cast<size_t>(c.plane), 42.0);
        sum_pages(x.data(), c.plane, c.npage, got.data());
        std::vector<double> want = in_order(x, c.plane, c.npage);
        EXPECT_EQ(0, std::memcmp(got.data(), want.data(), want.size() * sizeof(double)))
            << c.plane << " x " << c.npage;
    }
}

TEST(SumPages, SignedZerosAndNonFinite) {
    const double inf = std::numeric_limits<double>::infinity();
    // Per element, over 2 pages: -0 + -0 is +0 from the +0 start; Inf - Inf is NaN.
    std::vector<double> x = {-0.0, inf, 1.0, -0.0, -inf, std::nan("")};
    std::vector<double> got(3);
    sum_pages(x.data(), 3, 2, got.data());
    EXPECT_EQ(0.0, got[0]);
    EXPECT_FALSE(std::signbit(got[0]));
    EXPECT_TRUE(std::isnan(got[1]));
    EXPECT_TRUE(std::isnan(got[2]));
}

TEST(SumPages, NoPagesIsZero) {
    std::vector<double> got(4, 5.0);
    sum_pages(nullptr, 4, 0, got.data());
    for (double v : got) EXPECT_EQ(0.0, v);
}

}  // namespace
