#pragma once
// The skin container's road from a skin's files to its content: what the container alone needs of
// the INI (versions, picture names, frame, colours, areas) is read here, and the fixed window
// sections and descriptions the files already read are taken over, so a skin is parsed once.
#include "skin/files/SkinFileContents.h"
#include "skin/form/SkinIniContent.h"

// files.Ini must be in place; its descriptions move into content.
void ReadSkinIniContent(TSkinFileContents& files, TskSkinIniContent& content);
