// The timer slot keeps every timer stopped inside one of its ticks until no tick of it runs: a tick
// that opens a modal box may see its timer stopped, another started and stopped, and must still
// return through a timer that exists.
#include "skin/controls/TimerSlot.h"

#include <gtest/gtest.h>

namespace {

class TWitness : public TComponent {
public:
    TWitness(TComponent* owner, bool& freed) : TComponent(owner), m_freed(freed) {}
    ~TWitness() override { m_freed = true; }

private:
    bool& m_freed;
};

TEST(TimerSlot, ATimerStoppedInItsOwnTickLivesUntilTheTickReturns)
{
    TskTimerSlot slot;
    bool firstFreed = false;
    bool firstAliveAtReturn = false;
    slot.Start(100, [&](TObject* sender) {
        new TWitness(dynamic_cast<TComponent*>(sender), firstFreed);
        // What a nested message loop may do with the slot before the tick returns.
        slot.Stop();
        slot.Start(100, [](TObject*) {});
        slot.Stop();
        slot.Start(100, [](TObject*) {});
        slot.Stop();
        firstAliveAtReturn = !firstFreed;
    });
    TTimer* first = slot.Get();
    first->Timer();
    EXPECT_TRUE(firstAliveAtReturn);
    EXPECT_FALSE(slot.Running());
    slot.Start(100, [](TObject*) {});  // outside every tick the stopped timers go
    EXPECT_TRUE(firstFreed);
}

}  // namespace
