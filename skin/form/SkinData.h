#pragma once
// The skin container: one skin at a time for a whole program. It loads a skin from a stored skin,
// a packed skin file or an item of a skin list, keeps its pictures and everything its INI says
// (TskSkinIniContent), and tells every form of the process about each change by skin messages.
// Skinned forms and controls link to one container and look their elements up by name.
//
// A load never leaves the forms without a skin to paint with: the new skin is read completely before
// it replaces the old one, so a damaged, truncated or unknown skin keeps the previous skin, and every
// load ends with SkinChanging cleared and WM_SKINDATA_LOADED and WM_SKINDATA_CHANGED sent. A read
// error then reaches the caller as its exception.
#include "rtl/String.h"
#include "skin/files/SkinBitmaps.h"
#include "skin/form/SkinIniContent.h"
#include "toolkit/objects/Classes.h"

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TBitmap;
class TskCompressedSkinList;
class TskCompressedStoredSkin;
class TskResourceStrData;
struct TDecodedSkin;

// Skin messages: WParam is the sending container (compare it, see TskSkinData::FromMessage), LParam 1000.
constexpr UINT WM_SKINDATA_CHANGING = 1225;
constexpr UINT WM_SKINDATA_LOADED = 1226;
constexpr UINT WM_SKINDATA_CHANGED = 1227;
constexpr UINT WM_SKINDATA_STRINGS_CHANGED = 1274;
constexpr UINT WM_SKINDATA_SKINNABLEFORM_CHANGED = 1294;
constexpr UINT WM_SKINDATA_LAYERBORDERS_CHANGED = 1427;
constexpr LPARAM kSkinMessageLParam = 1000;

class TskSkinData : public TComponent {
public:
    explicit TskSkinData(TComponent* owner);
    ~TskSkinData() override;

    // The living container a skin message's WParam names, or nullptr. The WParam is only compared
    // with the containers that exist: a stale or forged value is never followed.
    static TskSkinData* FromMessage(WPARAM wparam);

    // Published properties.
    bool AnimationForAllWindows() const { return m_animationForAllWindows; }
    void SetAnimationForAllWindows(bool value) { m_animationForAllWindows = value; }
    bool ShowLayeredBorders() const { return m_showLayeredBorders; }
    void SetShowLayeredBorders(bool value);
    bool SkinnableForm() const { return m_skinnableForm; }
    void SetSkinnableForm(bool value);
    bool EnableSkinEffects() const { return m_enableSkinEffects; }
    void SetEnableSkinEffects(bool value) { m_enableSkinEffects = value; }
    bool ShowButtonGlowFrames() const { return m_showButtonGlowFrames; }
    void SetShowButtonGlowFrames(bool value) { m_showButtonGlowFrames = value; }
    bool ShowCaptionButtonGlowFrames() const { return m_showCaptionButtonGlowFrames; }
    void SetShowCaptionButtonGlowFrames(bool value) { m_showCaptionButtonGlowFrames = value; }
    TskCompressedStoredSkin* CompressedStoredSkin() const { return m_compressedStoredSkin; }
    // Loads a non-empty stored skin at once; none keeps the current skin.
    void SetCompressedStoredSkin(TskCompressedStoredSkin* storedSkin);
    TskResourceStrData* ResourceStrData() const { return m_resourceStrData; }
    // Tells the forms to refresh their texts, also when the link is cleared.
    void SetResourceStrData(TskResourceStrData* strings);
    TskCompressedSkinList* SkinList() const { return m_skinList; }
    void SetSkinList(TskCompressedSkinList* list);
    int SkinIndex() const { return m_skinIndex; }
    // With a list, an index outside it is ignored and the old one stays.
    void SetSkinIndex(int index);

    // Decodes the stored skin and builds it (LoadDecodedSkin).
    void LoadFromStoredSkin(TskCompressedStoredSkin* storedSkin);
    // Builds the skin a decode gives: its bitmaps and content replace the current skin. The decode
    // is called between WM_SKINDATA_CHANGING and WM_SKINDATA_LOADED, so its error ends the load as a
    // damaged skin does. Nothing from it keeps the current skin.
    using TSkinDecode = std::function<std::optional<TDecodedSkin>()>;
    void LoadDecodedSkin(const TSkinDecode& decode);
    // A packed skin file; a missing file raises the runtime's file-open error and changes nothing.
    void LoadFromCompressedFile(const String& fileName);

    int GetControlIndex(const String& name) const { return m_content.GetControlIndex(name); }
    int GetObjectIndex(const String& name) const { return m_content.GetObjectIndex(name); }
    int GetAreaIndex(const String& name) const { return m_content.GetAreaIndex(name); }

    // Sends message to the forms (SkinBroadcastOrder.h), each handling it before the next gets it.
    void Broadcast(UINT message);

    void ClearLists();
    void ClearAll();

    // The skin.
    bool Empty() const { return m_empty; }
    bool SkinChanging() const { return m_skinChanging; }
    static constexpr int CursorBase = 1;
    const TskSkinIniContent& Content() const { return m_content; }
    TskSkinIniContent& Content() { return m_content; }
    const TskFormInfo& FormInfo() const { return m_content.FormInfo; }
    TskSkinColors& SkinColors() { return m_content.SkinColors; }
    std::vector<std::unique_ptr<TskDataSkinObject>>& ObjectList() { return m_content.ObjectList; }
    std::vector<std::unique_ptr<TskDataSkinControl>>& ControlList() { return m_content.ControlList; }
    std::vector<std::unique_ptr<TskDataSkinArea>>& AreaList() { return m_content.AreaList; }
    // The pictures are made as bitmaps when first asked for (TSkinBitmapOnDemand); never null,
    // empty bitmaps stand for absent ones.
    TBitmap* Picture() const { return m_pictures.Slot(TSkinPictureSlot::Picture); }
    TBitmap* InactivePicture() const { return m_pictures.Slot(TSkinPictureSlot::InactivePicture); }
    TBitmap* Mask() const { return m_pictures.Slot(TSkinPictureSlot::Mask); }
    TBitmap* RollUpPicture() const { return m_pictures.Slot(TSkinPictureSlot::RollUpPicture); }
    TBitmap* RollUpMask() const { return m_pictures.Slot(TSkinPictureSlot::RollUpMask); }
    // nullptr for an index that names no active picture.
    TBitmap* ActivePicture(int index) const;
    int ActivePictureCount() const { return static_cast<int>(m_pictures.ActivePictures.size()); }

    // The pictures of a skin.
    struct TPictures {
        std::array<TSkinBitmapOnDemand, kSkinPictureSlotCount> Slots;
        std::vector<TSkinBitmapOnDemand> ActivePictures;

        TBitmap* Slot(TSkinPictureSlot slot) const { return Slots[static_cast<std::size_t>(slot)].Get(); }
    };

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool Designing() const;
    // A flag the forms act on: a change is broadcast (not while designed or streamed in).
    void SetFormFlag(bool& flag, bool value, UINT message);
    void FinishLoad();

    bool m_animationForAllWindows = false;
    bool m_showLayeredBorders = true;
    bool m_skinnableForm = true;
    bool m_enableSkinEffects = true;
    bool m_showButtonGlowFrames = true;
    bool m_showCaptionButtonGlowFrames = true;
    TskCompressedStoredSkin* m_compressedStoredSkin = nullptr;
    TskResourceStrData* m_resourceStrData = nullptr;
    TskCompressedSkinList* m_skinList = nullptr;
    int m_skinIndex = 0;

    bool m_empty = true;
    bool m_skinChanging = false;
    TskSkinIniContent m_content;
    TPictures m_pictures;
};
