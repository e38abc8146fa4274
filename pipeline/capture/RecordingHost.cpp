#include "pipeline/capture/RecordingHost.h"

#include <atomic>

namespace {

std::atomic<IRecordingHost*> g_host{nullptr};

}  // namespace

IRecordingHost* RecordingHost()
{
    return g_host.load();
}

void SetRecordingHost(IRecordingHost* host)
{
    g_host.store(host);
}
