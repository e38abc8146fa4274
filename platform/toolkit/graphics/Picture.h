#pragma once
// A holder for any graphic, which it loads by file extension through a process-wide registry of
// graphic classes. Built in: ".bmp" (TBitmap), ".ico" (TIcon), ".emf" and ".wmf" (TMetafile),
// ".jpg" and ".jpeg" (TJPEGImage); format libraries add theirs at start-up. A later registration
// of an extension wins over an earlier one until it is unregistered.
#include "rtl/Event.h"
#include "rtl/Object.h"
#include "rtl/String.h"
#include "toolkit/graphics/Graphic.h"

#include <memory>
#include <vector>

class TBitmap;
class TIcon;

struct TFileFormat {
    String extension;  // lower case, without the dot
    String description;
    TGraphicClass graphicClass;
};

class TPicture : public TPersistent {
public:
    TPicture();
    ~TPicture() override;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // A TPicture or TGraphic source is copied; nullptr empties the picture.
    void Assign(TPersistent* source) override;

    TGraphic* Graphic() const { return m_graphic.get(); }
    // Stores a copy of graphic (a new object of its class, assigned from it); nullptr empties.
    void SetGraphic(TGraphic* graphic);
    // These replace a graphic of another class by an empty one of theirs.
    TBitmap* Bitmap();
    TIcon* Icon();
    int Width() const;
    int Height() const;

    // On failure the picture keeps the graphic it had.
    void LoadFromFile(const String& fileName);
    void SaveToFile(const String& fileName);

    static void RegisterFileFormat(const String& extension, const String& description, TGraphicClass graphicClass);
    // Removes every extension of the class (built-in ones too).
    static void UnregisterGraphicClass(TGraphicClass graphicClass);
    // The class registered last for the extension (with or without the dot, any case); nullptr if none.
    static TGraphicClass GraphicClassOfExtension(const String& extension);
    // Newest first: the order in which extensions are looked up.
    static std::vector<TFileFormat> FileFormats();

    TNotifyEvent OnChange;
    TProgressEvent OnProgress;

protected:
    void AssignTo(TPersistent* dest) override;
    virtual void Changed(TObject* sender);

private:
    template <typename T>
    T* ForceType();
    void TakeGraphic(std::unique_ptr<TGraphic> graphic);
    void GraphicProgress(TObject* sender, TProgressStage stage, std::uint8_t percentDone, bool redrawNow,
                         const RECT& rect, const String& message);

    std::unique_ptr<TGraphic> m_graphic;
};
