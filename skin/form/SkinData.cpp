#include "skin/form/SkinData.h"

#include "skin/files/CompressedSkinList.h"
#include "skin/files/CompressedStoredSkin.h"
#include "skin/files/ResourceStrData.h"
#include "skin/form/DecodedSkin.h"
#include "skin/form/SkinBroadcastOrder.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/forms/Form.h"
#include "toolkit/forms/Screen.h"

#include <algorithm>
#include <optional>

namespace {

// The containers that exist, for telling a skin message's WParam from a stale or forged one. GUI
// thread only, like the containers. Never destroyed: the application, a static made before this
// list, frees the containers its forms own after the program's statics made later have gone.
std::vector<const TskSkinData*>& LiveContainers()
{
    static auto* containers = new std::vector<const TskSkinData*>;
    return *containers;
}

// The skin's form pictures and active pictures, each made as a bitmap when first asked for. A BMP
// file the bitmap reader refuses raises EInvalidGraphic here, at the load.
TskSkinData::TPictures TakePictures(const TStoredSkinImage& image)
{
    TskSkinData::TPictures pictures;
    for (std::size_t slot = 0; slot < kSkinPictureSlotCount; ++slot)
        pictures.Slots[slot] = TSkinBitmapOnDemand(image.Pictures[slot], image.Storage);
    pictures.ActivePictures.reserve(image.ActivePictures.size());
    for (const TBmpBytes& bmp : image.ActivePictures)
        pictures.ActivePictures.emplace_back(bmp, image.Storage);
    return pictures;
}

}  // namespace

TskSkinData::TskSkinData(TComponent* owner) : TComponent(owner)
{
    LiveContainers().push_back(this);
}

TskSkinData::~TskSkinData()
{
    BeginDestroy();
    auto& live = LiveContainers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    m_empty = true;
    ClearLists();
}

TskSkinData* TskSkinData::FromMessage(WPARAM wparam)
{
    for (const TskSkinData* container : LiveContainers()) {
        if (reinterpret_cast<WPARAM>(container) == wparam)
            return const_cast<TskSkinData*>(container);
    }
    return nullptr;
}

bool TskSkinData::Designing() const
{
    return ComponentState().Contains(csDesigning);
}

void TskSkinData::SetFormFlag(bool& flag, bool value, UINT message)
{
    if (value == flag)
        return;
    flag = value;
    if (!Designing() && !ComponentState().Contains(csLoading))
        Broadcast(message);
}

void TskSkinData::SetShowLayeredBorders(bool value)
{
    SetFormFlag(m_showLayeredBorders, value, WM_SKINDATA_LAYERBORDERS_CHANGED);
}

void TskSkinData::SetSkinnableForm(bool value)
{
    SetFormFlag(m_skinnableForm, value, WM_SKINDATA_SKINNABLEFORM_CHANGED);
}

void TskSkinData::SetResourceStrData(TskResourceStrData* strings)
{
    if (m_resourceStrData && m_resourceStrData != strings)
        m_resourceStrData->RemoveFreeNotification(this);
    m_resourceStrData = strings;
    if (strings)
        strings->FreeNotification(this);
    if (!Designing())
        Broadcast(WM_SKINDATA_STRINGS_CHANGED);
}

void TskSkinData::SetCompressedStoredSkin(TskCompressedStoredSkin* storedSkin)
{
    if (m_compressedStoredSkin && m_compressedStoredSkin != storedSkin)
        m_compressedStoredSkin->RemoveFreeNotification(this);
    m_compressedStoredSkin = storedSkin;
    if (!storedSkin)
        return;
    storedSkin->FreeNotification(this);
    if (!Designing() && !storedSkin->IsEmpty())
        LoadFromStoredSkin(storedSkin);
}

void TskSkinData::SetSkinList(TskCompressedSkinList* list)
{
    if (m_skinList && m_skinList != list)
        m_skinList->RemoveFreeNotification(this);
    m_skinList = list;
    if (!list)
        return;
    list->FreeNotification(this);
    if (!Designing() && m_skinIndex >= 0 && m_skinIndex < list->Skins()->Count())
        LoadFromStoredSkin(&list->Skins()->Items(m_skinIndex)->StoredSkin());
}

