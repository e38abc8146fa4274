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
    // The picture read and written as JPEG on a worker thread while the dialog pumps; false when it
    // failed (the reason is kept for the error box) or was cancelled.
    bool ConvertToJpeg(const String& picture, const String& target);
    bool Send(const String& picture);
    void DoneClick(TObject* sender);

    String m_resultUrl;
    String m_temporaryFile;
};
