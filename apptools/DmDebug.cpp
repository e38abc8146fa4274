#include "apptools/DmDebug.h"

#include "rtl/Conversions.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/Strings.h"

#include <intrin.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>
#include <variant>

namespace {

constexpr wchar_t kStopTimeMark[] = L"Stop Time Mark. ";
constexpr int kCalibrationRounds = 1000;
// Packets waiting for a viewer that does not take them: beyond this many the oldest go, as they go
// from a full ring.
constexpr std::size_t kMostQueuedPackets = 4096;
constexpr auto kFlushLimit = std::chrono::seconds(10);

std::atomic<TDmTimeStampKind> g_timeStampKind{tsDateTime};

// The viewer shows 8-bit text in the system's code page.
std::string AnsiBytes(const String& text)
{
    if (text.empty())
        return std::string();
    const int size = ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(std::max(size, 0)), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                          nullptr);
    return bytes;
}

std::uint64_t TimeStamp(TDmTimeStampKind kind)
{
    switch (kind) {
    case tsDateTime: {
        SYSTEMTIME now;
        ::GetLocalTime(&now);
        const double days = EncodeDate(now.wYear, now.wMonth, now.wDay) +
                            EncodeTime(now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
        std::uint64_t bits = 0;
        std::memcpy(&bits, &days, sizeof(bits));
        return bits;
    }
    case tsTickCount:
        return ::GetTickCount();
    case tsProcessorCounter:
        return __rdtsc();
    default:
        return 0;
    }
}

// The first 4 bytes of an argument, as the error text shows them.
std::uint32_t FirstFourBytes(const TFormatArg& arg)
{
    return std::visit(
        [](const auto& value) -> std::uint32_t {
            using V = std::decay_t<decltype(value)>;
            std::uint32_t bytes = 0;
            if constexpr (std::is_same_v<V, String>)
                std::memcpy(&bytes, value.data(), std::min<std::size_t>(4, value.size() * sizeof(wchar_t)));
            else
                std::memcpy(&bytes, &value, std::min(sizeof(bytes), sizeof(value)));
            return bytes;
        },
        arg.Get());
}

}  // namespace

void SetDmTimeStampKind(TDmTimeStampKind kind)
{
    g_timeStampKind = kind;
}

TDmDebugger::TDmDebugger()
{
    try {
        m_channel = DmDebugChannelClass()(true);
    } catch (...) {
        m_channel.reset();  // no channel: messages go nowhere
    }
    m_active = true;
    m_delivery = std::thread([this] { DeliverPackets(); });
}

TDmDebugger::~TDmDebugger()
{
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        m_stopping = true;
    }
    m_queueChanged.notify_all();
    m_delivery.join();
}

void TDmDebugger::SetDumpStream(std::unique_ptr<TStream> stream, bool append)
{
    std::lock_guard<std::mutex> lock(m_sendLock);
    m_dumpStream = std::move(stream);
    m_appendDump = append;
    m_dumpStarted = false;
}

int& TDmDebugger::IndentSlot(DWORD threadId)
{
    const auto found = std::find(m_threadIds.begin(), m_threadIds.end(), threadId);
    if (found != m_threadIds.end())
        return m_threadIndents[static_cast<std::size_t>(found - m_threadIds.begin())];
    m_threadIds.push_back(threadId);
    m_threadIndents.push_back(0);
    return m_threadIndents.back();
}

int TDmDebugger::GetThreadIndent(DWORD threadId)
{
    std::lock_guard<std::mutex> lock(m_threadLock);
    return IndentSlot(threadId);
}

void TDmDebugger::IncThreadIndent(DWORD threadId)
{
    std::lock_guard<std::mutex> lock(m_threadLock);
    ++IndentSlot(threadId);
}

void TDmDebugger::DecThreadIndent(DWORD threadId)
{
    std::lock_guard<std::mutex> lock(m_threadLock);
    int& indent = IndentSlot(threadId);
    if (indent > 0)
        --indent;
}

