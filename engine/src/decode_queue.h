#pragma once
// Work handed to three background threads, first come first served: decoding pictures ahead of
// their first draw and sounds ahead of their first play, so no frame has to. Jobs must not
// touch GL or the scene graph.
#include <functional>

namespace eng::decode_queue {

void submit(std::function<void()> job);

}  // namespace eng::decode_queue
