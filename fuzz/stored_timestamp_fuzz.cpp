// Whatever a save holds where a date-time should be; what decodes encodes back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/clock/ManualDeviceClock.h"
#include "time/StoredTimestamp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ManualDeviceClock clock;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto decoded = StoredTimestamp::decode(text, clock)) {
        const auto again = StoredTimestamp::decode(StoredTimestamp::encode(*decoded, clock), clock);
        if (!again || again->ticks() != decoded->ticks()) {
            std::abort();
        }
    }
    return 0;
}
