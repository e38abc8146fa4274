#include "toolkit/objects/Registry.h"

namespace {

constexpr REGSAM kWowFlags = KEY_WOW64_32KEY | KEY_WOW64_64KEY;

bool IsRelative(const String& key)
{
    return key.empty() || key.front() != L'\\';
}

String WithoutLeadingBackslash(const String& key)
{
    return IsRelative(key) ? key : key.substr(1);
}

TRegDataType DataTypeOf(DWORD type)
{
    switch (type) {
    case REG_SZ: return rdString;
    case REG_EXPAND_SZ: return rdExpandString;
    case REG_DWORD: return rdInteger;
    case REG_BINARY: return rdBinary;
    default: return rdUnknown;
    }
}

[[noreturn]] void RaiseInvalidType(const String& name)
{
    throw ERegistryException(L"Invalid data type for '" + name + L"'");
}

std::vector<String> EnumNames(HKEY key, bool subKeys)
{
    std::vector<String> names;
    DWORD count = 0, maxLength = 0;
    const LSTATUS info = subKeys
        ? ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &count, &maxLength, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr)
        : ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &maxLength,
                             nullptr, nullptr, nullptr);
    if (info != ERROR_SUCCESS)
        return names;
    std::vector<wchar_t> buffer(maxLength + 1);
    for (DWORD i = 0; i < count; ++i) {
        DWORD length = static_cast<DWORD>(buffer.size());
        const LSTATUS status = subKeys
            ? ::RegEnumKeyExW(key, i, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr)
            : ::RegEnumValueW(key, i, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_SUCCESS)
            names.emplace_back(buffer.data(), length);
    }
    return names;
}

// Children first: a key with sub-keys cannot be deleted.
bool DeleteKeyTree(HKEY parent, const String& subKey, REGSAM wowFlags)
{
    TOwnedKey key;
    if (::RegOpenKeyExW(parent, subKey.c_str(), 0, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE | wowFlags,
                        key.Put()) != ERROR_SUCCESS)
        return false;
    for (const String& child : EnumNames(key.Get(), true))
        DeleteKeyTree(key.Get(), child, wowFlags);
    key.Reset();
    return ::RegDeleteKeyExW(parent, subKey.c_str(), wowFlags, 0) == ERROR_SUCCESS;
}

}  // namespace

TRegistry::TRegistry() = default;

TRegistry::TRegistry(REGSAM access) : m_access(access) {}

TRegistry::~TRegistry()
{
    CloseKey();
}

void TRegistry::SetRootKey(HKEY rootKey)
{
    if (rootKey == m_rootKey)
        return;
    CloseKey();
    m_rootKey = rootKey;
}

HKEY TRegistry::BaseKey(bool relative) const noexcept
{
    return relative && m_currentKey ? m_currentKey.Get() : m_rootKey;
}

bool TRegistry::OpenWith(const String& key, REGSAM access, bool canCreate)
{
    const bool relative = IsRelative(key);
    const String path = WithoutLeadingBackslash(key);
    TOwnedKey opened;
    LSTATUS status;
    if (!canCreate || path.empty()) {
        status = ::RegOpenKeyExW(BaseKey(relative), path.c_str(), 0, access, opened.Put());
    } else {
        DWORD disposition = 0;
        status = ::RegCreateKeyExW(BaseKey(relative), path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                   nullptr, opened.Put(), &disposition);
    }
    if (status != ERROR_SUCCESS)
        return false;
    String newPath = path;
    if (relative && m_currentKey && !m_currentPath.empty())
        newPath = path.empty() ? m_currentPath : m_currentPath + L"\\" + path;
    CloseKey();
    m_currentKey = std::move(opened);
    m_currentPath = std::move(newPath);
    return true;
}

bool TRegistry::OpenKey(const String& key, bool canCreate)
{
    return OpenWith(key, m_access, canCreate);
}

bool TRegistry::OpenKeyReadOnly(const String& key)
{
    const REGSAM wow = m_access & kWowFlags;
    for (REGSAM rights : {REGSAM(KEY_READ), REGSAM(STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS),
                          REGSAM(KEY_QUERY_VALUE)}) {
        if (OpenWith(key, rights | wow, false))
            return true;
    }
    return false;
}

void TRegistry::CloseKey()
{
    if (m_currentKey && !m_lazyWrite)
        ::RegFlushKey(m_currentKey.Get());
    m_currentKey.Reset();
    m_currentPath.clear();
}

bool TRegistry::CreateKey(const String& key)
{
    const bool relative = IsRelative(key);
    TOwnedKey created;
    DWORD disposition = 0;
    if (::RegCreateKeyExW(BaseKey(relative), WithoutLeadingBackslash(key).c_str(), 0, nullptr,
                          REG_OPTION_NON_VOLATILE, m_access, nullptr, created.Put(), &disposition) != ERROR_SUCCESS)
        throw ERegistryException(L"Failed to create key " + key);
    return true;
}

