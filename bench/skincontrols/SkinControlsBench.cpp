// Best times of painting a form of 50 skinned controls into a memory DC against a plain BitBlt of the
// same area in the same process:
//   skincontrols_bench SKIN.skn [ROUNDS]
// The form: a 640 x 400 panel holding 25 push buttons (75 x 25, each with a caption) and 25 labels,
// painted whole (PaintTo: the panel, its labels and every button window) into a 24-bit memory
// bitmap, once with the skin loaded and once without a skin (the plain looks). The second form,
// of the same size, holds the panels, boxes and ranges (PanelsAndRangesForm.h), measured the same way.
#include "PanelsAndRangesForm.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCustomControl.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/form/SkinData.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/forms/Form.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;
int g_rounds = 15;

double Best(const std::function<void()>& work)
{
    double best = 1e30;
    for (int i = 0; i < g_rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

void Report(const char* name, double ours, double reference)
{
    std::printf("%-30s %9.3f %9.3f %8.1f\n", name, ours, reference, ours / reference);
}

class TPanel : public TskSkinCustomControl {
public:
    using TskSkinCustomControl::TskSkinCustomControl;
};

std::unique_ptr<TBitmap> Canvas24()
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(kWidth, kHeight);
    return bitmap;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: skincontrols_bench SKIN.skn [ROUNDS]\n");
        return 2;
    }
    if (argc > 2)
        g_rounds = std::max(1, _wtoi(argv[2]));
    Application->Initialize();
    TskSkinData skin(nullptr);
    skin.LoadFromCompressedFile(argv[1]);

    TForm form(nullptr);
    form.SetBounds(0, 0, kWidth + 40, kHeight + 60);
    auto* panel = new TPanel(&form);
    panel->SetControlStyle(panel->ControlStyle() | csAcceptsControls);
    panel->SetParent(&form);
    panel->SetBounds(0, 0, kWidth, kHeight);
    std::vector<TskSkinButton*> buttons;
    std::vector<TskSkinStdLabel*> labels;
    for (int i = 0; i < 25; ++i) {
        const int column = i % 5, row = i / 5;
        auto* button = new TskSkinButton(&form);
        button->SetParent(panel);
        button->SetBounds(20 + column * 120, 20 + row * 75, 75, 25);
        button->SetCaption(L"Button " + std::to_wstring(i + 1));
        buttons.push_back(button);
        auto* label = new TskSkinStdLabel(&form);
        label->SetParent(panel);
        label->SetBounds(20 + column * 120, 52 + row * 75, 10, 10);
        label->SetCaption(L"Label " + std::to_wstring(i + 1));
        labels.push_back(label);
    }
    auto* rangesPanel = new TPanel(&form);
    rangesPanel->SetControlStyle(rangesPanel->ControlStyle() | csAcceptsControls);
    rangesPanel->SetParent(&form);
    rangesPanel->SetBounds(0, 0, kWidth, kHeight);
    TPanelsAndRangesForm ranges(&form, rangesPanel);
    rangesPanel->SetVisible(false);
    form.Show();

    auto target = Canvas24();
    auto source = Canvas24();
    const HDC targetDC = target->Canvas()->Handle();
    const HDC sourceDC = source->Canvas()->Handle();
    const double blit = Best([&] {
        ::BitBlt(targetDC, 0, 0, kWidth, kHeight, sourceDC, 0, 0, SRCCOPY);
        ::GdiFlush();
    });
    auto paint = [&] {
        panel->PaintTo(targetDC, 0, 0);
        ::GdiFlush();
    };

    std::printf("%-30s %9s %9s %8s\n", "paint into a memory DC", "ours ms", "BitBlt ms", "ratio");
    for (auto* button : buttons)
        button->SetSkinData(&skin);
    for (auto* label : labels)
        label->SetSkinData(&skin);
    Report("50 controls, skin Office2007", Best(paint), blit);
    for (auto* label : labels)
        label->SetVisible(false);
    Report("25 buttons, skin Office2007", Best(paint), blit);
    for (auto* label : labels)
        label->SetVisible(true);
    for (auto* button : buttons)
        button->SetVisible(false);
    Report("25 labels, skin Office2007", Best(paint), blit);
    for (auto* button : buttons)
        button->SetVisible(true);
    for (auto* button : buttons)
        button->SetSkinData(nullptr);
    for (auto* label : labels)
        label->SetSkinData(nullptr);
    Report("50 controls, no skin", Best(paint), blit);

    panel->SetVisible(false);
    rangesPanel->SetVisible(true);
    auto paintRanges = [&] {
        rangesPanel->PaintTo(targetDC, 0, 0);
        ::GdiFlush();
    };
    ranges.SetSkinData(&skin);
    Report("panels and ranges, Office2007", Best(paintRanges), blit);
    ranges.ShowViews(false);
    Report("  without the views", Best(paintRanges), blit);
    ranges.ShowViews(true);
    ranges.ShowOthers(false);
    Report("  the views alone", Best(paintRanges), blit);
    ranges.ShowOthers(true);
    ranges.SetSkinData(nullptr);
    Report("panels and ranges, no skin", Best(paintRanges), blit);
    return 0;
}
