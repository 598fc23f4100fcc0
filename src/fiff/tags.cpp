// Command 1, the file check, and command 7, the walk over the tags.
#include "fiff/tag.h"
#include "gateway/args.h"
#include "gateway/handlers.h"

namespace {

// The file-identification tag that opens every FIFF file.
constexpr int32_t kFileIdKind = 100;
constexpr int32_t kFileIdType = 31;
constexpr int32_t kFileIdSize = 20;

constexpr int kTagListCapacity = 10000;

}  // namespace

QEL_HANDLER(check_fiff) {
    (void)nlhs;
    need_args("check_fiff", nrhs, 2, "(code, B)");
    Bytes B = arg_bytes("check_fiff", prhs[1], 1, "B");
    int32_t answer = 0;
    if (B.len >= kTagHeaderBytes) {  // a shorter buffer is no FIFF file
        const uint8_t *p = B.data;
        answer = be_int32(p) == kFileIdKind && be_int32(p + 4) == kFileIdType &&
                 be_int32(p + 8) == kFileIdSize && be_int32(p + 12) == 0;
    }
    mwSize dims[2] = {1, 1};
    plhs[0] = mxCreateNumericArray(2, dims, mxINT32_CLASS, mxREAL);
    *static_cast<int32_t *>(mxGetData(plhs[0])) = answer;
}

// Walks from byte 0 while the position is below n, relying on the sequential
// layout (each tag at the previous position + 16 + size).  A walk that cannot
// go on (a header past the end of B, a negative size, a full list) ends with
// the tags listed so far and a warning: a file cut short is common, and its
// first tags are still useful.
QEL_HANDLER(fiff_list) {
    const char *cmd = "fiff_list";
    need_args(cmd, nrhs, 3, "(code, B, n)");
    Bytes B = arg_bytes(cmd, prhs[1], 1, "B");
    Doubles nd = arg_doubles(cmd, prhs[2], 2, "n", 1);
    int64_t limit = arg_int(cmd, "n", nd.data[0]);
    if (limit > B.len) limit = B.len;  // walks to the end of B
    // limit fits 32 bits, so every position the walk goes on from does too.

    mxArray *out[4];
    int32_t *field[4];
    for (int f = 0; f < 4; ++f) {
        out[f] = mxCreateNumericMatrix(1, kTagListCapacity, mxINT32_CLASS, mxREAL);
        field[f] = static_cast<int32_t *>(mxGetData(out[f]));
    }

    int64_t pos = 0;
    for (int i = 0; pos < limit; ++i) {
        if (i == kTagListCapacity) {
            warn("tagListFull", "%s: more than %d tags; the tags from byte %lld on are not listed",
                 cmd, kTagListCapacity, static_cast<long long>(pos));
            break;
        }
        if (pos + kTagHeaderBytes > B.len) {
            warn("truncated", "%s: tag %d at byte %lld: its header runs past the end of B (%lld bytes)",
                 cmd, i + 1, static_cast<long long>(pos), static_cast<long long>(B.len));
            break;
        }
        TagHeader h = read_tag_header(B.data + pos);
        field[0][i] = h.kind;
        field[1][i] = h.type;
        field[2][i] = h.size;
        field[3][i] = h.next;
        if (h.size < 0) {
            warn("truncated", "%s: tag %d at byte %lld has a negative size (%d); the walk stops there",
                 cmd, i + 1, static_cast<long long>(pos), h.size);
            break;
        }
        int64_t end = pos + kTagHeaderBytes + h.size;
        if (end > B.len)
            warn("truncated", "%s: tag %d at byte %lld: its %d data bytes run past the end of B (%lld bytes)",
                 cmd, i + 1, static_cast<long long>(pos), h.size, static_cast<long long>(B.len));
        pos = end;
    }
    store_results(nlhs, plhs, out, 4);
}
