/* Preloaded into the game binary by the save-point tests (LD_PRELOAD): every
 * rename(2) is where a save replaces its file, so counting them names each save
 * point of a run (rename and renameat alike). CORALWICK_RENAME_LOG=FILE       appends the target's file
 * name to FILE after each rename CORALWICK_KILL_AT_RENAME=N      the N-th
 * rename (from 1) ends the process with SIGKILL ...
 *   CORALWICK_KILL_WHEN=before|after  ... before it renames, or right after it
 * did (default before)
 * It also stands in for a full disk: CORALWICK_DISK_FULL_WHILE=FILE makes the
 * creation of every temporary file of a save ("*.tmp-*") fail with ENOSPC for
 * as long as FILE exists (a test frees the disk by removing FILE).
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int renames;

static void logTarget(const char* to) {
    const char* log = getenv("CORALWICK_RENAME_LOG");
    if (!log) return;
    const int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const char* name = strrchr(to, '/') ? strrchr(to, '/') + 1 : to;
    if (write(fd, name, strlen(name)) < 0 || write(fd, "\n", 1) < 0) _exit(126);
    close(fd);
}

/* Counts the rename, and kills before or after `doRename` as asked. */
static int counted(const char* to, int (*doRename)(const void*), const void* call) {
    const char* at = getenv("CORALWICK_KILL_AT_RENAME");
    const char* when = getenv("CORALWICK_KILL_WHEN");
    const int killHere = at && atoi(at) == ++renames;
    const int after = when && strcmp(when, "after") == 0;
    if (killHere && !after) kill(getpid(), SIGKILL);
    const int result = doRename(call);
    logTarget(to);
    if (killHere && after) kill(getpid(), SIGKILL);
    return result;
}

struct RenameCall {
    const char *from, *to;
};
struct RenameAtCall {
    int fromFolder;
    const char* from;
    int toFolder;
    const char* to;
};

static int realRename(const void* call) {
    static int (*real)(const char*, const char*);
    if (!real) real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    const struct RenameCall* c = call;
    return real(c->from, c->to);
}

static int realRenameAt(const void* call) {
    static int (*real)(int, const char*, int, const char*);
    if (!real) real = (int (*)(int, const char*, int, const char*))dlsym(RTLD_NEXT, "renameat");
    const struct RenameAtCall* c = call;
    return real(c->fromFolder, c->from, c->toFolder, c->to);
}

int rename(const char* from, const char* to) {
    const struct RenameCall call = {from, to};
    return counted(to, realRename, &call);
}

/* The data folder's files are renamed relative to the folder held open. */
int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    const struct RenameAtCall call = {fromFolder, from, toFolder, to};
    return counted(to, realRenameAt, &call);
}

static int diskFull(const char* path, int flags) {
    const char* marker = getenv("CORALWICK_DISK_FULL_WHILE");
    return marker && (flags & O_CREAT) && strstr(path, ".tmp-") && access(marker, F_OK) == 0;
}

static int openingAt(const char* name, int folder, const char* path, int flags, mode_t mode) {
    static int (*real)(int, const char*, int, ...);
    if (!real) real = (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, name);
    if (diskFull(path, flags)) {
        errno = ENOSPC;
        return -1;
    }
    return real(folder, path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = (flags & O_CREAT) ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    return openingAt("openat", folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = (flags & O_CREAT) ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    return openingAt("openat64", folder, path, flags, mode);
}
