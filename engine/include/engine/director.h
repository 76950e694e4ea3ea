#pragma once
// The director owns time, the running scene and the frame loop. Each frame runs, in order:
// posted host callbacks, input, scheduler, actions, scene change, drawing; nodes removed
// during the frame are freed after it.
#include <engine/actions.h>
#include <engine/events.h>
#include <engine/posted_queue.h>
#include <engine/screen_picture.h>
#include <engine/scene.h>
#include <engine/scheduler.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Renderer;

// CPU spent drawing: on the main thread, and on every thread meanwhile (a software GL driver's
// rasterizing threads finish their work while the main thread waits to read pixels back).
struct DrawingCpu {
    double mainThreadMs = 0, allThreadsMs = 0;
};

// What shows the frames: a desktop window, an offscreen surface, or nothing.
class GLView {
public:
    virtual ~GLView() = default;
    // Drawable size in pixels.
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    // Binds the framebuffer that frames are drawn into (the window's, or an offscreen one).
    virtual void bindDrawTarget() {}
    virtual void swapBuffers() {}
    virtual void setStatsVisible(bool) {}
};

// The platform says how a view is made; the game asks for one by name if it has none.
void setGLViewFactory(std::function<std::unique_ptr<GLView>(const std::string& name)> factory);
std::unique_ptr<GLView> createGLView(const std::string& name);

class Director {
public:
    static Director& getInstance();
    // Drops every scene, schedule, action and listener (tests start from a clean director).
    static void reset();

    void setOpenGLView(std::unique_ptr<GLView> view);
    GLView* getOpenGLView() const { return view_.get(); }
    // Exact fit: the design grid covers the whole window, which then reads as the design size.
    void setDesignResolutionSize(float w, float h) { design_ = {w, h}; }
    Size getWinSize() const { return design_; }
    Size getVisibleSize() const { return design_; }
    void setAnimationInterval(float seconds) { interval_ = seconds; }
    float getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on);
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    void runWithScene(Scene* scene);
    // Replaces the running scene at this frame's scene-change point.
    void replaceScene(Scene* scene);
    // The same through a fade via black; the old scene keeps ticking, nothing takes input.
    void replaceSceneWithFade(Scene* scene, float seconds = 0.3f, Color3B through = colors::Black);
    Scene* getRunningScene() const { return running_.get(); }
    // The scene being faded to, or the running one.
    Scene* getCurrentScene() const { return incoming_ ? incoming_.get() : running_.get(); }
    bool isInTransition() const { return incoming_ != nullptr; }
    // Called whenever a new scene replacement starts.
    void setSceneChangeHook(std::function<void(Scene*)> hook) { sceneHook_ = std::move(hook); }
    // Called at the start (true) and the end (false) of every frame, for benchmarks that time it.
    void setFrameObserver(std::function<void(bool starting)> observer) { frameObserver_ = std::move(observer); }

    // From any thread: run fn on the main thread at the start of the next frame. Named kinds
    // coalesce and a full queue drops the oldest droppable one (see PostedQueue); a nameless
    // post is always kept.
    void post(std::function<void()> fn) { posted_.post({}, std::move(fn), false); }
    void post(std::string kind, std::function<void()> fn, bool mayDrop = true) {
        posted_.post(std::move(kind), std::move(fn), mayDrop);
    }
    const PostedQueue& posted() const { return posted_; }
    // From any thread: runs fn on the calling thread now if no frame is running, else as soon
    // as the running frame ends (from the main thread inside a frame: at once). For what must
    // be done at once even while no frame runs, such as saving an unlock in the background.
    void runBetweenFrames(const std::function<void()>& fn) {
        std::lock_guard lock(frameMutex_);
        fn();
    }
    // Input from the platform, delivered in the next frame's input step.
    void queueTouch(TouchPhase phase, int id, Vec2 designLocation);
    void queueKey(bool pressed, KeyCode code);

    // One frame. Does nothing while the frame loop is stopped.
    void mainLoop(float dt);
    // Whether mainLoop draws (headless runs draw only when a picture is asked for).
    // Pictures are decoded ahead only while frames are drawn.
    void setDrawingEnabled(bool on);
    // Where frames are drawn, mainLoop draws only a frame that would look different from the
    // last one drawn (the game still steps): for a host whose screen keeps showing what was drawn
    // last (a browser's canvas). Off by default; benchmarks and pictures get drawn frames anyway.
    void setDrawingOnlyChanges(bool on) { onlyChanges_ = on; }
    // Whether the next frame would differ from the last one drawn (always, without drawing yet).
    bool hasVisibleChanges();
    // The next frame is drawn whatever (the screen lost what it showed).
    void drawNextFrameAnyway() { lastDrawn_.reset(); }
    // Draws the current state into the view's framebuffer without advancing time.
    void drawScene();
    // The same, read back before it is shown: the view's real pixel size, straight alpha.
    // `forKeeping` leaves out of the picture the nodes that stay out of pictures
    // (Node::setLeftOutOfPictures); the screen still shows them. Empty without a view or GL.
    Picture drawAndReadFrame(bool forKeeping = false);
    // The next frame mainLoop draws (drawn even where frames are otherwise not drawn) is read
    // back for keeping; `done` gets it once that frame is drawn, before the frame's removed
    // nodes go. Several wishes in one frame share that frame.
    void pictureOfNextFrame(std::function<void(const Picture&)> done);
    Renderer* getRenderer() const { return renderer_.get(); }
    // The CPU the last frame spent drawing: the frame itself drawn or read back, render textures
    // made, painted or read, pictures uploaded. The rest of its CPU is the game's own work. (A
    // frame observer told of a frame's end reads that frame's.)
    DrawingCpu drawingCpuLastFrame() const { return drawingLastFrame_; }
    // Deletes the renderer's GL objects (context current); the next frame makes them anew.
    void dropRenderer();

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    EventDispatcher& getEventDispatcher() { return dispatcher_; }
    uint64_t getFrameCount() const { return frame_; }
    double getTotalTime() const { return time_; }
    // Keeps a removed node alive until the end of the frame.
    void deferRelease(RefPtr<Node> node) { graveyard_.push_back(std::move(node)); }

