#include "uploader/core/RegexMatch.h"

#include "rtl/Format.h"
#include "toolkit/objects/PropertyRegistry.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <vector>

static_assert(sizeof(wchar_t) == sizeof(PCRE2_UCHAR16), "patterns and subjects go to PCRE2 as they stand");

namespace {

// 300 integers of offsets as the component always had: 100 start/end pairs.
constexpr std::uint32_t kOffsetPairs = 100;

void PublishRegexMatch(TPublisher<TRegexMatch>& p)
{
    RegisterEnum<TRegexMatchOption>(L"TRegexMatchOption",
                                    {L"rxCaseLess", L"rxMultiLine", L"rxSingleLine", L"rxExtended", L"rxAnchored",
                                     L"rxDollarEndOnly", L"rxExtra", L"rxUnGreedy"});
    p.Property(L"Options", L"TRegexMatchOptions", &TRegexMatch::Options, &TRegexMatch::SetOptions)
        .Property(L"RegEx", L"string", &TRegexMatch::RegEx, &TRegexMatch::SetRegEx)
        .Property(L"Replacement", L"string", &TRegexMatch::Replacement, &TRegexMatch::SetReplacement)
        .Property(L"OnMatch", L"TNotifyEvent", &TRegexMatch::OnMatch, &TRegexMatch::OnMatch)
        .Property(L"OnReplace", L"TRegexMatchReplaceEvent", &TRegexMatch::OnReplace, &TRegexMatch::OnReplace);
}

String PcreMessage(int errorCode)
{
    PCRE2_UCHAR16 buffer[256];
    const int length = pcre2_get_error_message_16(errorCode, buffer, 256);
    if (length < 0)
        return Format(L"error %d", {errorCode});
    return String(reinterpret_cast<const wchar_t*>(buffer), static_cast<std::size_t>(length));
}

}  // namespace

struct TRegexMatch::TPcre {
    const std::uint8_t* Tables = nullptr;
    pcre2_compile_context_16* CompileContext = nullptr;
    pcre2_match_data_16* MatchData = nullptr;

    TPcre()
    {
        Tables = pcre2_maketables_16(nullptr);
        CompileContext = pcre2_compile_context_create_16(nullptr);
        MatchData = pcre2_match_data_create_16(kOffsetPairs, nullptr);
        if (!Tables || !CompileContext || !MatchData) {
            Free();
            throw EOutOfMemory(L"Out of memory for the regular expression.");
        }
        pcre2_set_character_tables_16(CompileContext, Tables);
    }
    ~TPcre() { Free(); }
    void Free()
    {
        pcre2_match_data_free_16(MatchData);
        pcre2_compile_context_free_16(CompileContext);
        pcre2_maketables_free_16(nullptr, Tables);
    }
};

TRegexMatch::TRegexMatch(TComponent* owner) : TComponent(owner), m_pcre(std::make_unique<TPcre>())
{
    PublishProperties<TRegexMatch, TComponent>(&PublishRegexMatch);
}

TRegexMatch::~TRegexMatch()
{
    CleanUp();
}

void TRegexMatch::CleanUp()
{
    pcre2_code_free_16(static_cast<pcre2_code_16*>(m_compiled));
    m_compiled = nullptr;
    m_matchCount = 0;
}

void TRegexMatch::SetRegEx(const String& regEx)
{
    if (regEx == m_regEx)
        return;
    m_regEx = regEx;
    CleanUp();
}

void TRegexMatch::SetOptions(const TRegexMatchOptions& options)
{
    if (options == m_options)
        return;
    m_options = options;
    CleanUp();
}

std::uint32_t TRegexMatch::CompileOptions() const
{
    // rxExtra asked PCRE to refuse unknown escapes; PCRE2 always does.
    struct TOptionBit {
        TRegexMatchOption Option;
        std::uint32_t Bit;
    };
    static constexpr TOptionBit kBits[] = {
        {rxCaseLess, PCRE2_CASELESS},   {rxMultiLine, PCRE2_MULTILINE},         {rxSingleLine, PCRE2_DOTALL},
        {rxExtended, PCRE2_EXTENDED},   {rxAnchored, PCRE2_ANCHORED},           {rxDollarEndOnly, PCRE2_DOLLAR_ENDONLY},
        {rxUnGreedy, PCRE2_UNGREEDY},
    };
    std::uint32_t bits = 0;
    for (const auto& entry : kBits)
        if (m_options.Contains(entry.Option))
            bits |= entry.Bit;
    return bits;
}

void TRegexMatch::SetSubjectText(const String& subject)
{
    m_subjectText = subject;
    m_searchStart = 1;
    m_subjectLength = static_cast<int>(subject.size());
    m_matchCount = 0;
}

void TRegexMatch::Compile()
{
    if (m_regEx.empty())
        throw ERegexMatchError(L"TRegexMatch.Compile() - Please specify a regular expression in RegEx first");
    CleanUp();
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    m_compiled = pcre2_compile_16(reinterpret_cast<PCRE2_SPTR16>(m_regEx.c_str()), m_regEx.size(), CompileOptions(),
                                  &errorCode, &errorOffset, m_pcre->CompileContext);
    if (!m_compiled)
        throw ERegexMatchError(Format(L"TRegexMatch.Compile() - Error in regex at offset %d: %s",
                                      {static_cast<int>(errorOffset), PcreMessage(errorCode)}));
}

bool TRegexMatch::FindMatch()
{
    if (!m_compiled)
        Compile();
    m_matchCount = -1;
    if (m_subjectLength < m_searchStart)
        return false;
    std::uint32_t flags = 0;
    if (m_execFlags.Contains(reNotBOL))
        flags |= PCRE2_NOTBOL;
    if (m_execFlags.Contains(reNotEOL))
        flags |= PCRE2_NOTEOL;
    if (m_execFlags.Contains(reNotEmpty))
        flags |= PCRE2_NOTEMPTY;
    const int result = pcre2_match_16(static_cast<pcre2_code_16*>(m_compiled),
                                      reinterpret_cast<PCRE2_SPTR16>(m_subjectText.c_str()),
                                      static_cast<PCRE2_SIZE>(m_subjectLength), 0, flags, m_pcre->MatchData, nullptr);
    if (result < 0)
        return false;
    // 0: more groups than the vector holds; the vector is full.
    m_matchCount = result == 0 ? static_cast<int>(kOffsetPairs) : result;
    const int end = GroupEnd(0);
    m_searchStart = end == GroupStart(0) ? end + 1 : end;
    if (OnMatch)
        OnMatch(this);
    return true;
}

int TRegexMatch::GroupStart(int index) const
{
    if (index < 0 || index > GroupCount())
        return 0;
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer_16(m_pcre->MatchData);
    const PCRE2_SIZE start = offsets[2 * index];
    return start == PCRE2_UNSET ? 0 : static_cast<int>(start) + 1;
}

int TRegexMatch::GroupEnd(int index) const
{
    if (index < 0 || index > GroupCount())
        return 0;
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer_16(m_pcre->MatchData);
    const PCRE2_SIZE end = offsets[2 * index + 1];
    return end == PCRE2_UNSET ? 0 : static_cast<int>(end) + 1;
}

String TRegexMatch::GroupText(int index) const
{
    const int start = GroupStart(index);
    const int end = GroupEnd(index);
    if (start <= 0 || end < start)
        return String();
    return m_subjectText.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start));
}
