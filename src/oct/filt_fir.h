// The filters' kernels of qel_oct_read (no Octave in here): FIR taps and
// FFT resampling applied to chosen rows of a channels x times matrix in
// column-major order, read and written where the samples lie (a group of
// rows at a time), so that the only large array is the result.
#ifndef QEL_OCT_FILT_FIR_H
#define QEL_OCT_FILT_FIR_H

#include <cstdint>
#include <string>
#include <vector>

// How a signal is extended past its ends (MNE-Python's _smart_pad).
enum FiltPad { kPadReflectLimited, kPadEdge, kPadConstant };

bool filt_pad_of(const std::string &name, FiltPad *pad);

// One span of times [on, off) filtered apart by its taps.
struct FirSpan {
    int64_t on = 0;
    int64_t off = 0;
    std::vector<double> taps;
};

struct FirPlan {
    int64_t nrow = 0;
    int64_t ncol = 0;
    std::vector<int64_t> rows;  // 0-based, the rows filtered
    std::vector<FirSpan> spans;  // disjoint
    bool linear = false;         // keep the taps' delay ('linear' phase)
    FiltPad pad = kPadReflectLimited;
};

// out (nrow x ncol, bare) becomes in, with plan.rows over each span
// filtered: the span extended by len (taps) - 1 samples at each end (fewer
// for a shorter span), convolved (FFT overlap-save), the delay taken out
// but for linear phase.  T is double or float (filtered in double).
template <typename T>
void fir_rows(const FirPlan &plan, const T *in, T *out);

struct ResamplePlan {
    int64_t nrow = 0;
    int64_t ncol = 0;
    std::vector<int64_t> rows;  // 0-based, the rows resampled; others 0
    int64_t npad1 = 0, npad2 = 0;
    int64_t new_len = 0;     // of the padded signal at the new rate
    int64_t final_len = 0;   // columns of the result
    int64_t rm1 = 0;         // padding cut from the start at the new rate
    std::vector<double> w;   // weight of bins 0 .. floor (N / 2) of the old spectrum
    FiltPad pad = kPadReflectLimited;
};

// out (nrow x final_len, bare): each row of plan.rows extended, its real
// spectrum weighted and cut (or filled with zeros) to new_len, turned
// back and trimmed; the other rows zero.
template <typename T>
void resample_rows(const ResamplePlan &plan, const T *in, T *out);

#endif
