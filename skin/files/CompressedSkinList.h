#pragma once
// Several stored skins kept together with a form; the skin container can load one of them by index.
#include "rtl/Collection.h"
#include "rtl/String.h"
#include "skin/files/CompressedStoredSkin.h"
#include "toolkit/objects/Classes.h"

#include <memory>

class TskCompressedSkinList;

class TskSkinListItem : public TCollectionItem {
public:
    // Named "skSkin" and its index at creation.
    explicit TskSkinListItem(TCollection* collection);

    void Assign(TPersistent* source) override;
    String DisplayName() const override { return m_name; }

    TskCompressedStoredSkin& StoredSkin() { return *m_storedSkin; }
    const String& Description() const { return m_description; }
    void SetDescription(const String& description) { m_description = description; }
    const String& Name() const { return m_name; }
    void SetName(const String& name) { m_name = name; }
    // While the list is designed (not streamed in): pack the named skin INI's folder, or read the
    // named packed file, into the item's stored skin and keep only the file-name part.
    const String& FileName() const { return m_fileName; }
    void SetFileName(const String& fileName);
    const String& CompressedFileName() const { return m_compressedFileName; }
    void SetCompressedFileName(const String& fileName);

    // The form data "Skin": the stored skin as a packed skin.
    void ReadSkin(TStream& stream) { m_storedSkin->LoadFromCompressedStream(stream); }
    void WriteSkin(TStream& stream) { m_storedSkin->SaveToCompressedStream(stream); }

private:
    bool ListDesigning() const;

    std::unique_ptr<TskCompressedStoredSkin> m_storedSkin;
    String m_description;
    String m_fileName;
    String m_compressedFileName;
    String m_name;
};

class TskSkinListItems : public TCollection {
public:
    explicit TskSkinListItems(TskCompressedSkinList* list);
    TskSkinListItem* Items(int index) const { return static_cast<TskSkinListItem*>(TCollection::Items(index)); }
    TskSkinListItem* Add() { return static_cast<TskSkinListItem*>(TCollection::Add()); }
    TskCompressedSkinList* List() const { return m_list; }

private:
    TskCompressedSkinList* m_list;
};

class TskCompressedSkinList : public TComponent {
public:
    explicit TskCompressedSkinList(TComponent* owner);

    TskSkinListItems* Skins() { return &m_skins; }
    // Copies the items.
    void SetSkins(TskSkinListItems* skins) { m_skins.Assign(skins); }

private:
    TskSkinListItems m_skins;
};
