#pragma once

// Worker threads that match a regular expression must be able to end. With the MinGW runtime
// a thread's thread_local storage is freed before the destructors of its thread_local objects
// run, and Qt keeps each thread's compiled-pattern stack in such an object: the thread faults
// on its way out, inside the runtime's lock on thread keys, and the program then hangs at its
// exit waiting for that lock. Our patterns are short and matched rarely, so they are matched
// without the JIT compiler, which never creates that stack. Call it first thing in main(),
// before any pattern is matched; elsewhere it does nothing.
void ExpresionesRegularesSinJit();
