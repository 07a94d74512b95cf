#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Excel {

// One ordinary monster species.
struct sheet5_RowData {
    std::int32_t col_1 = 0;  // monster id, position + 1
    std::string col_2;       // species name
    std::string col_3;       // personal name
    std::string col_4;       // occupation
    std::int32_t col_5 = 0;  // card drop threshold after beating a "小怪"
    std::int32_t col_6 = 0;  // card drop threshold after beating a "精英怪物"
    std::int32_t col_7 = 0;  // card drop threshold after beating a "BOSS"

    static sheet5_RowData init(std::int32_t col_1, std::string col_2, std::string col_3,
                               std::string col_4, std::int32_t col_5, std::int32_t col_6,
                               std::int32_t col_7);
    // Callers that need a private copy of a row take one here.
    static sheet5_RowData clone(const sheet5_RowData& item);

    bool operator==(const sheet5_RowData&) const = default;
};

// The monster table. A species' card index is its position, which is its id minus 1.
class sheet5 {
public:
    // Built on first use; the table never changes afterwards.
    static const sheet5& instanse();

    sheet5(const sheet5&) = delete;
    sheet5& operator=(const sheet5&) = delete;

    std::vector<sheet5_RowData> datas;
    std::vector<std::int32_t> col_1s;
    std::vector<std::string> col_2s;
    std::vector<std::string> col_3s;
    std::vector<std::string> col_4s;
    std::vector<std::int32_t> col_5s;
    std::vector<std::int32_t> col_6s;
    std::vector<std::int32_t> col_7s;

private:
    sheet5();
    void start();
};

}  // namespace Excel
