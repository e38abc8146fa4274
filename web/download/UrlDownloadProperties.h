#pragma once
// Registers the published properties of the download component classes (once per class).
#include "web/download/UrlDownload.h"

void PublishUrlDownloadProperties(TCustomUrlDownload*);
void PublishUrlDownloadProperties(TUrlDownload*);
