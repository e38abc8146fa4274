#pragma once
// Clipferry's command line: the first word "CF" (unless the flag file beside the program exists),
// then switches matched without regard to case, each followed by its value where it takes one.
// Words that match no switch are skipped one at a time, so a recorder passing switches we do not
// know ("-language" and its path) does no harm.
#include "rtl/String.h"
#include "uploader/core/CFYRec.h"

#include <string_view>
#include <vector>

struct TCommandLineWords {
    std::vector<String> Words;     // the program word first, as the command line holds it
    bool UnbalancedQuote = false;  // a quote was opened and never closed
};

// Splits as the run-time library does: words end at blanks and control characters; a double quote
// starts or ends a quoted stretch in which blanks are kept, and is itself dropped. There is no
// escape character, so a quoted folder ending in "\" stays whole.
TCommandLineWords SplitCommandLine(std::wstring_view commandLine);

struct TCommandLineVerdict {
    bool Accepted = false;
    String Message;  // why it was refused, for the user; empty when accepted
};

// Reads the switches into `record`, which holds its defaults already. `flagFileExists` tells
// whether the program's flag file (FlagFileName) exists, which makes "CF" optional.
TCommandLineVerdict ParseCommandLine(const TCommandLineWords& commandLine, bool flagFileExists, TYTRec& record);

// The file whose presence lets a command line do without "CF": the program's full path + ".app".
String FlagFileName(const String& exeFileName);
