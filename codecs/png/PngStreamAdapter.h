#pragma once
// The runtime's streams as the codec's source and sink.
#include "codecs/png/PngStream.h"
#include "rtl/Stream.h"

class TPngStreamSource : public TPngSource {
public:
    explicit TPngStreamSource(TStream& stream) : m_stream(stream), m_position(stream.Position()) {}
    size_t Read(void* buffer, size_t count) override;
    uint64_t Position() const override { return m_position; }
    void Skip(uint64_t count) override;

private:
    TStream& m_stream;
    // Kept here: a skip past the end leaves the stream at its end, and reads must then find nothing.
    uint64_t m_position;
};

class TPngStreamSink : public TPngSink {
public:
    explicit TPngStreamSink(TStream& stream) : m_stream(stream) {}
    void Write(const void* bytes, size_t count) override;

private:
    TStream& m_stream;
};
