#pragma once
// The region picker's borderless full-screen form: shows a frozen screen picture, lets the user
// drag a rectangle on it, move it, and accept or cancel. The selection rules live in TSnapModel.
#include "pipeline/capture/SnapModel.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/forms/Form.h"
#include "toolkit/objects/Timer.h"

#include <windows.h>

#include <memory>

class TfrmSnap : public TForm {
public:
    // `screenshot` is a memory DC holding the frozen picture; it stays the caller's.
    TfrmSnap(HDC screenshot, int width, int height);

    const TSnapModel& Model() const { return m_model; }
    TBitmap* Buffer() const { return m_imgBuffer.get(); }
    TTimer* CaptureTimer() const { return m_tmCapture; }
    // One frame: the picture, the selection and the help texts, onto the form.
    void tmCaptureTimer(TObject* sender);

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;

private:
    void Finish(TSnapOutcome outcome);
    void PaintSelection(TCanvas* canvas);

    HDC m_screenshot;
    std::unique_ptr<TBitmap> m_imgBuffer;  // hidden drawing buffer of the form's size
    TTimer* m_tmCapture;                   // owned by the form
    TSnapModel m_model;
    HCURSOR m_cursor;
};
