#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// A browser build in a temporary folder, as `herodice serve` meets one: a small page, a
// fake game.wasm of `wasmBytes` bytes (a pattern, so a byte out of place shows), and,
// beside the folder, a secret that no request may reach, with links out of the folder
// to it and a FIFO that would hang a blocking open.
class WebBuildFolder {
public:
    static constexpr const char* kIndex = "<!doctype html><title>勇者骰子</title>\n";
    static constexpr const char* kSecret = "the secret beside the build\n";

    explicit WebBuildFolder(const std::string& tag, std::size_t wasmBytes = 4096)
        : base_(std::filesystem::temp_directory_path() /
                ("herodice-web-" + tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(base_);
        std::filesystem::create_directories(root() / "sub");
        std::filesystem::create_directories(base_ / "outside");
        write(root() / "index.html", kIndex);
        write(root() / "game.js", "console.log('herodice');\n");
        write(root() / "manifest.webmanifest", "{}\n");
        write(root() / "sub" / "notes.txt", "notes\n");
        write(base_ / "outside" / "secret.txt", kSecret);
        write(base_ / "web-sibling.txt", kSecret);
        wasm_.resize(wasmBytes);
        for (std::size_t i = 0; i < wasmBytes; ++i) {
            wasm_[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
        }
        write(root() / "game.wasm", wasm_);
        std::filesystem::create_symlink(base_ / "outside" / "secret.txt", root() / "out");
        std::filesystem::create_directory_symlink(base_ / "outside", root() / "outdir");
        // "…/web-sibling.txt" begins with the folder's own name: inside by its letters only.
        std::filesystem::create_symlink(base_ / "web-sibling.txt", root() / "sibling");
        std::filesystem::create_symlink("index.html", root() / "home.html");
        ::mkfifo((root() / "pipe.txt").c_str(), 0600);
    }
    ~WebBuildFolder() { std::filesystem::remove_all(base_); }
    WebBuildFolder(const WebBuildFolder&) = delete;
    WebBuildFolder& operator=(const WebBuildFolder&) = delete;

    std::filesystem::path root() const { return base_ / "web"; }
    std::filesystem::path secret() const { return base_ / "outside" / "secret.txt"; }
    const std::string& wasm() const { return wasm_; }

private:
    static void write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::filesystem::path base_;
    std::string wasm_;
};
