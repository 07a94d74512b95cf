#pragma once

#include <string>
#include <vector>

namespace Excel {

// One event: the handler that runs it, its kind, the keys that lead to it and its texts.
struct sheet1_RowData {
    std::string col_1;  // handler: the PlayerControl operation that runs the event
    std::string col_2;  // kind or monster class; fills "{事件}"
    std::string col_3;  // keys: a key leads to every row whose keys contain it
    std::string col_4;  // text 1, shown first
    std::string col_5;  // text 2, the alternative some handlers switch to
    std::string col_6;  // text 3, used by the demon king's handler

    static sheet1_RowData init(std::string col_1, std::string col_2, std::string col_3,
                               std::string col_4, std::string col_5, std::string col_6);
    // Callers that need a private copy of a row take one here.
    static sheet1_RowData clone(const sheet1_RowData& item);

    bool operator==(const sheet1_RowData&) const = default;
};

// The event table. Rows 0, 1 and 2 are the three monster classes and are addressed by
// position, so the row order is part of the table.
class sheet1 {
public:
    // Built on first use; the table never changes afterwards.
    static const sheet1& instanse();

    sheet1(const sheet1&) = delete;
    sheet1& operator=(const sheet1&) = delete;

    std::vector<sheet1_RowData> datas;
    std::vector<std::string> col_1s;
    std::vector<std::string> col_2s;
    std::vector<std::string> col_3s;
    std::vector<std::string> col_4s;
    std::vector<std::string> col_5s;
    std::vector<std::string> col_6s;

private:
    sheet1();
    void start();
};

}  // namespace Excel
