// COM for the test thread, as the program's GUI thread has it.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

namespace {

class TComEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { ::CoUninitialize(); }
};

const auto* const kComEnvironment = ::testing::AddGlobalTestEnvironment(new TComEnvironment);

}  // namespace
