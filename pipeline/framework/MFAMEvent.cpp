#include "pipeline/framework/MFAMEvent.h"

TMFAMEvent::TMFAMEvent(bool manualReset) : m_handle(::CreateEventW(nullptr, manualReset, FALSE, nullptr)) {}

TMFAMEvent::~TMFAMEvent()
{
    if (m_handle)
        ::CloseHandle(m_handle);
}
