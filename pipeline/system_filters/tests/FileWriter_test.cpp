// The file writer stand-in in the system's filter graph: samples written at the byte offsets their
// times give, the input's stream as a multiplexer uses it, the file name's rules and a full disk.
#include "pipeline/framework/tests/TestFeeder.h"
#include "pipeline/system_filters/FileWriterFilter.h"
#include "pipeline/system_filters/FileWriterInputPin.h"
#include "TestGraph.h"
#include "testing/MessagePump.h"

#include <gtest/gtest.h>

#include <control.h>
#include <evcode.h>
#include <uuids.h>
#include <vfwmsgs.h>
#include <wrl/client.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using Microsoft::WRL::ComPtr;

namespace {

std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class FileWriterTest : public TGraphTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartGraph("file_writer_test.bin"));
        TMFMediaType stream, unused;
        stream.majortype = MEDIATYPE_Stream;
        stream.subtype = MEDIASUBTYPE_Avi;
        MakePcmType(unused, 44100, 2, 16);
        m_feeder = new TFeeder(stream, unused);
        m_feederFilter = m_feeder->BaseFilter();
        m_writer = new TFileWriter(nullptr);
        m_writerFilter = m_writer->BaseFilter();
        ASSERT_EQ(m_graph->AddFilter(m_feederFilter.Get(), L"Feeder"), S_OK);
        ASSERT_EQ(m_graph->AddFilter(m_writerFilter.Get(), L"File Writer"), S_OK);
        ASSERT_EQ(m_graph->ConnectDirect(m_feeder->Video().Pin(), m_writer->Input().Pin(), nullptr), S_OK);
        ASSERT_EQ(m_writerFilter.As(&m_sink), S_OK);
        ASSERT_EQ(m_writer->Input().Pin()->QueryInterface(IID_IStream, reinterpret_cast<void**>(m_stream.GetAddressOf())),
                  S_OK);
    }
    void TearDown() override
    {
        m_stream.Reset();
        m_sink.Reset();
        m_writerFilter.Reset();
        m_feederFilter.Reset();
        EndGraph();
    }
    void Name(const std::filesystem::path& path) { ASSERT_EQ(m_sink->SetFileName(path.wstring().c_str(), nullptr), S_OK); }
    HRESULT WriteText(const std::string& text)
    {
        ULONG written = 0;
        const HRESULT hr = m_stream->Write(text.data(), ULONG(text.size()), &written);
        return SUCCEEDED(hr) && written != text.size() ? E_FAIL : hr;
    }
    ULONGLONG SeekTo(LONGLONG offset, DWORD origin)
    {
        LARGE_INTEGER move;
        move.QuadPart = offset;
        ULARGE_INTEGER position{};
        EXPECT_EQ(m_stream->Seek(move, origin, &position), S_OK) << offset << " from " << origin;
        return position.QuadPart;
    }

    TFeeder* m_feeder = nullptr;
    ComPtr<IBaseFilter> m_feederFilter;
    TFileWriter* m_writer = nullptr;
    ComPtr<IBaseFilter> m_writerFilter;
    ComPtr<IFileSinkFilter> m_sink;
    ComPtr<IStream> m_stream;
};

TEST_F(FileWriterTest, WritesEachSampleAtTheByteOffsetOfItsStartTime)
{
    Name(m_path);
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    // A muxer's order: a header to fill in later, the body, then the header again.
    ASSERT_EQ(m_feeder->Video().Send(Bytes("????"), 0, 4), S_OK);
    ASSERT_EQ(m_feeder->Video().Send(Bytes("body"), 4, 8), S_OK);
    ASSERT_EQ(m_feeder->Video().Send(Bytes("tail"), 12, 16), S_OK);  // a gap of four bytes
    ASSERT_EQ(m_feeder->Video().Send(Bytes("HEAD"), 0, 4), S_OK);
    ASSERT_EQ(m_control->Stop(), S_OK);
    EXPECT_EQ(ReadAll(m_path), std::string("HEADbody\0\0\0\0tail", 16));

    // The next run starts from an empty file.
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    ASSERT_EQ(m_feeder->Video().Send(Bytes("ab"), 0, 2), S_OK);
    ASSERT_EQ(m_control->Stop(), S_OK);
    EXPECT_EQ(ReadAll(m_path), "ab");
}

TEST_F(FileWriterTest, RefusesSamplesThatDoNotSayWhereTheyGo)
{
    Name(m_path);
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    EXPECT_EQ(m_feeder->Video().Send(Bytes("lost"), -1, -1), VFW_E_SAMPLE_TIME_NOT_SET);
    EXPECT_FALSE(SUCCEEDED(m_feeder->Video().Send(Bytes("late"), 4, 8)));  // the stream has failed
    const std::vector<long> events = Events();
    EXPECT_EQ(1, std::count(events.begin(), events.end(), EC_ERRORABORT));
}

