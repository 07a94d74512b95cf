#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Excel {

// One partner.
struct sheet4_RowData {
    std::int32_t col_1 = 0;  // row number, 1 to 20
    std::string col_2;       // partner name
    std::int32_t col_3 = 0;
    std::int32_t col_4 = 0;  // the partner's strength
    std::int32_t col_5 = 0;
    std::int32_t col_6 = 0;
    std::int32_t col_7 = 0;

    static sheet4_RowData init(std::int32_t col_1, std::string col_2, std::int32_t col_3,
                               std::int32_t col_4, std::int32_t col_5, std::int32_t col_6,
                               std::int32_t col_7);
    // Callers that need a private copy of a row take one here.
    static sheet4_RowData clone(const sheet4_RowData& item);

    bool operator==(const sheet4_RowData&) const = default;
};

// The partner table, from weakest to strongest.
class sheet4 {
public:
    // Built on first use; the table never changes afterwards.
    static const sheet4& instanse();

    sheet4(const sheet4&) = delete;
    sheet4& operator=(const sheet4&) = delete;

    std::vector<sheet4_RowData> datas;
    std::vector<std::int32_t> col_1s;
    std::vector<std::string> col_2s;
    std::vector<std::int32_t> col_3s;
    std::vector<std::int32_t> col_4s;
    std::vector<std::int32_t> col_5s;
    std::vector<std::int32_t> col_6s;
    std::vector<std::int32_t> col_7s;

private:
    sheet4();
    void start();
};

}  // namespace Excel
