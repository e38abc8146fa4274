#include "skin/pixels/PlatformFlags.h"

namespace {

// Through void*: a FARPROC names no signature of its own.
template <typename Proc>
Proc EntryPoint(const TskPlatformProbe& probe, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(probe.LookupUser32(name)));
}

class TFlagsHolder {
public:
    TFlagsHolder() { Decide(SystemPlatformProbe()); }
    ~TFlagsHolder() { Release(); }
    TFlagsHolder(const TFlagsHolder&) = delete;
    TFlagsHolder& operator=(const TFlagsHolder&) = delete;

    const TskPlatformFlags& Flags() const { return m_flags; }

    // The order of the start-up: MMX, the user32 entry points, msimg32 (only from Windows 2000 on), NT.
    void Decide(const TskPlatformProbe& probe)
    {
        Release();
        m_flags = {};
        m_flags.MMX = probe.MMX;
        if (probe.LookupUser32) {
            m_flags.MonitorFromWindow = EntryPoint<TMonitorFromWindowProc>(probe, "MonitorFromWindow");
            m_flags.GetMonitorInfoA = EntryPoint<TGetMonitorInfoAProc>(probe, "GetMonitorInfoA");
            m_flags.SetLayeredWindowAttributes = EntryPoint<TSetLayeredWindowAttributesProc>(probe, "SetLayeredWindowAttributes");
            m_flags.UpdateLayeredWindow = EntryPoint<TUpdateLayeredWindowProc>(probe, "UpdateLayeredWindow");
        }
        if (::IsWindows2000OrLater(probe.Version) && probe.LoadMsimg32) {
            m_flags.Msimg32 = probe.LoadMsimg32();
            m_flags.Msimg32Loaded = m_flags.Msimg32 != nullptr;
        }
        m_flags.NT = probe.NT;
    }

private:
    // user32 was only looked up, never loaded, so only msimg32 goes back.
    void Release()
    {
        if (m_flags.Msimg32Loaded)
            ::FreeLibrary(m_flags.Msimg32);
        m_flags.Msimg32 = nullptr;
        m_flags.Msimg32Loaded = false;
        m_flags.MonitorFromWindow = nullptr;
        m_flags.GetMonitorInfoA = nullptr;
    }

    TskPlatformFlags m_flags;
};

TFlagsHolder& Holder()
{
    static TFlagsHolder holder;
    return holder;
}

TOSVersion SystemVersion()
{
    // GetVersion is deprecated but is the number the skins' feature tests were written against.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return OSVersionFromGetVersion(::GetVersion());
#pragma GCC diagnostic pop
}

}  // namespace

TskPlatformProbe SystemPlatformProbe()
{
    TskPlatformProbe probe;
    probe.LookupUser32 = [](const char* name) { return ::GetProcAddress(::GetModuleHandleA("user32.dll"), name); };
    probe.LoadMsimg32 = [] { return ::LoadLibraryA("msimg32.dll"); };
    probe.Version = SystemVersion();
    probe.MMX = ProcessorHasMMX();
    // GetVersion's top bit is clear on the NT family.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    probe.NT = (::GetVersion() & 0x80000000u) == 0;
#pragma GCC diagnostic pop
    return probe;
}

const TskPlatformFlags& PlatformFlags() { return Holder().Flags(); }

void ResetPlatformFlags(const TskPlatformProbe& probe) { Holder().Decide(probe); }

void GetOSVersion(int& major, int& minor)
{
    const TOSVersion v = SystemVersion();
    major = v.Major;
    minor = v.Minor;
}

bool IsWindowsVistaOrLater() { return IsWindowsVistaOrLater(SystemVersion()); }
bool IsWindowsXPOrLater() { return IsWindowsXPOrLater(SystemVersion()); }
bool IsWindows2000OrLater() { return IsWindows2000OrLater(SystemVersion()); }

void SetLayeredAlpha(HWND window, BYTE alpha)
{
    if (const auto set = PlatformFlags().SetLayeredWindowAttributes)
        set(window, 0, alpha, LWA_ALPHA);
}

bool IsMMXSupported() { return ProcessorHasMMX(); }

void ClearMMXState() {}

bool Msimg32Available() { return PlatformFlags().Msimg32Loaded; }
