#pragma once
// Where the debug-message client's packets go. The base channel goes nowhere; the map-file channel
// writes into the ring in the shared memory that the outside viewer (DmDebugViewer) creates, and
// connects lazily: without a viewer every write ends at the first step, at next to no cost.
#include "apptools/DmDebugRing.h"
#include "rtl/Object.h"
#include "rtl/String.h"
#include "toolkit/objects/Owned.h"

#include <windows.h>

#include <memory>
#include <string>

class TDmDebugChannel : public TObject {
public:
    explicit TDmDebugChannel(bool autoFlush) : m_autoFlush(autoFlush) {}

    bool AutoFlush() const { return m_autoFlush; }
    void SetAutoFlush(bool value)
    {
        m_autoFlush = value;
        ApplyAutoFlush();
    }
    bool ChannelActive() const { return m_channelActive; }

    virtual void SetChannelActive(bool value) { m_channelActive = value; }
    virtual bool EnsureConnected() { return false; }
    virtual void ApplyAutoFlush() {}
    virtual bool LaunchViewer() { return false; }
    virtual bool FilterChangedByViewer() { return false; }
    virtual void LoadViewerFilter(TDmDebugFilter&) {}
    virtual void WriteMessageData(const std::string&) {}

protected:
    bool m_autoFlush;
    bool m_channelActive = false;
};

class TDmMapFileChannel : public TDmDebugChannel {
public:
    explicit TDmMapFileChannel(bool autoFlush);
    ~TDmMapFileChannel() override;

    bool EnsureConnected() override;
    void ApplyAutoFlush() override;
    bool LaunchViewer() override;
    bool FilterChangedByViewer() override;
    void LoadViewerFilter(TDmDebugFilter& filter) override;
    void WriteMessageData(const std::string& packet) override;
    void Disconnect();

private:
    bool Connected() const { return m_map && m_view && m_queueEvent; }
    std::uint8_t* Header() const { return static_cast<std::uint8_t*>(m_view); }

    TOwnedHandle m_map;
    TOwnedHandle m_queueEvent;
    TOwnedHandle m_flushEvent;
    void* m_view = nullptr;
    std::uint32_t m_totalSize = 0;
    std::uint32_t m_queueSize = 0;
    std::uint8_t* m_ringStart = nullptr;
};

// The command line that starts the viewer: its path (quoted, for it may hold blanks) and "-a" with
// the id of the process it is to show. An empty path is the viewer in the program's search path.
String DmDebugViewerCommand(const String& viewerPath, DWORD processId);

// The channel the debugger creates; the map-file channel unless set otherwise.
using TDmDebugChannelClass = std::unique_ptr<TDmDebugChannel> (*)(bool autoFlush);
void SetDmDebugChannelClass(TDmDebugChannelClass channelClass);
TDmDebugChannelClass DmDebugChannelClass();

// The named objects the viewer and the client share.
extern const wchar_t kDmDebugMapName[];
extern const wchar_t kDmDebugQueueEventName[];
extern const wchar_t kDmDebugQueueMutexName[];
extern const wchar_t kDmDebugFlushEventName[];
extern const wchar_t kDmDebugStartEventName[];
