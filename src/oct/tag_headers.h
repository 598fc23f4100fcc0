// The tag headers at listed positions of a file, read in a few small
// windows: the body of qel_oct_read's 'headers' command (a stored tag
// directory checked against the headers it lists), free of any host so
// that the unit tests (and ASan) run it on files of their own.
#ifndef QEL_OCT_TAG_HEADERS_H
#define QEL_OCT_TAG_HEADERS_H

#include <cstdint>
#include <string>
#include <vector>

#include "oct/read_pieces.h"

// Fills dst, 6 x pos.size() column-major: for each position its pos,
// kind, type, size and next (the header's four big-endian int32), and the
// block kind a block start (104) or end (105) tag of 4 bytes or more
// carries when those bytes lie before byte len, else NaN.  Every position
// must lie in [0, len - 16] (badArgument otherwise); a file shorter than a
// header it is asked for is pastEnd, one that does not open fileOpen.
PiecesError read_tag_headers(const std::string &file, const std::vector<int64_t> &pos, int64_t len,
                             double *dst);

#endif
