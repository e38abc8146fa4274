#pragma once
// The library's record of the file formats it announces: which class reads which extension, with
// the descriptions the toolkit's picture registry shows. It keeps the toolkit's registry in step
// through the link it is given (TPicture's registration calls on Windows).
#include "rtl/Set.h"
#include "rtl/String.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The toolkit's class reference (toolkit/graphics/Graphic.h).
struct TGraphicClassInfo;
using TGraphicClass = const TGraphicClassInfo*;

enum TFileKind : std::uint8_t { fkAnimation, fkLayers, fkMultiImage, fkRaster, fkVector };
using TFileKinds = TSet<TFileKind>;

struct TClassEntry {
    TGraphicClass ImageClass = nullptr;
    String CommonDescription;
    std::uint32_t ExtensionCount = 0;
};

struct TExtensionEntry {
    String Extension;  // without the dot
    String IndividualDescription;
    TFileKinds FileKinds;
    TClassEntry* Owner = nullptr;
};

struct TPictureRegistryLink {
    std::function<void(const String& extension, const String& description, TGraphicClass graphicClass)> registerFormat;
    std::function<void(TGraphicClass graphicClass)> unregisterClass;
};

class TFileFormatList {
public:
    explicit TFileFormatList(TPictureRegistryLink link);
    ~TFileFormatList();
    TFileFormatList(const TFileFormatList&) = delete;
    TFileFormatList& operator=(const TFileFormatList&) = delete;

    // An extension registered before raises EInvalidGraphic unless replace is set.
    void RegisterFileFormat(const String& extension, const String& commonDescription,
                            const String& individualDescription, TFileKinds fileKinds, bool replace,
                            TGraphicClass imageClass);
    // An empty extension removes the class with all its extensions (the class must be registered).
    void UnregisterFileFormat(const String& extension, TGraphicClass imageClass);
    void Clear();
    // ASCII case does not matter; -1 for an empty or unknown extension.
    int IndexOfExtension(const String& extension) const;
    int IndexOfClass(TGraphicClass imageClass) const;

    const std::vector<std::unique_ptr<TClassEntry>>& Classes() const { return m_classes; }
    const std::vector<std::unique_ptr<TExtensionEntry>>& Extensions() const { return m_extensions; }

private:
    TClassEntry* ClassStep(TGraphicClass imageClass, const String& commonDescription);
    void ReleaseClassEntry(TClassEntry* entry);

    TPictureRegistryLink m_link;
    std::vector<std::unique_ptr<TClassEntry>> m_classes;
    std::vector<std::unique_ptr<TExtensionEntry>> m_extensions;
};
