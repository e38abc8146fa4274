#pragma once
// A checked allocator for tests of object lifetimes: while a scope is open, every allocation gets
// pages of its own; freeing one makes its pages unreadable and never gives them out again. A touch
// of such pages is counted and then let through (the pages become readable), so a test reports a
// use after free instead of crashing in the middle of a window procedure.
namespace guarded_memory {

class TScope {
public:
    TScope();
    ~TScope();
    TScope(const TScope&) = delete;
    TScope& operator=(const TScope&) = delete;
};

// Touches of freed guarded memory since the program started.
int FreedTouches();

// From now on a touch of freed guarded memory ends the process at once with exitCode: for what runs
// after the tests, where nothing could report a count.
void EndProcessOnFreedTouch(unsigned exitCode);

}  // namespace guarded_memory
