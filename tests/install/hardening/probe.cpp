// Copies into a fixed buffer with lengths known only at run time, so that fortify keeps its
// checked forms and the stack protector guards the frame.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    char buffer[16] = {};
    const std::size_t length = static_cast<std::size_t>(argc) * 4;
    std::memcpy(buffer, argv[0], std::strlen(argv[0]) < length ? std::strlen(argv[0]) : length);
    std::snprintf(buffer, length, "%s", argv[0]);
    std::puts(buffer);
    return 0;
}
