// Makes every file this process writes stop at `bytes` bytes for as long as the guard lives, as
// a full disk does: a write past the limit is cut short, and the next one fails with "File too
// large" (the SIGXFSZ that would end the process is ignored meanwhile). Tests of a save on a
// full disk run the save inside it.
#pragma once

#include <sys/resource.h>

#include <csignal>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    struct sigaction signalBefore_ {};
};
