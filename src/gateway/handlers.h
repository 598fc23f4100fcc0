// One handler per command.  Each reads its arguments through gateway/args.h,
// creates all of its results and stores them in plhs[0], plhs[1], ...
#ifndef QEL_GATEWAY_HANDLERS_H
#define QEL_GATEWAY_HANDLERS_H

#include "mex.h"

#define QEL_HANDLER(name) void name(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[])

// gateway/
// Writes the banner into the zero-filled buffer of kBannerCapacity bytes, then
// prints the usage text.
constexpr int kBannerCapacity = 255;
void print_usage(char *banner);
// Self-test `test` (1 to 6) on prhs[1].
void run_self_test(int test, int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);

// fiff/
QEL_HANDLER(check_fiff);          // 1
QEL_HANDLER(channel_info);        // 6
QEL_HANDLER(fiff_list);           // 7
QEL_HANDLER(all_channel_info);    // 8
QEL_HANDLER(unit_scale);          // 9
QEL_HANDLER(evoked_short);        // 10
QEL_HANDLER(raw_short);           // 11
QEL_HANDLER(raw_long);            // 12
QEL_HANDLER(raw_float);           // 13
QEL_HANDLER(dipole_waves);        // 14
QEL_HANDLER(digitized_points);    // 15
QEL_HANDLER(conversion_matrix);   // 21

// codec/
QEL_HANDLER(swap_uint32);         // 2
QEL_HANDLER(swap_int32);          // 3
QEL_HANDLER(swap_single);         // 4
QEL_HANDLER(swap_int16);          // 5
QEL_HANDLER(uint32_to_double);    // 16
QEL_HANDLER(int32_to_double);     // 17
QEL_HANDLER(float_to_double);     // 18
QEL_HANDLER(short_to_double);     // 19
QEL_HANDLER(matrix_to_double);    // 20
QEL_HANDLER(int8_bytes);          // 22

// image/
QEL_HANDLER(add_uint8_volumes);   // 23 and every code above 22

#endif
