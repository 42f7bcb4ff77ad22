// Makes the reads of chosen files fail as a failing medium does (a pulled USB stick, a dropped share), inside a
// real program: loaded with LD_PRELOAD, it answers EIO to every read of a file whose path matches the shell
// pattern in ORVO_READ_FAULT_PATTERN once the read reaches ORVO_READ_FAULT_AFTER bytes into the file (from the
// first byte when unset). A read that crosses that point returns the bytes before it, as a medium that fails
// there would. Other files, pipes and sockets are read as usual.
//
// With ORVO_READ_HOLD_WHILE naming a file, the medium stalls instead of failing (a disc spinning up, a share
// that hangs): a read that reaches that point waits while the named file exists, then reads as usual. A test
// holds a program's work at a known place so, and lets it go on by removing the file.
//
// In a sanitizer build the sanitizer's own read must come first (it checks the buffer, then calls the next
// read it finds, which is this one): load the sanitizer's runtime before this library (e2e_read_fault_program).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fnmatch.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/types.h>
#include <unistd.h>

typedef ssize_t (*ReadFunction)(int, void*, size_t);
typedef ssize_t (*PreadFunction)(int, void*, size_t, off_t);

static ReadFunction realRead;
static PreadFunction realPread;
static PreadFunction realPread64;

__attribute__((constructor)) static void FindRealReads(void) {
    realRead = (ReadFunction)dlsym(RTLD_NEXT, "read");
    realPread = (PreadFunction)dlsym(RTLD_NEXT, "pread");
    realPread64 = (PreadFunction)dlsym(RTLD_NEXT, "pread64");
}

static int IsFailingFile(int fd) {
    const char* pattern = getenv("ORVO_READ_FAULT_PATTERN");
    if (pattern == NULL || *pattern == '\0') {
        return 0;
    }
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0) {
        return 0;
    }
    path[length] = '\0';
    return fnmatch(pattern, path, 0) == 0;
}

static int WaitWhileHeld(void) {
    const char* gate = getenv("ORVO_READ_HOLD_WHILE");
    if (gate == NULL || *gate == '\0') {
        return 0;
    }
    while (access(gate, F_OK) == 0) {
        usleep(10 * 1000);
    }
    return 1;
}

// How many of `count` bytes at `offset` of a matching file may be read; -1 when the read fails. A held read
// returns once the hold ends, all of it readable.
static ssize_t ReadableBytes(off_t offset, size_t count) {
    const char* after = getenv("ORVO_READ_FAULT_AFTER");
    const long long failsAt = after != NULL ? strtoll(after, NULL, 10) : 0;
    const long long left = failsAt - offset;
    if (offset >= 0 && (long long)count <= left) {
        return (ssize_t)count;
    }
    if (WaitWhileHeld()) {
        return (ssize_t)count;
    }
    if (offset < 0 || left <= 0) {
        return -1;
    }
    return (ssize_t)left;
}

static ssize_t ReadAt(PreadFunction real, int fd, void* buffer, size_t count, off_t offset) {
    if (count > 0 && IsFailingFile(fd)) {
        const ssize_t readable = ReadableBytes(offset, count);
        if (readable < 0) {
            errno = EIO;
            return -1;
        }
        count = (size_t)readable;
    }
    return real(fd, buffer, count, offset);
}

ssize_t read(int fd, void* buffer, size_t count) {
    if (realRead == NULL) {
        FindRealReads();
    }
    if (count > 0 && IsFailingFile(fd)) {
        const ssize_t readable = ReadableBytes(lseek(fd, 0, SEEK_CUR), count);
        if (readable < 0) {
            errno = EIO;
            return -1;
        }
        count = (size_t)readable;
    }
    return realRead(fd, buffer, count);
}

// Libraries built with fortified sources call this in place of read.
ssize_t __read_chk(int fd, void* buffer, size_t count, size_t bufferSize) {
    (void)bufferSize;
    return read(fd, buffer, count);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
    if (realPread == NULL) {
        FindRealReads();
    }
    return ReadAt(realPread, fd, buffer, count, offset);
}

ssize_t pread64(int fd, void* buffer, size_t count, off_t offset) {
    if (realPread64 == NULL) {
        FindRealReads();
    }
    return ReadAt(realPread64, fd, buffer, count, offset);
}
