// The tests play the viewer: they create the shared memory, its event and mutex as DmDebugViewer
// does, and read the packets back out of the ring.
#include "apptools/DmDebug.h"

#include "rtl/MemoryStream.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

constexpr std::uint32_t kQueueOffset = 64;

class TTestViewer {
public:
    explicit TTestViewer(std::uint32_t queueSize)
    {
        const std::uint32_t total = kQueueOffset + queueSize;
        m_map = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, total, kDmDebugMapName);
        m_view = static_cast<std::uint8_t*>(::MapViewOfFile(m_map, FILE_MAP_ALL_ACCESS, 0, 0, 0));
        m_queueEvent = ::CreateEventW(nullptr, FALSE, FALSE, kDmDebugQueueEventName);
        m_mutex = ::CreateMutexW(nullptr, FALSE, kDmDebugQueueMutexName);
        std::memcpy(m_view, kDmMapMagic, 8);
        WriteLE32(m_view + kDmMapTagOffset, kDmMapTag);
        WriteLE32(m_view + kDmMapTotalSizeOffset, total);
        WriteLE32(m_view + kDmMapQueueOffset, kQueueOffset);
        m_queueSize = queueSize;
    }
    ~TTestViewer()
    {
        ::UnmapViewOfFile(m_view);
        ::CloseHandle(m_map);
        ::CloseHandle(m_queueEvent);
        ::CloseHandle(m_mutex);
    }
    bool Ready() const { return m_view && m_queueEvent && m_mutex; }
    HANDLE QueueEvent() const { return m_queueEvent; }

    // Takes every unread packet out of the ring.
    std::vector<std::string> ReadPackets()
    {
        std::vector<std::string> packets;
        std::uint32_t front = ReadLE32(m_view + kDmMapFrontOffset);
        const std::uint32_t tail = ReadLE32(m_view + kDmMapTailOffset);
        const std::uint8_t* ring = m_view + kQueueOffset;
        while (front != tail) {
            const std::uint32_t length = ReadLE32(ring + front);
            std::string packet;
            for (std::uint32_t i = 0; i < length; ++i)
                packet += static_cast<char>(ring[(front + i) % m_queueSize]);
            packets.push_back(packet);
            front = (front + length) % m_queueSize;
        }
        WriteLE32(m_view + kDmMapFrontOffset, front);
        return packets;
    }
    void SetFilter(bool enabled, std::uint32_t level, const char* tag, std::uint16_t types)
    {
        WriteLE32(m_view + kDmMapFilterEnabledOffset, enabled);
        WriteLE32(m_view + kDmMapFilterLevelOffset, level);
        std::memset(m_view + kDmMapFilterTagOffset, 0, 8);
        std::memcpy(m_view + kDmMapFilterTagOffset, tag, std::strlen(tag));
        m_view[kDmMapFilterTypesOffset] = static_cast<std::uint8_t>(types);
        m_view[kDmMapFilterTypesOffset + 1] = static_cast<std::uint8_t>(types >> 8);
        WriteLE32(m_view + kDmMapFilterChangedOffset, 1);
    }
    std::uint32_t FilterChanged() const { return ReadLE32(m_view + kDmMapFilterChangedOffset); }

private:
    HANDLE m_map = nullptr;
    std::uint8_t* m_view = nullptr;
    HANDLE m_queueEvent = nullptr;
    HANDLE m_mutex = nullptr;
    std::uint32_t m_queueSize = 0;
};

std::uint32_t Field(const std::string& packet, std::size_t offset)
{
    return ReadLE32(reinterpret_cast<const std::uint8_t*>(packet.data()) + offset);
}

std::string Text(const std::string& packet)
{
    return packet.substr(kDmPacketHeaderSize);
}

std::string Tag(const std::string& packet)
{
    const std::string tag = packet.substr(20, 8);
    return tag.substr(0, tag.find('\0'));
}

// A client without the viewer start and without the flush wait, as each test wants it.
std::unique_ptr<TDmDebugger> Client()
{
    auto client = std::make_unique<TDmDebugger>();
    client->SetAutoStartViewer(false);
    client->Channel()->SetAutoFlush(false);
    return client;
}

}  // namespace

