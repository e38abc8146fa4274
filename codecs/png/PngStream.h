#pragma once
// What the codec needs of a stream. The pictures adapt the toolkit's streams to these; tests and the
// fuzz target use the memory versions.
#include <cstddef>
#include <cstdint>
#include <vector>

class TPngSource {
public:
    virtual ~TPngSource() = default;
    // Fewer bytes than asked for only at the end of the data.
    virtual size_t Read(void* buffer, size_t count) = 0;
    virtual uint64_t Position() const = 0;
    // May move beyond the end: the next Read then delivers nothing.
    virtual void Skip(uint64_t count) = 0;
    // Lends up to count of the next bytes where they lie and moves past them, so that a reader
    // need not copy them; 0 when the source cannot (the caller then reads). The bytes stay valid
    // as long as the source.
    virtual size_t Lend(const uint8_t*& /*bytes*/, size_t /*count*/) { return 0; }
};

class TPngSink {
public:
    virtual ~TPngSink() = default;
    virtual void Write(const void* bytes, size_t count) = 0;
};

class TPngMemorySource : public TPngSource {
public:
    TPngMemorySource(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    explicit TPngMemorySource(const std::vector<uint8_t>& data) : TPngMemorySource(data.data(), data.size()) {}

    size_t Read(void* buffer, size_t count) override;
    uint64_t Position() const override { return m_position; }
    void Skip(uint64_t count) override;
    size_t Lend(const uint8_t*& bytes, size_t count) override;

private:
    const uint8_t* m_data;
    size_t m_size;
    uint64_t m_position = 0;
};

class TPngMemorySink : public TPngSink {
public:
    void Write(const void* bytes, size_t count) override;
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};
