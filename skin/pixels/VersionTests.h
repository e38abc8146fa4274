#pragma once
// Which system features the skinning library may use, decided from the version number the system
// reports (GetVersion: major in the low byte, minor in the next) and from the processor.
// The decisions are pure functions of the numbers so that every branch can be tested anywhere.
#include <cstdint>

struct TOSVersion {
    int Major = 0;
    int Minor = 0;
};

constexpr TOSVersion OSVersionFromGetVersion(std::uint32_t version)
{
    return {static_cast<int>(version & 0xFF), static_cast<int>((version >> 8) & 0xFF)};
}
// Layered windows, msimg32 and translucent forms, menus and hints.
constexpr bool IsWindows2000OrLater(TOSVersion v) { return v.Major > 5 || (v.Major == 5 && v.Minor <= 2); }
// Popup windows ask for the system drop shadow. Version 5.2 (Server 2003, XP x64) answers no.
constexpr bool IsWindowsXPOrLater(TOSVersion v) { return v.Major > 5 || (v.Major == 5 && v.Minor == 1); }
constexpr bool IsWindowsVistaOrLater(TOSVersion v) { return v.Major >= 6; }

// True when the processor has CPUID, a family of 5 or more and the MMX feature bit.
bool ProcessorHasMMX();
