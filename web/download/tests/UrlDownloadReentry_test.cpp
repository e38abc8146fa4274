// What may happen while a request pumps messages: timers and buttons keep working, Cancel ends the
// request, event handlers start other requests, and the owner may even be freed.
#include "web/download/UrlDownload.h"

#include "testing/LoopbackHttp.h"
#include "testing/MessagePump.h"
#include "toolkit/controls/Button.h"
#include "toolkit/com/ComHelpers.h"
#include "toolkit/forms/Form.h"
#include "toolkit/objects/Timer.h"
#include "web/download/tests/DownloadProbe.h"

#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <memory>
#include <string>

using download_test::TDownloadProbe;
using testing_support::LoopbackUrl;

namespace {

// 100 KB in 1 KB pieces 20 ms apart: about two seconds, unless something ends it.
const wchar_t kSlowPath[] = L"/trickle?size=102400&chunk=1024&delay_ms=20";

std::unique_ptr<TUrlDownload> MakeDownload(TComponent* owner = nullptr)
{
    auto download = std::make_unique<TUrlDownload>(owner);
    download->SetDownloadMethod(dmStream);
    download->SetTimeOut(INT_MAX);
    return download;
}

TEST(UrlDownloadReentryTest, TimersAndACancelButtonWorkDuringTheWait)
{
    auto download = MakeDownload();
    TDownloadProbe probe(*download);
    TForm form{nullptr};
    auto* cancel = new TButton(&form);
    cancel->SetParent(&form);
    cancel->OnClick = [&](TObject*) { download->CancelDownload(); };
    form.HandleNeeded();
    cancel->HandleNeeded();

    int ticks = 0;
    TTimer timer(nullptr);
    timer.SetInterval(30);
    timer.OnTimer = [&](TObject*) {
        // The user presses Cancel once the transfer is under way.
        if (++ticks == 5)
            ::PostMessageW(cancel->Handle(), BM_CLICK, 0, 0);
    };
    download->DownloadUrl(LoopbackUrl(kSlowPath));
    timer.SetEnabled(false);

    EXPECT_GE(ticks, 5);
    EXPECT_LT(probe.Body.size(), 102400u) << "the request ran to its end despite Cancel";
    EXPECT_TRUE(FAILED(probe.Result));
    EXPECT_EQ(probe.StreamCompletes, 1);
    EXPECT_EQ(probe.Completes, 1);
    EXPECT_EQ(download->State(), sReady);
    EXPECT_FALSE(download->Busy());

    // The component is ready for the next request.
    download->DownloadUrl(LoopbackUrl(L"/hello"));
    EXPECT_EQ(probe.Body, "Hello from the loopback server.\n");
}

TEST(UrlDownloadReentryTest, CancelFromAProgressHandlerEndsTheRequest)
{
    auto download = MakeDownload();
    TDownloadProbe probe(*download);
    download->OnDataAvailable = [&](TObject*, BYTE*&, DWORD&) { download->CancelDownload(); };
    download->DownloadUrl(LoopbackUrl(kSlowPath));

    EXPECT_LT(probe.Body.size(), 102400u);
    EXPECT_TRUE(FAILED(probe.Result));
    EXPECT_EQ(probe.Completes, 1);
}

TEST(UrlDownloadReentryTest, CancelWithoutARequestDoesNothing)
{
    auto download = MakeDownload();
    TDownloadProbe probe(*download);
    download->CancelDownload();
    EXPECT_TRUE(probe.Events.empty());
    download->DownloadUrl(LoopbackUrl(L"/hello"));
    EXPECT_EQ(probe.Result, S_OK);
}

// One request at a time per component: a second one from its own event handler is refused with an
// error and the first goes on undisturbed.
TEST(UrlDownloadReentryTest, ARequestFromItsOwnEventIsRefused)
{
    auto download = MakeDownload();
    TDownloadProbe probe(*download);
    bool tried = false;
    bool accepted = true;
    download->OnStartBinding = [&](TObject*, bool&, IBinding*, const String&, int) {
        if (!tried) {
            tried = true;
            accepted = download->DoDownload(LoopbackUrl(L"/echo"), String(), String());
        }
    };
    download->DownloadUrl(LoopbackUrl(L"/hello"));

    EXPECT_TRUE(tried);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(probe.Errors.size(), 1u);
    EXPECT_EQ(probe.Body, "Hello from the loopback server.\n");
    EXPECT_EQ(probe.Result, S_OK);
    EXPECT_EQ(probe.Completes, 1);
    EXPECT_EQ(download->State(), sReady);
}

TEST(UrlDownloadReentryTest, AnotherComponentMayRunARequestInsideAnEvent)
{
    auto outer = MakeDownload();
    auto inner = MakeDownload();
    TDownloadProbe outerProbe(*outer);
    TDownloadProbe innerProbe(*inner);
    bool started = false;
    outer->OnDataAvailable = [&](TObject*, BYTE*&, DWORD&) {
        if (!started) {
            started = true;
            inner->DownloadUrl(LoopbackUrl(L"/hello"));
        }
    };
    outer->DownloadUrl(LoopbackUrl(L"/trickle?size=20480&chunk=1024&delay_ms=10"));

    EXPECT_TRUE(started);
    EXPECT_EQ(innerProbe.Body, "Hello from the loopback server.\n");
    EXPECT_EQ(outerProbe.Body.size(), 20480u);
    EXPECT_EQ(outerProbe.Result, S_OK);
    EXPECT_EQ(outerProbe.Completes, 1);
}

// A form closed (and freed) by a timer while its request pumps: the request ends, nothing touches
// the freed component, and later requests work.
TEST(UrlDownloadReentryTest, TheOwnerMayBeFreedDuringItsRequest)
{
    auto owner = std::make_unique<TComponent>(nullptr);
    TUrlDownload* download = MakeDownload(owner.get()).release();  // the owner frees it
    int events = 0;
    download->OnProgress = [&](TObject*, ULONG, ULONG, ULONG, ULONG, const wchar_t*, const TProgressTexts&) { ++events; };
    int ticks = 0;
    TTimer timer(nullptr);
    timer.SetInterval(30);
    timer.OnTimer = [&](TObject*) {
        if (++ticks == 5)
            owner.reset();
    };
    download->DownloadUrl(LoopbackUrl(kSlowPath));
    timer.SetEnabled(false);

    EXPECT_EQ(owner, nullptr);
    const int eventsAtFree = events;
    // A whole later request goes through the same thread's queue: what the freed request had still
    // queued for it comes before that request's end.
    auto next = MakeDownload();
    TDownloadProbe probe(*next);
    next->DownloadUrl(LoopbackUrl(L"/hello"));
    EXPECT_EQ(probe.Body, "Hello from the loopback server.\n");
    EXPECT_EQ(events, eventsAtFree) << "an event fired for a freed component";
}

TEST(UrlDownloadReentryTest, TheOwnerMayBeFreedFromTheComponentsOwnEvent)
{
    auto owner = std::make_unique<TComponent>(nullptr);
    TUrlDownload* download = MakeDownload(owner.get()).release();
    download->OnDataAvailable = [&](TObject*, BYTE*&, DWORD&) { owner.reset(); };
    download->DownloadUrl(LoopbackUrl(kSlowPath));
    EXPECT_EQ(owner, nullptr);
    // What the freed request had still queued comes before a later request's end, and touches nothing.
    auto next = MakeDownload();
    TDownloadProbe probe(*next);
    next->DownloadUrl(LoopbackUrl(L"/hello"));
    EXPECT_EQ(probe.Body, "Hello from the loopback server.\n");
}

}  // namespace

