#pragma once
// The one-dimensional run-length codes of fax images (ITU-T T.4 modified Huffman): Group 3 data whose
// rows follow end-of-line codes, and modified Huffman rows without them, each starting on a byte
// (optionally a 16-bit word) of its own. Target rows hold 1 bit per pixel, most significant bit
// first, 1 for black; rows are (width + 7) / 8 bytes and whatever no run reached stays white (0).
// Two-dimensional coding and Group 4 are not decoded. The packed bytes are only read, also when their
// bit order is reversed.
#include "codecs/raster/Decoder.h"

#include <cstdint>
#include <vector>

// A node of a code tree walked one bit at a time; a state without a transition for the next bit
// ends a code worth RunLength (0 for the inner nodes, -1 end of line, -2 the other all-zero codes).
struct TCodeState {
    std::uint32_t NextState[2] = {0, 0};  // 0: no transition (the root is never a target)
    std::int32_t RunLength = 0;
};
using TStateArray = std::vector<TCodeState>;

class TCCITTDecoder : public TDecoder {
public:
    // reverseInputBits: the packed bytes hold their first bit in the lowest place (TIFF FillOrder 2).
    // alignRows: every modified Huffman row starts on a 16-bit word of the packed data (TIFF's
    // word-aligned variant).
    TCCITTDecoder(std::int32_t t4Options, bool reverseInputBits, bool alignRows, std::uint32_t rowWidth);

    std::int32_t T4Options() const { return m_t4Options; }
    std::uint32_t RowWidth() const { return m_rowWidth; }

protected:
    // The input is read where it lies; reversed bit order is undone byte by byte as it is fetched.
    void StartDecoding(const void* source, void* dest, std::int32_t packedSize, std::int32_t unpackedSize);
    bool InputExhausted() const { return m_inputBitsLeft == 0 && m_inputBytesLeft <= 0; }
    // Past the end of the input every bit reads as 0.
    bool NextBit();
    // The run of the current colour: the sum of the make-up codes and the terminating code, or -1
    // (end of line), -2 (a run of zeros that is no code), or what was summed when the input ended.
    std::int32_t FindRun();
    // Writes count pixels of the current colour into the row, cut at its end; true when the row is
    // complete.
    bool FillRun(std::int32_t count);
    // Starts the next row of the target, whatever the current one received.
    void EndRow();
    bool TargetFull() const { return m_rowStart >= m_outputEnd; }
    // Drops the bits of the current input byte not yet read and, for word-aligned rows, a byte that
    // stands at an odd offset.
    void AlignInputRow();

    bool m_whiteRun = true;

private:
    bool FetchByteIfNeeded();
    bool PeekBit() const { return (m_currentByte & m_bitMask) != 0; }
    void SkipBit()
    {
        m_bitMask >>= 1;
        --m_inputBitsLeft;
    }
    // Drops what is left of a byte partly read; a byte fetched only to look at its first bit is
    // given back.
    void SkipToNextByte()
    {
        if (m_inputBitsLeft == 8) {
            --m_inputPos;
            ++m_inputBytesLeft;
        }
        m_inputBitsLeft = 0;
    }
    void BuildStates();
    static void AddCode(TStateArray& machine, std::uint32_t code, unsigned length, std::int32_t value);

    std::int32_t m_t4Options;
    bool m_reverseInputBits;
    TStateArray m_whiteMachine;
    TStateArray m_blackMachine;
    std::uint32_t m_rowWidth;
    std::uint8_t m_inputBitsLeft = 0;
    std::uint8_t m_bitMask = 0;
    std::uint8_t m_currentByte = 0;
    std::int32_t m_inputBytesLeft = 0;
    std::int32_t m_rowPixelsLeft = 0;
    const std::uint8_t* m_inputStart = nullptr;
    const std::uint8_t* m_inputPos = nullptr;
    std::uint8_t* m_rowStart = nullptr;
    std::uint8_t* m_outputPos = nullptr;
    std::uint8_t* m_outputEnd = nullptr;
    std::uint8_t m_targetBitsFree = 8;
    bool m_alignRows;
};

// Group 3, one-dimensional: every row is introduced by an end-of-line code (fill bits before it are
// skipped). Stops at the end of the input or when unpackedSize bytes are written.
class TCCITTFax3Decoder : public TCCITTDecoder {
public:
    using TCCITTDecoder::TCCITTDecoder;
    void Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize) override;
};

// Modified Huffman: no end-of-line codes, every row starts on a new input byte.
class TCCITTMHDecoder : public TCCITTDecoder {
public:
    using TCCITTDecoder::TCCITTDecoder;
    void Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize) override;
};
