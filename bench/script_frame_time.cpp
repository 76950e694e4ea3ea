// The cost of a frame of the real game, played through a headless script: each step is drawn
// and finished on the GPU, and the time from one frame's end to the next is one frame's cost
// (the step and its drawing). Prints the median and the 90th percentile over the frames of the
// script. The web build's benchmark prints the same figure for the browser beside this one.
//   script_frame_time SCRIPT [runner flags...]
#include "app/GameApp.h"
#include "headless/offscreen_view.h"
#include "runner_hooks.h"
#include "screens/Loading_Screen.h"

#include <engine/director.h>
#include <platform/run.h>
#include <platform/runner.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The offscreen screen, finishing each frame and timing it.
class TimingView : public platform::OffscreenView {
public:
    TimingView() : OffscreenView(768, 1024) {}
    void swapBuffers() override {
        glFinish();
        auto now = Clock::now();
        if (last_) costs().push_back(std::chrono::duration<double, std::milli>(now - *last_).count());
        last_ = now;
    }
    static std::vector<double>& costs() {
        static std::vector<double> c;
        return c;
    }

private:
    std::optional<Clock::time_point> last_;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: script_frame_time SCRIPT [runner flags...]\n");
        return 2;
    }
    game_runner::registerRunnerHooks();
    // Every frame is drawn, into a view that times it.
    platform::extensions().addStartup([](platform::Session&) {
        eng::director().setOpenGLView(std::make_unique<TimingView>());
        eng::director().setDrawingEnabled(true);
        return std::string();
    });
    std::vector<char*> args = {argv[0], const_cast<char*>("--headless"), const_cast<char*>("--script"), argv[1]};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    platform::Options options;
    if (auto status = platform::parseCommandLine(int(args.size()), args.data(), options)) return *status;
    platform::chooseAssetRoot(VELVARINE_SOURCE_DIR "/assets");
    GameApp& app = GameApp::createInstance();
    GameApp::setFirstSceneFactory([] { return Loading_Screen::createScene(); });
    game_runner::installDesktopHost(app, true);
    int status = platform::runHeadless(app, options);
    const auto& c = TimingView::costs();
    std::printf("native headless: %zu frames, median frame %.2f ms, 90th percentile %.2f ms\n", c.size(),
                percentile(c, 0.5), percentile(c, 0.9));
    return status;
}
