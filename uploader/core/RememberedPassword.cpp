#include "uploader/core/RememberedPassword.h"

#include "uploader/core/KitSettings.h"

#include <windows.h>
#include <wincrypt.h>

#include <string>
#include <vector>

namespace {

// Frees what the data protection hands back.
struct TLocalBlob {
    DATA_BLOB Blob{};
    ~TLocalBlob() { ::LocalFree(Blob.pbData); }
};

struct TRegKey {
    HKEY Key = nullptr;
    ~TRegKey()
    {
        if (Key)
            ::RegCloseKey(Key);
    }
};

}  // namespace

TRememberedPassword::TRememberedPassword(TKitSettings& settings, const String& name)
    : m_settings(settings), m_name(name)
{
}

String TRememberedPassword::RegistryKey() const
{
    const String path = m_settings.ReadString(L"App.RegPath");
    return L"Software\\" + (path.empty() ? String(L"Clipferry") : path);
}

String TRememberedPassword::Read() const
{
    // An older version's scrambled value: moved into protection once, then blanked in the file.
    if (!m_settings.ReadString(m_name).empty()) {
        const String plain = m_settings.ReadScrambled(m_name);
        Write(plain);
        m_settings.WriteString(m_name, String());
        return plain;
    }
    TRegKey key;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, RegistryKey().c_str(), 0, KEY_QUERY_VALUE, &key.Key) != ERROR_SUCCESS)
        return String();
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExW(key.Key, m_name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_BINARY || size == 0 || size > 64 * 1024)
        return String();
    std::vector<BYTE> bytes(size);
    if (::RegQueryValueExW(key.Key, m_name.c_str(), nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS)
        return String();
    DATA_BLOB sealed{size, bytes.data()};
    TLocalBlob open;
    if (!::CryptUnprotectData(&sealed, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &open.Blob))
        return String();
    return Utf8ToString(std::string_view(reinterpret_cast<const char*>(open.Blob.pbData), open.Blob.cbData));
}

void TRememberedPassword::Write(const String& password) const
{
    TRegKey key;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, RegistryKey().c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key.Key,
                          nullptr) != ERROR_SUCCESS)
        return;
    if (password.empty()) {
        ::RegDeleteValueW(key.Key, m_name.c_str());
        return;
    }
    std::string plain = StringToUtf8(password);
    DATA_BLOB open{static_cast<DWORD>(plain.size()), reinterpret_cast<BYTE*>(plain.data())};
    TLocalBlob sealed;
    const BOOL protectedOk = ::CryptProtectData(&open, L"Clipferry", nullptr, nullptr, nullptr,
                                                CRYPTPROTECT_UI_FORBIDDEN, &sealed.Blob);
    ::SecureZeroMemory(plain.data(), plain.size());
    if (!protectedOk)
        return;  // nothing is remembered rather than a readable password
    ::RegSetValueExW(key.Key, m_name.c_str(), 0, REG_BINARY, sealed.Blob.pbData, sealed.Blob.cbData);
}
