#include "skin/controls/SkinPictureEntry.h"

#include "skin/controls/SkinControlSupport.h"
#include "skin/files/SkinDataControl.h"
#include "toolkit/graphics/Font.h"

TskSkinPictureEntry::TskSkinPictureEntry() : DefaultFont(std::make_unique<TFont>())
{
    DefaultFont->SetName(L"Arial");
    DefaultFont->SetHeight(14);
}

TskSkinPictureEntry::~TskSkinPictureEntry() = default;

void TskSkinPictureEntry::Load(TskSkinData* skinData, int skinIndex, int& cursorIndex)
{
    auto* entry = dynamic_cast<TskDataSkinCustomControl*>(SkinEntryAt(skinData, skinIndex));
    if (!entry) {
        Geometry.ResizeKind = skrFixed;
        Picture = nullptr;
        MaskPicture = nullptr;
        return;
    }
    Geometry.CopyFrom(*entry);
    cursorIndex = entry->cursorindex;
    Picture = SkinPictureAt(skinData, entry->pictureindex);
    MaskPicture = SkinPictureAt(skinData, entry->maskpictureindex);
}
