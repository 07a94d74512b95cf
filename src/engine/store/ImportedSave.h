#pragma once

#include <filesystem>

// A save brought in from a file waits beside the player's save until the game next starts:
// then, before the save is opened, it takes the save's place, and the save it replaces (with
// its log) is kept beside it as the backup, replacing an older backup. Nothing is lost if
// the game stops between the two steps: the staged file simply waits for the next start.
class ImportedSave {
public:
    static std::filesystem::path stagedFile(const std::filesystem::path& save);
    static std::filesystem::path backupFile(const std::filesystem::path& save);

    // Copies `file` beside `save`, to be played from the next start on. Throws
    // std::filesystem::filesystem_error when it cannot be written.
    static void stage(const std::filesystem::path& file, const std::filesystem::path& save);
    // Drops a staged file that will not be played after all.
    static void unstage(const std::filesystem::path& save);
    // At the start, before `save` is opened: true when a staged file became the save.
    // Throws std::filesystem::filesystem_error when the files cannot be moved.
    static bool takeStaged(const std::filesystem::path& save);
};
