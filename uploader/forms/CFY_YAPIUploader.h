#pragma once
// The video upload dialog: checks the file, signs in with the job's account, sends the entry and the
// file as one multipart/related request streamed from the disk, takes the new video's id from the
// reply, calls the share address when asked to, and offers Done, which opens the watch page. A failed
// run (a file that cannot be read or is too large, no 2xx status, a broken transfer, no valid id)
// shows the error box with its reason and closes the dialog.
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
    bool PrepareBody(std::shared_ptr<const TPostBody>& body);
    bool SignIn(String& token);
    bool Upload(const String& token, std::shared_ptr<const TPostBody> body);
    void Share();
    void CreepTick(TObject* sender);
    void DoneClick(TObject* sender);

    TVideoServiceAddresses m_addresses;
    TTimer* m_tmr1 = nullptr;
    String m_videoId;
};
