// A large result of qel_oct_read allocated bare (no fill) with the
// huge-page hint, first written by its fill and handed to Octave as it is
// (an Octave MEX result is copied, and Octave fills every array it makes).
#ifndef QEL_OCT_BARE_RESULT_H
#define QEL_OCT_BARE_RESULT_H

#include <octave/oct.h>

#include <memory>

#include "oct/read_pieces.h"

// A result of dims dv given to fill (T *); freed if fill throws.
template <typename Array_T, typename T, typename Fill>
octave_value bare_result(const dim_vector &dv, Fill fill) {
    const size_t n = static_cast<size_t>(dv.safe_numel());
    if (n == 0) return octave_value(Array_T(dv));
    std::allocator<T> alloc;
    T *p = alloc.allocate(n);
    auto release = [&alloc, n](T *q) { alloc.deallocate(q, n); };
    std::unique_ptr<T, decltype(release)> hold(p, release);
    hint_fresh_pieces_result(p, static_cast<int64_t>(n * sizeof(T)));
    fill(p);
    Array<T> a(hold.release(), dv);
    return octave_value(Array_T(a));
}

#endif
