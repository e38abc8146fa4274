#include "toolkit/com/StreamAdapter.h"

#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstring>

using Microsoft::WRL::ComPtr;

namespace {

LARGE_INTEGER Offset(LONGLONG value)
{
    LARGE_INTEGER offset;
    offset.QuadPart = value;
    return offset;
}

}  // namespace

TEST(StreamAdapter, WriteSeekAndReadReachTheStream)
{
    TMemoryStream memory;
    ComPtr<IStream> stream = TStreamAdapter::Create(&memory);

    ULONG written = 0;
    ASSERT_EQ(S_OK, stream->Write("chatvault", 9, &written));
    EXPECT_EQ(9u, written);
    EXPECT_EQ(9, memory.Size());

    ULARGE_INTEGER position{};
    ASSERT_EQ(S_OK, stream->Seek(Offset(-5), STREAM_SEEK_END, &position));
    EXPECT_EQ(4u, position.QuadPart);
    char buffer[16] = {};
    ULONG read = 0;
    EXPECT_EQ(S_FALSE, stream->Read(buffer, sizeof(buffer), &read));  // short read: no failure
    EXPECT_EQ(5u, read);
    EXPECT_EQ(0, std::memcmp(buffer, "vault", 5));

    ASSERT_EQ(S_OK, stream->Seek(Offset(0), STREAM_SEEK_SET, nullptr));
    EXPECT_EQ(S_OK, stream->Read(buffer, 4, &read));
    EXPECT_EQ(0, std::memcmp(buffer, "chat", 4));
    ASSERT_EQ(S_OK, stream->Seek(Offset(1), STREAM_SEEK_CUR, &position));
    EXPECT_EQ(5u, position.QuadPart);
}

TEST(StreamAdapter, BadRequestsGiveErrorCodes)
{
    TMemoryStream memory;
    ComPtr<IStream> stream = TStreamAdapter::Create(&memory);
    EXPECT_EQ(STG_E_INVALIDFUNCTION, stream->Seek(Offset(-1), STREAM_SEEK_SET, nullptr));
    EXPECT_EQ(STG_E_INVALIDFUNCTION, stream->Seek(Offset(0), 7, nullptr));
    ULONG read = 1;
    EXPECT_EQ(STG_E_INVALIDPOINTER, stream->Read(nullptr, 1, &read));
    EXPECT_EQ(0u, read);
    EXPECT_EQ(STG_E_INVALIDPOINTER, stream->Write(nullptr, 1, nullptr));
    EXPECT_EQ(STG_E_INVALIDPOINTER, stream->Stat(nullptr, STATFLAG_NONAME));
    IStream* clone = reinterpret_cast<IStream*>(1);
    EXPECT_EQ(E_NOTIMPL, stream->Clone(&clone));
    EXPECT_EQ(nullptr, clone);
}

TEST(StreamAdapter, StatSetSizeAndCopyTo)
{
    TMemoryStream source;
    source.WriteBuffer("0123456789", 10);
    source.SetPosition(2);
    ComPtr<IStream> from = TStreamAdapter::Create(&source);

    STATSTG stat{};
    ASSERT_EQ(S_OK, from->Stat(&stat, STATFLAG_DEFAULT));
    EXPECT_EQ(static_cast<DWORD>(STGTY_STREAM), stat.type);
    EXPECT_EQ(10u, stat.cbSize.QuadPart);
    EXPECT_EQ(nullptr, stat.pwcsName);

    auto* target = new TMemoryStream;
    ComPtr<IStream> to = TStreamAdapter::Create(target, soOwned);  // frees the target
    ULARGE_INTEGER count, read, written;
    count.QuadPart = 100;
    ASSERT_EQ(S_OK, from->CopyTo(to.Get(), count, &read, &written));
    EXPECT_EQ(8u, read.QuadPart);
    EXPECT_EQ(8u, written.QuadPart);
    EXPECT_EQ(8, target->Size());
    EXPECT_EQ(0, std::memcmp(target->Memory(), "23456789", 8));

    ULARGE_INTEGER size;
    size.QuadPart = 3;
    ASSERT_EQ(S_OK, to->SetSize(size));
    EXPECT_EQ(3, target->Size());
}

TEST(StreamAdapter, AnswersOnlyStreamInterfaces)
{
    TMemoryStream memory;
    ComPtr<IStream> stream = TStreamAdapter::Create(&memory);
    ComPtr<ISequentialStream> sequential;
    EXPECT_EQ(S_OK, stream.As(&sequential));
    ComPtr<IPersistStream> persist;
    EXPECT_EQ(E_NOINTERFACE, stream.As(&persist));
}

namespace {

class TWatchedStream : public TMemoryStream {
public:
    explicit TWatchedStream(bool& freed) : m_freed(freed) {}
    ~TWatchedStream() override { m_freed = true; }

private:
    bool& m_freed;
};

}  // namespace

TEST(StreamAdapter, TheLastReferenceFreesAnOwnedStream)
{
    bool freed = false;
    ComPtr<IStream> stream = TStreamAdapter::Create(new TWatchedStream(freed), soOwned);
    ComPtr<IStream> second = stream;
    stream.Reset();
    EXPECT_FALSE(freed);
    second.Reset();
    EXPECT_TRUE(freed) << "an adapter outlived its last reference";
}
