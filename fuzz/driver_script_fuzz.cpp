// Any line of a driver script parses into a command or is refused with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "backends/headless/Driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    Driver::Command command;
    std::string error;
    if (!Driver::parse(line, 1, command, error) && error.empty()) {
        std::abort();
    }
    return 0;
}
