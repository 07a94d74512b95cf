#pragma once

#include <string>

#include "tables/DataTable.h"

// One event: the handler that runs it, its kind, the keys that lead to it and its texts.
struct EventRow {
    std::string handler;          // the event engine operation that runs the event
    std::string kind;             // kind or monster class; fills "{事件}"
    std::string keys;             // a key leads to every row whose keys contain it
    std::string text;             // shown first
    std::string alternativeText;  // the one some handlers switch to
    std::string thirdText;        // used by the demon king's handler

    bool operator==(const EventRow&) const = default;
};

// Rows 0, 1 and 2 are the three monster classes and are addressed by position.
using EventTable = DataTable<EventRow>;
