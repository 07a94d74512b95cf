#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Hook.h"

// Raises its hook at most once per life, as soon as the network clock is set, when the
// clock shows a later calendar date than the one stored at the previous check.
class OndayCallback : public Component {
public:
    const std::string _key = "ONDAYCALLBACK";
    std::string key;
    Hook<> ondaycallback;
    bool isinit = false;

    void init();

    static void saveTime(std::string_view key, const DateTime& time);
    static DateTime getTime(std::string_view key);

protected:
    void update() override;
};
