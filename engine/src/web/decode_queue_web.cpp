// The browser build runs without threads: a picture handed over for decoding ahead is decoded
// there and then, in the frame that asked (the loading screen asks for most of them).
#include "decode_queue.h"

namespace eng::decode_queue {

bool available() { return false; }

void submit(std::function<void()> job) {
    if (job) job();
}

void start() {}

}  // namespace eng::decode_queue
