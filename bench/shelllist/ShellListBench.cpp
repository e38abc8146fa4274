// Time to show a folder in the file list view against a plain FindFirstFile enumeration of it in the
// same process, the two interleaved round by round; medians with their spread, in milliseconds.
//   shelllist_bench FOLDER [ROUNDS]
// "list" opens the folder in a shown report-style list view (after its parent, so that it is opened
// afresh each round) and paints its first page; its two parts are the open (enumerate, wrap, mask,
// order the first page) and that first paint (the shown rows' names, icons and columns asked for
// the first time). "settled" adds the messages waiting after it (the order of the rows beyond the
// first page, where the listing did not come in the shell's order).
// Then, each against the same reference: a repaint of the first page with every shown row's texts
// and icon known, the shell's enumeration alone, and the list's fill without painting.
#include "common/BenchStats.h"
#include "skin/shell/ShellFolder.h"
#include "skin/shell/ShellListView.h"
#include "toolkit/forms/Application.h"
#include "toolkit/forms/Form.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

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
    const int rounds = argc > 2 ? std::max(1, _wtoi(argv[2])) : 15;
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
        auto folderObject = CreateFolderFromIdList(folderId.Get());

        int files = 0;
        std::vector<double> shown, openParts, paintParts, settled;
        bench::TInterleavedBench bench;
        bench.Add("enumeration", [&] { files = EnumerateWithFindFirstFile(folder); });
        bench.Add("list", [&] {
            const double start = bench::NowSeconds();
            list->OpenIdList(parentId.Get());
            list->OpenIdList(folderId.Get());
            const double opened = bench::NowSeconds();
            ::UpdateWindow(list->Handle());
            const double painted = bench::NowSeconds();
            PumpPending();
            shown.push_back((painted - start) * 1000.0);
            openParts.push_back((opened - start) * 1000.0);
            paintParts.push_back((painted - opened) * 1000.0);
            settled.push_back((bench::NowSeconds() - start) * 1000.0);
        });
        // Right after the list: the rows it painted are known.
        bench.Add("repaint", [&] {
            ::InvalidateRect(list->Handle(), nullptr, TRUE);
            ::UpdateWindow(list->Handle());
        });
        bench.Add("shell enumeration", [&] {
            EnumerateChildren(folderObject->FolderIntf(), nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
        });
        bench.Add("fill", [&] { list->FillItems(); });
        bench.Run(rounds, 0);
        shown.erase(shown.begin());  // the warm-up's
        openParts.erase(openParts.begin());
        paintParts.erase(paintParts.begin());
        settled.erase(settled.begin());

        const std::vector<double> reference = bench.Milliseconds("enumeration");
        std::printf("folder of %d entries, %d rows\n", files, list->ItemCount());
        bench::PrintMachineLoad();
        bench::PrintSummary("FindFirstFile enumeration ms", bench::Summarize(reference));
        bench::PrintSummary("list: open and paint ms     ", bench::Summarize(shown));
        bench::PrintSummary("  open ms                   ", bench::Summarize(openParts));
        bench::PrintSummary("  first paint ms            ", bench::Summarize(paintParts));
        bench::PrintSummary("list: settled ms            ", bench::Summarize(settled));
        bench::PrintSummary("shell enumeration alone ms  ", bench::Summarize(bench.Milliseconds("shell enumeration")));
        bench::PrintSummary("fill without painting ms    ", bench::Summarize(bench.Milliseconds("fill")));
        bench::PrintSummary("repaint, rows known ms      ", bench::Summarize(bench.Milliseconds("repaint")));
        bench::PrintRatio("ratio list / enumeration", shown, reference);
        bench::PrintRatio("ratio settled / enumeration", settled, reference);
        bench::PrintRatio("ratio fill / enumeration", bench.Milliseconds("fill"), reference);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
    return 0;
}
