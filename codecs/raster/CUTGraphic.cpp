#include "codecs/raster/CUTGraphic.h"

#include "rtl/FileNames.h"
#include "rtl/FileStream.h"
#include "rtl/FileSystem.h"

void TCUTGraphic::LoadFromFile(const String& fileName)
{
    m_paletteFile = ChangeFileExt(fileName, L".pal");
    TReaderGraphic<TCutReader>::LoadFromFile(fileName);
}

void TCUTGraphic::PrepareReader(TCutReader& reader)
{
    if (m_paletteFile.empty() || !FileExists(m_paletteFile)) {
        reader.SetPaletteFile(std::nullopt);
        return;
    }
    TFileStream file(m_paletteFile, fmOpenRead | fmShareDenyNone);
    // The entries of 256 colours fit in the first four blocks.
    std::vector<std::uint8_t> bytes(std::size_t(std::min<std::int64_t>(file.Size(), 4096)));
    file.ReadBuffer(bytes.data(), std::int64_t(bytes.size()));
    reader.SetPaletteFile(std::move(bytes));
}
