#include "uploader/core/CommandLine.h"

#include "rtl/Conversions.h"
#include "rtl/StringRoutines.h"

#include <cstddef>

namespace {

constexpr wchar_t kFirstWord[] = L"CF";

bool IsWordBreak(wchar_t c)
{
    return c <= L' ';
}

// A number (non-zero is true) or "True"/"False" in any case; false when it is neither.
bool TryReadBooleanWord(const String& text, bool& value)
{
    int number = 0;
    if (TryStrToInt(text, number)) {
        value = number != 0;
        return true;
    }
    if (SameText(text, L"True")) {
        value = true;
        return true;
    }
    if (SameText(text, L"False")) {
        value = false;
        return true;
    }
    return false;
}

enum class TSwitchKind { TextValue, BooleanValue, ModeValue, Flag };

struct TSwitch {
    const wchar_t* Name;
    TSwitchKind Kind;
    // Applies the value (empty for flags) to the record.
    void (*Apply)(TYTRec& record, const String& value);
};

void SetBoolean(bool& field, const String& value)
{
    // A word that is no Boolean leaves the default: the job can still go on.
    bool parsed = false;
    if (TryReadBooleanWord(value, parsed))
        field = parsed;
}

// The order is the order of matching; the first match applies.
const TSwitch kSwitches[] = {
    {L"-f", TSwitchKind::TextValue, [](TYTRec& r, const String& v) { r.FileName = v; }},
    {L"-d", TSwitchKind::Flag, [](TYTRec&, const String&) {}},
    {L"-m", TSwitchKind::ModeValue,
     [](TYTRec& r, const String& v) { r.UploadMode = static_cast<std::uint8_t>(StrToIntDef(v, 0) & 0xFF); }},
    {L"-t", TSwitchKind::TextValue, [](TYTRec& r, const String& v) { r.Title = v; }},
    {L"-u", TSwitchKind::TextValue, [](TYTRec& r, const String& v) { r.UserName = v; }},
    {L"-p", TSwitchKind::TextValue, [](TYTRec& r, const String& v) { r.Password = v; }},
    {L"-k", TSwitchKind::TextValue, [](TYTRec& r, const String& v) { r.Tags = v; }},
    {L"-c", TSwitchKind::TextValue, [](TYTRec& r, const String& v) { r.CategoryCode = v; }},
    {L"-privacy", TSwitchKind::BooleanValue, [](TYTRec& r, const String& v) { SetBoolean(r.IsPrivate, v); }},
    {L"-myvideo", TSwitchKind::BooleanValue, [](TYTRec& r, const String& v) { SetBoolean(r.OpenMyVideos, v); }},
    {L"-skin", TSwitchKind::TextValue, [](TYTRec& r, const String& v) { r.SkinFile = v; }},
    {L"-lang", TSwitchKind::TextValue, [](TYTRec& r, const String& v) { r.LanguageFile = v; }},
    {L"-s", TSwitchKind::TextValue,
     [](TYTRec& r, const String& v) {
         r.ShareURL = v;
         r.ShareOnWeb = true;
         r.ShareVisible = true;
     }},
    {L"-auto", TSwitchKind::Flag, [](TYTRec& r, const String&) { r.AutoStart = true; }},
    {L"-debug", TSwitchKind::Flag, [](TYTRec& r, const String&) { r.DebugMode = true; }},
};

const TSwitch* FindSwitch(const String& word)
{
    for (const auto& candidate : kSwitches)
        if (SameText(word, candidate.Name))
            return &candidate;
    return nullptr;
}

}  // namespace

TCommandLineWords SplitCommandLine(std::wstring_view commandLine)
{
    TCommandLineWords result;
    std::size_t i = 0;
    const std::size_t length = commandLine.size();
    while (i < length) {
        while (i < length && IsWordBreak(commandLine[i]))
            ++i;
        if (i >= length)
            break;
        String word;
        bool quoted = false;
        while (i < length && (quoted || !IsWordBreak(commandLine[i]))) {
            if (commandLine[i] == L'"')
                quoted = !quoted;
            else
                word += commandLine[i];
            ++i;
        }
        if (quoted)
            result.UnbalancedQuote = true;
        result.Words.push_back(std::move(word));
    }
    return result;
}

TCommandLineVerdict ParseCommandLine(const TCommandLineWords& commandLine, bool flagFileExists, TYTRec& record)
{
    const auto& words = commandLine.Words;
    if (commandLine.UnbalancedQuote)
        return {false, L"The command line has a double quote that is never closed, so its file names cannot be "
                       L"told apart. Nothing was uploaded."};
    std::size_t index = 1;
    if (!flagFileExists) {
        if (words.size() < 2 || words[1] != kFirstWord)
            return {false, L"Clipferry is started by Chatvault: its command line begins with the word \"CF\". "
                           L"Nothing was uploaded."};
        index = 2;
    }
    for (; index < words.size(); ++index) {
        const TSwitch* matched = FindSwitch(words[index]);
        if (!matched)
            continue;  // an unknown word goes alone; its value, if any, is read as a word of its own
        String value;
        if (matched->Kind != TSwitchKind::Flag && index + 1 < words.size())
            value = words[++index];
        matched->Apply(record, value);
    }
    return {true, String()};
}

String FlagFileName(const String& exeFileName)
{
    return exeFileName + L".app";
}
