// The password field's editing without a window: word jumps, the selection's flip, typing over a
// selection and the length limit, Backspace and Delete at the ends, scrolling and hit positions.
#include "skin/text_fields/PasswordEditModel.h"

#include <gtest/gtest.h>

namespace {

const TskPasswordCells kWide{2, 200, 10, taLeftJustify};

TskPasswordEditModel ModelWith(const String& text, int caret)
{
    TskPasswordEditModel model;
    model.SetText(text);
    model.SetCaretPosition(caret, kWide);
    return model;
}

TEST(PasswordEditModel, WordJumpsStopAtStartsOfSpaceSeparatedWords)
{
    const TskPasswordEditModel m = ModelWith(L"ab  cd", 0);
    EXPECT_EQ(m.NextWordStart(0), 4);
    EXPECT_EQ(m.PrevWordStart(4), 0);
    EXPECT_EQ(m.NextWordStart(4), 6) << "past the last word: the end";
    EXPECT_EQ(m.PrevWordStart(6), 4);
    EXPECT_EQ(m.PrevWordStart(0), 0);
    EXPECT_EQ(ModelWith(L"", 0).NextWordStart(0), 0);
}

TEST(PasswordEditModel, ShiftExtensionFlipsAroundWhereItBegan)
{
    TskPasswordEditModel m = ModelWith(L"abcdef", 3);
    int old = m.CaretPosition();
    m.SetCaretPosition(6, kWide);  // Shift+End
    m.ExtendSelection(old);
    EXPECT_EQ(m.SelStart(), 3);
    EXPECT_EQ(m.SelLength(), 3);
    old = m.CaretPosition();
    m.SetCaretPosition(0, kWide);  // Shift+Home
    m.ExtendSelection(old);
    EXPECT_EQ(m.SelStart(), 0);
    EXPECT_EQ(m.SelLength(), 3);
}

TEST(PasswordEditModel, TypingReplacesTheSelectionWithinTheLimit)
{
    TskPasswordEditModel m = ModelWith(L"abc", 0);
    m.SelectAll(kWide);
    EXPECT_TRUE(m.InsertText(L"\u00e9\u4e2d", kWide)) << "characters beyond the code page stay as they are";
    EXPECT_EQ(m.Text(), L"\u00e9\u4e2d");
    EXPECT_EQ(m.CaretPosition(), 2);
    m.MaxLength = 3;
    m.SetText(L"xyz");
    m.SetCaretPosition(3, kWide);
    EXPECT_FALSE(m.InsertText(L"q", kWide));
    EXPECT_EQ(m.Text(), L"xyz");
    m.ReadOnly = true;
    m.SelectAll(kWide);
    EXPECT_FALSE(m.InsertText(L"", kWide));
    EXPECT_FALSE(m.Backspace(kWide));
    EXPECT_EQ(m.Text(), L"xyz");
}

TEST(PasswordEditModel, BackspaceAtTheStartAndDeleteAtTheEndChangeNothing)
{
    TskPasswordEditModel m = ModelWith(L"pw", 0);
    EXPECT_FALSE(m.Backspace(kWide));
    EXPECT_EQ(m.Text(), L"pw");
    EXPECT_EQ(m.CaretPosition(), 0);
    m.SetCaretPosition(2, kWide);
    EXPECT_FALSE(m.DeleteForward(kWide));
    EXPECT_EQ(m.Text(), L"pw");
    EXPECT_TRUE(m.Backspace(kWide));
    EXPECT_EQ(m.Text(), L"p");
    EXPECT_EQ(m.CaretPosition(), 1);
    m.SetCaretPosition(0, kWide);
    EXPECT_TRUE(m.DeleteForward(kWide));
    EXPECT_EQ(m.Text(), L"");
}

TEST(PasswordEditModel, ALongPasswordScrollsSoThatTheCaretShows)
{
    const TskPasswordCells narrow{2, 50, 10, taLeftJustify};  // five whole cells
    TskPasswordEditModel m;
    m.SetText(L"0123456789");
    m.SetCaretPosition(10, narrow);
    EXPECT_EQ(m.FirstVisible(), 6) << "the last five characters show";
    EXPECT_EQ(m.CharPosToX(10, narrow), 2 + 5 * 10);
    m.SetCaretPosition(0, narrow);
    EXPECT_EQ(m.FirstVisible(), 1);
}

TEST(PasswordEditModel, RightAlignedShortRowsSitAtTheRightEdge)
{
    const TskPasswordCells right{2, 100, 10, taRightJustify};
    TskPasswordEditModel m;
    m.SetText(L"abc");
    EXPECT_EQ(m.CharPosToX(0, right), 2 + 70);
    EXPECT_EQ(m.CharIndexAt(10, right), 0) << "a click left of the glyphs puts the caret at 0";
    EXPECT_EQ(m.CharIndexAt(2 + 70 + 25, right), 2);
    EXPECT_EQ(m.CharIndexAt(500, right), 3);
    const TskPasswordCells centred{2, 100, 10, taCenter};
    EXPECT_EQ(m.CharPosToX(0, centred), 2 + 35);
}

TEST(PasswordEditModel, CaseIsAppliedToEveryNewText)
{
    TskPasswordEditModel m;
    m.CharCase = pcUpperCase;
    m.SetText(L"abc");
    EXPECT_EQ(m.Text(), L"ABC");
    m.SetCaretPosition(3, kWide);
    m.InsertText(L"d", kWide);
    EXPECT_EQ(m.Text(), L"ABCD");
}

}  // namespace
