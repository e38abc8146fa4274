#pragma once
// Registry access by a current key, as the Parts use it: open a key under a root (relative to the
// current key, or absolute with a leading "\"), then read and write its values by name. Failed
// writes and reads of the wrong type raise ERegistryException; opening reports by its result.
#include "rtl/Exceptions.h"
#include "rtl/Object.h"
#include "rtl/String.h"
#include "toolkit/objects/Owned.h"

#include <windows.h>

#include <vector>

class ERegistryException : public Exception { public: using Exception::Exception; };

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegDataInfo {
    TRegDataType RegData = rdUnknown;
    int DataSize = 0;
};

class TRegistry : public TObject {
public:
    // HKEY_CURRENT_USER; KEY_ALL_ACCESS unless another mask (KEY_WOW64_* flags included) is given.
    TRegistry();
    explicit TRegistry(REGSAM access);
    ~TRegistry() override;

    HKEY RootKey() const noexcept { return m_rootKey; }
    void SetRootKey(HKEY rootKey);  // closes the current key
    REGSAM Access() const noexcept { return m_access; }
    void SetAccess(REGSAM access) noexcept { m_access = access; }
    HKEY CurrentKey() const noexcept { return m_currentKey.Get(); }
    // The open key's path under the root, without a leading "\"; empty when none is open.
    const String& CurrentPath() const noexcept { return m_currentPath; }
    // Off: closing a key flushes it to disk first.
    bool LazyWrite() const noexcept { return m_lazyWrite; }
    void SetLazyWrite(bool lazyWrite) noexcept { m_lazyWrite = lazyWrite; }

    // Makes `key` the current key; with canCreate a missing key is created. False on failure
    // (the current key stays as it was).
    bool OpenKey(const String& key, bool canCreate);
    // Opens with the read rights the key grants (KEY_READ, else less), keeping the WOW64 flags.
    bool OpenKeyReadOnly(const String& key);
    void CloseKey();
    // Creates `key` without opening it; raises when that fails.
    bool CreateKey(const String& key);
    // Deletes `key` with everything under it.
    bool DeleteKey(const String& key);
    bool KeyExists(const String& key);

    bool ValueExists(const String& name);
    bool GetDataInfo(const String& name, TRegDataInfo& info);
    TRegDataType GetDataType(const String& name);
    int GetDataSize(const String& name);  // -1 for a missing value
    bool DeleteValue(const String& name);
    std::vector<String> GetKeyNames();
    std::vector<String> GetValueNames();

    // A missing value reads as the empty string; a value of another type raises.
    String ReadString(const String& name);
    String ReadExpandString(const String& name);
    void WriteString(const String& name, const String& value);
    void WriteExpandString(const String& name, const String& value);
    // A missing value or one of another type raises.
    int ReadInteger(const String& name);
    void WriteInteger(const String& name, int value);
    bool ReadBool(const String& name) { return ReadInteger(name) != 0; }
    void WriteBool(const String& name, bool value) { WriteInteger(name, value ? 1 : 0); }
    // The value's size in bytes (0 for a missing value); raises when it is no binary value or is
    // larger than `bufferSize`.
    int ReadBinaryData(const String& name, void* buffer, int bufferSize);
    void WriteBinaryData(const String& name, const void* buffer, int size);

private:
    HKEY BaseKey(bool relative) const noexcept;
    bool OpenWith(const String& key, REGSAM access, bool canCreate);
    String ReadText(const String& name);
    void WriteText(const String& name, const String& value, DWORD type);
    DWORD GetData(const String& name, void* buffer, DWORD size, DWORD& type);
    void PutData(const String& name, const void* buffer, DWORD size, DWORD type);

    HKEY m_rootKey = HKEY_CURRENT_USER;
    REGSAM m_access = KEY_ALL_ACCESS;
    TOwnedKey m_currentKey;
    String m_currentPath;
    bool m_lazyWrite = true;
};
