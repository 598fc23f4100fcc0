// The sum over the pages of a column-major array (its last dimension) for
// qel_average's mean (no Octave in here).
#ifndef QEL_OCT_SUM_PAGES_H
#define QEL_OCT_SUM_PAGES_H

#include <cstdint>

// out[i] = ((+0 + x[i]) + x[i + plane]) + ... + x[i + (npage - 1) * plane]
// for i < plane: each element summed from +0 in page order, as Octave's
// sum (x, 3) and numpy's sum over a leading axis add, so the bits are
// theirs; ranges of elements go to a few threads.
void sum_pages(const double *x, int64_t plane, int64_t npage, double *out);

#endif
