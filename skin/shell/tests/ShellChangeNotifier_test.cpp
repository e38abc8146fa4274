// The change notifier on a folder of the test: a watcher only with a handler, changes reported on
// the GUI thread within a second, and a watcher that stops and is joined when the handler goes or
// the notifier is freed, with no handler running afterwards.
#include "skin/shell/ShellChangeNotifier.h"
#include "skin/shell/tests/ShellTesting.h"

#include "testing/MessagePump.h"
#include "testing/Watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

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
    // One change may wake the watcher twice (the system reports a file's making and its naming apart),
    // and a report does not say which change it is of: a late second wake of one step counted for the
    // next would make that step pass without its own report. Nothing shows that no more wakes will
    // come, so the steps are kept apart by this pause. Under load it may fall short, and then a step
    // can pass falsely; it can never fail for it.
    static void LetLateWakesGoBy() { testing_support::PumpFor(100ms); }
    // The watcher arms on its own thread, and a change made before that goes unseen: a probe file is
    // made and removed until a change is reported. What the probe stirred up then settles.
    bool Armed(const std::filesystem::path& folder)
    {
        const auto probe = folder / L"armed.probe";
        const int before = changes;
        const bool armed = testing_support::PumpUntil([&] {
            if (std::filesystem::exists(probe))
                std::filesystem::remove(probe);
            else
                WriteFile(probe);
            return changes > before;
        });
        std::filesystem::remove(probe);
        LetLateWakesGoBy();
        return armed;
    }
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
    ASSERT_TRUE(Armed(tree.Root()));
    int before = changes;
    WriteFile(tree.Root() / L"new.txt");
    EXPECT_TRUE(ChangeSeen(before)) << "created";
    EXPECT_EQ(handlerThread, ::GetCurrentThreadId());  // on the GUI thread
    LetLateWakesGoBy();
    before = changes;
    std::filesystem::rename(tree.Root() / L"new.txt", tree.Root() / L"renamed.txt");
    EXPECT_TRUE(ChangeSeen(before)) << "renamed";
    LetLateWakesGoBy();
    before = changes;
    std::filesystem::remove(tree.Root() / L"renamed.txt");
    EXPECT_TRUE(ChangeSeen(before)) << "deleted";
    LetLateWakesGoBy();
    before = changes;
    std::filesystem::rename(tree.Root() / L"Beta Folder", tree.Root() / L"Gamma Folder");
    EXPECT_TRUE(ChangeSeen(before)) << "folder renamed";

    // Without the handler the watcher ends and is joined.
    notifier->SetOnChange(nullptr);
    EXPECT_EQ(notifier->Thread(), nullptr);
    before = changes;
    WriteFile(tree.Root() / L"unseen.txt");
    // No watcher is left to see it, and what one had queued for us went with it.
    testing_support::PumpPending();
    EXPECT_EQ(changes, before);
}

// A first folder that cannot be watched reports nothing, but the watcher waits for the next one
// rather than ending, and watches it once retargeted.
TEST_F(ShellChangeNotifier, AWatcherStartedOnAMissingFolderWatchesTheNextOne)
{
    auto notifier = Watch(tree.Path(L"missing"));
    ASSERT_NE(notifier->Thread(), nullptr);
    // Time for the watcher to meet the missing folder before it is retargeted: it shows nothing when it
    // has (no event to wait for). Under load the retarget may come first, and the test then passes
    // without the missing folder; it never fails for it. The retarget being watched below proves the
    // watcher alive either way.
    testing_support::PumpFor(200ms);
    EXPECT_FALSE(notifier->Thread()->Finished());
    EXPECT_EQ(changes, 0);

    notifier->SetRoot(tree.Path(L"Alpha"));
    EXPECT_TRUE(Armed(tree.Root() / L"Alpha")) << "the retargeted watcher reports no change";
}

TEST_F(ShellChangeNotifier, AChangePickedUpAsTheNotifierGoesRunsNoHandler)
{
    auto notifier = Watch(tree.Path());
    ASSERT_TRUE(Armed(tree.Root()));
    changes = 0;
    WriteFile(tree.Root() / L"late.txt");
    // The watcher has picked the change up once its call for the GUI thread waits in our queue.
    ASSERT_EQ(WAIT_OBJECT_0, ::MsgWaitForMultipleObjects(0, nullptr, FALSE,
                                                         testing_support::kStuckLimitMs,
                                                         QS_POSTMESSAGE));
    {
        // Woken and joined: without the wake the watcher waits for ever.
        const testing_support::TWatchdog watchdog("freeing the notifier while its call waits", 20s);
        notifier.reset();
    }
    // The call the watcher had queued went with it.
    testing_support::PumpPending();
    EXPECT_EQ(changes, 0);
}

TEST_F(ShellChangeNotifier, ARetargetedWatcherWatchesTheNewFolder)
{
    auto notifier = Watch(tree.Path());
    notifier->SetRoot(tree.Path(L"Alpha"));
    EXPECT_TRUE(Armed(tree.Root() / L"Alpha"));
    const int before = changes;
    WriteFile(tree.Root() / L"Alpha" / L"there.txt");
    EXPECT_TRUE(ChangeSeen(before));
}
