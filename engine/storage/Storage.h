#pragma once
// Where the app keeps its files: the persistent data folder (setting "data", default the XDG
// data folder's "colorbynumber") and the read-only app package folder (setting "package",
// default the "package" folder beside the executable). Every file the app writes goes through
// write_file_atomic, so a write cut off half way never leaves a half file behind.

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

class Storage {
public:
    static std::filesystem::path const& data_dir();
    static std::filesystem::path const& package_dir();
    static void set_data_dir(std::filesystem::path dir);
    static void set_package_dir(std::filesystem::path dir);

    // The defaults when no setting names a folder.
    static std::filesystem::path default_data_dir();
    static std::filesystem::path default_package_dir();

    // Creates the data folder and writes and removes a small file in it; fails with the reason
    // when nothing could be kept there (a read-only folder, a full disk).
    static Result<void> check_data_dir_writable();
};

// Writes to a temporary file in the same folder, flushes it to disk, renames it over `path` and
// flushes the folder, so the new file is durable when the call returns. Creates missing parent
// folders. On failure the old file, if any, is left whole. (Many files at once: FileBatch.)
Result<void> write_file_atomic(std::filesystem::path const& path, std::span<uint8_t const> bytes);
Result<void> write_file_atomic(std::filesystem::path const& path, std::string_view text);

Result<Bytes> read_file(std::filesystem::path const& path);
Result<std::string> read_text_file(std::filesystem::path const& path);

namespace testing_hooks {
// Makes the next atomic writes fail after `bytes` bytes were written (negative: never). Tests use
// it to cut a write off half way.
void fail_writes_after(long long bytes);
} // namespace testing_hooks

} // namespace engine
