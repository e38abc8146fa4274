#include "toolkit/objects/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

const String kTestKey = L"\\Software\\ChatvaultTests";

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { TRegistry().DeleteKey(kTestKey); }
    void TearDown() override
    {
        TRegistry registry;
        registry.DeleteKey(kTestKey);
        EXPECT_FALSE(registry.KeyExists(kTestKey));
    }
};

}  // namespace

TEST_F(RegistryTest, ValuesRoundTrip)
{
    {
        TRegistry registry;
        EXPECT_EQ(HKEY_CURRENT_USER, registry.RootKey());
        ASSERT_TRUE(registry.OpenKey(kTestKey, true));
        EXPECT_EQ(L"Software\\ChatvaultTests", registry.CurrentPath());
        registry.WriteString(L"Skin", L"Blue \u00e9t\u00e9");
        registry.WriteExpandString(L"Path", L"%TEMP%\\x");
        registry.WriteInteger(L"FrameRate", -15);
        registry.WriteBool(L"AutoRun", true);
        const unsigned char bytes[] = {0, 1, 2, 0xFE};
        registry.WriteBinaryData(L"Config", bytes, sizeof(bytes));
        registry.WriteString(L"Empty", L"");
    }
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(kTestKey));
    EXPECT_EQ(L"Blue \u00e9t\u00e9", registry.ReadString(L"Skin"));
    EXPECT_EQ(L"%TEMP%\\x", registry.ReadExpandString(L"Path"));  // not expanded
    EXPECT_EQ(rdExpandString, registry.GetDataType(L"Path"));
    EXPECT_EQ(-15, registry.ReadInteger(L"FrameRate"));
    EXPECT_TRUE(registry.ReadBool(L"AutoRun"));
    EXPECT_EQ(L"", registry.ReadString(L"Empty"));
    EXPECT_TRUE(registry.ValueExists(L"Empty"));
    unsigned char read[8] = {};
    EXPECT_EQ(4, registry.ReadBinaryData(L"Config", read, sizeof(read)));
    EXPECT_EQ(0xFE, read[3]);
    auto names = registry.GetValueNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<String>{L"AutoRun", L"Config", L"Empty", L"FrameRate", L"Path", L"Skin"}), names);
}

TEST_F(RegistryTest, MissingAndMistypedValues)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kTestKey, true));
    registry.WriteInteger(L"Number", 3);
    registry.WriteString(L"Text", L"3");

    EXPECT_FALSE(registry.ValueExists(L"Missing"));
    EXPECT_EQ(-1, registry.GetDataSize(L"Missing"));
    EXPECT_EQ(L"", registry.ReadString(L"Missing"));  // a missing text is empty...
    EXPECT_THROW(registry.ReadInteger(L"Missing"), ERegistryException);  // ...a missing number is not
    unsigned char buffer[2];
    EXPECT_EQ(0, registry.ReadBinaryData(L"Missing", buffer, sizeof(buffer)));

    EXPECT_THROW(registry.ReadString(L"Number"), ERegistryException);
    EXPECT_THROW(registry.ReadInteger(L"Text"), ERegistryException);
    EXPECT_THROW(registry.ReadBinaryData(L"Text", buffer, sizeof(buffer)), ERegistryException);
    registry.WriteBinaryData(L"Big", "12345", 5);
    EXPECT_THROW(registry.ReadBinaryData(L"Big", buffer, sizeof(buffer)), ERegistryException);  // too small

    try {
        registry.ReadInteger(L"Text");
    } catch (const ERegistryException& error) {
        EXPECT_EQ(L"Invalid data type for 'Text'", error.Message());
    }
    EXPECT_TRUE(registry.DeleteValue(L"Text"));
    EXPECT_FALSE(registry.DeleteValue(L"Text"));
}

TEST_F(RegistryTest, RelativeAndAbsoluteKeys)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kTestKey, true));
    ASSERT_TRUE(registry.OpenKey(L"Child\\Grandchild", true));  // relative to the current key
    EXPECT_EQ(L"Software\\ChatvaultTests\\Child\\Grandchild", registry.CurrentPath());
    registry.WriteString(L"Deep", L"yes");

    EXPECT_FALSE(registry.OpenKey(L"\\Software\\ChatvaultTests\\Absent", false));
    EXPECT_EQ(L"Software\\ChatvaultTests\\Child\\Grandchild", registry.CurrentPath());  // unchanged

    ASSERT_TRUE(registry.OpenKey(kTestKey, false));
    EXPECT_TRUE(registry.CreateKey(L"Second"));
    EXPECT_EQ(L"Software\\ChatvaultTests", registry.CurrentPath());  // CreateKey does not open
    auto keys = registry.GetKeyNames();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ((std::vector<String>{L"Child", L"Second"}), keys);
    EXPECT_TRUE(registry.KeyExists(L"Child\\Grandchild"));

    registry.CloseKey();
    EXPECT_EQ(L"", registry.CurrentPath());
    EXPECT_THROW(registry.WriteString(L"Nowhere", L"x"), ERegistryException);  // no key open
    EXPECT_TRUE(registry.DeleteKey(L"\\Software\\ChatvaultTests\\Child"));  // with its sub-key
    EXPECT_FALSE(registry.KeyExists(L"\\Software\\ChatvaultTests\\Child"));
    EXPECT_TRUE(registry.KeyExists(L"\\Software\\ChatvaultTests\\Second"));
}

TEST_F(RegistryTest, RootKeyAndAccessMask)
{
    TRegistry registry(KEY_READ | KEY_WOW64_64KEY);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(registry.OpenKeyReadOnly(L"Software\\Microsoft\\Windows\\CurrentVersion"));
    EXPECT_EQ(static_cast<REGSAM>(KEY_READ | KEY_WOW64_64KEY), registry.Access());
    registry.SetRootKey(HKEY_CURRENT_USER);
    EXPECT_EQ(nullptr, registry.CurrentKey());  // changing the root closes the key
    EXPECT_EQ(L"", registry.CurrentPath());
}
