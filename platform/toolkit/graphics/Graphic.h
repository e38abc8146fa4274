#pragma once
// The abstract picture: anything that has a size, can draw itself on a canvas and can be read from
// and written to a stream. TPicture creates graphics by file extension, so every concrete class is
// known by a TGraphicClass (GraphicClassOf<T>()), the C++ stand-in for a class reference with a
// virtual constructor.
#include "rtl/Event.h"
#include "rtl/Exceptions.h"
#include "rtl/Object.h"
#include "rtl/String.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <typeinfo>

class TCanvas;
class TStream;
class TGraphic;

class EInvalidGraphicOperation : public Exception { public: using Exception::Exception; };
// A GDI object could not be made (the process or the system ran out of handles).
class EOutOfResources : public EOutOfMemory { public: using EOutOfMemory::EOutOfMemory; };

struct TGraphicClassInfo {
    const std::type_info& type;
    std::unique_ptr<TGraphic> (*create)();
    String ClassName() const;
};
using TGraphicClass = const TGraphicClassInfo*;

// Remembers a class so that FindGraphicClass knows it; GraphicClassOf does this on first use.
TGraphicClass RememberGraphicClass(TGraphicClass graphicClass);
// The class reference of an object's exact type, or nullptr when GraphicClassOf was never used for it.
TGraphicClass FindGraphicClass(const TGraphic& graphic);

// The class reference of T; the same pointer for every caller, so references compare with ==.
template <typename T>
TGraphicClass GraphicClassOf()
{
    static const TGraphicClassInfo info{typeid(T), []() -> std::unique_ptr<TGraphic> { return std::make_unique<T>(); }};
    static const TGraphicClass remembered = RememberGraphicClass(&info);
    return remembered;
}

enum TProgressStage { psStarting, psRunning, psEnding };
using TProgressEvent = TEvent<void(TObject* sender, TProgressStage stage, std::uint8_t percentDone,
                                   bool redrawNow, const RECT& rect, const String& message)>;

class TGraphic : public TPersistent {
public:
    bool Empty() const { return GetEmpty(); }
    int Width() const { return GetWidth(); }
    virtual void SetWidth(int width) = 0;
    int Height() const { return GetHeight(); }
    virtual void SetHeight(int height) = 0;
    HPALETTE Palette() { return GetPalette(); }
    virtual void SetPalette(HPALETTE) {}
    bool Transparent() const { return GetTransparent(); }
    virtual void SetTransparent(bool transparent);
    bool Modified() const { return m_modified; }
    // Setting it raises OnChange; clearing it is silent (a saved picture).
    void SetModified(bool modified);

    // Opens the file and reads it with LoadFromStream; the file is closed on every path.
    virtual void LoadFromFile(const String& fileName);
    virtual void SaveToFile(const String& fileName);
    virtual void LoadFromStream(TStream* stream) = 0;
    virtual void SaveToStream(TStream* stream) = 0;
    virtual void LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette);
    virtual void SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette);

    TNotifyEvent OnChange;
    TProgressEvent OnProgress;

protected:
    friend class TCanvas;

    // Into a TBitmap by drawing (the bitmap takes the graphic's size); anything else cannot.
    void AssignTo(TPersistent* dest) override;
    virtual void Changed(TObject* sender);
    virtual void Progress(TObject* sender, TProgressStage stage, std::uint8_t percentDone, bool redrawNow,
                          const RECT& rect, const String& message);

    virtual void Draw(TCanvas* canvas, const RECT& rect) = 0;
    virtual bool GetEmpty() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual HPALETTE GetPalette() { return nullptr; }
    virtual bool GetTransparent() const { return m_transparent; }

private:
    bool m_modified = false;
    bool m_transparent = false;
};
