#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Excel {

// One item: weapon, armour, artifact or mount.
struct sheet3_RowData {
    std::int32_t col_1 = 0;  // row number, 1 to 43
    std::string col_2;       // item name, the key items are looked up by
    std::int32_t col_3 = 0;  // kind: 1 weapon, 2 armour, 3 artifact, 4 mount
    std::int32_t col_4 = 0;
    std::int32_t col_5 = 0;
    std::int32_t col_6 = 0;  // value: attack, defence, artifact bonus in percent, or mount value
    std::int32_t col_7 = 0;
    std::int32_t col_8 = 0;
    std::int32_t col_9 = 0;
    std::int32_t col_10 = 0;
    std::int32_t col_11 = 0;
    std::int32_t col_12 = 0;
    std::int32_t col_13 = 0;
    std::int32_t col_14 = 0;

    static sheet3_RowData init(std::int32_t col_1, std::string col_2, std::int32_t col_3,
                               std::int32_t col_4, std::int32_t col_5, std::int32_t col_6,
                               std::int32_t col_7, std::int32_t col_8, std::int32_t col_9,
                               std::int32_t col_10, std::int32_t col_11, std::int32_t col_12,
                               std::int32_t col_13, std::int32_t col_14);
    // Callers that need a private copy of a row take one here.
    static sheet3_RowData clone(const sheet3_RowData& item);

    bool operator==(const sheet3_RowData&) const = default;
};

// The item table. Positions 0-15 are the weapons, 16-31 the armours, 32-36 the artifacts
// and 37-42 the mounts, each run from weakest to strongest; callers select rows by these
// positions.
class sheet3 {
public:
    // Built on first use; the table never changes afterwards.
    static const sheet3& instanse();

    sheet3(const sheet3&) = delete;
    sheet3& operator=(const sheet3&) = delete;

    std::vector<sheet3_RowData> datas;
    std::vector<std::int32_t> col_1s;
    std::vector<std::string> col_2s;
    std::vector<std::int32_t> col_3s;
    std::vector<std::int32_t> col_4s;
    std::vector<std::int32_t> col_5s;
    std::vector<std::int32_t> col_6s;
    std::vector<std::int32_t> col_7s;
    std::vector<std::int32_t> col_8s;
    std::vector<std::int32_t> col_9s;
    std::vector<std::int32_t> col_10s;
    std::vector<std::int32_t> col_11s;
    std::vector<std::int32_t> col_12s;
    std::vector<std::int32_t> col_13s;
    std::vector<std::int32_t> col_14s;

private:
    sheet3();
    void start();
};

}  // namespace Excel
