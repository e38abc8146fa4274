#pragma once
// The debug-message client both programs build in. It stamps each message with the process, the
// thread and its indent, a tag, a level, a type and a time, filters it as the viewer asks, and
// hands it to its channel. Any thread may send, and no sender waits on the viewer: the stamped
// packets are delivered by a thread of the client's own, which also starts the viewer and takes
// the waits for the ring and the flush. It also times code sections with the processor's
// time-stamp counter, less the calibrated cost of the timing itself.
#include "apptools/DmDebugChannel.h"
#include "rtl/Format.h"
#include "rtl/Stream.h"
#include "rtl/String.h"

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TStrings;

enum : std::uint32_t { kDmTypeDefault = 0, kDmTypeEnter = 4, kDmTypeLeave = 5 };
constexpr std::uint32_t kDmDefaultLevel = 3;

class TDmDebugger {
public:
    // Creates its channel (the process-wide channel class); calibration is a separate step.
    TDmDebugger();
    ~TDmDebugger();

    bool Active() const { return m_active; }
    void SetActive(bool on) { m_active = on; }
    bool AutoStartViewer() const { return m_autoStartViewer; }
    void SetAutoStartViewer(bool value) { m_autoStartViewer = value; }
    bool ViewerStarted() const { return m_viewerStarted; }
    TDmDebugChannel* Channel() const { return m_channel.get(); }
    const TDmDebugFilter& Filter() const { return m_filter; }
    std::uint32_t MessageCount() const { return m_messageCount; }
    std::uint32_t PacketCount() const { return m_packetCount; }

    // The dump file: each packet is appended to the stream when DumpToFile is on.
    bool DumpToFile() const { return m_dumpToFile; }
    void SetDumpToFile(bool value) { m_dumpToFile = value; }
    const String& DumpFileName() const { return m_dumpFileName; }
    void SetDumpStream(std::unique_ptr<TStream> stream, bool append);

    void SendThreadMessage(const String& text, const String& tag, std::uint32_t cycles, std::uint32_t type,
                           std::uint32_t level);
    // Waits until every message sent before has been delivered (or a few seconds have passed).
    void Flush();

    void StartTiming(const String& tag);
    void StopTiming(const String& tag, const String& text);
    // 1000 empty timings with the channel off: their mean cost is taken off every later timing.
    void Calibrate();
    std::uint64_t TimingOverhead() const { return m_timingOverhead; }

    int GetThreadIndent(DWORD threadId);
    void IncThreadIndent(DWORD threadId);
    void DecThreadIndent(DWORD threadId);

    void TraceEnter(const String& name, const String& tag);
    void TraceLeave(const String& name, const String& tag);
    void TraceMsg(const String& text);
    void TraceMsgWithTag(const String& text, const String& tag);
    void TraceFmt(const String& format, std::initializer_list<TFormatArg> args);
    void TraceInteger(int value, const String& name = String());
    void TraceStrings(const TStrings& list, const String& title = String());
    // Format, or, when the format does not fit its arguments, a text that shows both.
    static String FormatDebugText(const String& format, std::initializer_list<TFormatArg> args);

private:
    struct TTiming {
        char Tag[8] = {};
        std::uint32_t Starts = 0;
        std::uint64_t Start = 0;
        std::uint64_t Accumulated = 0;
    };
    // A stamped packet on its way, with what the viewer's filter looks at.
    struct TQueuedPacket {
        std::string Packet;
        std::uint32_t Level = 0;
        std::uint32_t Type = 0;
        std::string Tag;
    };
    TTiming* FindTiming(const std::string& tag, bool add);  // under m_timingLock
    void SendPacket(const std::string& text, std::uint32_t cycles, DWORD threadId, std::uint32_t type, int indent,
                    std::uint32_t level, const String& tag);
    int& IndentSlot(DWORD threadId);  // under m_threadLock
    void DeliverPackets();            // the delivery thread
    void Deliver(const TQueuedPacket& queued);

    std::atomic<bool> m_active{false};
    std::vector<DWORD> m_threadIds;
    std::vector<int> m_threadIndents;
    std::deque<TTiming> m_timings;  // grows at its end only: a record stays where it is
    TDmDebugFilter m_filter;
    std::unique_ptr<TDmDebugChannel> m_channel;
    std::mutex m_threadLock;
    std::mutex m_timingLock;
    std::mutex m_sendLock;  // the filter, the channel's connection and the dump
    std::atomic<bool> m_autoStartViewer{true};
    std::atomic<bool> m_viewerStarted{false};
    std::atomic<bool> m_calibrating{false};
    std::atomic<std::uint32_t> m_messageCount{0};
    std::atomic<std::uint32_t> m_packetCount{0};
    std::atomic<bool> m_dumpToFile{false};
    String m_dumpFileName = L"DmDebugDump.cdd";
    std::unique_ptr<TStream> m_dumpStream;
    bool m_appendDump = false;
    bool m_dumpStarted = false;
    std::uint64_t m_timingOverhead = 0;

    std::mutex m_queueLock;
    std::condition_variable m_queueChanged;
    std::condition_variable m_queueDrained;
    std::deque<TQueuedPacket> m_queue;
    bool m_launchWanted = false;
    bool m_delivering = false;
    std::atomic<bool> m_stopping{false};
    std::thread m_delivery;  // last: it starts once everything else is there
};

// The process's client, created and calibrated on first use.
TDmDebugger* GetDmDebugger();

// The kind of time stamp every packet carries (date-time unless set otherwise).
void SetDmTimeStampKind(TDmTimeStampKind kind);
