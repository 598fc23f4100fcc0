// The tag chain of a FIFF file or of its bytes, walked from byte 0 by each
// tag's next field: the body of qel_oct_read's 'walk' command, free of any
// host so that the unit tests (and ASan) run it on bytes of their own.
#ifndef QEL_OCT_TAG_CHAIN_H
#define QEL_OCT_TAG_CHAIN_H

#include <cstdint>
#include <string>
#include <vector>

#include "oct/read_pieces.h"

// Why the walk stopped before the chain's end, with the bytes named.
enum ChainStop {
    kChainEnd = 0,         // the chain's end, or the end of the bytes after a whole tag
    kChainHeaderCut = 1,   // a: where a header begins that the bytes do not hold
    kChainNegative = 2,    // a: the tag with a negative size (not listed)
    kChainDataCut = 3,     // a: the tag whose data run past the end (not listed)
    kChainNextPast = 4,    // a: the tag, b: its next, past the end
    // the chain is unsound (qel_core:badFile)
    kChainLoopTaken = 5,   // a: the tag, b: its next, a tag taken before
    kChainLoopInside = 6,  // a: the tag, b: its next, inside a tag taken before
    kChainRunsInto = 7,    // a: the tag, b: where the tags taken before begin
};

struct ChainWalk {
    std::vector<double> tags;  // 6 per tag: pos, kind, type, size, next, block kind or NaN
    ChainStop stop = kChainEnd;
    int64_t a = -1, b = -1;
};

// The chain of len bytes held in memory (mem) or in the file named file
// (mem null). A tag's next field of 0, or the position right after it, is
// the tag that follows; a negative one ends the chain; any other is the
// tag there. A block start (104) or end (105) of 4 bytes or more carries
// the block kind. A file that ends before len is pastEnd, one that does
// not open fileOpen.
PiecesError walk_tag_chain(const uint8_t *mem, const std::string &file, int64_t len, ChainWalk *out);

#endif
