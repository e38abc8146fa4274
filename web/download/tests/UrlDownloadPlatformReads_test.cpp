// How the component reads the platform's reply stream. Behind urlmon's stream, WinINet hands out
// what has arrived; once that is read, it waits for more on a worker, and the worker's completion
// comes back to the binding thread through urlmon, which wakes that thread only when it is in no
// call of urlmon's. A completion that comes while a read is still under way (on a fast link, the
// common case) is left to the end of the data notice around the read. These tests put a protocol of
// their own under urlmon that answers so every time, deterministically, where a real socket does so
// only now and then: a reader that reads outside a notice stands still for good.
#include "web/download/UrlDownload.h"

#include "toolkit/com/ComHelpers.h"
#include "web/download/tests/DownloadProbe.h"

#include <gtest/gtest.h>
#include <urlmon.h>

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace {

// The stand-in's host: the test's requests go to it, through the http name space it takes over
// while a test runs.
constexpr wchar_t kUrl[] = L"http://platform-reads.test/reply.bin";

// A COM object of this test's, counted, that answers for IUnknown and the interfaces named.
template <typename Interface>
class TCounted : public Interface {
public:
    explicit TCounted(std::initializer_list<IID> answers) : m_answers(answers) {}
    virtual ~TCounted() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        const bool answers =
            riid == IID_IUnknown || std::find(m_answers.begin(), m_answers.end(), riid) != m_answers.end();
        *object = answers ? static_cast<Interface*>(this) : nullptr;
        if (!answers)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

private:
    std::atomic<ULONG> m_refs{1};
    const std::vector<IID> m_answers;
};

// A reply of `Arrivals` pieces of `Piece` bytes, in pull mode as WinINet's: a read takes what has
// arrived; the read that takes the last of it starts the wait for the next piece, whose completion
// (IInternetProtocolSink::Switch, from a worker thread) has reached urlmon before that read returns;
// the piece becomes readable only when urlmon hands the completion back (Continue), which reports it.
class TArrivingReply final : public TCounted<IInternetProtocol> {
public:
    TArrivingReply(std::size_t piece, int arrivals)
        : TCounted({IID_IInternetProtocolRoot, IID_IInternetProtocol}), m_piece(piece), m_arrivals(arrivals)
    {
    }

    HRESULT STDMETHODCALLTYPE Start(LPCWSTR, IInternetProtocolSink* sink, IInternetBindInfo*, DWORD, HANDLE_PTR) override
    {
        m_sink = sink;
        Answer();
        m_sink->ReportProgress(BINDSTATUS_MIMETYPEAVAILABLE, L"application/octet-stream");
        Arrive();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Continue(PROTOCOLDATA*) override
    {
        if (m_sink)
            Arrive();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Abort(HRESULT reason, DWORD) override
    {
        if (m_sink)
            m_sink->ReportResult(reason, 0, nullptr);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Terminate(DWORD) override
    {
        m_sink.Reset();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Suspend() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Resume() override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG size, ULONG* read) override
    {
        ULONG taken = 0;
        if (m_readable > 0) {
            taken = static_cast<ULONG>(std::min<std::size_t>(size, m_readable));
            auto* out = static_cast<char*>(buffer);
            for (ULONG i = 0; i < taken; ++i)
                out[i] = download_test::PatternByte(m_position + i);
            m_position += taken;
            m_readable -= taken;
            if (m_readable == 0 && m_arrived < m_arrivals)
                AwaitNextPiece();
        }
        if (read)
            *read = taken;
        if (taken > 0)
            return S_OK;
        return m_arrived == m_arrivals ? S_FALSE : E_PENDING;
    }
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LockRequest(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnlockRequest() override { return S_OK; }

private:
    // The request goes out and its answer comes back with a length, as urlmon's HTTP protocol
    // tells them to the binding's negotiator.
    void Answer()
    {
        ComPtr<IServiceProvider> services;
        ComPtr<IHttpNegotiate> negotiate;
        if (FAILED(m_sink->QueryInterface(IID_IServiceProvider, reinterpret_cast<void**>(services.GetAddressOf()))) ||
            FAILED(services->QueryService(IID_IHttpNegotiate, IID_IHttpNegotiate,
                                          reinterpret_cast<void**>(negotiate.GetAddressOf()))))
            return;
        LPWSTR extra = nullptr;
        negotiate->BeginningTransaction(kUrl, L"", 0, &extra);
        ::CoTaskMemFree(extra);
        const std::wstring head = L"HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                                  std::to_wstring(m_piece * static_cast<std::size_t>(m_arrivals)) + L"\r\n\r\n";
        extra = nullptr;
        negotiate->OnResponse(200, head.c_str(), nullptr, &extra);
        ::CoTaskMemFree(extra);
    }
    // The next piece is readable, and urlmon hears of it.
    void Arrive()
    {
        ++m_arrived;
        m_readable = m_piece;
        const bool last = m_arrived == m_arrivals;
        m_sink->ReportData(last ? BSCF_LASTDATANOTIFICATION | BSCF_DATAFULLYAVAILABLE
                                : (m_arrived == 1 ? BSCF_FIRSTDATANOTIFICATION : BSCF_INTERMEDIATEDATANOTIFICATION),
                           static_cast<ULONG>(m_position + m_readable),
                           static_cast<ULONG>(m_piece * static_cast<std::size_t>(m_arrivals)));
        if (last && m_sink)
            m_sink->ReportResult(S_OK, 0, nullptr);
    }
    // WinINet's worker: its completion reaches urlmon while the read that started the wait runs.
    void AwaitNextPiece()
    {
        const ComPtr<IInternetProtocolSink> sink = m_sink;
        std::thread worker([sink] {
            PROTOCOLDATA data{};
            data.grfFlags = PI_FORCE_ASYNC;
            sink->Switch(&data);
        });
        worker.join();
    }

    const std::size_t m_piece;
    const int m_arrivals;
    ComPtr<IInternetProtocolSink> m_sink;
    int m_arrived = 0;
    std::size_t m_readable = 0;
    std::size_t m_position = 0;
};

class TArrivingReplyFactory final : public TCounted<IClassFactory> {
public:
    TArrivingReplyFactory(std::size_t piece, int arrivals)
        : TCounted({IID_IClassFactory}), m_piece(piece), m_arrivals(arrivals)
    {
    }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        if (outer)
            return CLASS_E_NOAGGREGATION;
        const ComPtr<TArrivingReply> reply = AdoptNew(new TArrivingReply(m_piece, m_arrivals));
        return reply->QueryInterface(riid, object);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    const std::size_t m_piece;
    const int m_arrivals;
};

// {6A1D3F2E-7C41-4B8E-9A55-3E0C2B7D9F14}: only a name for the registration.
constexpr CLSID kArrivingReplyClass = {0x6a1d3f2e, 0x7c41, 0x4b8e, {0x9a, 0x55, 0x3e, 0x0c, 0x2b, 0x7d, 0x9f, 0x14}};

// The stand-in answers this process's http requests while it lives.
class TArrivingReplyNameSpace {
public:
    TArrivingReplyNameSpace(std::size_t piece, int arrivals)
        : m_factory(AdoptNew(new TArrivingReplyFactory(piece, arrivals)))
    {
        OleCheck(::CoInternetGetSession(0, m_session.GetAddressOf(), 0));
        OleCheck(m_session->RegisterNameSpace(m_factory.Get(), kArrivingReplyClass, L"http", 0, nullptr, 0));
    }
    ~TArrivingReplyNameSpace() { m_session->UnregisterNameSpace(m_factory.Get(), L"http"); }
    TArrivingReplyNameSpace(const TArrivingReplyNameSpace&) = delete;
    TArrivingReplyNameSpace& operator=(const TArrivingReplyNameSpace&) = delete;

private:
    ComPtr<TArrivingReplyFactory> m_factory;
    ComPtr<IInternetSession> m_session;
};

// Pieces larger than what the component reads at one go, so that a read begun outside a notice
// (to go on with a piece) would be the one whose completion comes back during it.
TEST(UrlDownloadPlatformReadsTest, AReplyWhoseNextPieceIsAnnouncedDuringAReadArrivesWhole)
{
    constexpr std::size_t kPiece = 12u << 20;
    constexpr int kArrivals = 4;
    const TArrivingReplyNameSpace platform(kPiece, kArrivals);
    TUrlDownload download(nullptr);
    download.SetDownloadMethod(dmStream);
    download.SetMaxReplySize(0);
    // A reader that strands a completion stands still for good: this silence ends it, and fails.
    download.SetTimeOut(20000);
    download.SetTotalTimeOut(0);
    download_test::TDownloadProbe probe(download);
    download.OnDataAvailable = nullptr;
    download.DownloadUrl(kUrl);

    const String said = probe.Errors.empty() ? String(L"no error") : probe.Errors.back().Text;
    EXPECT_EQ(probe.Result, S_OK) << std::string(said.begin(), said.end());
    ASSERT_EQ(probe.Body.size(), kPiece * kArrivals);
    for (std::size_t i = 0; i < probe.Body.size(); ++i)
        if (probe.Body[i] != download_test::PatternByte(i))
            FAIL() << "byte " << i << " differs";
}

}  // namespace
