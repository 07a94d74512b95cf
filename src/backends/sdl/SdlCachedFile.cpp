/*
 * Serves a file to SDL's stream interface with positioned reads, and from a map of kept blocks
 * once keeping is switched on. open() ties an SDL_RWops to a heap reader through the stream's
 * data1 pointer; the static callbacks find the reader there and close() ends both. read() advances
 * the shared position_ by what readAt() delivers, and readAt() goes either straight to the file or
 * through block(), which fetches and stores what is absent.
 */
#include "backends/sdl/SdlCachedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

SdlCachedFile* readerOf(SDL_RWops* stream) {
    return static_cast<SdlCachedFile*>(stream->hidden.unknown.data1);
}

}  // namespace

SDL_RWops* SdlCachedFile::open(const std::string& path, SdlCachedFile** reader) {
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    // Only a regular file passes: the size fstat gives here bounds the later reads, and a pipe or
    // a directory has no such size.
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        SDL_SetError("cannot open %s", path.c_str());
        return nullptr;
    }
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return nullptr;
    }
    // The stream owns the reader from here; close() takes it back.
    SdlCachedFile* opened =
        std::make_unique<SdlCachedFile>(std::move(file), status.st_size).release();
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = opened;
    stream->size = sizeOf;
    stream->seek = seek;
    stream->read = read;
    stream->write = write;
    stream->close = close;
    *reader = opened;
    return stream;
}

Sint64 SdlCachedFile::sizeOf(SDL_RWops* stream) {
    return readerOf(stream)->size_;
}

// Moves position_ without touching the file. A target past the end is accepted, and reads from
// there give 0; a negative one fails and leaves the position as it was.
Sint64 SdlCachedFile::seek(SDL_RWops* stream, Sint64 offset, int whence) {
    SdlCachedFile& reader = *readerOf(stream);
    const Sint64 from =
        whence == RW_SEEK_SET ? 0 : (whence == RW_SEEK_CUR ? reader.position_ : reader.size_);
    const Sint64 to = from + offset;
    if (to < 0) {
        return SDL_SetError("seek before the start of the file");
    }
    reader.position_ = to;
    return to;
}

size_t SdlCachedFile::read(SDL_RWops* stream, void* into, size_t size, size_t count) {
    if (size == 0 || count == 0) {
        return 0;
    }
    SdlCachedFile& reader = *readerOf(stream);
    const std::size_t got = reader.readAt(reader.position_, static_cast<char*>(into), size * count);
    reader.position_ += static_cast<std::int64_t>(got);
    // SDL counts whole items: 10 bytes got with an item size of 4 count as 2, while the position
    // has moved by all 10.
    return got / size;
}

size_t SdlCachedFile::write(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("a font file is read only");
    return 0;
}

int SdlCachedFile::close(SDL_RWops* stream) {
    // The reader is taken out of the stream before the stream is freed; it is deleted when this
    // function returns.
    std::unique_ptr<SdlCachedFile> owned(readerOf(stream));
    SDL_FreeRW(stream);
    return 0;
}

std::size_t SdlCachedFile::readAt(std::int64_t offset, char* into, std::size_t bytes) {
    if (offset >= size_) {
        return 0;
    }
    bytes = static_cast<std::size_t>(std::min<std::int64_t>(bytes, size_ - offset));
    if (!keeping_) {
        const ssize_t got = ::pread(file_.get(), into, bytes, offset);
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }
    std::size_t done = 0;
    // One request may span blocks: 100 bytes from offset 1000 take 24 from the end of block 0,
    // then 76 from the start of block 1. A block that cannot be read ends the loop with what was
    // copied so far.
    while (done < bytes) {
        const std::int64_t at = offset + static_cast<std::int64_t>(done);
        const std::string* kept = block(at / static_cast<std::int64_t>(kBlockBytes));
        const std::size_t within = static_cast<std::size_t>(at % kBlockBytes);
        if (kept == nullptr || within >= kept->size()) {
            break;
        }
        const std::size_t part = std::min(bytes - done, kept->size() - within);
        std::memcpy(into + done, kept->data() + within, part);
        done += part;
    }
    return done;
}

// The index must lie inside the file, which readAt() sees to. The pointer stays good while other
// blocks are added, as the map does not move its elements.
const std::string* SdlCachedFile::block(std::int64_t index) {
    if (const auto found = blocks_.find(index); found != blocks_.end()) {
        return &found->second;
    }
    const std::int64_t start = index * static_cast<std::int64_t>(kBlockBytes);
    // The last block is cut to the file's end: in a file of 2500 bytes block 2 holds 452.
    std::string bytes(static_cast<std::size_t>(std::min<std::int64_t>(kBlockBytes, size_ - start)),
                      '\0');
    const ssize_t got = ::pread(file_.get(), bytes.data(), bytes.size(), start);
    if (got != static_cast<ssize_t>(bytes.size())) {
        return nullptr;  // a short read is not kept, so a later read tries again
    }
    return &blocks_.emplace(index, std::move(bytes)).first->second;
}
