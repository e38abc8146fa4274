#include "toolkit/com/ComHelpers.h"

#include "rtl/Conversions.h"

#include <cwchar>
#include <iterator>
#include <new>

namespace {

String OleErrorText(HRESULT errorCode)
{
    wchar_t text[32];
    std::swprintf(text, 32, L"OLE error %.8lX", static_cast<unsigned long>(errorCode));
    return text;
}

String MessageFor(HRESULT errorCode)
{
    String message = SysErrorMessage(static_cast<DWORD>(errorCode));
    return message.empty() ? OleErrorText(errorCode) : message;
}

}  // namespace

EOleSysError::EOleSysError(HRESULT errorCode) : EOleSysError(String(), errorCode) {}

EOleSysError::EOleSysError(const String& message, HRESULT errorCode)
    : EOleError(message.empty() ? MessageFor(errorCode) : message), m_errorCode(errorCode)
{
}

String SysErrorMessage(DWORD errorCode)
{
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
            FORMAT_MESSAGE_MAX_WIDTH_MASK,
        nullptr, errorCode, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (!buffer)
        return String();
    String message(buffer, length);
    ::LocalFree(buffer);
    while (!message.empty() && (message.back() <= L' ' || message.back() == L'.'))
        message.pop_back();
    return message;
}

HRESULT HResultFromException(std::exception_ptr error) noexcept
{
    if (!error)
        return S_OK;
    try {
        std::rethrow_exception(error);
    } catch (const EOleSysError& oleError) {
        return oleError.ErrorCode();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const EOutOfMemory&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

TOwnedBstr MakeBstr(const String& text)
{
    TOwnedBstr result(::SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
    if (!result)
        throw EOutOfMemory(L"Out of memory");
    return result;
}

String BstrToString(BSTR text)
{
    return text ? String(text, ::SysStringLen(text)) : String();
}

String GUIDToString(const GUID& guid)
{
    wchar_t text[40];
    std::swprintf(text, 40, L"{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0],
                  guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6],
                  guid.Data4[7]);
    return text;
}

GUID StringToGUID(const String& text)
{
    // Parsed here rather than by CLSIDFromString, which also takes program ids and asks the registry.
    static const wchar_t kPattern[] = L"{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    const auto invalid = [&] { return EConvertError(L"'" + text + L"' is not a valid GUID value"); };
    if (text.size() != std::size(kPattern) - 1)
        throw invalid();
    unsigned char bytes[16];
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (kPattern[i] != L'X') {
            if (text[i] != kPattern[i])
                throw invalid();
            continue;
        }
        const int high = HexDigitValue(text[i]);
        const int low = i + 1 < text.size() ? HexDigitValue(text[i + 1]) : -1;
        if (high < 0 || low < 0)
            throw invalid();
        bytes[count++] = static_cast<unsigned char>(high * 16 + low);
        ++i;
    }
    GUID guid{};
    guid.Data1 = (static_cast<unsigned long>(bytes[0]) << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3];
    guid.Data2 = static_cast<unsigned short>((bytes[4] << 8) | bytes[5]);
    guid.Data3 = static_cast<unsigned short>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = bytes[8 + i];
    return guid;
}
