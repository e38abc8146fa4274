#include "toolkit/controls/SizeConstraints.h"

#include <algorithm>

void TSizeConstraints::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TSizeConstraints*>(source)) {
        SetLimits(other->m_minWidth, other->m_minHeight, other->m_maxWidth, other->m_maxHeight);
        return;
    }
    TPersistent::Assign(source);
}

int TSizeConstraints::Constrain(int size, int minimum, int maximum)
{
    if (maximum > 0 && size > maximum)
        size = maximum;
    if (minimum > 0 && size < minimum)
        size = minimum;
    return size;
}

void TSizeConstraints::SetMinWidth(int value)
{
    value = std::max(value, 0);
    SetLimits(value, m_minHeight, m_maxWidth > 0 ? std::max(m_maxWidth, value) : 0, m_maxHeight);
}

void TSizeConstraints::SetMinHeight(int value)
{
    value = std::max(value, 0);
    SetLimits(m_minWidth, value, m_maxWidth, m_maxHeight > 0 ? std::max(m_maxHeight, value) : 0);
}

void TSizeConstraints::SetMaxWidth(int value)
{
    value = std::max(value, 0);
    SetLimits(value > 0 ? std::min(m_minWidth, value) : m_minWidth, m_minHeight, value, m_maxHeight);
}

void TSizeConstraints::SetMaxHeight(int value)
{
    value = std::max(value, 0);
    SetLimits(m_minWidth, value > 0 ? std::min(m_minHeight, value) : m_minHeight, m_maxWidth, value);
}

void TSizeConstraints::SetLimits(int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    if (minWidth == m_minWidth && minHeight == m_minHeight && maxWidth == m_maxWidth && maxHeight == m_maxHeight)
        return;
    m_minWidth = minWidth;
    m_minHeight = minHeight;
    m_maxWidth = maxWidth;
    m_maxHeight = maxHeight;
    if (OnChange)
        OnChange(this);
}
