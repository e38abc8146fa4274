#pragma once
// The checking allocator every Windows test program links (cmake's cv_test): it replaces the
// program's operator new and delete, so that a freed block is never handed out again while the test
// runs and the first bad touch ends the test with a message that names the fault:
// - every block carries a header and a few bytes of canary behind its end; freeing it checks both
//   ("heap overflow" for a write past the end, "double free", "bad free");
// - a freed block is filled with a pattern and waits in a quarantine; when it leaves (the quarantine
//   is bounded), at the end of each test case and at the program's end the pattern is verified
//   ("use-after-free" for a write into it). The pattern is the address of a region the checker
//   keeps inaccessible, so a pointer read out of a freed object (a member, a vtable) faults at once
//   where it is followed ("use-after-free" again);
// - a sampled share of the blocks, and every block made inside a TGuardEverything scope, gets pages
//   of its own that end at an inaccessible page: a touch past the end faults at once ("heap
//   overflow"), and freeing it makes its pages inaccessible ("use-after-free" at the touch).
// CV_MEMORY_CHECK=0 in the environment turns the checks off (operator new is then malloc).
namespace memory_check {

// The exit code of a test ended by a fault.
constexpr unsigned kFaultExitCode = 66;

// While one is open (on any thread), every block made gets pages of its own.
class TGuardEverything {
public:
    TGuardEverything();
    ~TGuardEverything();
    TGuardEverything(const TGuardEverything&) = delete;
    TGuardEverything& operator=(const TGuardEverything&) = delete;
};

bool Enabled();

// Verifies every freed block still in quarantine; the first one written after its free ends the
// process with a message.
void VerifyFreedBlocks();

// Names what runs now in the messages ("FormActionsTest.IdleUpdatesTheActionsOfShownForms").
void SetCurrentStep(const char* name);

}  // namespace memory_check
