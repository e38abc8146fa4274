#include "toolkit/graphics/Picture.h"

#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/graphics/JpegImage.h"
#include "toolkit/graphics/Metafile.h"

#include <algorithm>
#include <mutex>

namespace {

String NormalizedExtension(const String& extension)
{
    String result = !extension.empty() && extension[0] == L'.' ? extension.substr(1) : extension;
    for (auto& c : result)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return result;
}

String FileExtension(const String& fileName)
{
    const auto dot = fileName.find_last_of(L".\\/:");
    if (dot == String::npos || fileName[dot] != L'.')
        return {};
    return fileName.substr(dot + 1);
}

struct TFormatRegistry {
    std::mutex lock;
    std::vector<TFileFormat> formats;  // newest first

    TFormatRegistry()
    {
        formats = {
            {L"bmp", L"Bitmaps", GraphicClassOf<TBitmap>()},
            {L"ico", L"Icons", GraphicClassOf<TIcon>()},
            {L"emf", L"Enhanced Metafiles", GraphicClassOf<TMetafile>()},
            {L"wmf", L"Metafiles", GraphicClassOf<TMetafile>()},
            {L"jpg", L"JPEG Image File", GraphicClassOf<TJPEGImage>()},
            {L"jpeg", L"JPEG Image File", GraphicClassOf<TJPEGImage>()},
        };
    }
};

TFormatRegistry& Registry()
{
    static TFormatRegistry registry;
    return registry;
}

}  // namespace

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::RegisterFileFormat(const String& extension, const String& description, TGraphicClass graphicClass)
{
    const String normalized = NormalizedExtension(extension);
    if (normalized.empty() || !graphicClass)
        return;
    auto& registry = Registry();
    const std::lock_guard lock(registry.lock);
    registry.formats.insert(registry.formats.begin(), TFileFormat{normalized, description, graphicClass});
}

void TPicture::UnregisterGraphicClass(TGraphicClass graphicClass)
{
    auto& registry = Registry();
    const std::lock_guard lock(registry.lock);
    std::erase_if(registry.formats, [&](const TFileFormat& format) { return format.graphicClass == graphicClass; });
}

TGraphicClass TPicture::GraphicClassOfExtension(const String& extension)
{
    const String normalized = NormalizedExtension(extension);
    auto& registry = Registry();
    const std::lock_guard lock(registry.lock);
    for (const auto& format : registry.formats)
        if (format.extension == normalized)
            return format.graphicClass;
    return nullptr;
}

std::vector<TFileFormat> TPicture::FileFormats()
{
    auto& registry = Registry();
    const std::lock_guard lock(registry.lock);
    return registry.formats;
}

void TPicture::Assign(TPersistent* source)
{
    if (!source) {
        SetGraphic(nullptr);
    } else if (auto* picture = dynamic_cast<TPicture*>(source)) {
        if (picture != this)
            SetGraphic(picture->Graphic());
    } else if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
        SetGraphic(graphic);
    } else {
        TPersistent::Assign(source);
    }
}

void TPicture::AssignTo(TPersistent* dest)
{
    if (auto* graphic = dynamic_cast<TGraphic*>(dest); graphic && m_graphic)
        graphic->Assign(m_graphic.get());
    else
        TPersistent::AssignTo(dest);
}

void TPicture::SetGraphic(TGraphic* graphic)
{
    if (graphic == m_graphic.get())
        return;
    if (!graphic) {
        TakeGraphic(nullptr);
        return;
    }
    const TGraphicClass graphicClass = FindGraphicClass(*graphic);
    if (!graphicClass)
        throw EInvalidGraphic(L"Cannot copy a graphic of the unknown class " + graphic->ClassName());
    auto copy = graphicClass->create();
    copy->Assign(graphic);
    TakeGraphic(std::move(copy));
}

template <typename T>
T* TPicture::ForceType()
{
    if (auto* graphic = dynamic_cast<T*>(m_graphic.get()))
        return graphic;
    auto graphic = std::make_unique<T>();
    T* result = graphic.get();
    TakeGraphic(std::move(graphic));
    return result;
}

TBitmap* TPicture::Bitmap()
{
    return ForceType<TBitmap>();
}

TIcon* TPicture::Icon()
{
    return ForceType<TIcon>();
}

int TPicture::Width() const
{
    return m_graphic ? m_graphic->Width() : 0;
}

int TPicture::Height() const
{
    return m_graphic ? m_graphic->Height() : 0;
}

void TPicture::LoadFromFile(const String& fileName)
{
    const String extension = FileExtension(fileName);
    const TGraphicClass graphicClass = GraphicClassOfExtension(extension);
    if (!graphicClass)
        throw EInvalidGraphic(L"Unknown picture file extension (." + extension + L")");
    auto graphic = graphicClass->create();
    graphic->OnProgress = TProgressEvent(this, &TPicture::GraphicProgress);
    graphic->LoadFromFile(fileName);
    TakeGraphic(std::move(graphic));
}

void TPicture::SaveToFile(const String& fileName)
{
    if (m_graphic)
        m_graphic->SaveToFile(fileName);
}

void TPicture::TakeGraphic(std::unique_ptr<TGraphic> graphic)
{
    m_graphic = std::move(graphic);
    if (m_graphic) {
        m_graphic->OnChange = TNotifyEvent(this, &TPicture::Changed);
        m_graphic->OnProgress = TProgressEvent(this, &TPicture::GraphicProgress);
    }
    Changed(this);
}

void TPicture::Changed(TObject*)
{
    if (OnChange)
        OnChange(this);
}

void TPicture::GraphicProgress(TObject* sender, TProgressStage stage, std::uint8_t percentDone, bool redrawNow,
                               const RECT& rect, const String& message)
{
    if (OnProgress)
        OnProgress(sender, stage, percentDone, redrawNow, rect, message);
}