TEST_F(FileWriterTest, ItsInputStreamWritesSeeksAndSizesTheSameFile)
{
    Name(m_path);
    ComPtr<IPin> pin;
    ASSERT_EQ(m_stream.As(&pin), S_OK);  // the stream is the pin's
    EXPECT_EQ(pin.Get(), m_writer->Input().Pin());

    ASSERT_EQ(m_control->Pause(), S_OK);
    ASSERT_EQ(WriteText("RIFF....AVI "), S_OK);
    EXPECT_EQ(SeekTo(0, STREAM_SEEK_CUR), 12u);
    EXPECT_EQ(SeekTo(4, STREAM_SEEK_SET), 4u);
    ASSERT_EQ(WriteText("size"), S_OK);
    EXPECT_EQ(SeekTo(-2, STREAM_SEEK_END), 10u);
    ASSERT_EQ(WriteText("XX"), S_OK);
    STATSTG stat{};
    ASSERT_EQ(m_stream->Stat(&stat, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 12u);
    ASSERT_NE(stat.pwcsName, nullptr);
    EXPECT_EQ(std::wstring(stat.pwcsName), m_path.wstring());
    ::CoTaskMemFree(stat.pwcsName);
    LARGE_INTEGER beforeStart;
    beforeStart.QuadPart = -13;
    EXPECT_EQ(m_stream->Seek(beforeStart, STREAM_SEEK_END, nullptr), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(m_stream->Seek(beforeStart, 7, nullptr), STG_E_INVALIDFUNCTION);

    // Samples and the stream share the file.
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    ASSERT_EQ(m_feeder->Video().Send(Bytes("data"), 12, 16), S_OK);
    ASSERT_EQ(m_control->Stop(), S_OK);
    // The graph stops the writer before the filters upstream, and a multiplexer finishes its file then.
    EXPECT_EQ(SeekTo(0, STREAM_SEEK_END), 16u);
    ASSERT_EQ(WriteText("idx1"), S_OK);
    ULARGE_INTEGER size;
    size.QuadPart = 18;
    ASSERT_EQ(m_stream->SetSize(size), S_OK);
    EXPECT_EQ(ReadAll(m_path), std::string("RIFFsizeAVXXdataid"));
    EXPECT_EQ(m_stream->Commit(STGC_DEFAULT), S_OK);
}

TEST_F(FileWriterTest, FileNameRules)
{
    LPOLESTR name = nullptr;
    EXPECT_EQ(m_sink->GetCurFile(&name, nullptr), E_FAIL);  // none yet
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(m_control->Pause(), E_UNEXPECTED);  // nowhere to write
    m_control->Stop();
    EXPECT_EQ(m_sink->SetFileName(nullptr, nullptr), E_POINTER);
    EXPECT_EQ(m_sink->SetFileName(L"", nullptr), E_INVALIDARG);

    Name(m_path);
    AM_MEDIA_TYPE type{};
    ASSERT_EQ(m_sink->GetCurFile(&name, &type), S_OK);
    EXPECT_EQ(std::wstring(name), m_path.wstring());
    ::CoTaskMemFree(name);
    FreeMediaType(type);

    ASSERT_EQ(m_control->Pause(), S_OK);
    EXPECT_EQ(m_sink->SetFileName(L"other.bin", nullptr), VFW_E_NOT_STOPPED);
    ASSERT_EQ(m_control->Stop(), S_OK);

    // A folder that does not exist: the graph cannot start.
    Name(m_path.parent_path() / "no such folder" / "x.bin");
    EXPECT_FALSE(SUCCEEDED(m_control->Pause()));
}

TEST_F(FileWriterTest, TakesStreamsOfAnySubtypeOnly)
{
    TMFMediaType type;
    type.majortype = MEDIATYPE_Stream;
    for (const GUID& subtype : {MEDIASUBTYPE_Avi, MEDIASUBTYPE_NULL, MEDIASUBTYPE_MPEG1System}) {
        type.subtype = subtype;
        EXPECT_EQ(m_writer->Input().Pin()->QueryAccept(&type), S_OK);
    }
    type.majortype = MEDIATYPE_Video;
    type.subtype = MEDIASUBTYPE_RGB24;
    EXPECT_NE(m_writer->Input().Pin()->QueryAccept(&type), S_OK);
}

TEST_F(FileWriterTest, AFullDiskFailsTheWriteAndAbortsTheGraph)
{
    // Linux's full device takes the file and refuses every byte, as a full disk does.
    Name(L"Z:\\dev\\full");
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    EXPECT_FALSE(SUCCEEDED(m_feeder->Video().Send(Bytes("data"), 0, 4)));
    EXPECT_FALSE(SUCCEEDED(WriteText("more")));
    const std::vector<long> events = Events();
    EXPECT_EQ(1, std::count(events.begin(), events.end(), EC_ERRORABORT));  // once, not once a write
    ASSERT_EQ(m_control->Stop(), S_OK);
}

TEST_F(FileWriterTest, EndOfStreamCompletesTheGraph)
{
    Name(m_path);
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    ASSERT_EQ(m_feeder->Video().Send(Bytes("data"), 0, 4), S_OK);
    ASSERT_EQ(m_feeder->Video().DeliverEndOfStream(), S_OK);
    long code = 0;
    EXPECT_EQ(m_events->WaitForCompletion(static_cast<long>(testing_support::kStuckLimit.count()), &code), S_OK);
    EXPECT_EQ(code, EC_COMPLETE);
}

}  // namespace
