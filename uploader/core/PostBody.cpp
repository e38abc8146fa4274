#include "uploader/core/PostBody.h"

#include "rtl/Exceptions.h"

#include <algorithm>

void TPostBody::AppendBytes(std::string bytes)
{
    if (bytes.empty())
        return;
    m_size += bytes.size();
    m_pieces.push_back({std::make_shared<const std::string>(std::move(bytes)), String(), 0});
}

void TPostBody::AppendFile(const String& path, std::uint64_t size)
{
    m_size += size;
    m_pieces.push_back({nullptr, path, size});
}

std::string TPostBody::Bytes() const
{
    TPostBodyReader reader(*this);
    std::string bytes(static_cast<std::size_t>(m_size), '\0');
    reader.ReadAllInto(bytes.data());
    return bytes;
}

TPostBodyReader::TPostBodyReader(const TPostBody& body, std::size_t blockSize)
    : m_body(body), m_blockSize(std::max<std::size_t>(blockSize, 1))
{
    for (const auto& piece : body.m_pieces) {
        if (piece.Bytes) {
            m_files.emplace_back();
            continue;
        }
        auto file = std::make_unique<TFileStream>(piece.Path, fmOpenRead | fmShareDenyWrite);
        const std::int64_t size = file->Size();
        if (size < 0 || static_cast<std::uint64_t>(size) != piece.Size)
            throw EFOpenError(L"The file \"" + piece.Path + L"\" changed after the request was made: it holds " +
                              std::to_wstring(size) + L" bytes instead of " + std::to_wstring(piece.Size) + L".");
        m_files.push_back(std::move(file));
    }
}

std::string_view TPostBodyReader::Next()
{
    const auto& pieces = m_body.m_pieces;
    if (m_piece < pieces.size() && pieces[m_piece].Bytes) {
        const std::string& bytes = *pieces[m_piece].Bytes;
        const std::size_t left = bytes.size() - static_cast<std::size_t>(m_offset);
        if (left >= m_blockSize) {
            const std::string_view view(bytes.data() + m_offset, left);
            ++m_piece;
            m_offset = 0;
            return view;
        }
    }
    m_buffer.resize(m_blockSize);
    return std::string_view(m_buffer.data(), Gather(m_buffer.data(), m_blockSize));
}

void TPostBodyReader::ReadAllInto(char* target)
{
    while (const std::size_t count = Gather(target, SIZE_MAX))
        target += count;
}

std::size_t TPostBodyReader::Gather(char* target, std::size_t capacity)
{
    const auto& pieces = m_body.m_pieces;
    std::size_t filled = 0;
    while (filled < capacity && m_piece < pieces.size()) {
        const auto& piece = pieces[m_piece];
        const std::uint64_t pieceSize = piece.Bytes ? piece.Bytes->size() : piece.Size;
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(pieceSize - m_offset, capacity - filled));
        if (piece.Bytes) {
            std::copy_n(piece.Bytes->data() + m_offset, count, target + filled);
        } else if (count > 0 && m_files[m_piece]->Read(target + filled, static_cast<std::int64_t>(count)) !=
                                    static_cast<std::int64_t>(count)) {
            throw EReadError(L"The file \"" + piece.Path + L"\" ended before its " + std::to_wstring(piece.Size) +
                             L" bytes were read.");
        }
        filled += count;
        m_offset += count;
        if (m_offset == pieceSize) {
            ++m_piece;
            m_offset = 0;
        }
    }
    return filled;
}
