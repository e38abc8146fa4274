#include "pipeline/framework/MFBaseObject.h"

#include <utility>

TMFBaseObject::TMFBaseObject(String name) : m_name(std::move(name))
{
    s_objectCount.fetch_add(1);
}

TMFBaseObject::~TMFBaseObject()
{
    s_objectCount.fetch_sub(1);
}
