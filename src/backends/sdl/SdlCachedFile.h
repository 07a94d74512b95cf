#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/FileHandle.h"

// A file read through SDL_RWops that, once told to, keeps every block it reads: a font's
// face reads a glyph's outline from its file each time SDL_ttf's glyph cache lets the glyph
// go (every change of size or weight empties it), so without this a waiting window that
// redraws its clock at two sizes reads the font file a hundred times a second. The blocks
// are small, as a glyph's outline is a few hundred bytes of a 19 MB collection, and the
// reads that open the face are not kept: the face holds what it parsed from them.
class SdlCachedFile {
public:
    static constexpr std::size_t kBlockBytes = 1024;

    // An SDL_RWops over the file that owns this reader (SDL_RWclose deletes it), or null
    // when the file cannot be opened. `reader` is set to it, to be told when to keep blocks.
    static SDL_RWops* open(const std::string& path, SdlCachedFile** reader);

    SdlCachedFile(FileHandle file, std::int64_t size) : file_(std::move(file)), size_(size) {}

    // From now on, every block read stays in memory.
    void keepBlocks() { keeping_ = true; }

private:
    static Sint64 sizeOf(SDL_RWops* stream);
    static Sint64 seek(SDL_RWops* stream, Sint64 offset, int whence);
    static size_t read(SDL_RWops* stream, void* into, size_t size, size_t count);
    static size_t write(SDL_RWops* stream, const void* from, size_t size, size_t count);
    static int close(SDL_RWops* stream);

    std::size_t readAt(std::int64_t offset, char* into, std::size_t bytes);
    const std::string* block(std::int64_t index);

    FileHandle file_;
    std::int64_t size_;
    std::int64_t position_ = 0;
    bool keeping_ = false;
    std::unordered_map<std::int64_t, std::string> blocks_;
};
