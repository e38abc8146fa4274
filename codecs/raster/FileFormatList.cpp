#include "codecs/raster/FileFormatList.h"

#include "codecs/raster/RasterErrors.h"

#include <algorithm>

namespace {

bool SameText(const String& a, const String& b)
{
    auto lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](wchar_t x, wchar_t y) { return lower(x) == lower(y); });
}

}  // namespace

TFileFormatList::TFileFormatList(TPictureRegistryLink link) : m_link(std::move(link)) {}

TFileFormatList::~TFileFormatList()
{
    Clear();
}

int TFileFormatList::IndexOfExtension(const String& extension) const
{
    if (extension.empty())
        return -1;
    for (std::size_t i = 0; i < m_extensions.size(); ++i)
        if (SameText(m_extensions[i]->Extension, extension))
            return int(i);
    return -1;
}

int TFileFormatList::IndexOfClass(TGraphicClass imageClass) const
{
    for (std::size_t i = 0; i < m_classes.size(); ++i)
        if (m_classes[i]->ImageClass == imageClass)
            return int(i);
    return -1;
}

TClassEntry* TFileFormatList::ClassStep(TGraphicClass imageClass, const String& commonDescription)
{
    const int index = IndexOfClass(imageClass);
    TClassEntry* entry;
    if (index < 0) {
        m_classes.push_back(std::make_unique<TClassEntry>());
        entry = m_classes.back().get();
        entry->ImageClass = imageClass;
    } else {
        entry = m_classes[index].get();
    }
    if (!commonDescription.empty())
        entry->CommonDescription = commonDescription;
    ++entry->ExtensionCount;
    return entry;
}

void TFileFormatList::ReleaseClassEntry(TClassEntry* entry)
{
    std::erase_if(m_classes, [&](const auto& candidate) { return candidate.get() == entry; });
}

void TFileFormatList::RegisterFileFormat(const String& extension, const String& commonDescription,
                                         const String& individualDescription, TFileKinds fileKinds, bool replace,
                                         TGraphicClass imageClass)
{
    if (extension.empty())
        return;
    const int index = IndexOfExtension(extension);
    TExtensionEntry* entry;
    if (index < 0) {
        auto created = std::make_unique<TExtensionEntry>();
        created->Extension = extension;
        created->IndividualDescription = individualDescription;
        created->FileKinds = fileKinds;
        entry = created.get();
        m_extensions.push_back(std::move(created));
        entry->Owner = ClassStep(imageClass, commonDescription);
    } else {
        entry = m_extensions[index].get();
        if (!replace)
            RaiseInvalidGraphicFmt(kRasterTextRegisteredTwice, {extension});
        TClassEntry* old = entry->Owner;
        if (old->ImageClass != imageClass) {
            entry->Owner = ClassStep(imageClass, commonDescription);
            if (--old->ExtensionCount == 0)
                ReleaseClassEntry(old);
        }
    }
    const String& description =
        !entry->IndividualDescription.empty() ? entry->IndividualDescription : entry->Owner->CommonDescription;
    if (m_link.registerFormat)
        m_link.registerFormat(extension, description, imageClass);
}

void TFileFormatList::UnregisterFileFormat(const String& extension, TGraphicClass imageClass)
{
    if (!extension.empty()) {
        const int index = IndexOfExtension(extension);
        if (index < 0)
            return;
        TClassEntry* owner = m_extensions[index]->Owner;
        if (--owner->ExtensionCount == 0) {
            if (m_link.unregisterClass)
                m_link.unregisterClass(owner->ImageClass);
            ReleaseClassEntry(owner);
        }
        m_extensions.erase(m_extensions.begin() + index);
        return;
    }
    const int classIndex = IndexOfClass(imageClass);
    if (classIndex < 0)
        throw EListError(Format(L"List index out of bounds (%d)", {classIndex}));
    TClassEntry* owner = m_classes[classIndex].get();
    for (std::size_t i = m_extensions.size(); i-- > 0 && owner->ExtensionCount > 0;) {
        if (m_extensions[i]->Owner == owner) {
            m_extensions.erase(m_extensions.begin() + std::ptrdiff_t(i));
            --owner->ExtensionCount;
        }
    }
    ReleaseClassEntry(owner);
    if (m_link.unregisterClass)
        m_link.unregisterClass(imageClass);
}

void TFileFormatList::Clear()
{
    for (const auto& entry : m_classes)
        if (m_link.unregisterClass)
            m_link.unregisterClass(entry->ImageClass);
    m_classes.clear();
    m_extensions.clear();
}
