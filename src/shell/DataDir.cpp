/*
 * Locates the game's data folders from the path of the running executable. Each ForExecutable
 * lookup takes that path as an argument, and its find counterpart passes in self(). Data, icons
 * and built folders are sought in the installed place first and then beside the executable; an
 * empty path means nothing was found.
 */
#include "shell/DataDir.h"

#include <system_error>

namespace {

// A folder counts as game data only if it holds "pictures". The error_code overload makes an
// unreadable path a plain false instead of an exception.
bool isDataDir(const std::filesystem::path& dir) {
    std::error_code error;
    return std::filesystem::is_directory(dir / "pictures", error);
}

}  // namespace

std::filesystem::path DataDir::forExecutable(const std::filesystem::path& executable) {
    const std::filesystem::path installed = executable.parent_path() / HERODICE_INSTALLED_DATA_DIR;
    if (isDataDir(installed)) {
        // Folds ".." steps by text alone: /usr/bin/../share/game would become /usr/share/game.
        return installed.lexically_normal();
    }
    const std::filesystem::path buildTree = executable.parent_path() / "assets";
    if (isDataDir(buildTree)) {
        return buildTree;
    }
    return {};
}

namespace {

// Reads the Linux link to the running program; a failure gives an empty path instead of throwing.
std::filesystem::path self() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

bool hasIconTable(const std::filesystem::path& dir) {
    std::error_code error;
    return std::filesystem::is_regular_file(dir / "icons.txt", error);
}

}  // namespace

std::filesystem::path DataDir::find() {
    return forExecutable(self());
}

std::filesystem::path DataDir::iconsForExecutable(const std::filesystem::path& executable) {
    const std::filesystem::path installed =
        executable.parent_path() / HERODICE_INSTALLED_DATA_DIR / "icons";
    if (hasIconTable(installed)) {
        return installed.lexically_normal();
    }
    const std::filesystem::path built = executable.parent_path() / "icons";
    if (hasIconTable(built)) {
        return built;
    }
    return {};
}

std::filesystem::path DataDir::findIcons() {
    return iconsForExecutable(self());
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
    // With an empty executable path, `built` would be just the folder's name, looked up in the
    // working directory; the check rules that out.
    if (!executable.empty() && std::filesystem::is_directory(built, error)) {
        return built;
    }
    return {};
}

std::filesystem::path DataDir::findBuilt(const std::string& folder) {
    return builtForExecutable(self(), folder);
}

std::filesystem::path DataDir::webBuildForExecutable(const std::filesystem::path& executable) {
    std::error_code error;
    const std::filesystem::path link = executable.parent_path() / "assets";
    // Only an "assets" that is a symbolic link leads to a web build; a real folder of that name
    // ends the search.
    if (!std::filesystem::is_symlink(link, error)) {
        return {};
    }
    const std::filesystem::path assets = std::filesystem::canonical(link, error);
    if (error) {
        return {};
    }
    // The web build is sought beside the link's target: a link to /src/assets gives
    // /src/build/web.
    const std::filesystem::path web = assets.parent_path() / "build" / "web";
    return std::filesystem::is_directory(web, error) ? web : std::filesystem::path();
}

std::filesystem::path DataDir::findWebBuild() {
    return webBuildForExecutable(self());
}
