#include "codecs/raster/CCITTDecoders.h"

#include "codecs/raster/RasterUtils.h"

#include <algorithm>
#include <cstring>

namespace {

struct TRunCode {
    const char* bits;
    std::int32_t run;
};

// ITU-T T.4 modified Huffman codes.
constexpr TRunCode kWhiteCodes[] = {
    {"00110101", 0}, {"000111", 1}, {"0111", 2}, {"1000", 3}, {"1011", 4}, {"1100", 5}, {"1110", 6},
    {"1111", 7}, {"10011", 8}, {"10100", 9}, {"00111", 10}, {"01000", 11}, {"001000", 12}, {"000011", 13},
    {"110100", 14}, {"110101", 15}, {"101010", 16}, {"101011", 17}, {"0100111", 18}, {"0001100", 19},
    {"0001000", 20}, {"0010111", 21}, {"0000011", 22}, {"0000100", 23}, {"0101000", 24}, {"0101011", 25},
    {"0010011", 26}, {"0100100", 27}, {"0011000", 28}, {"00000010", 29}, {"00000011", 30}, {"00011010", 31},
    {"00011011", 32}, {"00010010", 33}, {"00010011", 34}, {"00010100", 35}, {"00010101", 36},
    {"00010110", 37}, {"00010111", 38}, {"00101000", 39}, {"00101001", 40}, {"00101010", 41},
    {"00101011", 42}, {"00101100", 43}, {"00101101", 44}, {"00000100", 45}, {"00000101", 46},
    {"00001010", 47}, {"00001011", 48}, {"01010010", 49}, {"01010011", 50}, {"01010100", 51},
    {"01010101", 52}, {"00100100", 53}, {"00100101", 54}, {"01011000", 55}, {"01011001", 56},
    {"01011010", 57}, {"01011011", 58}, {"01001010", 59}, {"01001011", 60}, {"00110010", 61},
    {"00110011", 62}, {"00110100", 63},
    {"11011", 64}, {"10010", 128}, {"010111", 192}, {"0110111", 256}, {"00110110", 320}, {"00110111", 384},
    {"01100100", 448}, {"01100101", 512}, {"01101000", 576}, {"01100111", 640}, {"011001100", 704},
    {"011001101", 768}, {"011010010", 832}, {"011010011", 896}, {"011010100", 960}, {"011010101", 1024},
    {"011010110", 1088}, {"011010111", 1152}, {"011011000", 1216}, {"011011001", 1280},
    {"011011010", 1344}, {"011011011", 1408}, {"010011000", 1472}, {"010011001", 1536},
    {"010011010", 1600}, {"011000", 1664}, {"010011011", 1728},
};

constexpr TRunCode kBlackCodes[] = {
    {"0000110111", 0}, {"010", 1}, {"11", 2}, {"10", 3}, {"011", 4}, {"0011", 5}, {"0010", 6}, {"00011", 7},
    {"000101", 8}, {"000100", 9}, {"0000100", 10}, {"0000101", 11}, {"0000111", 12}, {"00000100", 13},
    {"00000111", 14}, {"000011000", 15}, {"0000010111", 16}, {"0000011000", 17}, {"0000001000", 18},
    {"00001100111", 19}, {"00001101000", 20}, {"00001101100", 21}, {"00000110111", 22},
    {"00000101000", 23}, {"00000010111", 24}, {"00000011000", 25}, {"000011001010", 26},
    {"000011001011", 27}, {"000011001100", 28}, {"000011001101", 29}, {"000001101000", 30},
    {"000001101001", 31}, {"000001101010", 32}, {"000001101011", 33}, {"000011010010", 34},
    {"000011010011", 35}, {"000011010100", 36}, {"000011010101", 37}, {"000011010110", 38},
    {"000011010111", 39}, {"000001101100", 40}, {"000001101101", 41}, {"000011011010", 42},
    {"000011011011", 43}, {"000001010100", 44}, {"000001010101", 45}, {"000001010110", 46},
    {"000001010111", 47}, {"000001100100", 48}, {"000001100101", 49}, {"000001010010", 50},
    {"000001010011", 51}, {"000000100100", 52}, {"000000110111", 53}, {"000000111000", 54},
    {"000000100111", 55}, {"000000101000", 56}, {"000001011000", 57}, {"000001011001", 58},
    {"000000101011", 59}, {"000000101100", 60}, {"000001011010", 61}, {"000001100110", 62},
    {"000001100111", 63},
    {"0000001111", 64}, {"000011001000", 128}, {"000011001001", 192}, {"000001011011", 256},
    {"000000110011", 320}, {"000000110100", 384}, {"000000110101", 448}, {"0000001101100", 512},
    {"0000001101101", 576}, {"0000001001010", 640}, {"0000001001011", 704}, {"0000001001100", 768},
    {"0000001001101", 832}, {"0000001110010", 896}, {"0000001110011", 960}, {"0000001110100", 1024},
    {"0000001110101", 1088}, {"0000001110110", 1152}, {"0000001110111", 1216}, {"0000001010010", 1280},
    {"0000001010011", 1344}, {"0000001010100", 1408}, {"0000001010101", 1472}, {"0000001011010", 1536},
    {"0000001011011", 1600}, {"0000001100100", 1664}, {"0000001100101", 1728},
};

// The make-up codes beyond 1728 that both colours share, and the all-zero patterns.
constexpr TRunCode kSharedCodes[] = {
    {"00000001000", 1792}, {"00000001100", 1856}, {"00000001101", 1920}, {"000000010010", 1984},
    {"000000010011", 2048}, {"000000010100", 2112}, {"000000010101", 2176}, {"000000010110", 2240},
    {"000000010111", 2304}, {"000000011100", 2368}, {"000000011101", 2432}, {"000000011110", 2496},
    {"000000011111", 2560},
    {"000000000001", -1}, {"000000001", -2}, {"0000000001", -2}, {"00000000001", -2}, {"000000000000", -2},
};

constexpr std::int32_t kFirstMakeUp = 64;

}  // namespace

