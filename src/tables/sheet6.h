#pragma once

#include <string>
#include <vector>

namespace Excel {

// One escape or rescue story after a lost battle below level 10.
struct sheet6_RowData {
    std::string col_1;  // monster class
    std::string col_2;  // areas
    std::string col_3;  // the story text
    std::string col_4;  // always empty

    static sheet6_RowData init(std::string col_1, std::string col_2, std::string col_3,
                               std::string col_4);
    // Callers that need a private copy of a row take one here.
    static sheet6_RowData clone(const sheet6_RowData& item);

    bool operator==(const sheet6_RowData&) const = default;
};

// The encounter table: rows 0-3 for "精英怪物", rows 4-7 for "BOSS".
class sheet6 {
public:
    // Built on first use; the table never changes afterwards.
    static const sheet6& instanse();

    sheet6(const sheet6&) = delete;
    sheet6& operator=(const sheet6&) = delete;

    std::vector<sheet6_RowData> datas;
    std::vector<std::string> col_1s;
    std::vector<std::string> col_2s;
    std::vector<std::string> col_3s;
    std::vector<std::string> col_4s;

private:
    sheet6();
    void start();
};

}  // namespace Excel
