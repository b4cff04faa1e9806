/*
 * Collects file writes in memory and carries them out together in commit(), in passes: create
 * folders, write spares, flush, swap, flush folders. Each pass hands on just the files that came
 * through the one before, so a file whose spare could not be written or flushed is not swapped in,
 * and its error joins the returned list. Worker threads take part in the spare pass alone; the
 * rest runs on the calling thread. Before each unit of work commit() asks step(), which lets a
 * test end the batch at a chosen point.
 */
#include "engine/storage/FileBatch.h"

#include "engine/storage/Storage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace engine {

namespace {

// Steps left before the simulated stop; negative means no limit. Once it has counted down to 0 it
// stays there, so later batches stop at once too until the hook sets it again. The worker threads
// do not change it, so it needs no lock.
long long s_stop_after = -1;

// An upper bound: commit() allows one thread per 64 files, so all four run from 256 files on.
constexpr size_t kWriteThreads = 4;

// False when a test's simulated kill has come: the batch stops where it is.
bool step()
{
    if (s_stop_after < 0)
        return true;
    if (s_stop_after == 0)
        return false;
    // With 2 set, two calls pass and the third returns false.
    --s_stop_after;
    return true;
}

// Call it before ::close or any other system call that may overwrite errno.
std::string errno_text() { return std::strerror(errno); }

Error file_error(std::string const& what, std::filesystem::path const& path, std::string const& why)
{
    return make_error("Storage: cannot " + what + " " + path.string() + ": " + why);
}

// Writes `bytes` over the start of the spare and cuts it to their length.
Result<void> write_spare(std::filesystem::path const& spare, std::string const& bytes)
{
    // Opened without O_TRUNC, so an existing spare keeps its blocks; the ftruncate below sets the
    // final length.
    int fd = ::open(spare.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return file_error("create", spare, errno_text());
    size_t limit = bytes.size();
    long long fail_after = testing_hooks::writes_fail_after();
    // A limit equal to the size is no cut: 10 allowed bytes let a 10-byte file through, 9 do not.
    bool cut = fail_after >= 0 && size_t(fail_after) < limit;
    if (cut)
        limit = size_t(fail_after);
    size_t written = 0;
    while (written < limit) {
        ssize_t n = ::pwrite(fd, bytes.data() + written, limit - written, off_t(written));
        // A signal came before anything was written; the same range is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as a failure as well, since repeating a write that makes no progress could
        // loop for ever.
        if (n <= 0) {
            std::string why = n < 0 ? errno_text() : "nothing written";
            ::close(fd);
            return file_error("write", spare, why);
        }
        // pwrite may take fewer bytes than asked, so the loop goes on from the new offset.
        written += size_t(n);
    }
    // Returns before the truncation, so the spare may hold new bytes followed by old ones, as
    // after a real interruption. The target has not been touched.
    if (cut) {
        ::close(fd);
        return file_error("write", spare, "write cut off");
    }
    // If the old spare had 100 bytes and the new version has 60, the last 40 old bytes would
    // otherwise end up in the target.
    if (::ftruncate(fd, off_t(bytes.size())) != 0) {
        std::string why = errno_text();
        ::close(fd);
        return file_error("write", spare, why);
    }
    // Some file systems report a delayed write error only at close, so its result counts too.
    if (::close(fd) != 0)
        return file_error("write", spare, errno_text());
    return {};
}

// Flushes data that another, already closed descriptor wrote: fdatasync works on the file, not on
// the descriptor's own writes, so opening it read-only is enough.
Result<void> sync_file(std::filesystem::path const& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return file_error("open", path, errno_text());
    bool ok = ::fdatasync(fd) == 0;
    std::string why = ok ? "" : errno_text();
    ::close(fd);
    if (!ok)
        return file_error("flush", path, why);
    return {};
}

// One sync of the file system that holds `folder`; false when it cannot be had.
bool sync_file_system(std::filesystem::path const& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Not reported as an error, because commit() then flushes the files of this folder one by one.
    if (fd < 0)
        return false;
    bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
}

// Flushes the folder's entries, which is where a rename is recorded; flushing the file alone does
// not cover them.
Result<void> sync_folder(std::filesystem::path const& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return file_error("open folder", folder, errno_text());
    bool ok = ::fsync(fd) == 0;
    std::string why = ok ? "" : errno_text();
    ::close(fd);
    if (!ok)
        return file_error("flush folder", folder, why);
    return {};
}

// Puts the spare in the target's place atomically; the target's old file becomes the spare.
Result<void> swap_in(std::filesystem::path const& spare, std::filesystem::path const& target)
{
    if (::renameat2(AT_FDCWD, spare.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0)
        return {};
    // No target yet, or a file system without exchange: a plain rename is as atomic, it only
    // leaves no spare behind.
    if ((errno == ENOENT || errno == EINVAL || errno == ENOSYS) && ::rename(spare.c_str(), target.c_str()) == 0)
        return {};
    // errno belongs to the last rename tried: the exchange when its error ruled out the fallback,
    // otherwise the plain rename.
    return file_error("replace", target, errno_text());
}

} // namespace

std::filesystem::path FileBatch::spare_of(std::filesystem::path const& path)
{
    auto spare = path;
    // Appends to the name without a separator: "a/b.json" gives "a/b.json.spare". Staying in the
    // same folder keeps the swap within one file system, which rename requires.
    spare += kSpareSuffix;
    return spare;
}

void FileBatch::add(std::filesystem::path path, std::string bytes)
{
    // The index maps a path's text to its position in m_files; the current size is the position
    // the new entry is about to take. Paths are compared as text, so a file must be spelled the
    // same way each time to be merged.
    auto [it, fresh] = m_index.try_emplace(path.native(), m_files.size());
    if (!fresh) {
        // The entry keeps its first position, and with it its place in the swap order.
        m_files[it->second].bytes = std::move(bytes);
        return;
    }
    m_files.push_back({std::move(path), std::move(bytes)});
}

std::vector<Error> FileBatch::commit()
{
    std::vector<FileWrite> files = std::move(m_files);
    m_files.clear();
    // Must be emptied along with m_files, or a later add() would use positions that no longer
    // exist. Doing it up front leaves the batch empty on the early returns too.
    m_index.clear();
    std::vector<Error> errors;
    // Each parent folder lands in one of the two sets, so it is created once however many files it
    // holds. Later passes skip files whose folder is in `missing`.
    std::set<std::filesystem::path> folders, missing;
    for (auto const& f : files) {
        auto folder = f.path.parent_path();
        if (folders.count(folder) || missing.count(folder))
            continue;
        std::error_code ec;
        // A bare file name has an empty parent, meaning the current folder: there is nothing to
        // create and ec stays clear.
        if (!folder.empty())
            std::filesystem::create_directories(folder, ec);
        if (ec) {
            errors.push_back(file_error("create folder", folder, ec.message()));
            missing.insert(folder);
        } else {
            folders.insert(folder);
        }
    }

    // The spares are separate files, so a large batch writes them on a few threads; a test that
    // stops the batch at a step writes them one by one.
    std::vector<std::optional<Error>> outcome(files.size());
    // Runs on several threads without a lock: each index has its own slot in `outcome`, and
    // `files` and `missing` are only read while the workers run.
    auto write_one = [&](size_t i) {
        if (missing.count(files[i].path.parent_path()))
            return;
        if (auto r = write_spare(spare_of(files[i].path), files[i].bytes); r.is_error())
            outcome[i] = r.release_error();
    };
    // Rounds down: 127 files give 1 and are written on this thread, 128 give 2, and 256 or more
    // give 4.
    size_t threads = std::min<size_t>(kWriteThreads, files.size() / 64);
    if (s_stop_after >= 0 || threads < 2) {
        for (size_t i = 0; i < files.size(); ++i) {
            if (missing.count(files[i].path.parent_path()))
                continue;
            if (!step())
                return errors;
            write_one(i);
        }
    } else {
        std::vector<std::thread> workers;
        for (size_t t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                // Each worker strides through the list: with 4 threads, worker 1 takes files 1, 5,
                // 9 and so on, so no file is written twice.
                for (size_t i = t; i < files.size(); i += threads)
                    write_one(i);
            });
        for (auto& w : workers)
            w.join();
    }
    // Points into `files`, which must not grow or shrink from here on.
    std::vector<FileWrite const*> written;
    written.reserve(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        if (outcome[i])
            errors.push_back(std::move(*outcome[i]));
        else if (!missing.count(files[i].path.parent_path()))
            written.push_back(&files[i]);
    }

    // One sync per file system; each file only where that is not to be had.
    if (!step())
        return errors;
    // Results by device, so that two folders on the same file system share one sync.
    std::map<dev_t, bool> device_synced;
    std::map<std::filesystem::path, bool> folder_synced;
    for (auto const& folder : folders) {
        auto name = folder.empty() ? std::filesystem::path(".") : folder;
        struct stat st {};
        // The device is unknown, so the files here fall back to single flushes.
        if (::stat(name.c_str(), &st) != 0) {
            folder_synced[folder] = false;
            continue;
        }
        // Only the first folder seen on a device runs the sync; the others reuse its result, a
        // failure included.
        auto [it, fresh] = device_synced.try_emplace(st.st_dev, false);
        if (fresh)
            it->second = sync_file_system(name);
        folder_synced[folder] = it->second;
    }
    // Swaps wait for this list: if a rename reached the disk before the spare's data, a power loss
    // could leave the target with incomplete contents.
    std::vector<FileWrite const*> durable;
    durable.reserve(written.size());
    for (auto const* f : written) {
        if (!folder_synced[f->path.parent_path()]) {
            if (auto r = sync_file(spare_of(f->path)); r.is_error()) {
                errors.push_back(r.release_error());
                continue;
            }
        }
        durable.push_back(f);
    }

    for (auto const* f : durable) {
        if (!step())
            return errors;
        // A failed swap does not hold up the files after it.
        if (auto r = swap_in(spare_of(f->path), f->path); r.is_error())
            errors.push_back(r.release_error());
    }
    for (auto const& folder : folders) {
        if (!step())
            return errors;
        if (auto r = sync_folder(folder.empty() ? "." : folder); r.is_error())
            errors.push_back(r.release_error());
    }
    return errors;
}

namespace testing_hooks {
void stop_batches_after(long long steps) { s_stop_after = steps; }
} // namespace testing_hooks

} // namespace engine
