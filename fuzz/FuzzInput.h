#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Splits one fuzz input into the small values and texts a target needs: numbers from the
// front, then texts separated by a zero byte, the last taking the rest.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    int smallInt(int low, int high) {
        const std::uint8_t byte = take();
        return low + byte % (high - low + 1);
    }
    std::int32_t int32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = (value << 8) | take();
        }
        return static_cast<std::int32_t>(value);
    }
    std::string piece() {
        std::string text;
        while (at_ < size_ && data_[at_] != 0) {
            text.push_back(static_cast<char>(data_[at_++]));
        }
        if (at_ < size_) {
            ++at_;
        }
        return text;
    }
    bool done() const { return at_ >= size_; }
    std::string rest() {
        std::string text(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
        at_ = size_;
        return text;
    }

private:
    std::uint8_t take() { return at_ < size_ ? data_[at_++] : 0; }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};
