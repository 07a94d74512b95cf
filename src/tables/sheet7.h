#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Excel {

// One great monster that five cards each of three species summon.
struct sheet7_RowData {
    std::int32_t col_1 = 0;  // summonable monster id, position + 1
    std::string col_2;       // category, always "魔兽"
    std::string col_3;       // the great monster's name
    std::string col_4;       // the three sheet5 ids whose cards it needs, joined by ","
    std::int32_t col_5 = 0;
    std::int32_t col_6 = 0;  // health points on the battlefield
    std::string col_7;
    std::int32_t col_8 = 0;

    static sheet7_RowData init(std::int32_t col_1, std::string col_2, std::string col_3,
                               std::string col_4, std::int32_t col_5, std::int32_t col_6,
                               std::string col_7, std::int32_t col_8);
    // Callers that need a private copy of a row take one here.
    static sheet7_RowData clone(const sheet7_RowData& item);

    bool operator==(const sheet7_RowData&) const = default;
};

// The summonable monster table.
class sheet7 {
public:
    // Built on first use; the table never changes afterwards.
    static const sheet7& instanse();

    sheet7(const sheet7&) = delete;
    sheet7& operator=(const sheet7&) = delete;

    std::vector<sheet7_RowData> datas;
    std::vector<std::int32_t> col_1s;
    std::vector<std::string> col_2s;
    std::vector<std::string> col_3s;
    std::vector<std::string> col_4s;
    std::vector<std::int32_t> col_5s;
    std::vector<std::int32_t> col_6s;
    std::vector<std::string> col_7s;
    std::vector<std::int32_t> col_8s;

private:
    sheet7();
    void start();
};

}  // namespace Excel
