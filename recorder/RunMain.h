#pragma once
// Chatvault's whole life: the switches, one copy per machine, the engine and main windows and the
// message loop. Returns the process's exit code.
int RunMain();
