#pragma once
// The small file-selection controls: a list box of the files and folders of one folder that match a
// mask (folders in brackets), kept in step with an edit box and a filter combo box, and the combo
// box that turns a filter text into a list of file types. Paths are resolved against the list's
// Directory; the process's current directory is never changed, so no other window's relative paths
// move under it.
#include "rtl/Exceptions.h"
#include "rtl/Set.h"
#include "skin/edits/SkinComboBox.h"
#include "skin/edits/SkinListBox.h"

#include <vector>

class TEdit;
class TskSkinFilterComboBox;

// A folder that cannot be entered or read.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// The path has a readable attribute set with the directory bit.
bool IsExistingDirectory(const String& path);
// The full path of a folder named relative to the current directory, as the shell wants it (it
// parses only full paths); a full path comes back as it is, an empty text empty.
String FullFolderPath(const String& path);

enum TskFileAttr { skftReadOnly, skftHidden, skftSystem, skftVolumeID, skftDirectory, skftArchive, skftNormal };
using TskFileType = TSet<TskFileAttr>;

class TskSkinFileListBox : public TskSkinListBox {
public:
    explicit TskSkinFileListBox(TComponent* owner);

    const String& Directory() const { return m_directory; }
    // Resolved against the current Directory; raises EInOutError (Directory kept) when it is no folder.
    void SetDirectory(const String& path);
    const String& Mask() const { return m_mask; }
    void SetMask(const String& value);
    TskFileType FileType() const { return m_fileType; }
    void SetFileType(TskFileType value);
    TEdit* FileEdit() const { return m_fileEdit; }
    void SetFileEdit(TEdit* value);
    TskSkinFilterComboBox* FilterCombo() const { return m_filterCombo; }
    int LastIndex() const { return m_lastIndex; }

    // The selected entry joined to Directory (a folder entry keeps its brackets); empty with none.
    virtual String GetFileName();
    // A typed entry: a folder moves there, a mask with "*" or "?" becomes the Mask, a name
    // is selected (and becomes the Mask when it is a file the mask hid).
    virtual void SetFileName(const String& text);
    virtual void ReadFileNames();
    virtual void Change();

    String SelectedEntry() const;
    void SelectEntry(const String& name);

    TNotifyEvent OnChange;

    void ListBoxClick() override;

protected:
    void CreateWnd() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TskSkinFilterComboBox;
    String m_directory;
    String m_mask = L"*.*";
    TskFileType m_fileType{skftNormal};
    TEdit* m_fileEdit = nullptr;
    TskSkinFilterComboBox* m_filterCombo = nullptr;
    int m_lastIndex = -1;
};

class TskSkinFilterComboBox : public TskSkinComboBox {
public:
    static const wchar_t* const kDefaultFilter;

    explicit TskSkinFilterComboBox(TComponent* owner);

    const String& Filter() const { return m_filter; }
    void SetFilter(const String& value);
    TskSkinFileListBox* FileList() const { return m_fileList; }
    void SetFileList(TskSkinFileListBox* value);
    const std::vector<String>& MaskList() const { return m_maskList; }

    // The selected entry's mask; with entries but none selected the last one is selected first;
    // "*.*" with no entries.
    String CurrentMask();
    void ParseFilter();

    void Change() override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    String m_filter = kDefaultFilter;
    TskSkinFileListBox* m_fileList = nullptr;
    std::vector<String> m_maskList;
};
