#include "apptools/DmDebugChannel.h"

#include "apptools/SPTools.h"
#include "rtl/Conversions.h"

#include <cstring>

const wchar_t kDmDebugMapName[] = L"Global\\DmDebugMap";
const wchar_t kDmDebugQueueEventName[] = L"Global\\DmDebugQueueEvent";
const wchar_t kDmDebugQueueMutexName[] = L"Global\\DmDebugQueueMutex";
const wchar_t kDmDebugFlushEventName[] = L"Global\\DmDebugFlushEvent";
const wchar_t kDmDebugStartEventName[] = L"Global\\DmDebugStartEvent";

namespace {

constexpr DWORD kMutexWaitMs = 1000;
constexpr DWORD kFlushWaitMs = 100;
constexpr DWORD kViewerStartWaitMs = 5000;

std::unique_ptr<TDmDebugChannel> CreateMapFileChannel(bool autoFlush)
{
    return std::make_unique<TDmMapFileChannel>(autoFlush);
}

TDmDebugChannelClass g_channelClass = &CreateMapFileChannel;

}  // namespace

void SetDmDebugChannelClass(TDmDebugChannelClass channelClass)
{
    g_channelClass = channelClass ? channelClass : &CreateMapFileChannel;
}

TDmDebugChannelClass DmDebugChannelClass()
{
    return g_channelClass;
}

TDmMapFileChannel::TDmMapFileChannel(bool autoFlush) : TDmDebugChannel(autoFlush)
{
    m_channelActive = true;
    ApplyAutoFlush();
}

TDmMapFileChannel::~TDmMapFileChannel()
{
    Disconnect();
}

void TDmMapFileChannel::Disconnect()
{
    if (m_view)
        ::UnmapViewOfFile(m_view);
    m_view = nullptr;
    m_ringStart = nullptr;
    m_map.Reset();
    m_queueEvent.Reset();
    m_totalSize = m_queueSize = 0;
}

void TDmMapFileChannel::ApplyAutoFlush()
{
    if (m_autoFlush && !m_flushEvent)
        m_flushEvent.Reset(::CreateEventW(nullptr, FALSE, FALSE, kDmDebugFlushEventName));
    else if (!m_autoFlush)
        m_flushEvent.Reset();
}

bool TDmMapFileChannel::EnsureConnected()
{
    if (Connected())
        return ReadLE32(Header() + kDmMapTagOffset) == kDmMapTag;
    m_map.Reset(::OpenFileMappingW(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, kDmDebugMapName));
    if (m_map)
        m_view = ::MapViewOfFile(m_map.Get(), FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0);
    if (m_view)
        m_queueEvent.Reset(::OpenEventW(EVENT_MODIFY_STATE, FALSE, kDmDebugQueueEventName));
    if (!Connected()) {
        Disconnect();
        return false;
    }
    ApplyAutoFlush();
    // The header comes from another process: the ring it names must lie inside what was mapped.
    MEMORY_BASIC_INFORMATION region{};
    const SIZE_T mapped = ::VirtualQuery(m_view, &region, sizeof(region)) ? region.RegionSize : 0;
    m_totalSize = mapped >= kDmMapHeaderSize ? ReadLE32(Header() + kDmMapTotalSizeOffset) : 0;
    const std::uint32_t queueOffset = m_totalSize ? ReadLE32(Header() + kDmMapQueueOffset) : 0;
    const bool valid = m_totalSize && m_totalSize <= mapped && queueOffset >= kDmMapHeaderSize &&
                       queueOffset < m_totalSize && ReadLE32(Header() + kDmMapTagOffset) == kDmMapTag &&
                       std::memcmp(Header(), kDmMapMagic, sizeof(kDmMapMagic)) == 0;
    if (!valid) {
        Disconnect();
        return false;
    }
    m_ringStart = Header() + queueOffset;
    m_queueSize = m_totalSize - queueOffset;
    return true;
}

bool TDmMapFileChannel::FilterChangedByViewer()
{
    return Connected() && ReadLE32(Header() + kDmMapFilterChangedOffset) != 0;
}

void TDmMapFileChannel::LoadViewerFilter(TDmDebugFilter& filter)
{
    if (!Connected())
        return;
    const std::uint8_t* header = Header();
    filter.Enabled = ReadLE32(header + kDmMapFilterEnabledOffset) != 0;
    filter.Level = static_cast<std::int32_t>(ReadLE32(header + kDmMapFilterLevelOffset));
    const char* tag = reinterpret_cast<const char*>(header + kDmMapFilterTagOffset);
    filter.Tag.assign(tag, ::strnlen(tag, 8));
    filter.MsgTypes = static_cast<std::uint16_t>(header[kDmMapFilterTypesOffset] |
                                                 header[kDmMapFilterTypesOffset + 1] << 8);
    WriteLE32(Header() + kDmMapFilterChangedOffset, 0);
}

void TDmMapFileChannel::WriteMessageData(const std::string& packet)
{
    if (!Connected() || packet.size() >= m_queueSize)
        return;
    TOwnedHandle mutex(::OpenMutexW(MUTEX_ALL_ACCESS, FALSE, kDmDebugQueueMutexName));
    if (!mutex) {
        Disconnect();
        return;
    }
    const DWORD waited = ::WaitForSingleObject(mutex.Get(), kMutexWaitMs);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED)
        return;  // the viewer holds the ring too long: this packet is lost
    try {
        std::uint32_t front = ReadLE32(Header() + kDmMapFrontOffset);
        std::uint32_t tail = ReadLE32(Header() + kDmMapTailOffset);
        bool frontMoved = false;
        if (WriteRingPacket({m_ringStart, m_queueSize}, front, tail, packet, frontMoved) == TDmRingWrite::Written) {
            WriteLE32(Header() + kDmMapTailOffset, tail);
            if (frontMoved)
                WriteLE32(Header() + kDmMapFrontOffset, front);
        }
        ::ReleaseMutex(mutex.Get());
    } catch (...) {
        ::ReleaseMutex(mutex.Get());
        Disconnect();
        return;
    }
    ::SetEvent(m_queueEvent.Get());
    if (m_autoFlush && m_flushEvent)
        ::WaitForSingleObject(m_flushEvent.Get(), kFlushWaitMs);
}

String DmDebugViewerCommand(const String& viewerPath, DWORD processId)
{
    String program = viewerPath.empty() ? String(L"DmDebugViewer.exe") : viewerPath;
    if (program.front() != L'"')
        program = L"\"" + program + L"\"";
    return program + L" -a " + IntToStr(static_cast<std::int64_t>(processId));
}

bool TDmMapFileChannel::LaunchViewer()
{
    const String viewer =
        ReadRegistryString(HKEY_CURRENT_USER, L"Software\\DmTools\\DmDebug", L"DmDebugViewer", String());
    const String command = DmDebugViewerCommand(viewer, ::GetCurrentProcessId());
    TOwnedHandle started(::CreateEventW(nullptr, FALSE, FALSE, kDmDebugStartEventName));
    std::string ansi(static_cast<std::size_t>(
                         ::WideCharToMultiByte(CP_ACP, 0, command.c_str(), -1, nullptr, 0, nullptr, nullptr)),
                     '\0');
    ::WideCharToMultiByte(CP_ACP, 0, command.c_str(), -1, ansi.data(), static_cast<int>(ansi.size()), nullptr,
                          nullptr);
    if (::WinExec(ansi.c_str(), SW_SHOWNORMAL) <= 31)
        return false;
    if (started)
        ::WaitForSingleObject(started.Get(), kViewerStartWaitMs);
    return true;
}
