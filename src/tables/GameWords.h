#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// The player's texts and the designer's numbers that the code asks for by name, from the
// installed tables (texts.tsv, balance.tsv). A name the data lacks is a programmer's error:
// the unit test unit.named_content_exists finds every name the code asks for in the data.
const std::string& gameText(std::string_view name);
// The named text with each "{key}" replaced by its value: gameText("dev.start_caption",
// {{"start", "5"}}) for "起点：{start}".
std::string gameText(std::string_view name,
                     std::initializer_list<std::pair<std::string_view, std::string>> values);
std::int32_t tunedInt(std::string_view name);
float tunedReal(std::string_view name);
