/*
 * Turns a tab-separated text file into numbered lines of string fields, and converts single fields
 * to numbers on request. TableFile::read cleans each line, checks its encoding, drops comments and
 * blanks, matches the first line left against the expected header and stores the rest. Fields stay
 * text until integer or decimal is called with a stored line, whose number then places a bad value
 * in the error.
 */
#include "tables/TableFile.h"

#include <charconv>
#include <cmath>
#include <fstream>

#include "engine/base/ParseReal.h"
#include "engine/text/Utf8Check.h"
#include "tables/DataFileError.h"

namespace {

// Gives one field more than there are tabs, so empty fields keep their place: "a\t\tb" yields "a",
// "" and "b", and a tab at the end adds an empty last field.
std::vector<std::string> splitAtTabs(std::string_view text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = text.find('\t'); tab != std::string_view::npos;
         tab = text.find('\t', start)) {
        fields.emplace_back(text.substr(start, tab - start));
        start = tab + 1;
    }
    fields.emplace_back(text.substr(start));
    return fields;
}

std::string joined(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::string_view name : names) {
        text += (text.empty() ? "" : ", ") + std::string(name);
    }
    return text;
}

bool skipped(std::string_view line) {
    return line.empty() || line.front() == '#';
}

// from_chars stops quietly at the first character that does not fit, so "12x" would pass as 12
// without the check that it reached the end. Spaces, a leading plus and values beyond 32 bits fail
// too.
bool parseWhole(std::string_view text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

}  // namespace

TableFile TableFile::read(const std::filesystem::path& path,
                          const std::vector<std::string_view>& header) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw DataFileError(path, 1, "cannot open the file");
    }
    TableFile file;
    file.path_ = path;
    bool haveHeader = false;
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        // Counted before anything is skipped, so the number matches the line an editor shows.
        ++number;
        if (number == 1 && text.starts_with("\xEF\xBB\xBF")) {
            text.erase(0, 3);  // the byte-order mark some editors write
        }
        // Done before the blank-line test, or an empty line ending in CR would count as data.
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        // Comments too: a file in another encoding otherwise loads with its names garbled,
        // and what looks them up finds nothing.
        if (const std::string problem = utf8Problem(text); !problem.empty()) {
            throw DataFileError(path, number, problem);
        }
        if (skipped(text)) {
            continue;
        }
        std::vector<std::string> fields = splitAtTabs(text);
        if (!haveHeader) {
            const std::vector<std::string_view> found(fields.begin(), fields.end());
            if (found != header) {
                throw DataFileError(path, number,
                                    "the header should name the fields " + joined(header) +
                                        " (separated by tabs), not " + joined(found));
            }
            haveHeader = true;
            continue;
        }
        // integer and decimal index the fields without a bounds check and rely on this width.
        if (fields.size() != header.size()) {
            throw DataFileError(path, number,
                                std::to_string(fields.size()) + " fields, the header names " +
                                    std::to_string(header.size()) + " (" + joined(header) + ")");
        }
        file.lines_.push_back(Line{number, std::move(fields)});
    }
    // getline ends the loop alike at the end of the file and on a failed read; without this test a
    // partly read file would pass as a shorter table.
    if (in.bad()) {
        throw DataFileError(path, number + 1, "read error");
    }
    if (!haveHeader) {
        throw DataFileError(
            path, number + 1,
            "no header line; the first line should name the fields " + joined(header));
    }
    file.endLine_ = number + 1;
    return file;
}

std::int32_t TableFile::integer(const Line& line, std::size_t field, std::string_view name) const {
    std::int32_t value = 0;
    if (!parseWhole(std::string_view(line.fields[field]), value)) {
        throw DataFileError(path_, line.number,
                            "field " + std::string(name) + " should be a whole number, not \"" +
                                line.fields[field] + "\"");
    }
    return value;
}

float TableFile::decimal(const Line& line, std::size_t field, std::string_view name) const {
    float value = 0.0f;
    // Infinity and NaN are refused even if they parse.
    if (!parseReal(std::string_view(line.fields[field]), value) || !std::isfinite(value)) {
        throw DataFileError(path_, line.number,
                            "field " + std::string(name) + " should be a number, not \"" +
                                line.fields[field] + "\"");
    }
    return value;
}
