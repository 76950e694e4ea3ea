#pragma once
// The script runner. Each line is delivered at the start of the next frame and that frame runs:
//   wait T                 round(60 T) frames
//   down X Y / move X Y / up X Y   the one finger (design units, y up), one frame each
//   tap X Y                down, a frame, up, a frame
//   drag X1 Y1 X2 Y2 N     down at the first point, N moves (move i at i/N of the way), up at
//                          the second point, one frame each
//   key back               the back key, pressed and released, one frame
//   shot FILE              a PNG of the screen (no frame runs)
//   dump FILE | dump -     the game's state as one JSON line (no frame runs)
// plus the game's own lines (runner.h). '#' starts a comment. A bad line is an error naming it.
#include <platform/runner.h>

#include <istream>
#include <string>

namespace platform {

class ScriptRunner : public Session {
public:
    // Runs every line; 0, or 2 after printing the error of the first bad line.
    int run(std::istream& in);
    // One line; "" or the error.
    std::string runLine(const std::string& line);

    void frames(int n) override;
    void queueTouch(eng::TouchPhase phase, eng::Vec2 design) override;
    void queueKey(eng::KeyCode code) override;
    bool fingerDown() const override { return down_; }

private:
    bool down_ = false;
};

}  // namespace platform