bool TRegistry::DeleteKey(const String& key)
{
    const bool relative = IsRelative(key);
    const String path = WithoutLeadingBackslash(key);
    if (path.empty())
        return false;  // the base key itself is not ours to delete
    return DeleteKeyTree(BaseKey(relative), path, m_access & kWowFlags);
}

bool TRegistry::KeyExists(const String& key)
{
    const bool relative = IsRelative(key);
    TOwnedKey probe;
    const REGSAM rights = STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | (m_access & kWowFlags);
    return ::RegOpenKeyExW(BaseKey(relative), WithoutLeadingBackslash(key).c_str(), 0, rights, probe.Put()) ==
           ERROR_SUCCESS;
}

bool TRegistry::GetDataInfo(const String& name, TRegDataInfo& info)
{
    info = TRegDataInfo{};
    DWORD type = REG_NONE, size = 0;
    if (::RegQueryValueExW(m_currentKey.Get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    info.RegData = DataTypeOf(type);
    info.DataSize = static_cast<int>(size);
    return true;
}

bool TRegistry::ValueExists(const String& name)
{
    TRegDataInfo info;
    return GetDataInfo(name, info);
}

TRegDataType TRegistry::GetDataType(const String& name)
{
    TRegDataInfo info;
    GetDataInfo(name, info);
    return info.RegData;
}

int TRegistry::GetDataSize(const String& name)
{
    TRegDataInfo info;
    return GetDataInfo(name, info) ? info.DataSize : -1;
}

bool TRegistry::DeleteValue(const String& name)
{
    return ::RegDeleteValueW(m_currentKey.Get(), name.c_str()) == ERROR_SUCCESS;
}

std::vector<String> TRegistry::GetKeyNames()
{
    return EnumNames(m_currentKey.Get(), true);
}

std::vector<String> TRegistry::GetValueNames()
{
    return EnumNames(m_currentKey.Get(), false);
}

DWORD TRegistry::GetData(const String& name, void* buffer, DWORD size, DWORD& type)
{
    if (::RegQueryValueExW(m_currentKey.Get(), name.c_str(), nullptr, &type, static_cast<BYTE*>(buffer), &size) !=
        ERROR_SUCCESS)
        throw ERegistryException(L"Failed to get data for '" + name + L"'");
    return size;
}

void TRegistry::PutData(const String& name, const void* buffer, DWORD size, DWORD type)
{
    if (::RegSetValueExW(m_currentKey.Get(), name.c_str(), 0, type, static_cast<const BYTE*>(buffer), size) !=
        ERROR_SUCCESS)
        throw ERegistryException(L"Failed to set data for '" + name + L"'");
}

String TRegistry::ReadText(const String& name)
{
    const int size = GetDataSize(name);
    if (size <= 0)
        return String();
    // Another program may have stored the text without its terminating null, or with an odd size.
    String text((static_cast<std::size_t>(size) + 1) / sizeof(wchar_t) + 1, L'\0');
    DWORD type = REG_NONE;
    GetData(name, text.data(), static_cast<DWORD>(size), type);
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        RaiseInvalidType(name);
    text.resize(text.find(L'\0'));
    return text;
}

String TRegistry::ReadString(const String& name)
{
    return ReadText(name);
}

String TRegistry::ReadExpandString(const String& name)
{
    return ReadText(name);
}

void TRegistry::WriteText(const String& name, const String& value, DWORD type)
{
    PutData(name, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)), type);
}

void TRegistry::WriteString(const String& name, const String& value)
{
    WriteText(name, value, REG_SZ);
}

void TRegistry::WriteExpandString(const String& name, const String& value)
{
    WriteText(name, value, REG_EXPAND_SZ);
}

int TRegistry::ReadInteger(const String& name)
{
    TRegDataInfo info;
    if (GetDataInfo(name, info) && (info.RegData != rdInteger || info.DataSize != sizeof(DWORD)))
        RaiseInvalidType(name);
    DWORD value = 0, type = REG_NONE;
    GetData(name, &value, sizeof(value), type);
    return static_cast<int>(value);
}

void TRegistry::WriteInteger(const String& name, int value)
{
    const DWORD data = static_cast<DWORD>(value);
    PutData(name, &data, sizeof(data), REG_DWORD);
}

int TRegistry::ReadBinaryData(const String& name, void* buffer, int bufferSize)
{
    TRegDataInfo info;
    if (!GetDataInfo(name, info))
        return 0;
    if ((info.RegData != rdBinary && info.RegData != rdUnknown) || info.DataSize > bufferSize)
        RaiseInvalidType(name);
    DWORD type = REG_NONE;
    return static_cast<int>(GetData(name, buffer, static_cast<DWORD>(info.DataSize), type));
}

void TRegistry::WriteBinaryData(const String& name, const void* buffer, int size)
{
    if (size < 0)
        throw ERegistryException(L"Failed to set data for '" + name + L"'");
    PutData(name, buffer, static_cast<DWORD>(size), REG_BINARY);
}