namespace {

// Every reference to the request's callback object is given back once the request has ended,
// however it ended: the reference a test takes is then the last one.
struct TLifetimeCase {
    const wchar_t* Name;
    const wchar_t* Path;
    int TimeOut;
    bool CancelOnData;
};

class CallbackLifetimeTest : public ::testing::TestWithParam<TLifetimeCase> {};

TEST_P(CallbackLifetimeTest, TheLastReferenceIsTheTestsOwn)
{
    auto download = MakeDownload();
    if (GetParam().TimeOut)
        download->SetTimeOut(GetParam().TimeOut);
    ComPtr<IBindStatusCallback> kept;
    download->OnStartBinding = [&](TObject* sender, bool&, IBinding*, const String&, int) {
        kept = dynamic_cast<IBindStatusCallback*>(sender);
    };
    if (GetParam().CancelOnData)
        download->OnDataAvailable = [&](TObject*, BYTE*&, DWORD&) { download->CancelDownload(); };
    download->DownloadUrl(LoopbackUrl(GetParam().Path));
    ASSERT_TRUE(kept);

    // urlmon may let go from its own messages a little later.
    const auto othersHolding = [&] {
        kept.Get()->AddRef();
        return kept.Get()->Release() - 1;
    };
    testing_support::PumpUntil([&] { return othersHolding() == 0; });
    EXPECT_EQ(othersHolding(), 0u) << "references that are never given back";
    EXPECT_EQ(kept.Detach()->Release(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Requests, CallbackLifetimeTest,
                         ::testing::Values(TLifetimeCase{L"Completed", L"/hello", 0, false},
                                           TLifetimeCase{L"Refused", L"/status/404", 0, false},
                                           TLifetimeCase{L"Cancelled", kSlowPath, 0, true},
                                           TLifetimeCase{L"TimedOut", L"/stall?seconds=5", 500, false}),
                         [](const auto& info) { return std::string(info.param.Name, info.param.Name + std::wcslen(info.param.Name)); });

}  // namespace
