#pragma once
// Writes many files so that they reach the disk together at the cost of about one flush, and so
// that every target is always whole: its old version or its new one, wherever the process is
// killed or the machine stops.
//
// Each target has a spare beside it ("<name>.spare"), a file the app never reads. A batch
//   1. writes each new version into its target's spare, over the spare's old bytes (no blocks
//      are freed or allocated for a file that keeps its size class, which is what made a pass
//      of thousands of small files slow), on a few threads for a large batch,
//   2. makes them all durable with one sync of their file system (one fdatasync each where
//      that sync is not available),
//   3. swaps each spare with its target in one atomic rename, in the order given (the spare
//      then holds the previous version, and is reused by the next batch),
//   4. syncs each folder it touched once, so the renames are durable too.
// A kill before a swap leaves that target old; after it, new. The spare's bytes only matter
// once they are swapped in, and they are durable by then.

#include "engine/core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct FileWrite {
    std::filesystem::path path;
    std::string bytes;
};

class FileBatch {
public:
    static constexpr std::string_view kSpareSuffix = ".spare";

    // The files of one batch; the same path twice writes its last version.
    void add(std::filesystem::path path, std::string bytes);
    size_t size() const { return m_files.size(); }
    bool empty() const { return m_files.empty(); }

    // Writes the batch as described above; one error per file that could not be written
    // ("Storage: ..."), whose target then keeps its old version. The batch is empty after.
    std::vector<Error> commit();

    static std::filesystem::path spare_of(std::filesystem::path const& path);

private:
    std::vector<FileWrite> m_files;
    std::unordered_map<std::string, size_t> m_index;
};

namespace testing_hooks {
// Makes the next batches stop, as if the process were killed, after `steps` steps (a spare
// written, the sync, a swap, a folder synced; negative: never). Tests use it to check that
// every target is old or new at every point of a batch.
void stop_batches_after(long long steps);
// The cut-off of fail_writes_after (Storage.h; negative: never), which batch writes honour too.
long long writes_fail_after();
} // namespace testing_hooks

} // namespace engine
