#pragma once

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace zentik::bench {

// The resident set size of this process in bytes, from /proc/self/statm; 0 when it cannot be read.
inline std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t totalPages = 0;
    std::size_t residentPages = 0;
    if (!(statm >> totalPages >> residentPages)) {
        return 0;
    }
    return residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Hands freed memory back to the system first, so that memory freed by earlier work cannot absorb the growth
// about to be measured.
inline std::size_t residentBytesAfterTrim() {
    malloc_trim(0);
    return residentBytes();
}

// The bytes the allocator has handed out and not yet taken back: what the program holds, without the pages
// that freed memory leaves partly used among the blocks still held.
inline std::size_t liveHeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace zentik::bench
