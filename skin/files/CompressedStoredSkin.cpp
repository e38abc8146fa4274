#include "skin/files/CompressedStoredSkin.h"

#include "rtl/FileNames.h"
#include "skin/files/PackedSkinFile.h"
#include "skin/files/SkinFolderPacking.h"

TskCompressedStoredSkin::TskCompressedStoredSkin(TComponent* owner) : TComponent(owner)
{
}

bool TskCompressedStoredSkin::Designing() const
{
    return ComponentState().Contains(csDesigning) && !ComponentState().Contains(csLoading);
}

void TskCompressedStoredSkin::SetFileName(const String& fileName)
{
    if (!Designing()) {
        m_fileName = fileName;
        return;
    }
    LoadFromSkinFile(fileName);
    m_fileName = ExtractFileName(fileName);
}

void TskCompressedStoredSkin::SetCompressedFileName(const String& fileName)
{
    if (!Designing()) {
        m_compressedFileName = fileName;
        return;
    }
    LoadFromCompressedFile(fileName);
    m_compressedFileName = ExtractFileName(fileName);
}

void TskCompressedStoredSkin::LoadFromCompressedFile(const String& fileName)
{
    ReadPackedSkinFile(fileName, m_compressedStream);
}

void TskCompressedStoredSkin::LoadFromCompressedStream(TStream& stream)
{
    m_compressedStream.Clear();
    stream.SetPosition(0);
    ReadPackedSkin(stream, m_compressedStream);
}

void TskCompressedStoredSkin::SaveToCompressedStream(TStream& stream)
{
    WritePackedSkin(stream, m_compressedStream);
}

void TskCompressedStoredSkin::LoadFromSkinFile(const String& iniFileName)
{
    PackSkinFolder(iniFileName, m_compressedStream);
}

void TskCompressedStoredSkin::ReadData(TStream& stream)
{
    m_compressedStream.Clear();
    // CopyFrom takes a count of 0 for "the whole stream from its start".
    if (const std::int64_t left = stream.Size() - stream.Position(); left > 0)
        m_compressedStream.CopyFrom(stream, left);
    m_compressedStream.SetPosition(0);
}

void TskCompressedStoredSkin::WriteData(TStream& stream)
{
    stream.WriteBuffer(m_compressedStream.Memory(), m_compressedStream.Size());
}
