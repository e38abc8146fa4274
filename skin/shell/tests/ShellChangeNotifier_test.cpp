// The change notifier on a folder of the test: a watcher only with a handler, changes reported on
// the GUI thread within a second, and a watcher that stops and is joined when the handler goes or
// the notifier is freed, with no handler running afterwards.
#include "skin/shell/ShellChangeNotifier.h"
#include "skin/shell/tests/ShellTesting.h"

#include "testing/MessagePump.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace shell_test;
using namespace std::chrono_literals;

class ShellChangeNotifier : public ::testing::Test {
protected:
    TShellTestTree tree{L"shellnotify"};
    int changes = 0;
    DWORD handlerThread = 0;

    std::unique_ptr<TskShellChangeNotifier> Watch(const String& root)
    {
        auto notifier = std::make_unique<TskShellChangeNotifier>(nullptr);
        notifier->SetWatchSubTree(false);
        notifier->SetRoot(root);
        notifier->SetOnChange([this] {
            ++changes;
            handlerThread = ::GetCurrentThreadId();
        });
        return notifier;
    }
    bool ChangeSeen(int before) { return testing_support::PumpUntil([&] { return changes > before; }); }
};

TEST_F(ShellChangeNotifier, WithoutAHandlerThereIsNoWatcher)
{
    TskShellChangeNotifier notifier(nullptr);
    EXPECT_EQ(notifier.Root(), L"C:\\");
    EXPECT_TRUE(notifier.WatchSubTree());
    EXPECT_EQ(notifier.NotifyFilters(), nfFileNameChange | nfDirNameChange);
    EXPECT_EQ(notifier.Thread(), nullptr);
    EXPECT_EQ(NotifyFiltersToFlags(nfFileNameChange | nfWriteChange | nfSecurityChange), 0x111u);
}

TEST_F(ShellChangeNotifier, ReportsCreatedRenamedAndDeletedFilesWithinASecond)
{
    auto notifier = Watch(tree.Path());
    ASSERT_NE(notifier->Thread(), nullptr);
    testing_support::PumpFor(100ms);  // the watcher is armed
    int before = changes;
    WriteFile(tree.Root() / L"new.txt");
    EXPECT_TRUE(ChangeSeen(before)) << "created";
    EXPECT_EQ(handlerThread, ::GetCurrentThreadId());  // on the GUI thread
    testing_support::PumpFor(100ms);
    before = changes;
    std::filesystem::rename(tree.Root() / L"new.txt", tree.Root() / L"renamed.txt");
    EXPECT_TRUE(ChangeSeen(before)) << "renamed";
    testing_support::PumpFor(100ms);
    before = changes;
    std::filesystem::remove(tree.Root() / L"renamed.txt");
    EXPECT_TRUE(ChangeSeen(before)) << "deleted";
    testing_support::PumpFor(100ms);
    before = changes;
    std::filesystem::rename(tree.Root() / L"Beta Folder", tree.Root() / L"Gamma Folder");
    EXPECT_TRUE(ChangeSeen(before)) << "folder renamed";

    // Without the handler the watcher ends and is joined.
    notifier->SetOnChange(nullptr);
    EXPECT_EQ(notifier->Thread(), nullptr);
    before = changes;
    WriteFile(tree.Root() / L"unseen.txt");
    testing_support::PumpFor(300ms);
    EXPECT_EQ(changes, before);
}

// A first folder that cannot be watched reports nothing, but the watcher waits for the next one
// rather than ending, and watches it once retargeted.
TEST_F(ShellChangeNotifier, AWatcherStartedOnAMissingFolderWatchesTheNextOne)
{
    auto notifier = Watch(tree.Path(L"missing"));
    ASSERT_NE(notifier->Thread(), nullptr);
    testing_support::PumpFor(200ms);
    EXPECT_FALSE(notifier->Thread()->Finished());
    EXPECT_EQ(changes, 0);

    notifier->SetRoot(tree.Path(L"Alpha"));
    // Changes keep coming until the retargeted watcher is armed and reports one.
    const auto there = tree.Root() / L"Alpha" / L"there.txt";
    EXPECT_TRUE(testing_support::PumpUntil(
        [&] {
            if (std::filesystem::exists(there))
                std::filesystem::remove(there);
            else
                WriteFile(there);
            return changes > 0;
        },
        20000ms));
}

TEST_F(ShellChangeNotifier, AChangePickedUpAsTheNotifierGoesRunsNoHandler)
{
    auto notifier = Watch(tree.Path());
    testing_support::PumpFor(100ms);
    WriteFile(tree.Root() / L"late.txt");
    // The watcher has picked the change up once its call for the GUI thread waits in our queue.
    ASSERT_EQ(WAIT_OBJECT_0, ::MsgWaitForMultipleObjects(0, nullptr, FALSE,
                                                         static_cast<DWORD>(testing_support::kStuckLimit.count()),
                                                         QS_POSTMESSAGE));
    const auto start = std::chrono::steady_clock::now();
    notifier.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);  // woken and joined promptly
    testing_support::PumpFor(200ms);
    EXPECT_EQ(changes, 0);
}

TEST_F(ShellChangeNotifier, ARetargetedWatcherWatchesTheNewFolder)
{
    auto notifier = Watch(tree.Path());
    notifier->SetRoot(tree.Path(L"Alpha"));
    testing_support::PumpFor(200ms);
    const int before = changes;
    WriteFile(tree.Root() / L"Alpha" / L"there.txt");
    EXPECT_TRUE(ChangeSeen(before));
}
