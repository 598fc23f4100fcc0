// Decode loops over runs of big-endian values, each in a portable form and in
// SSE2 and AVX2 forms for x86.  The plain entry points pick the widest form
// the CPU reports at run time; the _on forms take the target explicitly so
// tests can run every one.
#ifndef QEL_CODEC_KERNELS_H
#define QEL_CODEC_KERNELS_H

#include <cstdint>

enum KernelTarget { kTargetPortable = 0, kTargetSse2 = 1, kTargetAvx2 = 2 };

// Whether this build and this CPU can run the target; the portable one always.
bool kernel_target_available(KernelTarget target);
// The widest available target (in the fuzz build, or the one
// force_kernel_target chose).
KernelTarget best_kernel_target();

#ifdef QEL_FORCE_KERNELS
// Only in the fuzz build (the module itself keeps no state): until
// unforce_kernel_target, best_kernel_target returns `target` (the portable
// form where it is unavailable), so every plain entry point, here and in
// image/, runs a whole call of the module on it.  Process-wide; not for use
// while another thread decodes.
void force_kernel_target(KernelTarget target);
void unforce_kernel_target();
// How often best_kernel_target answered while forced: whether a call of the
// module reached a kernel at all.
unsigned long forced_kernel_uses();
#endif

// dst element i is the value whose big-endian bytes start at src + w*i,
// i = 0 .. count-1; nothing happens for count <= 0.  dst needs no alignment.
void be_swap32_on(KernelTarget target, const uint8_t *src, void *dst, int64_t count);  // w = 4
void be_swap16_on(KernelTarget target, const uint8_t *src, void *dst, int64_t count);  // w = 2
void be_uint32_to_double_on(KernelTarget target, const uint8_t *src, double *dst, int64_t count);
void be_int32_to_double_on(KernelTarget target, const uint8_t *src, double *dst, int64_t count);
void be_float32_to_double_on(KernelTarget target, const uint8_t *src, double *dst, int64_t count);
void be_int16_to_double_on(KernelTarget target, const uint8_t *src, double *dst, int64_t count);
// dst[k] = (be_int16(src + 2k) * scale + offset) * factor, in that order.
void evoked_samples_on(KernelTarget target, const uint8_t *src, int64_t count, double scale,
                       double offset, double factor, double *dst);

void be_swap32(const uint8_t *src, void *dst, int64_t count);
void be_swap16(const uint8_t *src, void *dst, int64_t count);
void be_uint32_to_double(const uint8_t *src, double *dst, int64_t count);
void be_int32_to_double(const uint8_t *src, double *dst, int64_t count);
void be_float32_to_double(const uint8_t *src, double *dst, int64_t count);
void be_int16_to_double(const uint8_t *src, double *dst, int64_t count);
void evoked_samples(const uint8_t *src, int64_t count, double scale, double offset, double factor,
                    double *dst);

// A hint, before a large new result is first written, that its pages may be
// backed by huge pages: a first write then faults once per 2 MiB instead of
// once per 4 KiB.  Only whole 2 MiB ranges inside [p, p + bytes) are named;
// the contents do not change.  Does nothing off Linux or when refused.
void hint_fresh_result(void *p, int64_t bytes);

#endif
