#include "recorder/core/CommandSwitches.h"

#include "rtl/StringRoutines.h"

namespace recorder {
namespace {

bool IsSwitch(const std::wstring& argument, const std::wstring& name, const std::wstring& switchChars)
{
    return !argument.empty() && switchChars.find(argument[0]) != std::wstring::npos &&
           SameText(argument.substr(1), name);
}

bool AnySwitch(const std::vector<std::wstring>& arguments, const std::wstring& name, const std::wstring& switchChars)
{
    for (const std::wstring& argument : arguments)
        if (IsSwitch(argument, name, switchChars))
            return true;
    return false;
}

}  // namespace

TStartSwitches ParseStartSwitches(const std::vector<std::wstring>& arguments)
{
    TStartSwitches switches;
    switches.CloseRunning = AnySwitch(arguments, L"s", L"-/");
    switches.Restart = AnySwitch(arguments, L"r", L"-/");
    switches.Autorun = AnySwitch(arguments, L"autorun", L"-/\\");
    if (!arguments.empty() && !arguments[0].empty() && arguments[0][0] != L'-' && arguments[0][0] != L'/')
        switches.HandOver = arguments[0];
    return switches;
}

}  // namespace recorder
