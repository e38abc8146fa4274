// Time to show a folder in the file list view against a plain FindFirstFile enumeration of it in the
// same process, each the best of ROUNDS (default 7), in milliseconds.
//   shelllist_bench FOLDER [ROUNDS]
// "list" opens the folder in a shown report-style list view (after its parent, so that it is opened
// afresh each round) and paints its first page; the parts below it are the same open without the
// paint, a repaint of the first page with every row's texts and icon known, the shell's enumeration
// alone, and the list's fill (enumerate, wrap, mask, sort) without painting.
#include "skin/shell/ShellFolder.h"
#include "skin/shell/ShellListView.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

double BestMilliseconds(int rounds, const std::function<void()>& work)
{
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

int EnumerateWithFindFirstFile(const std::wstring& folder)
{
    WIN32_FIND_DATAW record;
    HANDLE found = ::FindFirstFileW((folder + L"\\*").c_str(), &record);
    if (found == INVALID_HANDLE_VALUE)
        return 0;
    int count = 0;
    do
        ++count;
    while (::FindNextFileW(found, &record));
    ::FindClose(found);
    return count;
}

void PumpPending()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: shelllist_bench FOLDER [ROUNDS]\n");
        return 2;
    }
    const std::wstring folder = argv[1];
    const int rounds = argc > 2 ? std::max(1, _wtoi(argv[2])) : 7;
    try {
        TForm form(nullptr);
        form.SetBounds(0, 0, 640, 480);
        form.Show();
        auto* list = new TskSkinFileListView(&form);
        list->SetParent(&form);
        list->SetBounds(0, 0, 640, 480);
        list->SetViewStyle(vsReport);
        PumpPending();
        TIdList folderId = ParsePath(folder);
        TIdList parentId = IdListCopy(folderId.Get());
        IdListStripLast(parentId.Get());

        int files = 0;
        const double plain = BestMilliseconds(rounds, [&] { files = EnumerateWithFindFirstFile(folder); });
        const double shown = BestMilliseconds(rounds, [&] {
            list->OpenIdList(parentId.Get());
            list->OpenIdList(folderId.Get());
            ::UpdateWindow(list->Handle());
        });
        const int rows = list->ItemCount();
        const double opened = BestMilliseconds(rounds, [&] {
            list->OpenIdList(parentId.Get());
            list->OpenIdList(folderId.Get());
        });
        const double painted = BestMilliseconds(rounds, [&] {
            ::InvalidateRect(list->Handle(), nullptr, TRUE);
            ::UpdateWindow(list->Handle());
        });
        auto folderObject = CreateFolderFromIdList(folderId.Get());
        const double shellEnumeration = BestMilliseconds(rounds, [&] {
            EnumerateChildren(folderObject->FolderIntf(), nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
        });
        const double fill = BestMilliseconds(rounds, [&] { list->FillItems(); });
        std::printf("folder of %d entries, %d rows\n", files, rows);
        std::printf("FindFirstFile enumeration  %9.2f ms\n", plain);
        std::printf("list: open and paint       %9.2f ms\n", shown);
        std::printf("  open without painting    %9.2f ms\n", opened);
        std::printf("  painting the first page  %9.2f ms\n", painted);
        std::printf("  shell enumeration alone  %9.2f ms\n", shellEnumeration);
        std::printf("  fill without painting    %9.2f ms\n", fill);
        std::printf("ratio list / enumeration   %9.2f\n", shown / plain);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
    return 0;
}
