/*
 * Passes writes through to the system except for one chosen call, which gets a scripted answer.
 */
#include "support/writefaults.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

WriteFaults g_writeFaults;

long AnswerWrite(int fd, const void* data, size_t size) {
    WriteFaults& f = g_writeFaults;
    // The count goes up on each call, the answered one included, so the fault comes once; the
    // default of -1 matches no call.
    if (f.calls++ != f.answerAtCall) return long(write(fd, data, size));
    switch (f.answer) {
        case WriteAnswer::NoSpace: errno = ENOSPC; return -1;
        case WriteAnswer::IoError: errno = EIO; return -1;
        case WriteAnswer::Nothing: return 0;
        case WriteAnswer::ShortButTrue: return long(write(fd, data, std::min<size_t>(size, 100)));
        // As a faulty disc might: it says it took 100 bytes and took none.
        case WriteAnswer::ShortAndFalse: return 100;
        case WriteAnswer::Interrupted: errno = EINTR; return -1;
    }
    return -1;
}
