#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "tables/GameTables.h"

// The game's tables with some of balance.tsv's numbers changed, for as long as it lives; the
// tables that were installed come back after it. Build it before anything that reads them.
class RebalancedTables {
public:
    explicit RebalancedTables(std::initializer_list<std::pair<std::string, std::string>> changes)
        : before_(GameTables::instance()) {
        GameTables tables = before_;
        for (const auto& [name, value] : changes) {
            tables.balance[name] = value;
        }
        GameTables::install(std::move(tables));
    }
    ~RebalancedTables() { GameTables::install(before_); }
    RebalancedTables(const RebalancedTables&) = delete;
    RebalancedTables& operator=(const RebalancedTables&) = delete;

private:
    GameTables before_;
};
