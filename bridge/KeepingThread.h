#pragma once
// The one thread that keeps pictures on disk: the album's and the shared ones. The frame that
// asks pays for a copy of the pixels, not for the PNG and the disk. Jobs run one after another
// in the order they were posted, so a share and an album picture land as the child made them;
// the program's end waits for every job still waiting. Where there are no threads (the browser
// without pthreads) a job runs at once.
// A job must use nothing that may be gone at the program's end: what it needs it takes along
// (copies), or it lives as long as the program. A result for the main thread goes back through
// eng::director().post().
#include <functional>

namespace keeping_thread {

void post(std::function<void()> job);
// Waits until every job posted so far has run (at once on the keeping thread itself).
void settle();

}  // namespace keeping_thread
