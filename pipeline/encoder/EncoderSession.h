#pragma once
// One output file: the container of the chosen format with a video stream and, when there is sound, an
// audio stream, written through a TEncoderOutput. Video and sound may come from different threads.
#include "pipeline/encoder/AudioEncoder.h"
#include "pipeline/encoder/EncoderOutput.h"
#include "pipeline/encoder/VideoEncoder.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct TOutputContainerFree {
    void operator()(AVFormatContext* container) const noexcept;
};

// The video encoder of a session in `format`, opened: its threads started, no picture encoded yet. Opening
// one costs a busy machine tens to hundreds of milliseconds, so a session may get it made ahead. Raises
// EEncoderError.
std::unique_ptr<TVideoEncoder> OpenVideoEncoder(const TEncoderFormat& format, const TVideoInput& video,
                                                const TVideoSettings& settings);

class TEncoderSession {
public:
    // Writes the file's header; raises EEncoderError when a stream cannot be set up.
    TEncoderSession(const TEncoderFormat& format, const TVideoInput& video, const TVideoSettings& settings,
                    const std::optional<TAudioInput>& audio, TEncoderOutput& output);
    // With `video` from OpenVideoEncoder for the same format.
    TEncoderSession(const TEncoderFormat& format, std::unique_ptr<TVideoEncoder> video,
                    const std::optional<TAudioInput>& audio, TEncoderOutput& output);
    // Lets the video frame in hand finish first: its packets go to the container.
    ~TEncoderSession();
    TEncoderSession(const TEncoderSession&) = delete;
    TEncoderSession& operator=(const TEncoderSession&) = delete;

    bool HasAudio() const { return m_audio != nullptr; }
    // After Finish both are ignored. A video frame is encoded after WriteVideo returned: a failure there
    // raises from the next WriteVideo or from Finish.
    void WriteVideo(const uint8_t* pixels, size_t size, int64_t start, int64_t stop);
    void WriteAudio(const uint8_t* data, size_t size, int64_t start);
    // Flushes the encoders and writes the container's trailer; only the first call does anything.
    void Finish();
    bool Finished() const;

private:
    static int WriteBytes(void* opaque, uint8_t* data, int size);
    static int64_t Seek(void* opaque, int64_t offset, int whence);
    void Mux(AVPacket& packet, AVStream& stream, AVRational codecTimeBase);
    void MuxVideo(AVPacket& packet);
    // MuxVideo from the video encoder's thread.
    void MuxVideoLocked(AVPacket& packet);
    // The header's declared video data rate (FLV's onMetaData "videodatarate", which the muxer takes
    // from the requested rate) set to the rate the video stream has.
    void DeclareVideoDataRate();
    void MuxAudio(AVPacket& packet) { Mux(packet, *m_audioStream, m_audio->Context().time_base); }
    void Check(int result, const char* step);

    TEncoderOutput& m_output;
    uint64_t m_position = 0;
    uint64_t m_size = 0;
    std::exception_ptr m_outputError;  // an output failure, kept while it unwinds through FFmpeg
    std::unique_ptr<AVFormatContext, TOutputContainerFree> m_container;
    std::unique_ptr<TVideoEncoder> m_video;
    std::unique_ptr<TAudioEncoder> m_audio;
    AVStream* m_videoStream = nullptr;
    AVStream* m_audioStream = nullptr;
    bool m_finished = false;
    std::mutex m_videoLock;    // the video's caller: a frame, or the finish
    mutable std::mutex m_lock;  // the container and m_finished
    bool m_keepingHeader = false;
    std::vector<uint8_t> m_header;  // the bytes the container's header wrote
    uint64_t m_videoBytes = 0;
    int64_t m_videoEnd = 0;  // in the video codec's time base
};
