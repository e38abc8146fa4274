#include "rtl/Exceptions.h"

#include <utility>

Exception::Exception(String message) : m_message(std::move(message)), m_utf8(StringToUtf8(m_message)) {}

void Exception::SetMessage(String message)
{
    m_message = std::move(message);
    m_utf8 = StringToUtf8(m_message);
}

void Abort()
{
    throw EAbort(L"Operation aborted");
}
