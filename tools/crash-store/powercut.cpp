// An LD_PRELOAD shim for scripts/crash-store: it counts the writes a process
// makes to the files of one folder and, at the K-th, kills the process before
// that write, or first cuts the power: every file of the folder goes back to
// what was last synced (fsync or fdatasync of the file), and the folder's
// names back to what the last sync of the folder itself made durable. Files
// that were there when the process started count as synced.
//
// Environment:
//   CRASH_DIR    the folder (an absolute path without a trailing slash)
//   CRASH_MODE   "count" (only count), "kill" or "cut"
//   CRASH_AT     K, the write that does not happen (kill, cut)
//   CRASH_COUNT  a file the number of writes is written to at exit (count)
//
// The model is a disk that keeps each file's synced bytes and each folder's
// synced entries, and loses everything else: harsher than a journaling file
// system, which is what a crash test wants.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

using WriteFunction = ssize_t (*)(int, const void*, size_t);
using PwriteFunction = ssize_t (*)(int, const void*, size_t, off_t);
using SyncFunction = int (*)(int);

struct Shim {
    std::string folder;
    std::string mode;
    long crashAt = 0;
    long writes = 0;
    std::map<ino_t, std::string> syncedBytes; ///< inode -> its content at its last sync
    std::map<std::string, ino_t> syncedNames; ///< the folder's entries at its last sync
    bool active = false;
};

Shim& shim() {
    static Shim instance;
    return instance;
}

bool readWhole(const std::string& path, std::string& bytes) {
    int descriptor = static_cast<int>(syscall(SYS_openat, AT_FDCWD, path.c_str(), O_RDONLY));
    if (descriptor < 0) {
        return false;
    }
    bytes.clear();
    char buffer[65536];
    for (;;) {
        ssize_t count = static_cast<ssize_t>(syscall(SYS_read, descriptor, buffer, sizeof buffer));
        if (count <= 0) {
            break;
        }
        bytes.append(buffer, static_cast<size_t>(count));
    }
    syscall(SYS_close, descriptor);
    return true;
}

/// The folder's regular files by name, with their inodes.
std::map<std::string, ino_t> currentNames(const std::string& folder) {
    std::map<std::string, ino_t> names;
    DIR* directory = opendir(folder.c_str());
    if (!directory) {
        return names;
    }
    while (dirent* entry = readdir(directory)) {
        struct stat info {};
        std::string path = folder + "/" + entry->d_name;
        if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            names[entry->d_name] = info.st_ino;
        }
    }
    closedir(directory);
    return names;
}

/// What a descriptor is, as far as the shim cares.
enum class Target { Other, FileInFolder, Folder };

Target targetOf(int descriptor, struct stat& info) {
    Shim& s = shim();
    if (!s.active || fstat(descriptor, &info) != 0) {
        return Target::Other;
    }
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    char path[4096];
    ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0) {
        return Target::Other;
    }
    path[length] = '\0';
    if (S_ISDIR(info.st_mode) && s.folder == path) {
        return Target::Folder;
    }
    const size_t folderLength = s.folder.size();
    if (S_ISREG(info.st_mode) && static_cast<size_t>(length) > folderLength + 1 &&
        std::strncmp(path, s.folder.c_str(), folderLength) == 0 && path[folderLength] == '/' &&
        std::strchr(path + folderLength + 1, '/') == nullptr) {
        return Target::FileInFolder;
    }
    return Target::Other;
}

void cutThePower() {
    Shim& s = shim();
    for (const auto& [name, inode] : currentNames(s.folder)) {
        (void)inode;
        unlink((s.folder + "/" + name).c_str());
    }
    for (const auto& [name, inode] : s.syncedNames) {
        auto synced = s.syncedBytes.find(inode);
        const std::string path = s.folder + "/" + name;
        int descriptor = static_cast<int>(
            syscall(SYS_openat, AT_FDCWD, path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
        if (descriptor < 0) {
            continue;
        }
        if (synced != s.syncedBytes.end()) {
            const std::string& bytes = synced->second;
            for (size_t done = 0; done < bytes.size();) {
                ssize_t count = static_cast<ssize_t>(
                    syscall(SYS_write, descriptor, bytes.data() + done, bytes.size() - done));
                if (count <= 0) {
                    break;
                }
                done += static_cast<size_t>(count);
            }
        }
        syscall(SYS_close, descriptor);
    }
    sync();
}

/// Called before every write to a descriptor; ends the process at the K-th.
void beforeWrite(int descriptor) {
    Shim& s = shim();
    struct stat info {};
    if (targetOf(descriptor, info) != Target::FileInFolder) {
        return;
    }
    ++s.writes;
    if (s.crashAt > 0 && s.writes == s.crashAt) {
        if (s.mode == "cut") {
            cutThePower();
        }
        raise(SIGKILL);
    }
}

void afterSync(int descriptor) {
    Shim& s = shim();
    struct stat info {};
    switch (targetOf(descriptor, info)) {
    case Target::FileInFolder: {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
        std::string bytes;
        char path[4096];
        ssize_t length = readlink(link, path, sizeof path - 1);
        if (length > 0) {
            path[length] = '\0';
            if (readWhole(path, bytes)) {
                s.syncedBytes[info.st_ino] = bytes;
            }
        }
        break;
    }
    case Target::Folder:
        s.syncedNames = currentNames(s.folder);
        break;
    case Target::Other:
        break;
    }
}

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

__attribute__((constructor)) void start() {
    Shim& s = shim();
    const char* folder = std::getenv("CRASH_DIR");
    const char* mode = std::getenv("CRASH_MODE");
    if (!folder || !mode) {
        return;
    }
    s.folder = folder;
    s.mode = mode;
    const char* at = std::getenv("CRASH_AT");
    s.crashAt = at ? std::atol(at) : 0;
    s.syncedNames = currentNames(s.folder);
    for (const auto& [name, inode] : s.syncedNames) {
        std::string bytes;
        if (readWhole(s.folder + "/" + name, bytes)) {
            s.syncedBytes[inode] = bytes;
        }
    }
    s.active = true;
}

__attribute__((destructor)) void finish() {
    Shim& s = shim();
    const char* countFile = std::getenv("CRASH_COUNT");
    if (s.active && countFile) {
        if (FILE* file = std::fopen(countFile, "w")) {
            std::fprintf(file, "%ld\n", s.writes);
            std::fclose(file);
        }
    }
}

} // namespace

extern "C" {

ssize_t write(int descriptor, const void* buffer, size_t count) {
    static WriteFunction real = next<WriteFunction>("write");
    beforeWrite(descriptor);
    return real(descriptor, buffer, count);
}

ssize_t pwrite(int descriptor, const void* buffer, size_t count, off_t offset) {
    static PwriteFunction real = next<PwriteFunction>("pwrite");
    beforeWrite(descriptor);
    return real(descriptor, buffer, count, offset);
}

ssize_t pwrite64(int descriptor, const void* buffer, size_t count, off_t offset) {
    static PwriteFunction real = next<PwriteFunction>("pwrite64");
    beforeWrite(descriptor);
    return real(descriptor, buffer, count, offset);
}

int fsync(int descriptor) {
    static SyncFunction real = next<SyncFunction>("fsync");
    int result = real(descriptor);
    if (result == 0) {
        afterSync(descriptor);
    }
    return result;
}

int fdatasync(int descriptor) {
    static SyncFunction real = next<SyncFunction>("fdatasync");
    int result = real(descriptor);
    if (result == 0) {
        afterSync(descriptor);
    }
    return result;
}

} // extern "C"
