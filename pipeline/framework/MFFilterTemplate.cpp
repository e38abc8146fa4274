#include "pipeline/framework/MFFilterTemplate.h"

TMFFilterTemplate::~TMFFilterTemplate()
{
    while (m_head) {
        std::unique_ptr<TMFClassFactory> factory(m_head);
        m_head = factory->Next();
    }
}

TMFClassFactory* TMFFilterTemplate::AddFactory(std::unique_ptr<TMFClassFactory> factory)
{
    factory->SetNext(m_head);
    m_head = factory.release();
    return m_head;
}

TMFClassFactory* TMFFilterTemplate::FindFactory(const CLSID& clsid) const
{
    for (TMFClassFactory* factory = m_head; factory; factory = factory->Next())
        if (IsEqualGUID(factory->ClassId(), clsid))
            return factory;
    return nullptr;
}

TMFFilterTemplate& FilterTemplate()
{
    static TMFFilterTemplate instance;
    return instance;
}
