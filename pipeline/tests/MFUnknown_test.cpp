#include "pipeline/MFUnknown.h"

#include <gtest/gtest.h>

TEST(MFUnknown, Placeholder) { SUCCEED(); }
