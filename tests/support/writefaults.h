// Write calls that answer as a failing system might, for the host's write-call hook
// (HostSetWriteCallHook): the call numbered AnswerAtCall (from 0, counted in WriteCalls) answers as
// Answer says, every other call writes.
#pragma once

#include <cstddef>

enum class WriteAnswer { NoSpace, IoError, Nothing, ShortButTrue, ShortAndFalse, Interrupted };

struct WriteFaults {
    WriteAnswer answer = WriteAnswer::NoSpace;
    int calls = 0;
    int answerAtCall = -1;
};
extern WriteFaults g_writeFaults;

long AnswerWrite(int fd, const void* data, size_t size);