void TDmDebugger::SendThreadMessage(const String& text, const String& tag, std::uint32_t cycles, std::uint32_t type,
                                    std::uint32_t level)
{
    if (text.empty())
        return;
    const DWORD threadId = ::GetCurrentThreadId();
    SendPacket(AnsiBytes(text), cycles, threadId, type, GetThreadIndent(threadId), level, tag);
}

void TDmDebugger::SendPacket(const std::string& text, std::uint32_t cycles, DWORD threadId, std::uint32_t type,
                             int indent, std::uint32_t level, const String& tag)
{
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        // Only a client that is on starts the viewer: a switched-off client runs no program.
        if (m_autoStartViewer && m_active && !m_calibrating && !m_viewerStarted && m_channel) {
            m_launchWanted = true;
            m_viewerStarted = true;
            wake = true;
        }
    }
    ++m_messageCount;
    if (m_active && m_channel && m_channel->ChannelActive()) {
        // Stamped here, at the moment and on the thread of the message.
        TQueuedPacket queued;
        queued.Level = level;
        queued.Type = type;
        queued.Tag = AnsiBytes(tag);
        TDmDebugPacketFields fields;
        fields.Level = level;
        fields.Indent = static_cast<std::uint32_t>(indent);
        fields.ProcessId = ::GetCurrentProcessId();
        fields.ThreadId = threadId;
        fields.Tag = queued.Tag;
        fields.MessageType = type;
        fields.Cycles = cycles;
        fields.TimeStampKind = g_timeStampKind;
        fields.TimeStamp = TimeStamp(fields.TimeStampKind);
        queued.Packet = BuildDmDebugPacket(fields, text);
        std::lock_guard<std::mutex> lock(m_queueLock);
        if (m_queue.size() >= kMostQueuedPackets)
            m_queue.pop_front();
        m_queue.push_back(std::move(queued));
        wake = true;
    }
    if (wake)
        m_queueChanged.notify_one();
}

void TDmDebugger::DeliverPackets()
{
    std::unique_lock<std::mutex> lock(m_queueLock);
    for (;;) {
        m_queueChanged.wait(lock, [this] { return m_stopping || m_launchWanted || !m_queue.empty(); });
        if (m_stopping)
            break;  // what is left goes with the client
        const bool launch = std::exchange(m_launchWanted, false);
        std::deque<TQueuedPacket> batch;
        batch.swap(m_queue);
        m_delivering = true;
        lock.unlock();
        if (launch)
            m_channel->LaunchViewer();  // waits for the viewer to come up, here rather than on a sender
        for (const TQueuedPacket& queued : batch) {
            if (m_stopping)
                break;
            Deliver(queued);
        }
        lock.lock();
        m_delivering = false;
        m_queueDrained.notify_all();
    }
    m_delivering = false;
    m_queueDrained.notify_all();
}

void TDmDebugger::Deliver(const TQueuedPacket& queued)
{
    std::lock_guard<std::mutex> lock(m_sendLock);
    if (!m_channel->EnsureConnected())
        return;
    if (m_channel->FilterChangedByViewer())
        m_channel->LoadViewerFilter(m_filter);
    if (!PassesDmDebugFilter(m_filter, queued.Level, queued.Type, queued.Tag))
        return;
    m_channel->WriteMessageData(queued.Packet);
    ++m_packetCount;
    if (m_dumpToFile && !m_calibrating && m_dumpStream) {
        if (!m_dumpStarted) {
            if (m_appendDump)
                m_dumpStream->Seek(0, soEnd);
            else
                m_dumpStream->SetSize(0);
            m_dumpStarted = true;
        }
        m_dumpStream->Write(queued.Packet.data(), static_cast<std::int64_t>(queued.Packet.size()));
    }
}

void TDmDebugger::Flush()
{
    std::unique_lock<std::mutex> lock(m_queueLock);
    m_queueDrained.wait_for(lock, kFlushLimit,
                            [this] { return m_stopping || (m_queue.empty() && !m_launchWanted && !m_delivering); });
}

