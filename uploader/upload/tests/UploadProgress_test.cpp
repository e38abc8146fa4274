// The gauge of the upload dialogs moves forward only and stays inside its stage.
#include "uploader/upload/UploadProgress.h"

#include <gtest/gtest.h>

TEST(UploadProgress, TransferMovesWithinTheStageAndNeverBack)
{
    TUploadProgress progress;
    progress.SetStage(20, 90);
    EXPECT_EQ(20, progress.Value());
    progress.Transferred(50, 100);
    EXPECT_EQ(55, progress.Value());
    progress.Transferred(10, 100);  // behind the gauge: ignored
    EXPECT_EQ(55, progress.Value());
    progress.Transferred(5, 0);  // no total: ignored
    EXPECT_EQ(55, progress.Value());
    progress.Transferred(200, 100);  // more than the total: the stage's end at most
    EXPECT_EQ(90, progress.Value());
    progress.Transferred(std::uint64_t{1} << 62, std::uint64_t{1} << 62);
    EXPECT_EQ(90, progress.Value());
}

TEST(UploadProgress, TheCreepCrossesAStageInTenMinutesAndStopsAtItsEnd)
{
    TUploadProgress progress;
    progress.SetStage(0, 20);
    for (int i = 0; i < 300; ++i)
        progress.Tick();
    EXPECT_EQ(10, progress.Value());
    for (int i = 0; i < 1000; ++i)
        progress.Tick();
    EXPECT_EQ(20, progress.Value());
    progress.SetStage(20, 90);  // ticks go on counting across stages, the value never passes 90
    for (int i = 0; i < 5000; ++i)
        progress.Tick();
    EXPECT_EQ(90, progress.Value());
}
