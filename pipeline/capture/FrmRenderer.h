#pragma once
// The preview renderer's window: paints each video sample stretched over its client area, on the
// graph's delivering thread, and forwards mouse and key input to a message drain when one is set.
#include "toolkit/forms/Form.h"

#include <windows.h>
#include <strmif.h>
#include <amvideo.h>

#include <atomic>
#include <mutex>

class TfrmRenderer : public TForm {
public:
    TfrmRenderer();

    // GUI thread: the connected format; the client area takes the video's size.
    void SetFormat(const VIDEOINFOHEADER& format);
    // Any thread: draws the sample's picture over the whole client area.
    void PaintSample(IMediaSample* sample);
    // Replaces a window long and makes the frame follow it, shown or hidden as before.
    void ChangeWindowLong(LONG_PTR value, int index);

    HWND MessageDrain() const { return m_drain; }
    void SetMessageDrain(HWND drain) { m_drain = drain; }
    int SourceWidth() const { return m_sourceWidth; }
    int SourceHeight() const { return m_sourceHeight; }
    int FramesPainted() const { return m_framesPainted; }

protected:
    void WndProc(TMessage& message) override;

private:
    bool ForwardToDrain(const TMessage& message);

    std::mutex m_paintLock;  // the format and the window's DC between the GUI and delivering threads
    VIDEOINFOHEADER m_format = {};
    int m_sourceWidth = 0;
    int m_sourceHeight = 0;
    std::atomic<HWND> m_drain{nullptr};
    std::atomic<int> m_framesPainted{0};
};
