#pragma once
// The upload dialogs' gauge: a stage spans a part of 0..100; the transfer's progress and a creeping
// clock move the value inside it, only ever forward and never past the stage's end. Portable.
#include <cstdint>

class TUploadProgress {
public:
    // The creep crosses a whole stage in this many ticks (one a second: ten minutes).
    static constexpr int kCreepTicks = 600;

    // Starts a stage: the value becomes `start`, which may lie below the current value.
    void SetStage(int start, int end);
    // The transfer has moved `done` of `total` bytes; ignored when total is 0.
    void Transferred(std::uint64_t done, std::uint64_t total);
    // One more tick of the creep.
    void Tick();

    int Value() const { return m_value; }
    int StageStart() const { return m_start; }
    int StageEnd() const { return m_end; }
    int Ticks() const { return m_ticks; }
    void ResetTicks() { m_ticks = 0; }

private:
    void MoveTo(std::int64_t value);

    int m_start = 0;
    int m_end = 0;
    int m_value = 0;
    int m_ticks = 0;
};
