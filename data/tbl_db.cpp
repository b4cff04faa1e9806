/*
 * Turns a record type into a path under the record folder and moves record text between callers
 * and that file. Saves go to RecordFileWriter, and reads ask it for waiting text before looking at
 * the disk. CreateDBForder has to run first, since it sets dbSavePath, and save refuses to write
 * while that is empty.
 */
#include "data/tbl_db.h"

#include "app/CFunc.h"
#include "app/Fun.h"
#include "data/CChangeStr.h"
#include "data/RecordFileWriter.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// Record types come from code and from the stored language preference; a type that could name
// a file outside the record folder is refused.
bool safe_type(std::string const& type)
{
    // The type goes straight into the path: "history_12" passes, while "", "a/b" and "a..b" are
    // refused.
    return !type.empty() && type.find_first_of("/\\") == std::string::npos && type.find("..") == std::string::npos;
}

std::string path_of(std::string const& type) { return tbl_db::dbSavePath + "/" + tbl_db::FileName(type); }

} // namespace

void tbl_db::CreateDBForder()
{
    dbSavePath = CFunc::GetLocalPath() + "/" + dbSaveForder;
    std::error_code ec;
    std::filesystem::create_directories(CFunc::ReplaceFileStart(dbSavePath), ec);
}

std::string tbl_db::read(std::string const& type)
{
    if (!safe_type(type)) {
        Fun::LogError("存档文件失败" + FileName(type));
        return "";
    }
    std::string path = path_of(type);
    // Without this check a read soon after a save could return the file's older text. Waiting text
    // is returned without unscrambling.
    if (auto waiting = RecordFileWriter::instance().Pending(path))
        return *waiting;
    if (!CFunc::FileExists(path))
        return "";
    std::string text = CFunc::StreamReader(path);
    // The flag's present value decides, so it must match the one the file was saved under.
    return needjiami ? CChangeStr::jje(text, CChangeStr::kRecordKey) : text;
}

void tbl_db::save(std::string const& data, std::string const& type)
{
    if (!safe_type(type) || dbSavePath.empty()) {
        Fun::LogError("存档文件保存失败=========" + FileName(type));
        return;
    }
    RecordFileWriter::instance().Write(path_of(type), data, needjiami);
}

void tbl_db::FlushWrites() { RecordFileWriter::instance().Flush(); }

engine::Result<void> tbl_db::DelectDir()
{
    // Flushed first, so that no earlier save still waiting can recreate a file after the deletion.
    FlushWrites();
    std::filesystem::path dir = CFunc::ReplaceFileStart(dbSavePath);
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec)
        return engine::make_error("tbl_db: cannot list the record folder " + dir.string() + ": " + ec.message());
    // Paths are collected before anything is deleted, because changing a folder during iteration
    // leaves it unspecified what the iterator still sees.
    std::vector<std::filesystem::path> entries;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec)
            return engine::make_error("tbl_db: listing the record folder failed: " + ec.message());
        entries.push_back(it->path());
    }
    // A failed increment turns the iterator into the end iterator, so the loop stops before its
    // own check and the error is caught here.
    if (ec)
        return engine::make_error("tbl_db: listing the record folder failed: " + ec.message());
    for (auto const& entry : entries) {
        if (std::filesystem::is_directory(entry, ec))
            std::filesystem::remove_all(entry, ec);
        else
            std::filesystem::remove(entry, ec);
        // The first failure ends the run; entries already deleted stay deleted.
        if (ec)
            return engine::make_error("tbl_db: cannot delete " + entry.string() + ": " + ec.message());
    }
    return {};
}