TEST(DmDebug, PacketsReachTheViewersRing)
{
    TTestViewer viewer(64 * 1024);
    ASSERT_TRUE(viewer.Ready());
    auto client = Client();
    client->SendThreadMessage(L"hello viewer", L"KitSettings", 0, 2, 1);
    client->SendThreadMessage(String(5000, L'x'), L"Tag", 0, 0, 3);
    client->SendThreadMessage(L"", L"Tag", 0, 0, 3);  // an empty text is no message
    client->Flush();
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(viewer.QueueEvent(), 0));

    client->Flush();
    const auto packets = viewer.ReadPackets();
    ASSERT_EQ(2u, packets.size());
    EXPECT_EQ(48u + 12, Field(packets[0], 0));
    EXPECT_EQ(1u, Field(packets[0], 4));  // level
    EXPECT_EQ(0u, Field(packets[0], 8));  // indent
    EXPECT_EQ(::GetCurrentProcessId(), Field(packets[0], 12));
    EXPECT_EQ(::GetCurrentThreadId(), Field(packets[0], 16));
    EXPECT_EQ("KitSetti", Tag(packets[0]));
    EXPECT_EQ(2u, Field(packets[0], 28));
    EXPECT_EQ(1u, Field(packets[0], 36));  // a date-time stamp
    double days = 0;
    std::memcpy(&days, packets[0].data() + 40, 8);
    EXPECT_GT(days, 45000.0);  // after 2023
    EXPECT_EQ("hello viewer", Text(packets[0]));
    EXPECT_EQ(4144u, packets[1].size());
    EXPECT_EQ(2u, client->PacketCount());
}

TEST(DmDebug, TheViewersFilterIsTakenWhenItChanges)
{
    TTestViewer viewer(16 * 1024);
    auto client = Client();
    viewer.SetFilter(true, 3, "Net", 1 << 0);
    client->SendThreadMessage(L"tag fits", L"net", 0, 0, 3);
    client->Flush();
    EXPECT_EQ(0u, viewer.FilterChanged());
    client->SendThreadMessage(L"level too high", L"Net", 0, 0, 4);
    client->SendThreadMessage(L"type not chosen", L"Net", 0, 5, 3);
    client->SendThreadMessage(L"other tag", L"Disk", 0, 0, 3);
    client->Flush();
    viewer.SetFilter(true, 9, "ABCDEFGH", 0);
    client->SendThreadMessage(L"nine letters never pass", L"ABCDEFGHI", 0, 0, 3);
    client->SendThreadMessage(L"eight pass", L"ABCDEFGH", 0, 0, 3);
    client->Flush();
    const auto packets = viewer.ReadPackets();
    ASSERT_EQ(2u, packets.size());
    EXPECT_EQ("tag fits", Text(packets[0]));
    EXPECT_EQ("eight pass", Text(packets[1]));
}

TEST(DmDebug, AFullRingLosesItsOldestPackets)
{
    TTestViewer viewer(1024);
    auto client = Client();
    for (int i = 0; i < 40; ++i)
        client->TraceMsg(L"message number " + std::to_wstring(i));
    client->Flush();
    const auto packets = viewer.ReadPackets();
    ASSERT_FALSE(packets.empty());
    EXPECT_LT(packets.size(), 40u);
    EXPECT_EQ("message number 39", Text(packets.back()));
    for (std::size_t i = 1; i < packets.size(); ++i)
        EXPECT_EQ("message number " + std::to_string(40 - packets.size() + i), Text(packets[i]));
}

TEST(DmDebug, TracingIndentsPerThread)
{
    TTestViewer viewer(16 * 1024);
    auto client = Client();
    client->TraceEnter(L"Upload", L"Video");
    client->TraceMsg(L"inside");
    client->TraceLeave(L"Upload", L"Video");
    std::thread([&] { client->TraceLeave(L"Never entered", L"T"); }).join();
    client->TraceInteger(42);
    client->TraceInteger(7, L"Count");
    TStringList lines;
    lines.Add(L"a");
    lines.Add(L"b");
    client->TraceStrings(lines, L"Title");
    client->TraceFmt(L"%d files", {3});

    client->Flush();
    const auto packets = viewer.ReadPackets();
    ASSERT_EQ(8u, packets.size());
    EXPECT_EQ("Enter: Upload", Text(packets[0]));
    EXPECT_EQ(4u, Field(packets[0], 28));
    EXPECT_EQ(0u, Field(packets[0], 8));
    EXPECT_EQ(1u, Field(packets[1], 8));  // inside: indented
    EXPECT_EQ("Leave: Upload", Text(packets[2]));
    EXPECT_EQ(5u, Field(packets[2], 28));
    EXPECT_EQ(0u, Field(packets[2], 8));
    EXPECT_EQ(0u, Field(packets[3], 8));  // a thread that never entered stays at 0
    EXPECT_EQ("Integer: 42", Text(packets[4]));
    EXPECT_EQ("Count 7", Text(packets[5]));
    EXPECT_EQ("Title\r\na\r\nb\r\n", Text(packets[6]));
    EXPECT_EQ("3 files", Text(packets[7]));
}

