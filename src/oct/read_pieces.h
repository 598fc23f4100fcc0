// Samples of raw data buffers read from files straight into a result, each
// decoded from big-endian, widened and calibrated in one pass over a small
// scratch block: the body of qel_oct_read's 'samples' command, free of any
// host so that the unit tests (and ASan) run it on files of their own.
#ifndef QEL_OCT_READ_PIECES_H
#define QEL_OCT_READ_PIECES_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

enum SampleKind { kSampleInt16, kSampleInt32, kSampleFloat32, kSampleFloat64 };

// The kind of a FIFF data type read as samples (short, dau_pack16, int,
// float, double); false for any other type.
bool sample_kind_of_fiff_type(int32_t type, SampleKind *kind);
int32_t sample_width(SampleKind kind);

// One stretch of samples: nsamp samples of nchan channels each, stored
// contiguously from byte pos of file number file, for the result's columns
// col .. col + nsamp - 1 (0-based).
struct Piece {
    int32_t file;
    int64_t pos;
    int64_t nsamp;
    int64_t col;
};

struct PiecesPlan {
    std::vector<std::string> files;
    SampleKind kind = kSampleInt16;
    int64_t nchan = 0;
    std::vector<int64_t> rows;  // 0-based channels of the result's rows
    std::vector<double> cal;    // one factor per row
    std::vector<Piece> pieces;  // in increasing, non-overlapping columns
    int64_t ncol = 0;
};

// Why a read stopped: the identifier's mnemonic (qel_core:<id>) and a message.
struct PiecesError {
    std::string id;
    std::string message;
};

// An empty id when the plan is sound: rows within nchan, one factor per
// row, pieces within the files' list and the result, in column order.
PiecesError check_plan(const PiecesPlan &plan);

// Fills the rows x ncol result dst (column-major; T double or float):
// every piece's samples of the plan's rows times their factor (the
// product formed in double, then stored as T), the columns no piece covers
// set to zero.  Each file is opened once, by name.  Returns an empty id, or
// fileOpen / pastEnd / readError with dst's contents undefined.
PiecesError read_pieces(const PiecesPlan &plan, double *dst);
PiecesError read_pieces(const PiecesPlan &plan, float *dst);

// The epochs of an epochs file's data tags: part j holds nep epochs from
// byte pos of file number file, each nchan rows of ntimes values (times
// fastest), as the tag stores them.
struct EpochsPart {
    int32_t file;
    int64_t pos;
    int64_t nep;
};

struct EpochsPlan {
    std::vector<std::string> files;
    SampleKind kind = kSampleFloat32;
    int64_t nchan = 0;
    int64_t ntimes = 0;
    std::vector<double> cal;  // one factor per channel
    std::vector<EpochsPart> parts;
};

PiecesError check_epochs_plan(const EpochsPlan &plan);

// Fills the nchan x ntimes x (every part's nep) result dst, column-major:
// each value widened to double times its channel's factor, channels
// fastest (each epoch transposed as it is stored).
PiecesError read_epochs(const EpochsPlan &plan, double *dst);

// The huge-page hint for a fresh result (codec/kernels.h's).
void hint_fresh_pieces_result(void *p, int64_t bytes);

#endif
