// The system mixer's recording switch: which selector items a line's enable turns on, and what the
// mixer of this machine (Wine's has a wave-in line without sources) answers.
#include "pipeline/system_filters/WaveInMixer.h"

#include <gtest/gtest.h>

namespace {

TEST(SelectMixerLineTest, SwitchesOnlyWhatTheSelectorAllows)
{
    const std::vector<uint32_t> lineIds = {7, 9, 11};
    struct TCase {
        const char* Fault;
        std::vector<bool> Items;
        uint32_t LineId;
        bool Enable;
        bool SelectsOne;
        std::vector<bool> Expected;
    };
    const TCase cases[] = {
        {"a multiplexer takes the enabled line alone", {true, false, false}, 11, true, true, {false, false, true}},
        {"a multiplexer cannot be left without a line", {false, true, false}, 9, false, true, {false, true, false}},
        {"a mixer list adds the line to the others", {true, false, false}, 9, true, false, {true, true, false}},
        {"a mixer list drops only that line", {true, true, false}, 7, false, false, {false, true, false}},
        {"a line the selector lacks changes nothing", {true, false, false}, 42, true, true, {true, false, false}},
        {"item values that do not match the items change nothing", {true}, 9, true, true, {true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectMixerLine(c.Items, lineIds, c.LineId, c.Enable, c.SelectsOne), c.Expected) << c.Fault;
}

TEST(WaveInMixerTest, AnswersForEveryLineAndRefusesOthers)
{
    TWaveInMixer mixer;
    const auto lines = mixer.Lines();
    EXPECT_EQ(mixer.Enable(lines.size(), true), E_INVALIDARG);
    for (size_t i = 0; i < lines.size(); ++i) {
        const HRESULT hr = mixer.Enable(i, true);
        EXPECT_TRUE(hr == S_OK || hr == E_NOTIMPL) << i << ": " << std::hex << hr;
    }
}

}  // namespace
