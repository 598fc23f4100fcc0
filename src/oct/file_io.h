// Files of the module's host-free readers: closed when their holder goes,
// and positioned by 64-bit offsets on every host.
#ifndef QEL_OCT_FILE_IO_H
#define QEL_OCT_FILE_IO_H

#include <cstdint>
#include <cstdio>
#include <memory>

struct FileCloser {
    void operator()(std::FILE *f) const {
        if (f != nullptr) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

inline bool seek_to(std::FILE *f, int64_t pos) {
#ifdef _WIN32
    return _fseeki64(f, pos, SEEK_SET) == 0;
#else
    return fseeko(f, static_cast<off_t>(pos), SEEK_SET) == 0;
#endif
}

#endif
