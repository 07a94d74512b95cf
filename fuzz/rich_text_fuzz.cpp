// Rich text from anywhere (a story in the save, a name) parses and lays out.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/text/EstimateTextMeasurer.h"
#include "engine/text/RichText.h"

// Draws the style and the width from the input first, since rest() leaves the text whatever bytes
// remain.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    TextStyle style;
    style.fontSize = static_cast<float>(input.smallInt(1, 64));
    style.wrap = input.smallInt(0, 1) == 1;
    style.align = static_cast<TextAlign>(input.smallInt(0, 2));
    // Widths from -10 up put zero and negative room through the layout as well as ordinary label
    // widths.
    const float width = static_cast<float>(input.smallInt(-10, 1000));
    const std::string text = input.rest();

    (void)RichText::parse(text, Color{255, 255, 255, 255});
    (void)RichText::plain(text);
    // Given the same style and width, so the input's text is measured as well as parsed.
    const EstimateTextMeasurer measurer;
    (void)measurer.measure(text, style, width);
    return 0;
}
