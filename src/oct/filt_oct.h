// qel_oct_read's filter commands ('filt_fir', 'filt_resample'): their
// arguments read and checked, the result allocated bare (filt_fir.h).
#ifndef QEL_OCT_FILT_OCT_H
#define QEL_OCT_FILT_OCT_H

#include <octave/oct.h>

#include <string>

octave_value filt_command(const std::string &cmd, const octave_value_list &args);

#endif