TCCITTDecoder::TCCITTDecoder(std::int32_t t4Options, bool reverseInputBits, bool alignRows, std::uint32_t rowWidth)
    : m_t4Options(t4Options), m_reverseInputBits(reverseInputBits), m_rowWidth(rowWidth), m_alignRows(alignRows)
{
    BuildStates();
}

void TCCITTDecoder::AddCode(TStateArray& machine, std::uint32_t code, unsigned length, std::int32_t value)
{
    std::uint32_t state = 0;
    for (unsigned i = length; i-- > 0;) {
        const unsigned bit = (code >> i) & 1;
        if (machine[state].NextState[bit] == 0) {
            machine.emplace_back();
            machine[state].NextState[bit] = std::uint32_t(machine.size() - 1);
        }
        state = machine[state].NextState[bit];
    }
    machine[state].RunLength = value;
}

void TCCITTDecoder::BuildStates()
{
    auto add = [](TStateArray& machine, const TRunCode& entry) {
        std::uint32_t code = 0;
        const unsigned length = unsigned(std::strlen(entry.bits));
        for (unsigned i = 0; i < length; ++i)
            code = code << 1 | std::uint32_t(entry.bits[i] == '1');
        AddCode(machine, code, length, entry.run);
    };
    m_whiteMachine.assign(1, TCodeState{});
    m_blackMachine.assign(1, TCodeState{});
    for (const TRunCode& entry : kWhiteCodes)
        add(m_whiteMachine, entry);
    for (const TRunCode& entry : kBlackCodes)
        add(m_blackMachine, entry);
    for (const TRunCode& entry : kSharedCodes) {
        add(m_whiteMachine, entry);
        add(m_blackMachine, entry);
    }
}

void TCCITTDecoder::StartDecoding(const void* source, void* dest, std::int32_t packedSize, std::int32_t unpackedSize)
{
    m_inputStart = m_inputPos = static_cast<const std::uint8_t*>(source);
    m_inputBytesLeft = std::max(packedSize, 0);
    m_inputBitsLeft = 0;
    m_bitMask = 0;
    m_rowStart = m_outputPos = static_cast<std::uint8_t*>(dest);
    m_outputEnd = m_rowStart + std::max(unpackedSize, 0);
    std::fill(m_rowStart, m_outputEnd, std::uint8_t(0));
    m_rowPixelsLeft = std::int32_t(m_rowWidth);
    m_targetBitsFree = 8;
    m_whiteRun = true;
}

bool TCCITTDecoder::FetchByteIfNeeded()
{
    if (m_inputBitsLeft > 0)
        return true;
    if (m_inputBytesLeft <= 0)
        return false;
    --m_inputBytesLeft;
    m_currentByte = m_reverseInputBits ? ReverseBitOrder(*m_inputPos++) : *m_inputPos++;
    m_bitMask = 0x80;
    m_inputBitsLeft = 8;
    return true;
}

bool TCCITTDecoder::NextBit()
{
    if (!FetchByteIfNeeded())
        return false;  // past the end every bit reads as 0
    const bool bit = PeekBit();
    SkipBit();
    return bit;
}

