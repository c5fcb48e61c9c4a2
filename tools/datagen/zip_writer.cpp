/*
 * Builds a zip archive with minizip, one deflated entry per ZipEntry in the given order, each
 * stamped with the time from FixedDateInfo.
 */
#include "zip_writer.h"

#include <zip.h>

namespace {

zip_fileinfo FixedDateInfo() {
    zip_fileinfo info{};
    info.tmz_date.tm_year = 2004;
    info.tmz_date.tm_mon = 5;  // June (months count from 0)
    info.tmz_date.tm_mday = 12;
    info.tmz_date.tm_hour = 20;
    info.dosDate = 0;  // 0 makes minizip use tmz_date
    return info;
}

bool AddEntry(zipFile zip, const ZipEntry& entry) {
    const zip_fileinfo info = FixedDateInfo();
    if (zipOpenNewFileInZip(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                            Z_DEFLATED, Z_DEFAULT_COMPRESSION) != ZIP_OK) {
        return false;
    }
    // Empty entries skip the write call but are still opened and closed, so they appear in the
    // archive as zero-length files.
    const bool written = entry.bytes.empty() ||
                         zipWriteInFileInZip(zip, entry.bytes.data(),
                                             static_cast<unsigned>(entry.bytes.size())) == ZIP_OK;
    // The entry is closed even after a failed write, so the archive can still be closed by
    // WriteZip.
    return zipCloseFileInZip(zip) == ZIP_OK && written;
}

}  // namespace

bool WriteZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
    zipFile zip = zipOpen(path.string().c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const ZipEntry& entry : entries) {
        // Stops at the first failing entry but still closes the archive, and either failure makes
        // the result false.
        if (!AddEntry(zip, entry)) {
            ok = false;
            break;
        }
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}
