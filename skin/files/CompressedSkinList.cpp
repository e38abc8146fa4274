#include "skin/files/CompressedSkinList.h"

#include "rtl/Conversions.h"
#include "rtl/FileNames.h"

TskSkinListItem::TskSkinListItem(TCollection* collection)
    : TCollectionItem(collection), m_storedSkin(std::make_unique<TskCompressedStoredSkin>(nullptr))
{
    m_name = L"skSkin" + IntToStr(Index());
}

void TskSkinListItem::Assign(TPersistent* source)
{
    auto* other = dynamic_cast<TskSkinListItem*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    m_description = other->m_description;
    m_fileName = other->m_fileName;
    m_compressedFileName = other->m_compressedFileName;
    m_name = other->m_name;
    TMemoryStream& mine = m_storedSkin->CompressedStream();
    TMemoryStream& theirs = other->m_storedSkin->CompressedStream();
    mine.Clear();
    mine.WriteBuffer(theirs.Memory(), theirs.Size());
    mine.SetPosition(0);
}

bool TskSkinListItem::ListDesigning() const
{
    const auto* items = dynamic_cast<const TskSkinListItems*>(Collection());
    const TskCompressedSkinList* list = items ? items->List() : nullptr;
    return list && list->ComponentState().Contains(csDesigning) && !list->ComponentState().Contains(csLoading);
}

void TskSkinListItem::SetFileName(const String& fileName)
{
    if (!ListDesigning()) {
        m_fileName = fileName;
        return;
    }
    m_storedSkin->LoadFromSkinFile(fileName);
    m_fileName = ExtractFileName(fileName);
}

void TskSkinListItem::SetCompressedFileName(const String& fileName)
{
    if (!ListDesigning()) {
        m_compressedFileName = fileName;
        return;
    }
    m_storedSkin->LoadFromCompressedFile(fileName);
    m_compressedFileName = ExtractFileName(fileName);
}

TskSkinListItems::TskSkinListItems(TskCompressedSkinList* list)
    : TCollection(ItemClassOf<TskSkinListItem>(), list), m_list(list)
{
}

TskCompressedSkinList::TskCompressedSkinList(TComponent* owner) : TComponent(owner), m_skins(this)
{
}
