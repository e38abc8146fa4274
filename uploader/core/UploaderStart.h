#pragma once
// The part of Clipferry's start-up that comes before any window: the debug log switched off, the
// settings object (which counts this start), the job's defaults and the command line.
#include "uploader/core/CommandLine.h"

// Reads the process's command line into YTRec(). A refused command line must end the process
// before any window exists; the verdict says why.
TCommandLineVerdict PrepareUploadJob(const String& commandLine);
