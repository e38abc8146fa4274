#pragma once
// The filters of one device category of the system device enumerator (audio inputs, audio
// compressors, ...), listed by friendly name and class id, and bound to filter objects on demand.
#include <windows.h>
#include <strmif.h>

#include <vector>

#include "rtl/String.h"

struct TDeviceEntry {
    String FriendlyName;  // at most 255 characters
    CLSID CLSID = GUID_NULL;  // GUID_NULL when the device names none
};

class TSysDevEnum {
public:
    explicit TSysDevEnum(const GUID& category);

    void SelectCategory(const GUID& category);
    const GUID& SelectedCategory() const { return m_selectedCategory; }
    int GetFilterCount() const { return static_cast<int>(m_filters.size()); }
    // Throws std::out_of_range for an index outside the list.
    const TDeviceEntry& GetFilterEntry(int n) const { return m_filters.at(static_cast<size_t>(n)); }
    // The n-th device of the selected category in the system's present order, or null.
    IBaseFilter* BindFilter(int n) const;

    // Fills `list` with the devices of `category`; empty when the enumerator or the category is missing.
    static void EnumCategory(std::vector<TDeviceEntry>& list, const GUID& category);

private:
    GUID m_selectedCategory = GUID_NULL;
    std::vector<TDeviceEntry> m_filters;
};
