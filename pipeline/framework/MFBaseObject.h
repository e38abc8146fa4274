#pragma once
// Root of every media-filter framework object: a name for diagnostics and a process-wide count of
// live objects, which a DLL's unload check and the leak tests read.
#include <windows.h>

#include <atomic>

#include "rtl/String.h"

class TMFBaseObject {
public:
    explicit TMFBaseObject(String name);
    virtual ~TMFBaseObject();
    TMFBaseObject(const TMFBaseObject&) = delete;
    TMFBaseObject& operator=(const TMFBaseObject&) = delete;

    const String& Name() const { return m_name; }

    // Live framework objects, plus the server locks a class factory holds (LockServer).
    static LONG ObjectCount() { return s_objectCount.load(); }
    // For server locks, which keep a DLL loaded like a live object.
    static void ChangeObjectCount(LONG delta) { s_objectCount.fetch_add(delta); }

private:
    String m_name;
    static inline std::atomic<LONG> s_objectCount{0};
};
