#pragma once
// The smallest and largest size a control may take; 0 means no limit. A control applies them to
// every new size it is given, and a window to the sizes the user drags it to.
#include "rtl/Event.h"
#include "toolkit/objects/Classes.h"

class TSizeConstraints : public TPersistent {
public:
    void Assign(TPersistent* source) override;

    int MinWidth() const { return m_minWidth; }
    int MinHeight() const { return m_minHeight; }
    int MaxWidth() const { return m_maxWidth; }
    int MaxHeight() const { return m_maxHeight; }
    // A minimum above the maximum lifts the maximum with it, and a maximum below the minimum
    // lowers the minimum; negative values are taken as 0.
    void SetMinWidth(int value);
    void SetMinHeight(int value);
    void SetMaxWidth(int value);
    void SetMaxHeight(int value);

    // The size within the limits nearest to the one asked for.
    int ConstrainWidth(int width) const { return Constrain(width, m_minWidth, m_maxWidth); }
    int ConstrainHeight(int height) const { return Constrain(height, m_minHeight, m_maxHeight); }

    TNotifyEvent OnChange;

private:
    static int Constrain(int size, int minimum, int maximum);
    void SetLimits(int minWidth, int minHeight, int maxWidth, int maxHeight);

    int m_minWidth = 0;
    int m_minHeight = 0;
    int m_maxWidth = 0;
    int m_maxHeight = 0;
};
