#pragma once

#include <filesystem>
#include <string>

// Where the game's own files (pictures) are: beside the binary as installed
// ("<prefix>/bin/herodice" reads "<prefix>/share/herodice"), else the folder "assets"
// beside it, which the build tree links to the source's assets. Never the working
// directory: a game started from a menu or another folder must find the same files.
class DataDir {
public:
    // The data folder for a binary at `executable`; empty when neither place has one.
    static std::filesystem::path forExecutable(const std::filesystem::path& executable);
    // The data folder of this very process.
    static std::filesystem::path find();
    // The extracted icons for a binary at `executable`: installed, in the data folder's
    // icons/; built, in icons/ beside the binary. Empty when neither has an icon table.
    static std::filesystem::path iconsForExecutable(const std::filesystem::path& executable);
    static std::filesystem::path findIcons();
    // A folder the build makes (the cut font): in the installed data folder, else beside
    // the binary in its build tree; empty when neither has it.
    static std::filesystem::path builtForExecutable(const std::filesystem::path& executable,
                                                    const std::string& folder);
    static std::filesystem::path findBuilt(const std::string& folder);
    // The browser build for a binary of the build tree: build/web of the source tree that
    // the assets link beside it leads to. An installed binary has none; neither has a
    // build tree whose browser build was never made.
    static std::filesystem::path webBuildForExecutable(const std::filesystem::path& executable);
    static std::filesystem::path findWebBuild();
};
