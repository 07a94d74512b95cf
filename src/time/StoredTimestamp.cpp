/*
 * Packs a date-time and its kind into one 64-bit number written as text, and unpacks it again.
 * encode and decode mirror each other, so a change to the bit layout or to the wrapping of early
 * local times has to be made in both. read runs decode and then drops times before the first
 * release.
 */
#include "time/StoredTimestamp.h"

#include <charconv>
#include <cstdint>

namespace {

constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::uint64_t kUtcBit = 0x4000'0000'0000'0000ull;
constexpr std::uint64_t kLocalBit = 0x8000'0000'0000'0000ull;
// 2^62: a local time just after 0001-01-01 east of Greenwich has a UTC instant before it;
// that instant is kept as a tick count this much higher and unwrapped when read.
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;

// Bit 63 becomes the sign, so local times are written as negative numbers.
std::string asSignedText(std::uint64_t bits) {
    return std::to_string(static_cast<std::int64_t>(bits));
}

}  // namespace

std::string StoredTimestamp::encode(const DateTime& time, const DeviceClock& clock) {
    switch (time.kind()) {
        case DateTimeKind::Unspecified:
            return std::to_string(time.ticks());
        case DateTimeKind::Utc:
            return asSignedText(static_cast<std::uint64_t>(time.ticks()) | kUtcBit);
        case DateTimeKind::Local:
            break;
    }
    std::int64_t utcTicks = time.ticks() - clock.utcOffsetSeconds(time) * TimeSpan::kTicksPerSecond;
    // With an offset of two hours, 01:00 on 0001-01-01 lies one hour before tick 0. Left negative,
    // its top bits would already be set and the kind could not be told from them.
    if (utcTicks < 0) {
        utcTicks += kTicksCeiling;
    }
    return asSignedText(static_cast<std::uint64_t>(utcTicks) | kLocalBit);
}

std::optional<DateTime> StoredTimestamp::decode(std::string_view text, const DeviceClock& clock) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    const auto bits = static_cast<std::uint64_t>(value);
    auto ticks = static_cast<std::int64_t>(bits & kTicksMask);

    if ((bits & kLocalBit) == 0) {
        if (ticks > DateTime::kMaxTicks) {
            return std::nullopt;
        }
        const DateTimeKind kind =
            (bits & kUtcBit) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified;
        return DateTime::fromTicks(ticks, kind);
    }

    // A local time, kept as UTC: back to local with the offset the device has at that instant.
    if (ticks > kTicksCeiling - TimeSpan::kTicksPerDay) {
        // Undoes the wrap made in encode: one hour below kTicksCeiling becomes minus one hour.
        ticks -= kTicksCeiling;
    } else if (ticks > DateTime::kMaxTicks) {
        return std::nullopt;
    }
    // The clamp serves only the offset lookup. The sum below keeps the unclamped ticks, so minus
    // one hour with an offset of two gives 01:00 again.
    const DateTime instant = DateTime::fromTicks(
        ticks < DateTime::kMinTicks ? DateTime::kMinTicks : ticks, DateTimeKind::Utc);
    const std::int64_t localTicks =
        ticks + clock.utcOffsetSeconds(instant) * TimeSpan::kTicksPerSecond;
    if (localTicks < DateTime::kMinTicks || localTicks > DateTime::kMaxTicks) {
        return std::nullopt;
    }
    return DateTime::fromTicks(localTicks, DateTimeKind::Local);
}

std::optional<DateTime> StoredTimestamp::read(std::string_view text, const DeviceClock& clock) {
    const std::optional<DateTime> time = decode(text, clock);
    if (time && *time < firstRelease()) {
        return std::nullopt;
    }
    return time;
}
