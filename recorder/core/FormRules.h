#pragma once
// The rules Chatvault's forms follow that need no window: the status text of a running recording,
// the file name that follows the chosen format, where a window may stand, which screen area may be
// recorded, and how a stored list position is read back.
#include <string>

namespace recorder {

// A rectangle in screen pixels, right and bottom exclusive.
struct TScreenBox {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TScreenBox& other) const
    {
        return Left == other.Left && Top == other.Top && Right == other.Right && Bottom == other.Bottom;
    }
};

// A system rectangle (left, top, right, bottom) as a box.
template <typename Rect>
TScreenBox BoxOf(const Rect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

// A recorded time as a clock shows it, "h:mm:ss.t" (tenths of a second); hours run past a day.
std::wstring RecordedTimeText(long long milliseconds);

// What the status text tells about a running recording. `AreaKnown` is false when the window's
// place could not be read (a closed window): the area then shows no numbers at all.
struct TRecorderInfo {
    std::wstring FileName;
    std::wstring Time;
    bool AreaKnown = false;
    TScreenBox Area;
    std::wstring VideoCodec;
    std::wstring AudioCodec;
};

// The language's "RecorderInfo" text with %FileName%, %Time%, %x%, %y%, %w%, %h%, %VCodec% and
// %ACodec% filled in (case-sensitive); "<BR>" has become a line break already.
std::wstring FillRecorderInfo(const std::wstring& textTemplate, const TRecorderInfo& info);

// The first entry of both codec lists and of the format list as settings and recordings store it,
// whatever the language shows.
inline constexpr wchar_t kNoCompressName[] = L"No Compress";

// The codecs a recording is made with, as its status names them. An encoder format (code >= 0 that
// the encoder knows) carries its own codecs whatever the codec lists say; uncompressed AVI uses the
// chosen list entries, the first of which is stored as "No Compress" and shown as `noCompress`, the
// language's text for it. A recording without sound shows `noSound`.
struct TUsedCodecs {
    std::wstring Video;
    std::wstring Audio;
};
TUsedCodecs UsedCodecNames(int formatCode, bool captureAudio, const std::wstring& videoChoice,
                           const std::wstring& audioChoice, const std::wstring& noCompress,
                           const std::wstring& noSound);

// The file name for a new format: the name up to and including its first "." followed by the
// extension; a name without "." gets "." and the extension; an empty name stays empty.
std::wstring NameWithFormatExtension(const std::wstring& name, const std::wstring& extension);

// The save dialog's file types for a recording format: the format's own type first (its list item
// as the description, "*." and its extension as the mask), then the other types the language names
// ("All files|*.*"); without other types the format's alone.
std::wstring SaveFilterForFormat(const std::wstring& item, const std::wstring& extension, const std::wstring& otherTypes);

// The window rectangle moved (and, when larger, shrunk) into the work area of its monitor, so that a
// position saved on an unplugged monitor or while minimised still shows the window.
TScreenBox PlaceInWorkArea(const TScreenBox& window, const TScreenBox& workArea);

// A region cut to the screen; false when nothing of it is on the screen, or it has no width or height.
bool ClampRegionToScreen(TScreenBox& region, const TScreenBox& screen);

// A list position read from the settings: itself when it names an entry of a list of `count`, else
// `fallback` when that does, else the first entry; -1 for an empty list.
int ClampListIndex(int index, int count, int fallback);

}  // namespace recorder

namespace recorder {

// The About box's translator line: for a language file that names a language other than exactly
// "English", the language's own `translatedBy` text with "%1" as the language's name, a line break,
// then the translator; else empty.
std::wstring TranslatorLine(const std::wstring& language, const std::wstring& translator,
                            const std::wstring& translatedBy);

}  // namespace recorder
