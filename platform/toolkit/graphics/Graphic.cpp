#include "toolkit/graphics/Graphic.h"

#include "rtl/FileStream.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

std::mutex g_classesLock;

std::vector<TGraphicClass>& KnownClasses()
{
    static std::vector<TGraphicClass> classes;
    return classes;
}

}  // namespace

String TGraphicClassInfo::ClassName() const
{
    return DemangledClassName(type.name());
}

TGraphicClass RememberGraphicClass(TGraphicClass graphicClass)
{
    const std::lock_guard lock(g_classesLock);
    KnownClasses().push_back(graphicClass);
    return graphicClass;
}

TGraphicClass FindGraphicClass(const TGraphic& graphic)
{
    const std::lock_guard lock(g_classesLock);
    const auto& classes = KnownClasses();
    const auto found = std::find_if(classes.begin(), classes.end(),
                                    [&](TGraphicClass known) { return known->type == typeid(graphic); });
    return found == classes.end() ? nullptr : *found;
}

void TGraphic::SetModified(bool modified)
{
    if (modified)
        Changed(this);
    else
        m_modified = false;
}

void TGraphic::SetTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    Changed(this);
}

void TGraphic::LoadFromFile(const String& fileName)
{
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&stream);
}

void TGraphic::SaveToFile(const String& fileName)
{
    TFileStream stream(fileName, fmCreate);
    SaveToStream(&stream);
}

void TGraphic::LoadFromClipboardFormat(UINT, HANDLE, HPALETTE)
{
    throw EInvalidGraphic(L"Unsupported clipboard format");
}

void TGraphic::SaveToClipboardFormat(UINT&, HANDLE&, HPALETTE&)
{
    throw EInvalidGraphic(L"Unsupported clipboard format");
}

void TGraphic::AssignTo(TPersistent* dest)
{
    auto* bitmap = dynamic_cast<TBitmap*>(dest);
    if (!bitmap) {
        TPersistent::AssignTo(dest);
        return;
    }
    bitmap->SetSize(0, 0);
    if (Empty())
        return;
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(Width(), Height());
    // Transparent parts show the canvas brush (white), as in any other drawing of the picture.
    bitmap->Canvas()->FillRect(RECT{0, 0, Width(), Height()});
    bitmap->Canvas()->Draw(0, 0, this);
}

void TGraphic::Changed(TObject*)
{
    m_modified = true;
    if (OnChange)
        OnChange(this);
}

void TGraphic::Progress(TObject* sender, TProgressStage stage, std::uint8_t percentDone, bool redrawNow,
                        const RECT& rect, const String& message)
{
    if (OnProgress)
        OnProgress(sender, stage, percentDone, redrawNow, rect, message);
}
