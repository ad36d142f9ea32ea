/*
 * Creates the folders a file's path needs before the file is written; a bare file name has no
 * parent, so nothing is made.
 */
#include "scenario/output_file.h"

#include <filesystem>
#include <system_error>

namespace sim {

std::string makeFolderFor(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) return {};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error ? "cannot make " + folder.string() + ": " + error.message() : std::string();
}

}  // namespace sim
