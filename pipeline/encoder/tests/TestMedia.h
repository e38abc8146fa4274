#pragma once
// Synthetic input for the encoder tests: DIB frames whose upper half is red and lower half blue (so a
// flipped or colour-swapped picture shows), a sine tone, and a file output with positioned writes.
#include "pipeline/encoder/EncoderOutput.h"
#include "pipeline/encoder/EncoderParams.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

std::vector<uint8_t> MakeTwoColourFrame(const TVideoInput& input);
std::vector<uint8_t> MakeTone(int sampleRate, int channels, int sampleCount, int64_t firstSample);

class TFileOutput : public TEncoderOutput {
public:
    explicit TFileOutput(const std::filesystem::path& path);
    void Write(uint64_t position, const uint8_t* data, size_t size) override;

private:
    std::ofstream m_file;
};

// The folder the tests write their recordings into, for the ffprobe check that runs after them.
std::filesystem::path RecordingsFolder();

// A place in the picture from the middle of a recording (x, y, width, height in the picture) and the
// colour found there: in every pixel (Solid), or in a few at least, as the strokes of a text or the
// cursor (codecs blur such thin lines, hence a wide tolerance).
struct TPictureCheck {
    std::string What;
    int X, Y, Width, Height;
    int Rgb[3];
    bool Solid;
};

// Moments the picture changed, for the probe to find in the file and compare with the silences the
// audio test source's keyer made in the sound at its logged moments (CV_TONE_MUTES): the sound's offset
// against the picture. A box of the picture takes one colour after each moment.
// Where a live recording's pictures show the wall clock (see TFakeMessenger::SetClockCode): a box cut into
// Columns x Rows cells that code the milliseconds (modulo 65536) at which the picture was on the screen.
struct TPictureClock {
    bool Shown = false;
    int X = 0, Y = 0, Width = 0, Height = 0;
    int Columns = 0, Rows = 0;
    double WallMinusStream = 0;  // wall-clock seconds (Unix time) less stream seconds
    // How old the code on the screen was on average (seconds): the test draws it every few milliseconds,
    // less often on a busy machine, and a picture's moment is known only within that.
    double ShownAge = 0;
};

// What probe_recordings.py must find in a recording of two-colour frames (and, with a sound codec, of
// the stereo tone at 44100 Hz).
struct TExpectedRecording {
    const char* Container;  // ffprobe's format_name
    const char* VideoCodec;
    const char* AudioCodec;  // nullptr: no sound stream
    int Width, Height;
    int Frames;
    double Seconds;
    int ToneHz = 0;  // the pitch the sound must have; 0: not checked
    // A live sound input may start later than a short recording ends (under Wine by a second or more).
    bool SoundMayBeMissing = false;
    bool SoundToTheEnd = false;  // the decoded sound lasts as long as the file
    // A live recording's length depends on the machine: then Frames is 0, Seconds is checked within
    // SecondsTolerance and the frames against the length at FramesPerSecond.
    double SecondsTolerance = 0;  // 0: the probe's own
    int FramesPerSecond = 0;
    // With checks, the middle picture is checked with them instead of the two colours of the first.
    std::vector<TPictureCheck> MiddlePicture = {};
    std::vector<TPictureCheck> FirstPicture = {};
    // The recording's length by the wall clock, which the file's must match; 0: not checked. With a
    // tolerance (seconds), the video's length and the sound's must both match it within that.
    double WallSeconds = 0;
    double WallSecondsTolerance = 0;  // 0: the probe's own, for the file's length
    // How far the sound may be from the picture, in seconds, at every mute of the tone; 0: the probe's
    // own bound, for their mean.
    double OffsetLimit = 0;
    long DroppedFrames = -1;  // as the capture pin counted them, for the probe to report; -1: not known
    TPictureClock PictureClock = {};  // not shown: no offset measured
    // A recording made through the program, whose stream's clock the test cannot read: its pictures show
    // the wall clock (ProgramClock; its WallMinusStream only a guess within half the code's wrap), and the
    // Stop click was sent and taken at these wall-clock moments (Unix seconds). The probe finds from the
    // pictures where the stream began and judges the lengths by the time from there to the stop.
    TPictureClock ProgramClock = {};
    double StopClickSent = 0, StopClickTaken = 0;
};
constexpr int kToneSampleRate = 44100;
constexpr int kToneHz = 440;  // MakeTone's

// The pitch of the harness's audio test source, which waveIn records (CV_TEST_TONE_HZ, set by
// scripts/test.sh); 0 when the machine has none and the sound input records silence.
int TestSourceToneHz();

// Leaves the note beside the recording, as <file>.expect.json.
void WriteExpectationNote(const std::filesystem::path& recording, const TExpectedRecording& expected);
