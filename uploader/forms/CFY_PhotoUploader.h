#pragma once
// The photo upload dialog: sends the job's picture as JPEG (converted into a temporary file unless it
// already is one) with the account, title, keywords and description as a multipart/form-data post to
// the job's share address, and reads the reply's "magic" and "url". Done opens the result page. The
// temporary JPEG is removed whenever it was made, whatever the outcome.
#include "uploader/forms/CFYUploadDialog.h"

class TCFY_PhotoUploader : public TCFY_UploadDialog {
public:
    explicit TCFY_PhotoUploader(TComponent* owner);
    TCFY_PhotoUploader(TComponent* owner, TYTRec& job);

    bool DoUpload() override;

    const String& ResultUrl() const { return m_resultUrl; }
    // The temporary JPEG of the last run (gone once the run has ended); empty when none was made.
    const String& TemporaryFile() const { return m_temporaryFile; }

private:
    bool Send(const String& picture);
    void DoneClick(TObject* sender);

    String m_resultUrl;
    String m_temporaryFile;
};
