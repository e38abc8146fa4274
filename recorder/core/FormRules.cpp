#include "recorder/core/FormRules.h"

#include <algorithm>
#include <cwchar>
#include <utility>

namespace recorder {

std::wstring RecordedTimeText(long long milliseconds)
{
    if (milliseconds < 0)
        milliseconds = 0;
    const long long hours = milliseconds / 3600000;
    const long long minutes = milliseconds / 60000 % 60;
    const long long seconds = milliseconds / 1000 % 60;
    const long long tenths = milliseconds / 100 % 10;
    const auto twoDigits = [](long long n) { return std::wstring(n < 10 ? L"0" : L"") + std::to_wstring(n); };
    return std::to_wstring(hours) + L":" + twoDigits(minutes) + L":" + twoDigits(seconds) + L"." +
           std::to_wstring(tenths);
}

namespace {

// What the encoder component writes for each format code it knows (its table in
// pipeline/encoder/EncoderFormat.cpp, kept in step by hand).
struct TEncoderCodecs {
    int FormatCode;
    const wchar_t* Video;
    const wchar_t* Audio;
};
constexpr TEncoderCodecs kEncoderCodecs[] = {
    {1, L"MPEG-1", L"MPEG Layer II"},
    {2, L"MPEG-2", L"MPEG Layer II"},
    {8, L"MPEG-4", L"AAC"},
    {9, L"MPEG-4", L"AAC"},
    {13, L"MPEG-4 (XVID)", L"MPEG Layer II"},
    {16, L"Sorenson Spark (FLV1)", L"AAC"},
};

}  // namespace

TUsedCodecs UsedCodecNames(int formatCode, bool captureAudio, const std::wstring& videoChoice,
                           const std::wstring& audioChoice, const std::wstring& noCompress,
                           const std::wstring& noSound)
{
    const auto shown = [&](const std::wstring& choice) { return choice == kNoCompressName ? noCompress : choice; };
    TUsedCodecs used{shown(videoChoice), shown(audioChoice)};
    for (const TEncoderCodecs& codecs : kEncoderCodecs) {
        if (codecs.FormatCode == formatCode) {
            used = {codecs.Video, codecs.Audio};
            break;
        }
    }
    if (!captureAudio)
        used.Audio = noSound;
    return used;
}

std::wstring FillRecorderInfo(const std::wstring& textTemplate, const TRecorderInfo& info)
{
    const auto number = [&](int value) { return info.AreaKnown ? std::to_wstring(value) : std::wstring(L"-"); };
    const std::pair<const wchar_t*, std::wstring> patterns[] = {
        {L"%FileName%", info.FileName},
        {L"%Time%", info.Time},
        {L"%x%", number(info.Area.Left)},
        {L"%y%", number(info.Area.Top)},
        {L"%w%", number(info.Area.Width())},
        {L"%h%", number(info.Area.Height())},
        {L"%VCodec%", info.VideoCodec},
        {L"%ACodec%", info.AudioCodec},
    };
    // One pass from the left: a value put in (a file name holding "%Time%") is never read again.
    std::wstring text;
    for (size_t at = 0; at < textTemplate.size();) {
        bool replaced = false;
        for (const auto& [pattern, value] : patterns) {
            if (textTemplate.compare(at, std::wcslen(pattern), pattern) == 0) {
                text += value;
                at += std::wcslen(pattern);
                replaced = true;
                break;
            }
        }
        if (!replaced)
            text += textTemplate[at++];
    }
    return text;
}

std::wstring NameWithFormatExtension(const std::wstring& name, const std::wstring& extension)
{
    if (name.empty())
        return name;
    const size_t dot = name.find(L'.');
    if (dot == std::wstring::npos)
        return name + L"." + extension;
    return name.substr(0, dot + 1) + extension;
}

std::wstring SaveFilterForFormat(const std::wstring& item, const std::wstring& extension, const std::wstring& otherTypes)
{
    const std::wstring own = item + L"|*." + extension;
    return otherTypes.empty() ? own : own + L"|" + otherTypes;
}

TScreenBox PlaceInWorkArea(const TScreenBox& window, const TScreenBox& workArea)
{
    const int width = std::min(std::max(window.Width(), 0), workArea.Width());
    const int height = std::min(std::max(window.Height(), 0), workArea.Height());
    const int left = std::clamp(window.Left, workArea.Left, workArea.Right - width);
    const int top = std::clamp(window.Top, workArea.Top, workArea.Bottom - height);
    return {left, top, left + width, top + height};
}

bool ClampRegionToScreen(TScreenBox& region, const TScreenBox& screen)
{
    if (region.Width() <= 0 || region.Height() <= 0)
        return false;
    const TScreenBox cut = {std::max(region.Left, screen.Left), std::max(region.Top, screen.Top),
                            std::min(region.Right, screen.Right), std::min(region.Bottom, screen.Bottom)};
    if (cut.Width() <= 0 || cut.Height() <= 0)
        return false;
    region = cut;
    return true;
}

int ClampListIndex(int index, int count, int fallback)
{
    if (index >= 0 && index < count)
        return index;
    if (fallback >= 0 && fallback < count)
        return fallback;
    return count > 0 ? 0 : -1;
}

}  // namespace recorder

namespace recorder {

std::wstring TranslatorLine(const std::wstring& language, const std::wstring& translator,
                            const std::wstring& translatedBy)
{
    if (language.empty() || language == L"English")
        return {};
    std::wstring line = translatedBy;
    for (std::size_t at = 0; (at = line.find(L"%1", at)) != std::wstring::npos; at += language.size())
        line.replace(at, 2, language);
    return line + L"\r\n" + translator;
}

}  // namespace recorder
