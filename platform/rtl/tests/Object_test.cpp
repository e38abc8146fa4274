#include "rtl/Exceptions.h"
#include "rtl/Object.h"

#include <gtest/gtest.h>

namespace {

class TfrmSample : public TPersistent {};
class TFont : public TPersistent {
public:
    int Size = 8;
    void Assign(TPersistent* source) override
    {
        if (auto* font = dynamic_cast<TFont*>(source)) {
            Size = font->Size;
            return;
        }
        TPersistent::Assign(source);
    }
};

TEST(Object, ClassNameIsTheDynamicTypesBareName)
{
    TfrmSample form;
    const TObject& asObject = form;
    EXPECT_EQ(L"TfrmSample", asObject.ClassName());
    EXPECT_EQ(L"TObject", TObject().ClassName());
}

TEST(Persistent, AssignCopiesWhereSupported)
{
    TFont a, b;
    b.Size = 12;
    a.Assign(&b);
    EXPECT_EQ(12, a.Size);
}

TEST(Persistent, UnsupportedAssignRaisesConvertErrorNamingBothClasses)
{
    TFont font;
    TfrmSample form;
    try {
        font.Assign(&form);
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(L"Cannot assign a TfrmSample to a TFont", e.Message());
        EXPECT_STREQ("Cannot assign a TfrmSample to a TFont", e.what());
    }
    try {
        font.Assign(nullptr);
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(L"Cannot assign a nil to a TFont", e.Message());
    }
}

}  // namespace
