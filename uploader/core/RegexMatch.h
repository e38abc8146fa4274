#pragma once
// A regular expression on PCRE2: compiled once per pattern and options, matched against a
// subject, with the captured groups handed out by 1-based positions. Subjects and patterns are
// UTF-16 code units, as the program's strings are.
#include "rtl/Event.h"
#include "rtl/Exceptions.h"
#include "rtl/Set.h"
#include "rtl/String.h"
#include "toolkit/objects/Classes.h"

#include <cstdint>
#include <memory>

enum TRegexMatchOption { rxCaseLess, rxMultiLine, rxSingleLine, rxExtended, rxAnchored, rxDollarEndOnly, rxExtra,
                         rxUnGreedy };
using TRegexMatchOptions = TSet<TRegexMatchOption>;

enum TRegexExecFlag { reNotBOL, reNotEOL, reNotEmpty };
using TRegexExecFlags = TSet<TRegexExecFlag>;

class TRegexMatch;
using TRegexMatchReplaceEvent = TEvent<void(TRegexMatch* sender, String& replacement)>;

class ERegexMatchError : public Exception { public: using Exception::Exception; };

class TRegexMatch : public TComponent {
public:
    explicit TRegexMatch(TComponent* owner);
    ~TRegexMatch() override;

    const TRegexMatchOptions& Options() const { return m_options; }
    void SetOptions(const TRegexMatchOptions& options);
    const String& RegEx() const { return m_regEx; }
    void SetRegEx(const String& regEx);
    const String& Replacement() const { return m_replacement; }
    void SetReplacement(const String& replacement) { m_replacement = replacement; }
    const TRegexExecFlags& ExecFlags() const { return m_execFlags; }
    void SetExecFlags(const TRegexExecFlags& flags) { m_execFlags = flags; }

    const String& SubjectText() const { return m_subjectText; }
    void SetSubjectText(const String& subject);
    int SearchStart() const { return m_searchStart; }
    int SubjectLength() const { return m_subjectLength; }
    bool IsCompiled() const { return m_compiled != nullptr; }

    // ERegexMatchError for an empty pattern or one that does not compile.
    void Compile();
    bool FindMatch();
    // Groups of the last match: negative after a failed match, 0 for a match without groups.
    int GroupCount() const { return m_matchCount - 1; }
    // Group 0 is the whole match; empty for a group that is out of range or took no part.
    String GroupText(int index) const;
    // 1-based positions of the group in the subject; 0 when it took no part.
    int GroupStart(int index) const;
    int GroupEnd(int index) const;  // one past the group's last character

    TNotifyEvent OnMatch;
    TRegexMatchReplaceEvent OnReplace;

private:
    struct TPcre;
    void CleanUp();
    std::uint32_t CompileOptions() const;

    TRegexMatchOptions m_options;
    String m_regEx;
    String m_replacement;
    String m_subjectText;
    int m_searchStart = 1;
    int m_subjectLength = 0;
    TRegexExecFlags m_execFlags{reNotEmpty};
    void* m_compiled = nullptr;  // pcre2_code_16, owned
    std::unique_ptr<TPcre> m_pcre;  // tables and match data, owned
    int m_matchCount = 0;
};
