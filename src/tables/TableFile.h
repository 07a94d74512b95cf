#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// One data file read as text: a header line naming the fields, then one line per row,
// fields separated by a tab. Lines starting with '#' and blank lines are skipped, so a file
// can say what it holds; a line ending in CR (a file saved on Windows) reads the same. Every
// line must be UTF-8 without a NUL byte.
// Every problem throws a DataFileError naming the file and the line.
class TableFile {
public:
    struct Line {
        int number = 0;  // counted from 1, as an editor shows it
        std::vector<std::string> fields;
    };

    // Reads `path` and checks that its header is exactly `header`, in order.
    static TableFile read(const std::filesystem::path& path,
                          const std::vector<std::string_view>& header);

    const std::filesystem::path& path() const { return path_; }
    // The data lines, in file order; each has as many fields as the header.
    const std::vector<Line>& lines() const { return lines_; }
    // The line after the last one, where a missing row would have been.
    int endLine() const { return endLine_; }

    // A field's value; `name` is the field's header name, for the message.
    std::int32_t integer(const Line& line, std::size_t field, std::string_view name) const;
    float decimal(const Line& line, std::size_t field, std::string_view name) const;

private:
    std::filesystem::path path_;
    std::vector<Line> lines_;
    int endLine_ = 1;
};
