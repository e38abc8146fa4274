#include "skin/form/tests/SkinObjectTesting.h"

#include "rtl/Conversions.h"
#include "skin/files/CompressedStoredSkin.h"
#include "skin/files/SkinDataObject.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Canvas.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

std::string ToLog(const String& text) { return StringToUtf8(text); }

TFakeObjectHost::TFakeObjectHost(TComponent* owner, int width, int height) : TComponent(owner)
{
    surface.SetPixelFormat(pf24bit);
    surface.SetSize(width, height);
}

TFakeObjectHost::~TFakeObjectHost() = default;

void TFakeObjectHost::CreateObjects()
{
    objects.clear();
    for (auto& description : skinData->ObjectList())
        if (auto object = CreateActiveSkinObject(this, description.get()))
            objects.push_back(std::move(object));
}

TskActiveSkinObject* TFakeObjectHost::Find(const String& idName) const
{
    for (const auto& object : objects)
        if (object->IDName == idName)
            return object.get();
    return nullptr;
}

bool TFakeObjectHost::MorphTick()
{
    bool any = false;
    for (const auto& object : objects)
        if (object->CanMorph() && object->IsMorphing()) {
            object->DoMorph();
            any = true;
        }
    if (!any)
        morphTimer = false;
    return any;
}

int TFakeObjectHost::RunMorphTimer(int maxTicks)
{
    int ticks = 0;
    while (morphTimer && ticks < maxTicks && MorphTick())
        ++ticks;
    return ticks;
}

void TFakeObjectHost::FullPaint(TColor background)
{
    surface.Canvas()->Brush()->SetColor(background);
    surface.Canvas()->FillRect({0, 0, surface.Width(), surface.Height()});
    for (const auto& object : objects)
        object->Draw(surface.Canvas(), false);
}

COLORREF TFakeObjectHost::Pixel(int x, int y) { return ColorToRGB(surface.Canvas()->Pixels(x, y)); }

bool TFakeObjectHost::Logged(const std::string& entry) const
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

