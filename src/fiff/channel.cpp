// Commands 6 and 8, channel-information records, and command 9, the unit
// scale of each channel.
#include <cstring>

#include "codec/be.h"
#include "fiff/tag.h"
#include "gateway/args.h"
#include "gateway/handlers.h"

namespace {

// The first 88 bytes of a channel-information record.
struct ChannelInfoRecord {
    int32_t scan_no;
    int32_t log_no;
    int32_t kind;
    float range;
    float cal;
    int32_t coil;
    float pos[12];
    int32_t unit;
    int32_t unit_mul;
    uint8_t name[8];  // the first 8 bytes of the name field, unchanged
};

// Twenty 4-byte fields make 80 bytes, and the 8 name bytes bring the record to 88.
constexpr int32_t kChannelRecordBytes = 88;

// Decodes field by field at fixed offsets, since the numbers are big-endian in the buffer. It
// checks no length: the caller must have made sure that 88 bytes can be read at r.
ChannelInfoRecord read_channel_info(const uint8_t *r) {
    ChannelInfoRecord c;
    c.scan_no = be_int32(r);
    c.log_no = be_int32(r + 4);
    c.kind = be_int32(r + 8);
    c.range = be_float32(r + 12);
    c.cal = be_float32(r + 16);
    c.coil = be_int32(r + 20);
    // The last of the twelve starts at 24 + 44 = 68 and ends just before unit at 72.
    for (int k = 0; k < 12; ++k) c.pos[k] = be_float32(r + 24 + 4 * k);
    c.unit = be_int32(r + 72);
    c.unit_mul = be_int32(r + 76);
    std::memcpy(c.name, r + 80, 8);
    return c;
}

// The eight results, one column per record, and where column j goes in each.
struct ChannelColumns {
    mxArray *arrays[8];

    // The step is in elements of T, not bytes: slot 5 with 12 rows puts column 2 at element 24. T
    // and rows must agree with the class and row count new_channel_columns gave the slot; nothing
    // checks this.
    template <typename T>
    T *column(int slot, size_t rows, size_t j) const {
        return static_cast<T *>(mxGetData(arrays[slot])) + rows * j;
    }

    // Column j must be below the n the arrays were created with. Slots 3 and 6 each pack two
    // fields into one column, so the order of the writes is the row order the caller sees.
    void store(size_t j, const ChannelInfoRecord &c) const {
        *column<int32_t>(0, 1, j) = c.scan_no;
        *column<int32_t>(1, 1, j) = c.log_no;
        *column<int32_t>(2, 1, j) = c.kind;
        float *cal = column<float>(3, 2, j);
        cal[0] = c.range;
        cal[1] = c.cal;
        *column<int32_t>(4, 1, j) = c.coil;
        std::memcpy(column<float>(5, 12, j), c.pos, sizeof c.pos);
        int32_t *unit = column<int32_t>(6, 2, j);
        unit[0] = c.unit;
        unit[1] = c.unit_mul;
        // The bytes are copied unconverted, so this works for both name classes: byte 0xE9 reads
        // as 233 in a uint8 array and as -23 in an int8 one.
        std::memcpy(column<uint8_t>(7, 8, j), c.name, 8);
    }
};

// The two tables and store describe the same layout, so a slot changed in one must change in the
// other. name_class must be a class with one-byte elements.
ChannelColumns new_channel_columns(int64_t n, mxClassID name_class) {
    const mxClassID ids[8] = {mxINT32_CLASS, mxINT32_CLASS, mxINT32_CLASS, mxSINGLE_CLASS,
                              mxINT32_CLASS, mxSINGLE_CLASS, mxINT32_CLASS, name_class};
    const int rows[8] = {1, 1, 1, 2, 1, 12, 2, 8};
    ChannelColumns out;
    for (int s = 0; s < 8; ++s) out.arrays[s] = new_matrix(ids[s], rows[s], n);
    return out;
}

}  // namespace

QEL_HANDLER(channel_info) {
    const char *cmd = "channel_info";
    need_args(cmd, nrhs, 2, "(code, record bytes)");
    Bytes r = arg_bytes(cmd, prhs[1], 1, "record");
    if (r.len < kChannelRecordBytes)
        fail("outOfRange", "%s: a channel record needs bytes 0 to %d of argument 2, which has %lld bytes",
             cmd, kChannelRecordBytes - 1, static_cast<long long>(r.len));
    ChannelColumns out = new_channel_columns(1, mxUINT8_CLASS);
    out.store(0, read_channel_info(r.data));
    store_results(nlhs, plhs, out.arrays, 8);
}

QEL_HANDLER(all_channel_info) {
    const char *cmd = "all_channel_info";
    TagArgs a = tag_list_args(cmd, nrhs, prhs, 3, "(code, B, List)", 0);
    const Bytes &B = a.B;
    const Doubles &L = a.L;
    size_t n = L.cols;
    // Every tag is checked before the result arrays exist, so a bad last element ends the call
    // before anything is allocated. Each tag needs 16 + 88 = 104 bytes from its position.
    for (size_t j = 0; j < n; ++j) {
        int32_t p = list_position(cmd, L, j);
        need_tag_bytes(cmd, B, L, j, p, p, kTagHeaderBytes + kChannelRecordBytes);
    }
    ChannelColumns out = new_channel_columns(static_cast<int64_t>(n), mxINT8_CLASS);
    for (size_t j = 0; j < n; ++j) {
        // The first pass already put this same element through list_position, so the plain
        // conversion cannot meet a value out of range.
        int32_t p = double_to_int(L.data[j]);
        out.store(j, read_channel_info(B.data + p + kTagHeaderBytes));
    }
    store_results(nlhs, plhs, out.arrays, 8);
}

QEL_HANDLER(unit_scale) {
    (void)nlhs;
    const char *cmd = "unit_scale";
    need_args(cmd, nrhs, 2, "(code, KindCoil)");
    Doubles kc = arg_doubles(cmd, prhs[1], 1, "KindCoil", 0);
    size_t n = kc.cols;
    // An input without columns passes whatever its row count and gives a 1 x 0 result.
    if (n != 0 && kc.rows != 2)
        fail("badArgument", "%s: KindCoil must have 2 rows (kind; coil), not %zu", cmd, kc.rows);
    // Storage runs down the columns, so 2 * n elements cover every pair, and the element number in
    // the message counts in that order.
    for (size_t j = 0; j < 2 * n; ++j)
        if (!fits_int32(kc.data[j]))
            fail("badValue", "%s: KindCoil element %zu is %.17g, which is not a signed 32-bit integer",
                 cmd, j + 1, kc.data[j]);
    // The host fills the new matrix with zeros, and the kind-1 branch below relies on that.
    mxArray *out = mxCreateDoubleMatrix(1, n, mxREAL);
    double *scale = mxGetPr(out);
    for (size_t j = 0; j < n; ++j) {
        // Column j holds its kind at element 2j and its coil at 2j + 1. For the pairs (1, 3012),
        // (1, 3022) and (2, 0) the scales are 1e13, 1e15 and 1e6.
        int32_t kind = double_to_int(kc.data[2 * j]);
        int32_t coil = double_to_int(kc.data[2 * j + 1]);
        if (kind == 1) {
            // Kind-1 coils the table does not list keep their 0.
            if (coil == 2 || (coil >= 3011 && coil <= 3013)) scale[j] = 1e13;
            else if (coil >= 3021 && coil <= 3023) scale[j] = 1e15;
        } else if (kind == 2) {
            scale[j] = 1e6;
        } else {
            scale[j] = 1;
        }
    }
    plhs[0] = out;
}
