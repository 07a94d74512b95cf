// Text-bound values: any label text, any pattern, any group and start position.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/base/Log.h"
#include "engine/widgets/Label.h"
#include "hero/LabelValue.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Bad patterns and values are logged one line each: millions of them only slow the run.
    Log::setSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const int group = input.smallInt(-2, 6);
    const int start = input.smallInt(-4, 64);
    const std::int32_t value = input.int32();
    const std::string pattern = input.piece();
    const std::string text = input.rest();

    Label label(text);
    (void)LabelValue::read(label, pattern, group);
    (void)LabelValue::readInt(text, pattern, group);
    LabelValue::write(label, pattern, start, value);
    LabelValue::writeText(label, pattern, start, text);
    return 0;
}
