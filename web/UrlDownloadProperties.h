#pragma once
// Registers the published properties of the download component classes (once per class).
#include "web/UrlDownload.h"

void PublishUrlDownloadProperties(TCustomUrlDownload*);
void PublishUrlDownloadProperties(TUrlDownload*);
