#pragma once
// Work handed to three background threads, first come first served: decoding pictures ahead of
// their first draw and sounds ahead of their first play, so no frame has to. Jobs must not
// touch GL or the scene graph.
#include <functional>

namespace eng::decode_queue {

// False where the program has no threads of its own (the browser build): whoever would hand
// work over then does it when it is needed instead.
bool available();
void submit(std::function<void()> job);
// Starts the threads now rather than at the first job (once): their number then stays the same
// all run long, wherever the first picture to decode ahead comes.
void start();

}  // namespace eng::decode_queue