void TskSkinData::SetSkinIndex(int index)
{
    if (index == m_skinIndex)
        return;
    if (!m_skinList) {
        m_skinIndex = index;
        return;
    }
    if (index < 0 || index >= m_skinList->Skins()->Count())
        return;
    // The index names the skin in use: it changes only once the skin has loaded.
    if (!Designing())
        LoadFromStoredSkin(&m_skinList->Skins()->Items(index)->StoredSkin());
    m_skinIndex = index;
}

void TskSkinData::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_compressedStoredSkin)
        m_compressedStoredSkin = nullptr;
    if (component == m_resourceStrData)
        m_resourceStrData = nullptr;
    if (component == m_skinList)
        m_skinList = nullptr;
}

void TskSkinData::LoadFromStoredSkin(TskCompressedStoredSkin* storedSkin)
{
    if (!storedSkin || storedSkin->IsEmpty())
        return;
    LoadDecodedSkin([storedSkin] { return DecodeStoredSkin(storedSkin->CompressedStream()); });
}

void TskSkinData::LoadDecodedSkin(const TSkinDecode& decode)
{
    const bool wasEmpty = m_empty;
    m_empty = true;
    m_skinChanging = true;
    Broadcast(WM_SKINDATA_CHANGING);

    std::optional<TDecodedSkin> skin;
    std::optional<TPictures> pictures;
    try {
        skin = decode();
        if (skin)
            pictures = TakePictures(skin->Image);
    } catch (...) {
        // The previous skin was never touched: the forms go on painting with it.
        m_empty = wasEmpty;
        FinishLoad();
        throw;
    }
    if (skin) {
        ClearAll();
        m_pictures = std::move(*pictures);
        m_content.Adopt(std::move(skin->Content));
        m_empty = false;
    } else {
        m_empty = wasEmpty;  // an image version this reader does not know: the previous skin stays
    }
    FinishLoad();
}

void TskSkinData::FinishLoad()
{
    Broadcast(WM_SKINDATA_LOADED);
    m_skinChanging = false;
    Broadcast(WM_SKINDATA_CHANGED);
}

void TskSkinData::LoadFromCompressedFile(const String& fileName)
{
    auto storedSkin = std::make_unique<TskCompressedStoredSkin>(nullptr);
    storedSkin->LoadFromCompressedFile(fileName);
    if (!storedSkin->IsEmpty())
        LoadFromStoredSkin(storedSkin.get());
}

TBitmap* TskSkinData::ActivePicture(int index) const
{
    if (index < 0 || index >= ActivePictureCount())
        return nullptr;
    return m_pictures.ActivePictures[static_cast<std::size_t>(index)].Get();
}

void TskSkinData::ClearLists()
{
    m_content.ClearLists();
    m_pictures.ActivePictures.clear();
}

void TskSkinData::ClearAll()
{
    ClearLists();
    m_content.ClearAll();
    m_pictures = TPictures();
    m_empty = true;
}

void TskSkinData::Broadcast(UINT message)
{
    TskBroadcastSettings settings;
    if (auto* ownerForm = dynamic_cast<TForm*>(Owner()); ownerForm && ownerForm->HandleAllocated())
        settings.OwnerForm = reinterpret_cast<std::uintptr_t>(ownerForm->Handle());
    settings.ShowLayeredBorders = m_showLayeredBorders;
    settings.HasLayerFrame = m_content.HasLayerFrame();

    std::vector<TskBroadcastForm> forms;
    if (Screen) {
        for (int i = 0; i < Screen->FormCount(); ++i) {
            TForm* form = Screen->Forms(i);
            if (form->HandleAllocated())
                forms.push_back({reinterpret_cast<std::uintptr_t>(form->Handle()), form->ClassName()});
        }
    }
    for (std::uintptr_t window : SkinBroadcastOrder(forms, settings)) {
        // A form's handler may close another form: send only to windows that are still there.
        if (::IsWindow(reinterpret_cast<HWND>(window)))
            ::SendMessageW(reinterpret_cast<HWND>(window), message, reinterpret_cast<WPARAM>(this), kSkinMessageLParam);
    }
}
