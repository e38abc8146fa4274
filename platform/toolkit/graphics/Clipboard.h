#pragma once
// The system clipboard as a persistent object: a graphic assigned to it replaces the clipboard's
// contents with the graphic's own clipboard format. There is one, reached by Clipboard().
#include "rtl/Exceptions.h"
#include "rtl/Object.h"

class EClipboardError : public Exception { public: using Exception::Exception; };

class TClipboard : public TPersistent {
public:
    // A TGraphic (a bitmap, a metafile); anything else raises the cannot-assign error. A clipboard
    // that another program holds open raises EClipboardError.
    void Assign(TPersistent* source) override;
};

TClipboard* Clipboard();
