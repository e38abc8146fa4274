#pragma once
// The capture pin's account of the stretches of its stream without recorded sound: the sound input lost
// what it recorded there (or began late), the time stamps leave the room, and the multiplexer or the
// encoder fills it with silence. A tone's mute inside such a stretch cannot be found in the file.
#include <windows.h>
#include <unknwn.h>
#include <strmif.h>

// A stretch, and where its sound was lost: in our ring of buffers, or below it in the sound system.
struct TSoundFill {
    REFERENCE_TIME Start = 0;
    REFERENCE_TIME Stop = 0;
    // The ring had no free buffer at a read since the stretch before: our reader fell behind and the
    // device had nowhere to put its sound. FALSE: the ring always had room, so the sound was lost below it.
    BOOL RingFull = FALSE;
    // The most sound that waited in the ring for the reader at a read since the stretch before, in
    // milliseconds (the ring holds 10 s).
    DWORD MostWaitingMs = 0;
};

struct ISoundFills : public IUnknown {
    // The stretches of the current or last run (stream times), oldest first: at most `room` into `fills`,
    // how many there are into `count`; S_FALSE when they did not all fit.
    virtual HRESULT STDMETHODCALLTYPE GetFills(ULONG room, TSoundFill* fills, ULONG* count) = 0;
};
__CRT_UUID_DECL(ISoundFills, 0x3b5e1f5a, 0x8f0c, 0x4b7e, 0x9d, 0x21, 0x6a, 0x44, 0xc2, 0x9e, 0x71, 0x0d)
