#pragma once
// An icon: read from an .ico file (the image that best fits the system icon size) or taken over as
// an HICON. A loaded file is written back as it was read, with all its images.
#include "toolkit/graphics/Graphic.h"
#include "toolkit/objects/Owned.h"

#include <cstdint>
#include <vector>

class TIcon : public TGraphic {
public:
    void Assign(TPersistent* source) override;

    HICON Handle() const { return m_handle.Get(); }
    // Takes ownership of icon.
    void SetHandle(HICON icon);
    // Hands the icon over to the caller; the TIcon is empty afterwards.
    HICON ReleaseHandle();
    bool HandleAllocated() const { return static_cast<bool>(m_handle); }

    // An icon's size comes from its image: setting it raises EInvalidGraphicOperation.
    void SetWidth(int width) override;
    void SetHeight(int height) override;

    void LoadFromStream(TStream* stream) override;
    void SaveToStream(TStream* stream) override;

protected:
    void Draw(TCanvas* canvas, const RECT& rect) override;
    bool GetEmpty() const override { return !m_handle; }
    int GetWidth() const override { return Size().cx; }
    int GetHeight() const override { return Size().cy; }
    bool GetTransparent() const override { return true; }

private:
    void TakeIcon(HICON icon, std::vector<std::uint8_t> fileData);
    std::vector<std::uint8_t> FileFromHandle() const;
    // The size, read from the icon's images when first asked: reading them makes copies of both, and
    // many icons are only handed on (to a window class, the tray) and never measured.
    SIZE Size() const;

    TOwnedIcon m_handle;
    std::vector<std::uint8_t> m_fileData;  // the .ico file it came from, if any
    mutable SIZE m_size{};
    mutable bool m_sizeKnown = true;
};
