/*
 * Resolves the data and package folders and provides the single-file read and write functions.
 * Each folder is worked out at first use, unless a setter named it before, and is then kept in a
 * static. A write goes to a uniquely named temporary file beside the target, which replaces the
 * target only after a complete write and flush; errors come back as results with the path and the
 * reason. The testing hook's byte limit is shared with FileBatch.
 */
#include "engine/storage/Storage.h"

#include "engine/storage/FileBatch.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <unistd.h>

namespace engine {

namespace {

// Empty means not yet resolved, so setting an empty path brings the default back at the next call.
std::filesystem::path s_data_dir;
std::filesystem::path s_package_dir;
// Atomic because files are written from more than one thread.
std::atomic<long long> s_fail_after{-1};

std::string errno_text() { return std::strerror(errno); }

} // namespace

std::filesystem::path Storage::default_data_dir()
{
    // A variable that is set but empty counts as unset, otherwise the result would be a relative
    // path.
    if (char const* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "colorbynumber";
    if (char const* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "colorbynumber";
    return std::filesystem::temp_directory_path() / "colorbynumber";
}

std::filesystem::path Storage::default_package_dir()
{
    std::error_code ec;
    // On Linux this link names the running executable, so the result does not depend on the
    // current folder. The fallback, a relative path, does.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "package";
    return exe.parent_path() / "package";
}

std::filesystem::path const& Storage::data_dir()
{
    // The returned reference is to the static itself, so a later setter call changes what an
    // earlier caller sees through it; copy the path to keep it.
    if (s_data_dir.empty())
        s_data_dir = default_data_dir();
    return s_data_dir;
}

std::filesystem::path const& Storage::package_dir()
{
    if (s_package_dir.empty())
        s_package_dir = default_package_dir();
    return s_package_dir;
}

void Storage::set_data_dir(std::filesystem::path dir) { s_data_dir = std::move(dir); }
void Storage::set_package_dir(std::filesystem::path dir) { s_package_dir = std::move(dir); }

Result<void> Storage::check_data_dir_writable()
{
    auto probe = data_dir() / ".write-check";
    TRY(write_file_atomic(probe, std::string_view("ok")));
    std::error_code ec;
    // A failed removal is ignored: the write has already answered the question.
    std::filesystem::remove(probe, ec);
    return {};
}

Result<void> write_file_atomic(std::filesystem::path const& path, std::span<uint8_t const> bytes)
{
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec)
            return make_error("Storage: cannot create folder " + path.parent_path().string() + ": " + ec.message());
    }
    // One generator per thread: the record writer thread and the main thread both write files.
    // O_EXCL keeps two writers of the same file from sharing a temporary name.
    thread_local std::mt19937_64 rng{std::random_device{}()};
    std::filesystem::path tmp;
    int fd = -1;
    // Only a name that is already taken is worth another try; any other error, such as a missing
    // permission, ends the loop at once.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        // The temporary name extends the target's own path, so both lie in one folder and the
        // rename does not cross file systems.
        tmp = path;
        tmp += ".tmp" + std::to_string(rng() % 1000000000ULL);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return make_error("Storage: cannot create " + tmp.string() + ": " + errno_text());

    size_t limit = bytes.size();
    bool cut = false;
    // Reads the atomic once, so the test and the limit use the same value. With a limit of 5, a
    // 10-byte file stops after 5 bytes, while a 5-byte file is written whole.
    if (long long fail_after = s_fail_after; fail_after >= 0 && size_t(fail_after) < limit) {
        limit = size_t(fail_after);
        cut = true;
    }
    size_t written = 0;
    while (written < limit) {
        ssize_t n = ::write(fd, bytes.data() + written, limit - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // A write may be short; the loop continues after the bytes that were taken.
        written += size_t(n);
    }
    bool ok = written == bytes.size() && !cut;
    // Taken before ::close and ::unlink, which may change errno.
    std::string why = cut ? "write cut off" : errno_text();
    // Has to come before the rename: otherwise a crash could leave the new name pointing at data
    // that never reached the disk.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = errno_text();
    }
    ::close(fd);
    // Up to here only the temporary file has changed, so removing it restores the folder as it
    // was.
    if (!ok) {
        ::unlink(tmp.c_str());
        return make_error("Storage: cannot write " + path.string() + ": " + why);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        why = errno_text();
        ::unlink(tmp.c_str());
        return make_error("Storage: cannot replace " + path.string() + ": " + why);
    }
    // The rename is only durable once its folder is flushed too.
    auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

Result<void> write_file_atomic(std::filesystem::path const& path, std::string_view text)
{
    // Passes exactly the view's bytes; no terminating zero is added.
    return write_file_atomic(path, std::span(reinterpret_cast<uint8_t const*>(text.data()), text.size()));
}

Result<Bytes> read_file(std::filesystem::path const& path)
{
    std::error_code ec;
    // Opening a folder for reading can succeed on Linux and fail only at the first read, so it is
    // caught here with a clearer message.
    if (std::filesystem::is_directory(path, ec))
        return make_error("Storage: " + path.string() + " is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return make_error("Storage: cannot open " + path.string());
    try {
        // The stream buffer throws when the system read fails (EIO, EISDIR on odd file systems).
        Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad())
            return make_error("Storage: cannot read " + path.string());
        return bytes;
    } catch (std::ios_base::failure const&) {
        return make_error("Storage: cannot read " + path.string());
    }
}

Result<std::string> read_text_file(std::filesystem::path const& path)
{
    auto bytes = TRY(read_file(path));
    // Bytes are copied unchanged, with no check of encoding or line ends.
    return std::string(bytes.begin(), bytes.end());
}

namespace testing_hooks {
// Stays in force for each later write until it is set again.
void fail_writes_after(long long bytes) { s_fail_after = bytes; }
long long writes_fail_after() { return s_fail_after; }
} // namespace testing_hooks

} // namespace engine
