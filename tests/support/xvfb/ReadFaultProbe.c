// Reads a file to its end in chunks, with read or with pread, as a program under test does, and prints how many
// bytes it got and how the reading ended: "BYTES end" or "BYTES EIO" (the read-fault shim's self-test).
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 4 || (strcmp(argv[2], "read") != 0 && strcmp(argv[2], "pread") != 0)) {
        fprintf(stderr, "usage: ReadFaultProbe FILE read|pread CHUNK\n");
        return 2;
    }
    const int fd = open(argv[1], O_RDONLY);
    const size_t chunk = strtoul(argv[3], NULL, 10);
    char* buffer = malloc(chunk);
    if (fd < 0 || chunk == 0 || buffer == NULL) {
        perror(argv[1]);
        return 2;
    }
    const int positioned = strcmp(argv[2], "pread") == 0;
    long long total = 0;
    for (;;) {
        const ssize_t count = positioned ? pread(fd, buffer, chunk, (off_t)total) : read(fd, buffer, chunk);
        if (count <= 0) {
            printf("%lld %s\n", total, count == 0 ? "end" : errno == EIO ? "EIO" : strerror(errno));
            break;
        }
        total += count;
    }
    free(buffer);
    close(fd);
    return 0;
}