TEST(DmDebug, OffMeansNothingAndTimingsCarryTheirCycles)
{
    TTestViewer viewer(16 * 1024);
    auto client = Client();
    client->Calibrate();
    client->SetActive(false);
    client->TraceMsg(L"dropped");
    client->SetActive(true);
    client->StartTiming(L"Upload");
    client->StopTiming(L"Upload", String());
    client->StopTiming(L"NoStart", L"no record: nothing sent");
    client->Flush();
    const auto packets = viewer.ReadPackets();
    ASSERT_EQ(1u, packets.size());
    EXPECT_EQ("Stop Time Mark. ", Text(packets[0]));
    EXPECT_EQ(7u, Field(packets[0], 28));
    EXPECT_EQ("Upload", Tag(packets[0]));
    EXPECT_EQ(1u, client->PacketCount());
}

TEST(DmDebug, WithoutAViewerSendingReturnsAfterOneAttemptToStartIt)
{
    auto client = std::make_unique<TDmDebugger>();
    client->Channel()->SetAutoFlush(false);
    client->TraceMsg(L"nobody listens");
    EXPECT_TRUE(client->ViewerStarted());
    client->TraceMsg(L"still nobody");
    client->Flush();
    EXPECT_EQ(2u, client->MessageCount());
    EXPECT_EQ(0u, client->PacketCount());

    // Switched off, it starts no program at all.
    auto off = std::make_unique<TDmDebugger>();
    off->SetActive(false);
    off->TraceMsg(L"quiet");
    EXPECT_FALSE(off->ViewerStarted());
}

TEST(DmDebug, DumpFileGetsEveryPacket)
{
    TTestViewer viewer(16 * 1024);
    auto client = Client();
    auto stream = std::make_unique<TMemoryStream>();
    TMemoryStream* dump = stream.get();
    dump->Write("old", 3);
    client->SetDumpStream(std::move(stream), false);
    client->SetDumpToFile(true);
    client->TraceMsg(L"one");
    client->TraceMsg(L"two");
    client->Flush();
    EXPECT_EQ(2 * (48 + 3), dump->Size());  // emptied first, since not appending
}

// The viewer holds its ring (another thread of it): the sender, often the GUI thread, goes on, and
// the packet follows once the ring is free again.
TEST(DmDebug, ASenderDoesNotWaitWhileTheViewerHoldsTheRing)
{
    TTestViewer viewer(16 * 1024);
    auto client = Client();
    HANDLE held = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([&] {
        const HANDLE mutex = ::OpenMutexW(MUTEX_ALL_ACCESS, FALSE, kDmDebugQueueMutexName);
        ::WaitForSingleObject(mutex, INFINITE);
        ::SetEvent(held);
        ::WaitForSingleObject(release, 30000);
        ::ReleaseMutex(mutex);
        ::CloseHandle(mutex);
    });
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(held, 30000));
    client->TraceMsg(L"while the ring is held");
    ::SetEvent(release);  // only once the sender is back
    holder.join();
    client->Flush();
    const auto packets = viewer.ReadPackets();
    ASSERT_EQ(1u, packets.size());
    EXPECT_EQ("while the ring is held", Text(packets[0]));
    ::CloseHandle(held);
    ::CloseHandle(release);
}

TEST(DmDebug, TheViewersPathIsQuotedOnItsCommandLine)
{
    EXPECT_EQ(String(L"\"C:\\Program Files\\Dm Tools\\DmDebugViewer.exe\" -a 1234"),
              DmDebugViewerCommand(L"C:\\Program Files\\Dm Tools\\DmDebugViewer.exe", 1234));
    EXPECT_EQ(String(L"\"DmDebugViewer.exe\" -a 7"), DmDebugViewerCommand(String(), 7));
    EXPECT_EQ(String(L"\"C:\\x.exe\" -a 7"), DmDebugViewerCommand(L"\"C:\\x.exe\"", 7));
}

TEST(DmDebug, FormatDebugTextShowsAFormatThatDoesNotFit)
{
    EXPECT_EQ(L"7 files", TDmDebugger::FormatDebugText(L"%d files", {7}));
    const String text = TDmDebugger::FormatDebugText(L"%d", {String(L"AB")});
    EXPECT_EQ(L"Format Error! Format String: %d. \r\nHex Params: 00420041", text);
    EXPECT_EQ(L"Format Error! Format String: %d %d. ", TDmDebugger::FormatDebugText(L"%d %d", {}));
}