private:
    Director();
    void applySceneChange(float dt);
    void drawTransition(Renderer& r);
    // Draws into the view's framebuffer; false without a view or GL. Does not show it.
    bool drawFrame(bool forKeeping);
    // A few of the pictures decoded meanwhile go up before a frame draws, once a frame.
    void uploadAhead();
    uint64_t uploadedInFrame_ = 0;
    DrawingCpu drawingLastFrame_;

    std::unique_ptr<GLView> view_;
    std::unique_ptr<Renderer> renderer_;
    Size design_{768, 1024};
    float interval_ = 1.0f / 60;
    bool animating_ = true, drawing_ = true, onlyChanges_ = false;
    std::optional<uint64_t> lastDrawn_;  // the signature of the last frame drawn by mainLoop
    // What the current frame would draw, summed up (see Renderer::beginSignature).
    std::optional<uint64_t> signature();
    void visitScene(Renderer& r);
    uint64_t frame_ = 0;
    double time_ = 0;

    RefPtr<Scene> running_, incoming_, next_;
    float fadeSeconds_ = 0, fadeElapsed_ = 0;
    bool nextFades_ = false, incomingEntered_ = false, retiredScene_ = false;
    Color3B fadeColor_;
    std::function<void(Scene*)> sceneHook_;
    std::function<void(bool)> frameObserver_;

    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher dispatcher_;
    std::vector<RefPtr<Node>> graveyard_;
    std::vector<std::function<void(const Picture&)>> pictureWishes_;

    struct InputEvent {
        bool key;
        TouchPhase phase;
        int id;
        Vec2 location;
        bool pressed;
        KeyCode code;
    };
    std::vector<InputEvent> input_;
    PostedQueue posted_;
    std::recursive_mutex frameMutex_;  // held for each whole frame
};

inline Director& director() { return Director::getInstance(); }

}  // namespace eng
