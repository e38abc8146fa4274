#pragma once
// A stored skin: one compressed stored-skin image, kept with a form (its "CompressedData") or read
// from a packed skin file. The skin container loads skins from it.
#include "rtl/MemoryStream.h"
#include "rtl/String.h"
#include "toolkit/objects/Classes.h"

class TskCompressedStoredSkin : public TComponent {
public:
    explicit TskCompressedStoredSkin(TComponent* owner);

    bool IsEmpty() { return m_compressedStream.Size() == 0; }
    // The deflated image and nothing else.
    TMemoryStream& CompressedStream() { return m_compressedStream; }

    // Informational names. While the component is designed (and not being streamed in), assigning
    // FileName packs that skin INI's folder and assigning CompressedFileName reads that packed file;
    // both then keep only the file-name part. At run time they only store the value.
    const String& Description() const { return m_description; }
    void SetDescription(const String& description) { m_description = description; }
    const String& FileName() const { return m_fileName; }
    void SetFileName(const String& fileName);
    const String& CompressedFileName() const { return m_compressedFileName; }
    void SetCompressedFileName(const String& fileName);

    // A packed skin: a version above 3 or a length of 0 or less leaves the stored skin empty.
    void LoadFromCompressedFile(const String& fileName);
    void LoadFromCompressedStream(TStream& stream);  // from the stream's start
    void SaveToCompressedStream(TStream& stream);
    // Packs a skin source folder (its INI and pictures); an INI that is no skin's changes nothing.
    void LoadFromSkinFile(const String& iniFileName);

    // The form data "CompressedData": exactly the compressed bytes.
    void ReadData(TStream& stream);
    void WriteData(TStream& stream);

private:
    bool Designing() const;

    TMemoryStream m_compressedStream;
    String m_description;
    String m_fileName;
    String m_compressedFileName;
};
