#include "rtl/Set.h"

#include <gtest/gtest.h>

namespace {
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
enum class TWide : unsigned { Low = 1, High = 200 };

TEST(Set, MembershipAndOperators)
{
    TSet<TFontStyle> styles{fsBold, fsUnderline};
    EXPECT_TRUE(styles.Contains(fsBold));
    EXPECT_FALSE(styles.Contains(fsItalic));
    styles.Include(fsItalic).Exclude(fsBold);
    EXPECT_EQ((TSet<TFontStyle>{fsItalic, fsUnderline}), styles);
    EXPECT_EQ((TSet<TFontStyle>{fsItalic}), (styles & TSet<TFontStyle>{fsItalic, fsBold}));
    EXPECT_EQ((TSet<TFontStyle>{fsBold, fsItalic, fsUnderline}), styles | fsBold);
    EXPECT_EQ((TSet<TFontStyle>{fsUnderline}), styles - fsItalic);
    EXPECT_TRUE(TSet<TFontStyle>{}.Empty());
    EXPECT_TRUE(TSet<TFontStyle>{fsItalic}.IsSubsetOf(styles));
    EXPECT_FALSE(TSet<TFontStyle>{fsBold}.IsSubsetOf(styles));
    TSet<TWide> wide{TWide::High};
    EXPECT_TRUE(wide.Contains(TWide::High));
    EXPECT_FALSE(wide.Contains(TWide::Low));
}

}  // namespace
