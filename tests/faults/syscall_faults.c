// Preloaded into a run of plimsy-chord by the write-fault tests: the N-th
// call of one system call either kills the process on the spot (SIGKILL,
// as a crash or a power cut would stop it) or fails with an error, and a
// marker file says that it happened.
//
//   PLIMSY_FAULT_CALL=fsync:2  PLIMSY_FAULT_MODE=kill|eio|enospc
//   PLIMSY_FAULT_HIT=/path/of/marker
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static int calls;

static int faultHere(const char *name)
{
    const char *wanted = getenv("PLIMSY_FAULT_CALL");
    if (!wanted)
        return 0;
    const char *colon = strchr(wanted, ':');
    if (!colon || (size_t)(colon - wanted) != strlen(name) || strncmp(wanted, name, strlen(name)) != 0)
        return 0;
    if (++calls != atoi(colon + 1))
        return 0;
    const char *marker = getenv("PLIMSY_FAULT_HIT");
    if (marker) {
        int fd = open(marker, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0)
            close(fd);
    }
    const char *mode = getenv("PLIMSY_FAULT_MODE");
    if (mode && strcmp(mode, "kill") == 0)
        raise(SIGKILL);
    return mode && strcmp(mode, "enospc") == 0 ? ENOSPC : EIO;
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

// Fails with the fault's error when this is the call named, else makes it.
#define FAULT_OR(callName, call)                                                                   \
    do {                                                                                           \
        const int error = faultHere(callName);                                                     \
        if (error) {                                                                               \
            errno = error;                                                                         \
            return -1;                                                                             \
        }                                                                                          \
        return call;                                                                               \
    } while (0)

ssize_t pwrite(int fd, const void *data, size_t size, off_t offset)
{
    FAULT_OR("pwrite", NEXT(pwrite)(fd, data, size, offset));
}

ssize_t pwrite64(int fd, const void *data, size_t size, off64_t offset)
{
    FAULT_OR("pwrite", NEXT(pwrite64)(fd, data, size, offset));
}

int ftruncate(int fd, off_t length)
{
    FAULT_OR("ftruncate", NEXT(ftruncate)(fd, length));
}

int ftruncate64(int fd, off64_t length)
{
    FAULT_OR("ftruncate", NEXT(ftruncate64)(fd, length));
}

int fsync(int fd)
{
    FAULT_OR("fsync", NEXT(fsync)(fd));
}

int posix_fallocate(int fd, off_t offset, off_t length)
{
    const int error = faultHere("fallocate");
    if (error)
        return error;
    return NEXT(posix_fallocate)(fd, offset, length);
}

int posix_fallocate64(int fd, off64_t offset, off64_t length)
{
    const int error = faultHere("fallocate");
    if (error)
        return error;
    return NEXT(posix_fallocate64)(fd, offset, length);
}

int rename(const char *from, const char *to)
{
    FAULT_OR("rename", NEXT(rename)(from, to));
}
