#pragma once
// A request body as a sequence of pieces: bytes held in memory and files read only while the body
// is sent. A large upload then never lies in memory whole: the sender streams it from the disk in
// large blocks through one reused buffer. Copies share the memory pieces instead of copying them.
#include "rtl/FileStream.h"
#include "rtl/String.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TPostBody {
public:
    TPostBody() = default;
    explicit TPostBody(std::string bytes) { AppendBytes(std::move(bytes)); }

    void AppendBytes(std::string bytes);
    // The whole file, which must still have this size when the body is read.
    void AppendFile(const String& path, std::uint64_t size);

    std::uint64_t Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }

    // The whole body in one string sized exactly; raises as TPostBodyReader does.
    std::string Bytes() const;

private:
    friend class TPostBodyReader;
    struct TPiece {
        std::shared_ptr<const std::string> Bytes;  // null for a file
        String Path;
        std::uint64_t Size = 0;
    };
    std::vector<TPiece> m_pieces;
    std::uint64_t m_size = 0;
};

// Reads a body front to back. Every file is opened when the reader is made, with writers shut out
// until it is gone, and must have the size it had when it joined the body: a file that vanished or
// changed raises EFOpenError here, before a byte is handed out, so no corrupt body starts on its way.
class TPostBodyReader {
public:
    static constexpr std::size_t kDefaultBlock = std::size_t{1} << 20;

    // The body must outlive the reader.
    explicit TPostBodyReader(const TPostBody& body, std::size_t blockSize = kDefaultBlock);

    // The next stretch of the body, empty at its end. A memory piece at least a block long is handed
    // out where it lies; anything else is gathered into the reader's buffer up to a block. The view
    // holds until the next call. Raises EReadError when a file ends early.
    std::string_view Next();

    // Reads the rest straight into `target`, which has room for it.
    void ReadAllInto(char* target);

private:
    std::size_t Gather(char* target, std::size_t capacity);

    const TPostBody& m_body;
    std::vector<std::unique_ptr<TFileStream>> m_files;  // by piece; null for memory pieces
    std::size_t m_piece = 0;
    std::uint64_t m_offset = 0;  // within the current piece
    std::size_t m_blockSize;
    std::string m_buffer;
};
