#pragma once
// The process-wide list of class factories, newest first; a DLL's entry points look classes up here.
#include <windows.h>

#include <memory>

#include "pipeline/framework/MFClassFactory.h"

class TMFFilterTemplate {
public:
    TMFFilterTemplate() = default;
    ~TMFFilterTemplate();
    TMFFilterTemplate(const TMFFilterTemplate&) = delete;
    TMFFilterTemplate& operator=(const TMFFilterTemplate&) = delete;

    // Takes the factory and puts it at the head of the list; returns it.
    TMFClassFactory* AddFactory(std::unique_ptr<TMFClassFactory> factory);
    // The first factory in list order (the newest) for `clsid`, or null.
    TMFClassFactory* FindFactory(const CLSID& clsid) const;
    TMFClassFactory* First() const { return m_head; }

private:
    TMFClassFactory* m_head = nullptr;
};

// The single template, made on first use and freed at process end.
TMFFilterTemplate& FilterTemplate();
