// The 16-byte header that opens every FIFF tag; the data follow it.
#ifndef QEL_FIFF_TAG_H
#define QEL_FIFF_TAG_H

#include <cstdint>

#include "codec/be.h"

struct TagHeader {
    int32_t kind;
    int32_t type;
    int32_t size;  // bytes of data after the header
    int32_t next;  // 0: the following tag starts right after the data
};

constexpr int32_t kTagHeaderBytes = 16;
constexpr int32_t kTagSizeOffset = 8;

inline TagHeader read_tag_header(const uint8_t *p) {
    return TagHeader{be_int32(p), be_int32(p + 4), be_int32(p + 8), be_int32(p + 12)};
}

#endif