int TFakeObjectHost::LogCount(const std::string& entry) const
{
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

void TFakeObjectHost::RedrawObject(TskActiveSkinObject* object)
{
    ++redraws;
    object->Draw(surface.Canvas(), true);
}

void TFakeObjectHost::DrawSmallIcon(TCanvas* canvas, int x, int y)
{
    canvas->Brush()->SetColor(static_cast<TColor>(RGB(1, 2, 3)));
    canvas->FillRect({x, y, x + 16, y + 16});
    log.push_back("icon");
}

void TFakeObjectHost::ShowGlowLayer(TskGlowLayer layer, TPoint, int, TBitmap*, TBitmap*)
{
    glowShown[static_cast<int>(layer)] = true;
    log.push_back(layer == TskGlowLayer::Objects ? "glow" : "menuglow");
}

void TFakeObjectHost::HideGlowLayer(TskGlowLayer layer)
{
    glowShown[static_cast<int>(layer)] = false;
}

void TFakeObjectHost::TestActiveObject(int, int, bool)
{
    log.push_back("leavehover");
    for (const auto& object : objects)
        if (object->MouseIn)
            object->MouseLeave();
}

void TFakeObjectHost::SetWindowState(TWindowState newState)
{
    state = newState;
    log.push_back("state:" + std::to_string(static_cast<int>(newState)));
}

void TFakeObjectHost::SetRollUpState(bool value)
{
    rolledUp = value;
    log.push_back(value ? "rollup" : "rolldown");
}

void TFakeObjectHost::PopupObjectMenu(const TskObjectMenuPopup& popup)
{
    popups.push_back(popup);
    log.push_back("popup");
}

void TFakeObjectHost::BeginClientDrag(int x, int y)
{
    log.push_back("drag:" + std::to_string(x) + "," + std::to_string(y));
}

void TFakeObjectHost::DoMouseDownEvent(const String& idName, int, int, const TRect&, TMouseButton)
{
    log.push_back("down:" + ToLog(idName));
}

void TFakeObjectHost::DoMouseUpEvent(const String& idName, int, int, const TRect&, TMouseButton)
{
    log.push_back("up:" + ToLog(idName));
}

void TFakeObjectHost::DoMouseMoveEvent(const String& idName, int, int, const TRect&)
{
    log.push_back("move:" + ToLog(idName));
}

void TFakeObjectHost::DoMouseEnterEvent(const String& idName) { log.push_back("enter:" + ToLog(idName)); }

void TFakeObjectHost::DoMouseLeaveEvent(const String& idName) { log.push_back("leave:" + ToLog(idName)); }

void TFakeObjectHost::DoPaintEvent(const String& idName, TCanvas*, const TRect&)
{
    log.push_back("paint:" + ToLog(idName));
}

void TFakeObjectHost::DoSwitchChangeState(const String& idName, TSwitchState newState)
{
    log.push_back("switch:" + ToLog(idName) + "=" + std::to_string(static_cast<int>(newState)));
}

void TFakeObjectHost::DoTrackBarChangeValue(const String& idName, int value)
{
    log.push_back("track:" + ToLog(idName) + "=" + std::to_string(value));
}

void TFakeObjectHost::DoFrameRegulatorChangeValue(const String& idName, int value)
{
    log.push_back("regulator:" + ToLog(idName) + "=" + std::to_string(value));
}

bool TFakeObjectHost::DoObjectCommand(TStdCommand command)
{
    log.push_back("command:" + std::to_string(static_cast<int>(command)));
    return onObjectCommand && onObjectCommand(command);
}

void TFakeObjectHost::DoGetObjectRestoreMode(TStdCommand command, bool& restoreMode)
{
    if (onRestoreMode)
        onRestoreMode(command, restoreMode);
}

bool TFakeObjectHost::DoCaptionPaint(TCanvas* canvas, const TRect& rect, bool active)
{
    if (!onCaptionPaint)
        return false;
    onCaptionPaint(canvas, rect, active);
    return true;
}

// --- Test skins ---------------------------------------------------------------------------------------

namespace {

void SaveGradient(const std::filesystem::path& path, int width, int height, int blue)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(bitmap.ScanLine(y));
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<std::uint8_t>(blue);
            row[3 * x + 1] = static_cast<std::uint8_t>(y);
            row[3 * x + 2] = static_cast<std::uint8_t>(x);
        }
    }
    bitmap.SaveToFile(path.wstring());
}

void SaveHalfMask(const std::filesystem::path& path, int width, int height)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(width, height);
    bitmap.Canvas()->Brush()->SetColor(clWhite);
    bitmap.Canvas()->FillRect({0, 0, width, height});
    bitmap.Canvas()->Brush()->SetColor(clBlack);
    bitmap.Canvas()->FillRect({0, 0, width / 2, height});
    bitmap.SaveToFile(path.wstring());
}

}  // namespace

std::unique_ptr<TskSkinData> MakeObjectSkin(const std::string& objectSections)
{
    static std::atomic<int> serial{0};
    const auto folder = std::filesystem::temp_directory_path() /
                        ("skinobjects_" + std::to_string(::GetCurrentProcessId()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(folder);
    SaveGradient(folder / "frame.bmp", 200, 100, 64);
    SaveGradient(folder / "active0.bmp", 240, 120, 128);
    SaveHalfMask(folder / "mask1.bmp", 20, 20);
    {
        std::ofstream ini(folder / "skin.ini", std::ios::binary);
        ini << "[VERSION]\nskinname=Objects\n"
               "[PICTURES]\npicture=frame.bmp\ninactivepicture=\nmask=\nrolluppicture=\nrollupmask=\n"
               "activepicturescount=2\n0=active0.bmp\n1=mask1.bmp\n"
               "[FORMINFO]\nlefttoppoint=40,30\nrighttoppoint=160,30\nleftbottompoint=40,95\nrightbottompoint=160,95\n"
               "clientrect=5,30,195,95\nbuttonsoffset=0\n"
               "[SKINCONTROLS]\ncount=0\n"
            << objectSections;
    }
    TskCompressedStoredSkin stored(nullptr);
    stored.LoadFromSkinFile((folder / "skin.ini").wstring());
    auto data = std::make_unique<TskSkinData>(nullptr);
    data->LoadFromStoredSkin(&stored);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return data;
}

TSourcePixel SourceOf(COLORREF pixel)
{
    return {GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)};
}
