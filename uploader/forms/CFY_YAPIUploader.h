#pragma once
// The video upload dialog: signs in with the job's account, sends the entry and the file as one
// multipart/related request streamed from the disk, takes the new video's id from the reply, calls
// the share address when asked to, and offers Done, which opens the watch page. A failed sign-in or
// upload (no 2xx status, a broken transfer, no valid id) shows the error box and closes the dialog.
#include "uploader/forms/CFYUploadDialog.h"
#include "uploader/upload/ServiceAddresses.h"

class TCFY_YAPIUploader : public TCFY_UploadDialog {
public:
    // The job is the process's (YTRec) unless a test gives one; addresses from the settings.
    explicit TCFY_YAPIUploader(TComponent* owner);
    TCFY_YAPIUploader(TComponent* owner, TYTRec& job, TVideoServiceAddresses addresses);

    bool DoUpload() override;

    const String& VideoId() const { return m_videoId; }
    TTimer* CreepTimer() const { return m_tmr1; }
    const TVideoServiceAddresses& Addresses() const { return m_addresses; }

private:
    void Build();
    bool SignIn(String& token);
    bool Upload(const String& token);
    void Share();
    void CreepTick(TObject* sender);
    void DoneClick(TObject* sender);

    TVideoServiceAddresses m_addresses;
    TTimer* m_tmr1 = nullptr;
    String m_videoId;
};
