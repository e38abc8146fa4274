// Large transfers through the component: every byte arrives, in both directions.
#include "web/UrlDownload.h"

#include "testing/LoopbackHttp.h"
#include "web/tests/DownloadProbe.h"

#include <gtest/gtest.h>

#include <climits>

using download_test::TDownloadProbe;
using testing_support::LoopbackUrl;

namespace {

constexpr std::size_t kLarge = 100u * 1024 * 1024;

TEST(UrlDownloadLargeTest, AHundredMegabyteDownloadArrivesWhole)
{
    TUrlDownload download(nullptr);
    download.SetDownloadMethod(dmStream);
    download.SetTimeOut(INT_MAX);
    TDownloadProbe probe(download);
    download.OnDataAvailable = nullptr;  // one event per chunk would only slow the test
    download.DownloadUrl(LoopbackUrl(L"/large?size=" + std::to_wstring(kLarge)));

    EXPECT_EQ(probe.Result, S_OK);
    ASSERT_EQ(probe.Body.size(), kLarge);
    for (std::size_t i = 0; i < kLarge; i += 4093)
        ASSERT_EQ(probe.Body[i], download_test::PatternByte(i)) << i;
    EXPECT_EQ(probe.Body.back(), download_test::PatternByte(kLarge - 1));
}

TEST(UrlDownloadLargeTest, AHundredMegabyteUploadArrivesWhole)
{
    std::string body(kLarge, '\0');
    for (std::size_t i = 0; i < kLarge; ++i)
        body[i] = static_cast<char>((i * 7 + i / 4096) & 0xFF);
    const std::string digest = download_test::Sha256Hex(body);

    TUrlDownload download(nullptr);
    download.SetDownloadMethod(dmStream);
    download.SetTimeOut(INT_MAX);
    TDownloadProbe probe(download);
    download.SetBindVerb(TBindVerb::Post);
    download.AdditionalHeader()->SetText(L"Content-Type: application/octet-stream");
    download.SetPostData(std::move(body));
    download.DownloadUrl(LoopbackUrl(L"/upload"));

    EXPECT_EQ(probe.Result, S_OK);
    EXPECT_EQ(probe.Body, "{\"length\": " + std::to_string(kLarge) + ", \"sha256\": \"" + digest + "\"}");
}

}  // namespace
