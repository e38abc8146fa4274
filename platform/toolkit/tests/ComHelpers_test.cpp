#include "toolkit/com/ComHelpers.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

TEST(ComHelpers, OleCheckPassesSuccessCodes)
{
    EXPECT_NO_THROW(OleCheck(S_OK));
    EXPECT_NO_THROW(OleCheck(S_FALSE));
}

TEST(ComHelpers, OleCheckRaisesWithTheCodeAndTheSystemsText)
{
    try {
        OleCheck(E_OUTOFMEMORY);
        FAIL() << "no exception";
    } catch (const EOleSysError& error) {
        EXPECT_EQ(E_OUTOFMEMORY, error.ErrorCode());
        const String expected = SysErrorMessage(static_cast<DWORD>(E_OUTOFMEMORY));
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(expected, error.Message());
        EXPECT_NE(L'.', error.Message().back());
        EXPECT_NE(L'\n', error.Message().back());
    }
}

TEST(ComHelpers, ACodeWithoutSystemTextGetsTheOleErrorText)
{
    EOleSysError error(static_cast<HRESULT>(0x8004ABCDu));
    EXPECT_EQ(L"OLE error 8004ABCD", error.Message());
    EOleSysError withText(L"own text", E_FAIL);
    EXPECT_EQ(L"own text", withText.Message());
}

TEST(ComHelpers, HResultFromException)
{
    const auto codeOf = [](auto&& raise) {
        try {
            raise();
        } catch (...) {
            return HResultFromException(std::current_exception());
        }
        return S_OK;
    };
    EXPECT_EQ(S_OK, HResultFromException(nullptr));
    EXPECT_EQ(E_ACCESSDENIED, codeOf([] { OleCheck(E_ACCESSDENIED); }));
    EXPECT_EQ(E_OUTOFMEMORY, codeOf([] { throw std::bad_alloc(); }));
    EXPECT_EQ(E_FAIL, codeOf([] { throw Exception(L"plain"); }));
    EXPECT_EQ(E_FAIL, codeOf([] { throw std::runtime_error("std"); }));
    EXPECT_EQ(E_FAIL, codeOf([] { throw 42; }));
}

TEST(ComHelpers, GuidTextRoundTrips)
{
    // IID_IClassFactory, as the DLL loader asks for it.
    const GUID classFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    EXPECT_EQ(L"{00000001-0000-0000-C000-000000000046}", GUIDToString(classFactory));
    EXPECT_TRUE(IsEqualGUID(classFactory, StringToGUID(L"{00000001-0000-0000-c000-000000000046}")));

    const GUID odd = {0x89ABCDEF, 0x0123, 0xFEDC, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_TRUE(IsEqualGUID(odd, StringToGUID(GUIDToString(odd))));
}

TEST(ComHelpers, StringToGuidRejectsMalformedText)
{
    for (const wchar_t* text : {L"", L"00000001-0000-0000-C000-000000000046",
                                L"{00000001-0000-0000-C000-00000000004}", L"{00000001-0000-0000-C000-0000000000467}",
                                L"{00000001_0000-0000-C000-000000000046}", L"{0000000G-0000-0000-C000-000000000046}"}) {
        EXPECT_THROW(StringToGUID(text), EConvertError) << text;
    }
}

TEST(ComHelpers, BstrKeepsEmbeddedNulls)
{
    const String text(L"a\0b", 3);
    TOwnedBstr bstr = MakeBstr(text);
    EXPECT_EQ(3u, ::SysStringLen(bstr.Get()));
    EXPECT_EQ(text, BstrToString(bstr.Get()));
    EXPECT_EQ(L"", BstrToString(nullptr));
}

TEST(ComHelpers, VariantGuardReleasesItsContent)
{
    TVariantGuard value;
    V_VT(&value.Get()) = VT_BSTR;
    V_BSTR(&value.Get()) = MakeBstr(L"first").Release();
    VARIANT* out = value.Put();  // clears the first string, or it would leak
    EXPECT_EQ(VT_EMPTY, V_VT(out));
}

TEST(ComHelpers, ComInitScopePairsOnlyASuccessfulCall)
{
    {
        TComInitScope outer(COINIT_APARTMENTTHREADED);
        ASSERT_TRUE(SUCCEEDED(outer.Result()));
        TComInitScope other(COINIT_MULTITHREADED);
        EXPECT_EQ(RPC_E_CHANGED_MODE, other.Result());  // its destructor must not uninitialise
        TCoTaskMemString text;
        EXPECT_EQ(S_OK, ::StringFromCLSID(IID_IUnknown, text.Put()));
        EXPECT_EQ(L"{00000000-0000-0000-C000-000000000046}", String(text.Get()));
    }
    TOleInitScope ole;
    EXPECT_TRUE(SUCCEEDED(ole.Result()));
}
