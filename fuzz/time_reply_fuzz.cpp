// Whatever a time service answers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "time/TimeReply.h"

// The view carries its own length, so zero bytes inside the input stay in.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)parseTimeReply(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
