#include "rtl/Exceptions.h"
#include "rtl/FileStream.h"
#include "rtl/MemoryStream.h"
#include "rtl/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ReadAll(TStream& stream)
{
    std::string bytes(static_cast<std::size_t>(stream.Size()), '\0');
    stream.SetPosition(0);
    stream.ReadBuffer(bytes.data(), stream.Size());
    return bytes;
}

void WriteText(TStream& stream, const std::string& bytes)
{
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

TEST(MemoryStream, ReadWriteSeek)
{
    TMemoryStream stream;
    WriteText(stream, "hello");
    EXPECT_EQ(5, stream.Size());
    EXPECT_EQ(5, stream.Position());
    EXPECT_EQ(1, stream.Seek(-4, soFromEnd));
    EXPECT_EQ(3, stream.Seek(2, soCurrent));
    EXPECT_EQ(0, stream.Seek(0, soBeginning));
    char buffer[8] = {};
    EXPECT_EQ(5, stream.Read(buffer, 8));  // a short read is no error for Read
    EXPECT_EQ(0, stream.Read(buffer, 8));
    EXPECT_THROW(stream.Seek(-1, soBeginning), EStreamError);
    // A write past the end fills the gap with zeros.
    stream.Seek(7, soBeginning);
    WriteText(stream, "!");
    EXPECT_EQ(std::string("hello\0\0!", 8), ReadAll(stream));
    stream.SetSize(2);
    EXPECT_EQ(2, stream.Position());
    EXPECT_EQ("he", ReadAll(stream));
}

TEST(MemoryStream, AWriteAcrossTheEndOverwritesThenAppends)
{
    TMemoryStream stream;
    stream.SetCapacity(4);  // less than what comes: the stream still grows as needed
    EXPECT_EQ(0, stream.Size());
    WriteText(stream, "abcdef");
    stream.SetPosition(4);
    WriteText(stream, "XYZ");
    EXPECT_EQ(7, stream.Size());
    EXPECT_EQ(7, stream.Position());
    EXPECT_EQ("abcdXYZ", ReadAll(stream));
    stream.SetPosition(1);
    WriteText(stream, "-");
    EXPECT_EQ("a-cdXYZ", ReadAll(stream));
    stream.SetCapacity(1 << 20);
    EXPECT_EQ(7, stream.Size()) << "capacity is no size";
}

TEST(MemoryStream, ReadBufferRaisesOnAShortRead)
{
    TMemoryStream stream;
    WriteText(stream, "abc");
    stream.SetPosition(1);
    char buffer[4];
    EXPECT_THROW(stream.ReadBuffer(buffer, 3), EReadError);
    stream.SetPosition(0);
    EXPECT_NO_THROW(stream.ReadBuffer(buffer, 3));
    EXPECT_NO_THROW(stream.ReadBuffer(buffer, 0));
    try {
        stream.ReadBuffer(buffer, 1);
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_EQ(L"Stream read error", e.Message());
    }
}

TEST(Stream, CopyFrom)
{
    TMemoryStream source, dest;
    WriteText(source, "0123456789");
    source.SetPosition(4);
    EXPECT_EQ(3, dest.CopyFrom(source, 3));
    EXPECT_EQ("456", ReadAll(dest));
    // A count of 0 copies the whole source from its start.
    dest.Clear();
    source.SetPosition(8);
    EXPECT_EQ(10, dest.CopyFrom(source, 0));
    EXPECT_EQ("0123456789", ReadAll(dest));
    source.SetPosition(8);
    EXPECT_THROW(dest.CopyFrom(source, 5), EReadError);
}

TEST(FileStream, ModesAndErrors)
{
    TTempFolder folder;
    const String name = folder.File(L"data.bin");
    EXPECT_THROW(TFileStream(name, fmOpenRead), EFOpenError);
    {
        TFileStream file(name, fmCreate);
        WriteText(file, "abcdef");
        file.SetPosition(1);
        char c;
        file.ReadBuffer(&c, 1);  // reading after writing
        EXPECT_EQ('b', c);
        WriteText(file, "X");    // and writing after reading
    }
    {
        TFileStream file(name, fmOpenReadWrite | fmShareDenyNone);
        EXPECT_EQ("abXdef", ReadAll(file));
        file.Seek(-1, soEnd);
        WriteText(file, "Z!");
        file.SetSize(4);
        EXPECT_EQ(4, file.Position());
    }
    {
        TFileStream file(name, fmOpenRead | fmShareDenyWrite);
        EXPECT_EQ("abXd", ReadAll(file));
        char buffer[8];
        file.SetPosition(2);
        EXPECT_THROW(file.ReadBuffer(buffer, 3), EReadError);
        EXPECT_THROW(file.WriteBuffer("x", 1), EWriteError);  // opened for reading only
    }
    {
        TFileStream file(name, fmCreate);  // truncates
        EXPECT_EQ(0, file.Size());
    }
    EXPECT_THROW(TFileStream(L"", fmCreate), EFCreateError);
    try {
        TFileStream file(folder.File(L"none.txt"), fmOpenRead);
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(0u, e.Message().find(L"Cannot open file \"")) << e.what();
    }
}

TEST(FileStream, WideFileNames)
{
    TTempFolder folder;
    const String name = folder.File(L"\u0436\u00e9\u4e2d.txt");
    TMemoryStream memory;
    WriteText(memory, "wide");
    memory.SaveToFile(name);
    TMemoryStream loaded;
    loaded.LoadFromFile(name);
    EXPECT_EQ("wide", ReadAll(loaded));
}

}  // namespace

#ifdef _WIN32
namespace {

TEST(FileStream, ShareModesAreHonoured)
{
    TTempFolder folder;
    const String name = folder.File(L"shared.txt");
    { TFileStream create(name, fmCreate); }
    {
        TFileStream first(name, fmOpenRead | fmShareDenyNone);
        EXPECT_NO_THROW(TFileStream(name, fmOpenReadWrite | fmShareDenyNone));
    }
    TFileStream exclusive(name, fmOpenRead | fmShareExclusive);
    EXPECT_THROW(TFileStream(name, fmOpenRead | fmShareDenyNone), EFOpenError);
}

}  // namespace
#endif
