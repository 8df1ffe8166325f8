/* quillet_durable_floor: the least a save that survives a crash must do, as the floor that
 * compare.sh times `quillet-cli set` against. For each FILE: a new hidden file beside it, the
 * file's bytes copied into it, flushed, renamed over the file; then the folder flushed. With
 * several files the writeback of all of them starts first, the flushes run sixteen at a time,
 * and each folder is flushed once at the end. Plain C, so that nothing runs that it does not
 * need. Exits 0 when every file was replaced, 1 otherwise, 2 on a wrong call. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kThreads = 16 };

static int CopyAll(int from, int to, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = copy_file_range(from, NULL, to, NULL, size - done, 0);
        if (n <= 0) return -1;
        done += (size_t)n;
    }
    return 0;
}

static void FolderOf(const char* path, char* folder, size_t room) {
    const char* slash = strrchr(path, '/');
    if (slash == NULL) {
        snprintf(folder, room, ".");
    } else {
        snprintf(folder, room, "%.*s", (int)(slash == path ? 1 : slash - path), path);
    }
}

/* The new file beside `path`, its bytes copied and its writeback started; -1 on failure. */
static int Stage(const char* path, char* staged, size_t room) {
    char folder[4096];
    FolderOf(path, folder, sizeof folder);
    const char* name = strrchr(path, '/') ? strrchr(path, '/') + 1 : path;
    snprintf(staged, room, "%.2000s/.floor-%.2000s", folder, name);
    const int in = open(path, O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (in < 0 || fstat(in, &info) != 0) return -1;
    const int out = open(staged, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0 || CopyAll(in, out, (size_t)info.st_size) != 0) return -1;
    close(in);
    sync_file_range(out, 0, 0, SYNC_FILE_RANGE_WRITE);
    return out;
}

struct Work {
    int* fds;
    int count;
    int next;
    int failed;
    pthread_mutex_t lock;
};

static void* Flush(void* arg) {
    struct Work* work = arg;
    for (;;) {
        pthread_mutex_lock(&work->lock);
        const int i = work->next++;
        pthread_mutex_unlock(&work->lock);
        if (i >= work->count) return NULL;
        if (fsync(work->fds[i]) != 0) work->failed = 1;
    }
}

static int SyncFolder(const char* path) {
    char folder[4096];
    FolderOf(path, folder, sizeof folder);
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd >= 0 && fsync(fd) == 0 && close(fd) == 0 ? 0 : -1;
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const int count = argc - 1;
    int* fds = calloc((size_t)count, sizeof *fds);
    char(*staged)[4096] = calloc((size_t)count, sizeof *staged);
    if (fds == NULL || staged == NULL) return 1;
    for (int i = 0; i < count; ++i)
        if ((fds[i] = Stage(argv[i + 1], staged[i], sizeof staged[i])) < 0) return 1;
    struct Work work = {fds, count, 0, 0, PTHREAD_MUTEX_INITIALIZER};
    pthread_t helpers[kThreads];
    const int started = count < kThreads ? count - 1 : kThreads - 1;
    for (int i = 0; i < started; ++i) pthread_create(&helpers[i], NULL, Flush, &work);
    Flush(&work);
    for (int i = 0; i < started; ++i) pthread_join(helpers[i], NULL);
    if (work.failed) return 1;
    for (int i = 0; i < count; ++i)
        if (close(fds[i]) != 0 || rename(staged[i], argv[i + 1]) != 0) return 1;
    /* compare.sh gives the files of one folder: one folder flush for them all. */
    char last[4096] = "";
    for (int i = 0; i < count; ++i) {
        char folder[4096];
        FolderOf(argv[i + 1], folder, sizeof folder);
        if (strcmp(folder, last) == 0) continue;
        if (SyncFolder(argv[i + 1]) != 0) return 1;
        snprintf(last, sizeof last, "%s", folder);
    }
    printf("%d files\n", count);
    return 0;
}
