#pragma once
// The capture pin's account of the stretches of its stream without recorded sound: the sound input lost
// what it recorded there (or began late), the time stamps leave the room, and the multiplexer or the
// encoder fills it with silence. A tone's mute inside such a stretch cannot be found in the file.
#include <windows.h>
#include <unknwn.h>
#include <strmif.h>

struct ISoundFills : public IUnknown {
    // The stretches of the current or last run (stream times), oldest first: at most `room` into `starts`
    // and `stops`, how many there are into `count`; S_FALSE when they did not all fit.
    virtual HRESULT STDMETHODCALLTYPE GetFills(ULONG room, REFERENCE_TIME* starts, REFERENCE_TIME* stops,
                                               ULONG* count) = 0;
};
__CRT_UUID_DECL(ISoundFills, 0x3b5e1f5a, 0x8f0c, 0x4b7e, 0x9d, 0x21, 0x6a, 0x44, 0xc2, 0x9e, 0x71, 0x0d)