std::int32_t TCCITTDecoder::FindRun()
{
    const TStateArray& machine = m_whiteRun ? m_whiteMachine : m_blackMachine;
    // Make-up codes may follow each other without end; no row is wider than this, so a longer run
    // stays this long instead of overflowing.
    constexpr std::int32_t kLongestRun = 0x3FFFFFFF;
    std::int32_t sum = 0;
    std::uint32_t state = 0;
    for (;;) {
        if (!FetchByteIfNeeded()) {
            // A code that ends with the data still counts; a code cut short does not.
            const TCodeState& last = machine[state];
            const bool complete = state != 0 && last.NextState[0] == 0 && last.NextState[1] == 0;
            return complete ? std::min(sum + last.RunLength, kLongestRun) : sum;
        }
        const unsigned bit = PeekBit();
        const std::uint32_t next = machine[state].NextState[bit];
        if (next != 0) {
            SkipBit();
            state = next;
            continue;
        }
        sum = std::min(sum + machine[state].RunLength, kLongestRun);
        if (machine[state].RunLength < kFirstMakeUp)
            return sum;
        // A make-up code: the bit that ended it starts the next code.
        SkipBit();
        state = machine[0].NextState[bit];
    }
}

bool TCCITTDecoder::FillRun(std::int32_t count)
{
    count = std::min(count, m_rowPixelsLeft);
    if (count <= 0)
        return m_rowPixelsLeft == 0;
    m_rowPixelsLeft -= count;
    const bool black = !m_whiteRun;
    std::int32_t left = count;
    if (m_targetBitsFree < 8 && m_outputPos < m_outputEnd) {
        const std::int32_t n = std::min<std::int32_t>(left, m_targetBitsFree);
        if (black)
            *m_outputPos |= std::uint8_t(((1u << n) - 1) << (m_targetBitsFree - n));
        m_targetBitsFree = std::uint8_t(m_targetBitsFree - n);
        left -= n;
        if (m_targetBitsFree == 0) {
            ++m_outputPos;
            m_targetBitsFree = 8;
        }
    }
    const std::size_t wholeBytes = std::min<std::size_t>(std::size_t(left / 8), std::size_t(m_outputEnd - m_outputPos));
    if (black)
        std::fill_n(m_outputPos, wholeBytes, std::uint8_t(0xFF));
    m_outputPos += wholeBytes;
    left -= std::int32_t(wholeBytes * 8);
    if (left > 0 && left < 8 && m_outputPos < m_outputEnd) {
        if (black)
            *m_outputPos |= std::uint8_t(0xFF00 >> left);
        m_targetBitsFree = std::uint8_t(8 - left);
    }
    return m_rowPixelsLeft == 0;
}

void TCCITTDecoder::EndRow()
{
    // A row that ended early keeps white where nothing was written; the next one starts at its place.
    m_rowStart += std::min<std::size_t>((std::size_t(m_rowWidth) + 7) / 8, std::size_t(m_outputEnd - m_rowStart));
    m_outputPos = m_rowStart;
    m_targetBitsFree = 8;
    m_rowPixelsLeft = std::int32_t(m_rowWidth);
}

void TCCITTDecoder::AlignInputRow()
{
    SkipToNextByte();
    if (m_alignRows && (m_inputPos - m_inputStart) % 2 != 0 && m_inputBytesLeft > 0) {
        ++m_inputPos;
        --m_inputBytesLeft;
    }
}

void TCCITTFax3Decoder::Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize)
{
    StartDecoding(source, dest, packedSize, unpackedSize);
    int endOfLinesInRow = 0;
    while (!InputExhausted() && !TargetFull()) {
        if (endOfLinesInRow == 0) {
            // Fill bits and the end-of-line code: at least 11 zeros, then a 1.
            for (int zeros = 0; zeros < 11 && !InputExhausted();)
                zeros = NextBit() ? 0 : zeros + 1;
            while (!InputExhausted() && !NextBit()) {
            }
        }
        endOfLinesInRow = 0;
        m_whiteRun = true;
        while (!InputExhausted()) {
            const std::int32_t run = FindRun();
            if (run >= 0) {
                if (FillRun(run))
                    break;
                m_whiteRun = !m_whiteRun;
            } else {
                if (run == -1)
                    ++endOfLinesInRow;
                break;
            }
        }
        EndRow();
    }
}

void TCCITTMHDecoder::Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize)
{
    StartDecoding(source, dest, packedSize, unpackedSize);
    while (!InputExhausted() && !TargetFull()) {
        const std::int32_t run = FindRun();
        if (run > 0 && FillRun(run)) {
            EndRow();
            AlignInputRow();
            m_whiteRun = true;
            continue;
        }
        m_whiteRun = !m_whiteRun;
    }
}