TDmDebugger::TTiming* TDmDebugger::FindTiming(const std::string& tag, bool add)
{
    char key[8] = {};
    std::memcpy(key, tag.data(), std::min<std::size_t>(tag.size(), 8));
    for (auto& timing : m_timings)
        if (std::memcmp(timing.Tag, key, 8) == 0)
            return &timing;
    if (!add)
        return nullptr;
    m_timings.emplace_back();
    std::memcpy(m_timings.back().Tag, key, 8);
    return &m_timings.back();
}

void TDmDebugger::StartTiming(const String& tag)
{
    const std::string key = AnsiBytes(tag);
    std::lock_guard<std::mutex> lock(m_timingLock);
    TTiming* timing = FindTiming(key, true);
    ++timing->Starts;
    timing->Start = __rdtsc();
}

void TDmDebugger::StopTiming(const String& tag, const String& text)
{
    const std::uint64_t now = __rdtsc();
    std::uint64_t accumulated = 0;
    {
        std::lock_guard<std::mutex> lock(m_timingLock);
        TTiming* timing = FindTiming(AnsiBytes(tag), false);
        if (!timing)
            return;
        timing->Accumulated += now - timing->Start - m_timingOverhead;
        accumulated = timing->Accumulated;
    }
    SendThreadMessage(text.empty() ? String(kStopTimeMark) : text, tag, static_cast<std::uint32_t>(accumulated),
                      kDmTimingStopType, kDmDefaultLevel);
}

void TDmDebugger::Calibrate()
{
    m_calibrating = true;
    if (m_channel)
        m_channel->SetChannelActive(false);
    for (int i = 0; i < kCalibrationRounds; ++i) {
        StartTiming(String());
        StopTiming(String(), kStopTimeMark);
    }
    m_calibrating = false;
    m_messageCount = 0;
    m_packetCount = 0;
    if (m_channel)
        m_channel->SetChannelActive(true);
    std::lock_guard<std::mutex> lock(m_timingLock);
    if (const TTiming* timing = FindTiming(std::string(), false))
        m_timingOverhead = timing->Accumulated / kCalibrationRounds;
}

void TDmDebugger::TraceEnter(const String& name, const String& tag)
{
    SendThreadMessage(L"Enter: " + name, tag, 0, kDmTypeEnter, kDmDefaultLevel);
    IncThreadIndent(::GetCurrentThreadId());
}

void TDmDebugger::TraceLeave(const String& name, const String& tag)
{
    DecThreadIndent(::GetCurrentThreadId());
    SendThreadMessage(L"Leave: " + name, tag, 0, kDmTypeLeave, kDmDefaultLevel);
}

void TDmDebugger::TraceMsg(const String& text)
{
    SendThreadMessage(text, String(), 0, kDmTypeDefault, kDmDefaultLevel);
}

void TDmDebugger::TraceMsgWithTag(const String& text, const String& tag)
{
    SendThreadMessage(text, tag, 0, kDmTypeDefault, kDmDefaultLevel);
}

void TDmDebugger::TraceFmt(const String& format, std::initializer_list<TFormatArg> args)
{
    TraceMsg(FormatDebugText(format, args));
}

void TDmDebugger::TraceInteger(int value, const String& name)
{
    if (name.empty())
        TraceMsg(L"Integer: " + IntToStr(value));
    else
        TraceFmt(L"%s %d", {name, value});
}

void TDmDebugger::TraceStrings(const TStrings& list, const String& title)
{
    TraceMsg(title.empty() ? list.Text() : title + L"\r\n" + list.Text());
}

String TDmDebugger::FormatDebugText(const String& format, std::initializer_list<TFormatArg> args)
{
    try {
        return Format(format, args);
    } catch (const Exception&) {
        String text = L"Format Error! Format String: " + format + L". ";
        if (args.size() != 0) {
            text += L"\r\nHex Params:";
            for (const auto& arg : args)
                text += L" " + IntToHex(FirstFourBytes(arg), 8);
        }
        return text;
    }
}

TDmDebugger* GetDmDebugger()
{
    // Any thread may send the first message: the creation runs once.
    static const std::unique_ptr<TDmDebugger> debugger = [] {
        auto created = std::make_unique<TDmDebugger>();
        created->Calibrate();
        return created;
    }();
    return debugger.get();
}
