// The signals that end a run early: interrupt (SIGINT), termination
// (SIGTERM), hang-up (SIGHUP) and a file grown past its size limit
// (SIGXFSZ). In: a handler. Out: the handler installed for each of them that
// the parent does not ignore, and a way to hold them off around steps that a
// handler must not see half done (naming a file, moving one into place).
// What stays true: a signal ignored when the run starts stays ignored.
#pragma once

// Installs handler for every signal of the set not ignored at start.
void signals_install(void (*handler)(int));
// Ignores every signal of the set from now on (the handler's first step,
// so that a second signal cannot enter cleanup again).
void signals_ignore();
// Holds off (hold true) or lets through again (false) the signals of the set.
void signals_hold(bool hold);
