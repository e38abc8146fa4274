#include "pipeline/capture/RegionPicker.h"

#include "pipeline/capture/FrmSnap.h"
#include "pipeline/capture/VCRDef.h"
#include "toolkit/objects/Owned.h"

bool PickRegion(RECT& rect)
{
    const RECT desktop = DesktopRect();
    const int width = desktop.right - desktop.left;
    const int height = desktop.bottom - desktop.top;

    // The picture is taken before the form exists, so the form is not in it.
    TWindowDC screen(::GetDesktopWindow());
    TOwnedDC memory(::CreateCompatibleDC(screen.Get()));
    TOwnedBitmap bitmap(::CreateCompatibleBitmap(screen.Get(), width, height));
    const HGDIOBJ replaced = ::SelectObject(memory.Get(), bitmap.Get());
    ::BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), 0, 0, SRCCOPY);

    bool accepted = false;
    {
        TfrmSnap form(memory.Get(), width, height);
        if (form.ShowModal() == mrOk) {
            const TSnapRect chosen = form.Model().Result();
            rect = {chosen.Left, chosen.Top, chosen.Right, chosen.Bottom};
            accepted = true;
        }
    }
    ::SelectObject(memory.Get(), replaced);
    return accepted;
}
