#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "tables/DataFileError.h"
#include "tables/DataTable.h"
#include "tables/TableFile.h"

// Which member of a row a data file's field fills, by the field's header name.
template <typename Row>
struct TableField {
    std::string_view name;
    std::variant<std::int32_t Row::*, float Row::*, std::string Row::*> member;
};

// How one table sits in its data file: the file's name, its fields in order, and how many
// rows the game can work with (callers address rows by position, so a short table would
// send them past its end).
template <typename Row>
struct TableLayout {
    std::string_view fileName;
    std::vector<TableField<Row>> fields;
    std::size_t fewestRows = 0;
    std::size_t mostRows = 0;

    // What is wrong with a row that reads well field by field; empty when nothing is.
    // `position` counts the rows before it.
    using RowCheck = std::function<std::string(const Row& row, std::size_t position)>;

    // Reads the table from `dataDir`; throws DataFileError naming the file and line.
    DataTable<Row> load(const std::filesystem::path& dataDir, const RowCheck& check = {}) const {
        std::vector<std::string_view> header;
        for (const TableField<Row>& field : fields) {
            header.push_back(field.name);
        }
        const TableFile file = TableFile::read(dataDir / fileName, header);
        DataTable<Row> table;
        table.file = file.path();
        table.endLine = file.endLine();
        for (const TableFile::Line& line : file.lines()) {
            if (table.rows.size() == mostRows) {
                throw DataFileError(file.path(), line.number, tooMany());
            }
            Row row = rowOf(file, line);
            if (check) {
                if (const std::string problem = check(row, table.rows.size()); !problem.empty()) {
                    throw DataFileError(file.path(), line.number, problem);
                }
            }
            table.rows.push_back(std::move(row));
            table.rowLines.push_back(line.number);
        }
        if (table.rows.size() < fewestRows) {
            throw DataFileError(
                file.path(), file.endLine(),
                std::to_string(table.rows.size()) + " rows, the game needs " + countNeeded());
        }
        return table;
    }

private:
    Row rowOf(const TableFile& file, const TableFile::Line& line) const {
        Row row;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const TableField<Row>& field = fields[i];
            if (const auto* number = std::get_if<std::int32_t Row::*>(&field.member)) {
                row.** number = file.integer(line, i, field.name);
            } else if (const auto* decimal = std::get_if<float Row::*>(&field.member)) {
                row.** decimal = file.decimal(line, i, field.name);
            } else {
                row.*std::get<std::string Row::*>(field.member) = line.fields[i];
            }
        }
        return row;
    }

    std::string countNeeded() const {
        return fewestRows == mostRows ? "exactly " + std::to_string(fewestRows)
                                      : "at least " + std::to_string(fewestRows);
    }

    std::string tooMany() const { return "one row too many, the game needs " + countNeeded(); }
};
