#include "engine/base/Hook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Listeners changed while the hook is raised: the raise goes on over the list it began
// with, and the change counts from the next raise.
TEST(Hook, AChangeDuringARaiseCountsFromTheNextOne) {
    struct Case {
        const char* name;
        bool clearInside;
        std::vector<std::string> firstRaise;
        std::vector<std::string> secondRaise;
    };
    const Case cases[] = {
        {"a listener added", false, {"a", "b"}, {"a", "b", "added"}},
        {"every listener cleared", true, {"a", "b"}, {}},
    };
    for (const Case& c : cases) {
        Hook<> hook;
        std::vector<std::string> heard;
        hook.add([&] {
            heard.push_back("a");
            if (c.clearInside) {
                hook.clear();
            } else if (heard.size() == 1) {
                hook.add([&] { heard.push_back("added"); });
            }
        });
        hook.add([&] { heard.push_back("b"); });
        hook.raise();
        EXPECT_EQ(heard, c.firstRaise) << c.name;
        heard.clear();
        hook.raise();
        EXPECT_EQ(heard, c.secondRaise) << c.name;
    }
}

// A copy shares nothing that a change could reach: adding to one leaves the other as it was.
TEST(Hook, CopiesAreIndependent) {
    Hook<int&> original;
    original.add([](int& n) { n += 1; });
    Hook<int&> copy = original;
    copy.add([](int& n) { n += 10; });
    int fromOriginal = 0;
    int fromCopy = 0;
    original.raise(fromOriginal);
    copy.raise(fromCopy);
    EXPECT_EQ(fromOriginal, 1);
    EXPECT_EQ(fromCopy, 11);
}
