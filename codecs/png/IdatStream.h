#pragma once
// The compressed image data as one zlib stream across a run of IDAT chunks: inflated on reading
// with a CRC check of every chunk, deflated on writing and cut into chunks of a set size.
#include "codecs/png/PngStream.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include <zlib.h>

class TIdatInflater {
public:
    // The stream stands at the data of the first IDAT chunk, of the given size. The rows take
    // rowDataBytes in all: nothing beyond is inflated, so what follows them is never looked at.
    TIdatInflater(TPngSource& stream, uint32_t firstChunkSize, uint64_t rowDataBytes);
    TIdatInflater(const TIdatInflater&) = delete;
    TIdatInflater& operator=(const TIdatInflater&) = delete;
    ~TIdatInflater();

    // Fills the buffer with inflated data, crossing into following IDAT chunks; fewer bytes than
    // asked for when the data ends (the stream, or the zlib stream).
    size_t ReadIdatStream(uint8_t* buffer, size_t count);
    // Reads the rest of the current chunk and checks its CRC and, when the chunk holds it, the zlib
    // checksum; the stream then stands after it. Raises a fault of the data that was found after
    // the last row was delivered.
    void FinishLastChunk();

private:
    // Inflates straight into the buffer; fewer bytes than asked for when the data ends.
    size_t InflateInto(uint8_t* buffer, size_t count);
    void FillOutputBlock();
    // Up to count bytes of the current chunk's data as the next input, counted into its CRC.
    size_t TakeInput(size_t count);
    void CheckChunkCrc();
    [[noreturn]] void RaiseDataError(int code);

    TPngSource& m_stream;
    z_stream m_zlib{};
    // Where the input is read to when the source cannot lend it; made on first need.
    std::unique_ptr<uint8_t[]> m_input;
    // Short rows are served from here: inflate is much slower when it has little room to write.
    // Made on first need, no larger than the rows.
    std::unique_ptr<uint8_t[]> m_output;
    size_t m_outputSize = 0;
    size_t m_outputStart = 0;
    size_t m_outputEnd = 0;
    uint64_t m_notInflated;
    std::exception_ptr m_deferredError;
    uint32_t m_crc = 0;
    uint64_t m_dataEnd = 0;
    // The zlib stream ended or failed: nothing more is inflated.
    bool m_zlibDone = false;
    bool m_lastChunkFinished = false;
};

class TIdatDeflater {
public:
    TIdatDeflater(TPngSink& stream, int level, uint32_t chunkLimit);
    TIdatDeflater(const TIdatDeflater&) = delete;
    TIdatDeflater& operator=(const TIdatDeflater&) = delete;
    ~TIdatDeflater();

    void WriteIdatStream(const uint8_t* bytes, size_t count);
    void FinishIdatStream();

private:
    void WriteIdatChunk(const uint8_t* bytes, size_t count);

    TPngSink& m_stream;
    z_stream m_zlib{};
    std::vector<uint8_t> m_output;
};
