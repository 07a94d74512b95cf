#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Excel {

// One skill and its bonuses as fractions (0.05 is 5 %).
struct sheet2_RowData {
    std::int32_t col_1 = 0;  // row number, 1 to 44
    std::string col_2;       // skill name
    std::string col_3;       // always empty
    float col_4 = 0.0f;      // attack bonus
    float col_5 = 0.0f;      // defence bonus
    std::int32_t col_6 = 0;
    float col_7 = 0.0f;  // combined bonus, the one combat uses; col_4 + col_5
    std::int32_t col_8 = 0;

    static sheet2_RowData init(std::int32_t col_1, std::string col_2, std::string col_3,
                               float col_4, float col_5, std::int32_t col_6, float col_7,
                               std::int32_t col_8);
    // Callers that need a private copy of a row take one here.
    static sheet2_RowData clone(const sheet2_RowData& item);

    bool operator==(const sheet2_RowData&) const = default;
};

// The skill table. Skills are drawn by position from the front, so the order sets which
// skills a hero of a given level can learn.
class sheet2 {
public:
    // Built on first use; the table never changes afterwards.
    static const sheet2& instanse();

    sheet2(const sheet2&) = delete;
    sheet2& operator=(const sheet2&) = delete;

    std::vector<sheet2_RowData> datas;
    std::vector<std::int32_t> col_1s;
    std::vector<std::string> col_2s;
    std::vector<std::string> col_3s;
    std::vector<float> col_4s;
    std::vector<float> col_5s;
    std::vector<std::int32_t> col_6s;
    std::vector<float> col_7s;
    std::vector<std::int32_t> col_8s;

private:
    sheet2();
    void start();
};

}  // namespace Excel
