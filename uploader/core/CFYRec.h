#pragma once
// The upload job: what Clipferry is to send and how, filled from defaults and the command line
// before any window exists, edited by the main form, read by the upload dialogs.
// Text fields are wide, so paths and titles outside the ANSI code page survive the command line.
#include "rtl/String.h"

#include <cstdint>

struct TYTRec {
    String UserName;
    String Password;
    String FileName;
    String Title;
    String Tags;  // keywords separated by blanks
    String Description;
    bool IsPrivate = false;
    bool ShareOnWeb = false;
    bool ShareVisible = false;
    String SkinFile;
    String LanguageFile;
    String CategoryCode;
    String ShareURL;
    bool AutoStart = false;
    bool DebugMode = false;
    bool OpenMyVideos = false;
    std::uint8_t UploadMode = 0;  // 0 video, 1 photo; other values are kept as given
};

enum : std::uint8_t { kUploadModeVideo = 0, kUploadModePhoto = 1 };

// The process's one job record.
TYTRec& YTRec();

// Gives `record` its defaults; programFolder ends with "\". Always true.
bool InitJobDefaults(TYTRec& record, const String& programFolder);
