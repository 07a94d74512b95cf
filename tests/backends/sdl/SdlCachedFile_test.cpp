#include "backends/sdl/SdlCachedFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A file of 2.5 blocks of a pattern, so a byte out of place shows.
class SdlCachedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        bytes_.resize(SdlCachedFile::kBlockBytes * 5 / 2);
        for (std::size_t i = 0; i < bytes_.size(); ++i) {
            bytes_[i] = static_cast<char>((i * 13 + i / 256) & 0xff);
        }
        std::ofstream(path_, std::ios::binary) << bytes_;
        stream_ = SdlCachedFile::open(path_.string(), &reader_);
        ASSERT_NE(stream_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (stream_ != nullptr) {
            SDL_RWclose(stream_);
        }
        std::filesystem::remove(path_);
    }

    std::string readAt(Sint64 offset, std::size_t count) {
        EXPECT_EQ(SDL_RWseek(stream_, offset, RW_SEEK_SET), offset);
        std::string got(count, '\0');
        got.resize(SDL_RWread(stream_, got.data(), 1, count));
        return got;
    }

    std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                  ("herodice-cached-file-" + std::to_string(::getpid()));
    std::string bytes_;
    SdlCachedFile* reader_ = nullptr;
    SDL_RWops* stream_ = nullptr;
};

TEST_F(SdlCachedFileTest, ReadsTheFileAsItIsBeforeAndAfterKeepingBlocks) {
    const std::size_t block = SdlCachedFile::kBlockBytes;
    struct Case {
        std::size_t offset;
        std::size_t count;
    };
    // Within a block, across one and two boundaries, the short last block, past the end.
    const Case cases[] = {{0, 10},           {100, block},     {block - 1, 2},
                          {10, 2 * block},   {2 * block, 999}, {bytes_.size() - 5, 50},
                          {bytes_.size(), 8}};
    EXPECT_EQ(SDL_RWsize(stream_), static_cast<Sint64>(bytes_.size()));
    for (const bool keeping : {false, true, true}) {  // the second pass reads what was kept
        if (keeping) {
            reader_->keepBlocks();
        }
        for (const Case& c : cases) {
            const std::string expected =
                bytes_.substr(std::min<std::size_t>(c.offset, bytes_.size()), c.count);
            EXPECT_EQ(readAt(static_cast<Sint64>(c.offset), c.count), expected)
                << c.offset << "+" << c.count << (keeping ? " kept" : "");
        }
    }
    // A read goes on from where the last one ended, and seeks count from where they say.
    readAt(5, 5);
    std::string next(3, '\0');
    ASSERT_EQ(SDL_RWread(stream_, next.data(), 1, 3), 3u);
    EXPECT_EQ(next, bytes_.substr(10, 3));
    EXPECT_EQ(SDL_RWseek(stream_, -4, RW_SEEK_END), static_cast<Sint64>(bytes_.size() - 4));
    EXPECT_EQ(SDL_RWseek(stream_, 2, RW_SEEK_CUR), static_cast<Sint64>(bytes_.size() - 2));
    EXPECT_LT(SDL_RWseek(stream_, -1, RW_SEEK_SET), 0);
    EXPECT_EQ(SDL_RWwrite(stream_, "x", 1, 1), 0u);
}

TEST_F(SdlCachedFileTest, KeptBlocksAreReadFromMemoryNotFromTheFile) {
    reader_->keepBlocks();
    const std::string first = readAt(700, 1000);
    // The file changes under it: what was read once is what it keeps answering.
    std::ofstream(path_, std::ios::binary) << std::string(bytes_.size(), 'z');
    EXPECT_EQ(readAt(700, 1000), first);
    EXPECT_EQ(first, bytes_.substr(700, 1000));
    // A block never read comes from the file as it is now.
    EXPECT_EQ(readAt(2 * SdlCachedFile::kBlockBytes + 10, 4), "zzzz");
}

TEST(SdlCachedFile, AMissingFileOrAFolderOpensNothing) {
    SdlCachedFile* reader = nullptr;
    EXPECT_EQ(SdlCachedFile::open("/nonexistent/font.ttf", &reader), nullptr);
    EXPECT_EQ(SdlCachedFile::open(std::filesystem::temp_directory_path().string(), &reader),
              nullptr);
    EXPECT_EQ(reader, nullptr);
}

}  // namespace
