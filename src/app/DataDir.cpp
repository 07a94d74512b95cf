/*
 * Finds the game's folders by trying candidates in order and returning the first that exists, or
 * an empty path. Data is looked for in the installed layout relative to the executable, then in
 * the source tree; built folders in the installed layout, then right beside the executable.
 */
#include "app/DataDir.h"

#include <system_error>

namespace {

bool isDataDir(const std::filesystem::path& dir) {
    // With an error code, a missing or unreadable folder answers false instead of throwing.
    std::error_code error;
    return std::filesystem::is_directory(dir / "pictures", error);
}

}  // namespace

std::filesystem::path DataDir::forExecutable(const std::filesystem::path& executable) {
    const std::filesystem::path installed = executable.parent_path() / HERODICE_INSTALLED_DATA_DIR;
    if (isDataDir(installed)) {
        return installed.lexically_normal();
    }
    const std::filesystem::path source = HERODICE_SOURCE_DATA_DIR;
    if (isDataDir(source)) {
        return source;
    }
    return {};
}

namespace {

std::filesystem::path thisExecutable() {
    std::error_code error;
    // On Linux this link names the running binary whatever the working directory or the command
    // typed.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

}  // namespace

std::filesystem::path DataDir::find() {
    return forExecutable(thisExecutable());
}

std::filesystem::path DataDir::builtForExecutable(const std::filesystem::path& executable,
                                                  const std::string& folder) {
    std::error_code error;
    const std::filesystem::path installed =
        executable.parent_path() / HERODICE_INSTALLED_DATA_DIR / folder;
    if (std::filesystem::is_directory(installed, error)) {
        return installed.lexically_normal();
    }
    const std::filesystem::path built = executable.parent_path() / folder;
    // With no known executable, the bare folder name would be looked up in the working directory.
    if (!executable.empty() && std::filesystem::is_directory(built, error)) {
        return built;
    }
    return {};
}

std::filesystem::path DataDir::findBuilt(const std::string& folder) {
    return builtForExecutable(thisExecutable(), folder);
}
