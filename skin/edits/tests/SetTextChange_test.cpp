// The gate that raises a set text's change exactly once, whether or not the window reports it.
#include "skin/edits/SetTextChange.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TGateCase {
    const char* name;
    bool windowReports;  // the window reports the set itself (a single-line window)
    bool took;           // the window took the text
    int raised;          // changes the gate itself raises
};

TEST(SetTextChange, RaisesOnlyWhatTheWindowKeptQuietAbout)
{
    const TGateCase cases[] = {
        {"a multi-line window says nothing", false, true, 1},
        {"a single-line window reports the set", true, true, 0},
        {"a refused text is no change", false, false, 0},
    };
    for (const TGateCase& c : cases) {
        SCOPED_TRACE(c.name);
        TskSetTextChange gate;
        int raised = 0;
        gate.Run(
            [&] {
                if (c.windowReports)
                    gate.Heard();
                return c.took;
            },
            [&] { ++raised; });
        EXPECT_EQ(raised, c.raised);
    }
}

TEST(SetTextChange, ChangesOutsideASetAndNestedSetsAreTheirOwn)
{
    TskSetTextChange gate;
    gate.Heard();  // a typed change between sets leaves no trace
    std::vector<int> raised;
    gate.Run([] { return true; }, [&] { raised.push_back(1); });
    EXPECT_EQ(raised, (std::vector<int>{1}));

    // The outer set's change handler sets again: each set raises its own change once.
    raised.clear();
    gate.Run([] { return true; },
             [&] {
                 raised.push_back(1);
                 gate.Run([] { return true; }, [&] { raised.push_back(2); });
             });
    EXPECT_EQ(raised, (std::vector<int>{1, 2}));

    // A set started inside the window's own report is one set more, not a report of the outer one.
    raised.clear();
    gate.Run(
        [&] {
            gate.Run([] { return true; }, [&] { raised.push_back(2); });
            return true;
        },
        [&] { raised.push_back(1); });
    EXPECT_EQ(raised, (std::vector<int>{2, 1}));
}

}  // namespace
