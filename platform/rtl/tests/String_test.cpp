#include "rtl/String.h"

#include <gtest/gtest.h>

TEST(String, IsUtf16CodeUnits)
{
    const String text = L"\u00e9\U0001F600";
    EXPECT_EQ(sizeof(String::value_type) == 2 ? 3u : 2u, text.size());
}
