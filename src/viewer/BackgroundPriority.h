#pragma once

namespace quenlo {

// Lowers the scheduling priority of the calling thread, so that loading and
// drawing in the background yield the processor to the UI thread and to the
// display server: on a machine with few cores, a window's repaint waits on
// the display server, and that must not queue behind our own workers.
// Best effort: where the system refuses, the thread keeps its priority.
void RunCallingThreadInBackground();

}  // namespace quenlo
