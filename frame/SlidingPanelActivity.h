#pragma once
// The activity frame of the scenes with a sliding tool panel (face spa, leg spa, makeup, girl
// dress-up): settings panel at z 2000, the back key without a transition, a banner correction
// over the whole screen, in-hand tools that fly in and out, the looping-sound flag, input
// pauses at the end of steps and the star burst of a finished step; and the guidance: the work
// left twinkling, a tool dragged straight out of its button, a first tool shown to an idle child.
#include "frame/ActivityLayer.h"
#include "frame/IdleInvite.h"
#include "frame/SlidingToolPanel.h"

#include <functional>

class SlidingPanelActivity : public ActivityLayer {
public:
    // Ends an input pause: switches the event dispatch back on.
    void settouchenable_true(float dt) { set_touch_enable(dt); }
    // The star burst of a finished step; each call adds a new effect.
    void complition_particle();

    SlidingToolPanel& getToolPanel() { return toolPanel; }

protected:
    // Dispatch on, the grid, the settings panel (fan to the right, at z `panelZ`) kept in
    // `panelGlobal`, and the back key to the level screen at once.
    bool initSlidingActivity(Setting_Playarea*& panelGlobal, int panelZ = 2000);
    // A sprite at a design position, scaled by the grid, added to the layer.
    eng::Sprite* addSprite(const std::string& picture, eng::Vec2 at, int z = 0);

    // Moves of a tool to and from its waiting place (back-in-out easing); a finger that takes
    // the tool stops them, so a tool still on its way is at the finger at once.
    static void travel(eng::Node* node, eng::Vec2 to, float seconds);
    static void holdAt(eng::Node* node, eng::Vec2 at);
    // The tweezers of the face and leg spas: held at the finger, their working tip 80 left of and
    // 20 above it, pinching while they are held (stopPinching ends that).
    void holdTweezers(eng::Node* tweezers, eng::Node* tip, eng::Vec2 at);
    static void stopPinching(eng::Node* tweezers);

    // The looping-sound flag: 1 ready, 2 a loop plays. The first working move starts the loop.
    void startLoopSound(const std::string& file);
    // A released tool: flag ready, every effect stopped.
    void releaseLoopSound();

    // The common end of a step: all effects stop (the flag is ready again) and the closing sound
    // plays; the next step's button is enabled and pulses; the star burst; the input pause.
    void endStep(const char* closingSound, int nextStep, bool starBurst, float pause);

    // The places the tool in hand still has to reach, seen or not (none while no tool is out).
    // After a while without progress on them, they twinkle.
    virtual std::vector<const eng::Node*> placesToDo() const { return {}; }
    // Starts the twinkle's watch; the end of set-up.
    void watchForIdleTools();

    // A touch that took a tool from its panel button and drags on carries the tool: once that
    // finger leaves the button, `carry` gives the tool to it (the touch's next moves work it).
    void armDragOut(eng::Touch* touch, const eng::Node* button, std::function<void()> carry);
    // At the start of touch-moved.
    void carryIfDraggedOut(eng::Touch* touch);
    // At touch-ended: a touch that never left the button was a tap.
    void disarmDragOut(eng::Touch* touch);

    SlidingToolPanel toolPanel;
    frame::IdleInvite idleInvite;
    int loopSoundFlag = 1;
    float reEnableDelay = 1.0f;

private:
    struct DragOut {
        int touchId = -1;
        const eng::Node* button = nullptr;
        std::function<void()> carry;
    } dragOut_;
};
