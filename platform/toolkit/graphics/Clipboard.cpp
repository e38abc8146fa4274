#include "toolkit/graphics/Clipboard.h"

#include "toolkit/graphics/Graphic.h"

#include <windows.h>

namespace {

struct TOpenClipboard {
    TOpenClipboard()
    {
        if (!::OpenClipboard(nullptr))
            throw EClipboardError(L"Cannot open clipboard");
    }
    ~TOpenClipboard() { ::CloseClipboard(); }
    TOpenClipboard(const TOpenClipboard&) = delete;
    TOpenClipboard& operator=(const TOpenClipboard&) = delete;
};

// Clipboard data that the clipboard did not take.
void FreeClipboardData(UINT format, HANDLE data)
{
    if (format == CF_ENHMETAFILE)
        ::DeleteEnhMetaFile(static_cast<HENHMETAFILE>(data));
    else if (format == CF_BITMAP || format == CF_PALETTE)
        ::DeleteObject(data);
    else
        ::GlobalFree(data);
}

}  // namespace

void TClipboard::Assign(TPersistent* source)
{
    auto* graphic = dynamic_cast<TGraphic*>(source);
    if (!graphic) {
        TPersistent::Assign(source);
        return;
    }
    UINT format = 0;
    HANDLE data = nullptr;
    HPALETTE palette = nullptr;
    graphic->SaveToClipboardFormat(format, data, palette);
    const TOpenClipboard open;
    ::EmptyClipboard();
    // Handed over, the data belongs to the clipboard; what it refuses is ours to free.
    if (data && !::SetClipboardData(format, data))
        FreeClipboardData(format, data);
    if (palette && !::SetClipboardData(CF_PALETTE, palette))
        FreeClipboardData(CF_PALETTE, palette);
}

TClipboard* Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}
