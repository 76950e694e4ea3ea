#pragma once
// The sliding tool panel of the face spa, leg spa, makeup and dress-up: a clear layer along the
// bottom edge holding the step buttons side by side, one page (768 wide) per few steps. Each
// step's button has a state (0 locked, 1 enabled: the only one a tap reacts to, 2 taken); the
// enabled one pulses to invite a tap, and the panel slides one page to the left between groups.
// Only the step on offer or in use looks usable: the other steps' pictures are dimmed.
#include <engine/scene.h>
#include <engine/sprite.h>

#include <string>
#include <vector>

class SlidingToolPanel {
public:
    enum State { Locked = 0, Enabled = 1, Taken = 2 };

    // The clear panel layer, added to `owner` at the design position `at` and z-order.
    void build(eng::Node* owner, float sx, float sy, eng::Vec2 at = {0, 10}, int z = 100);
    eng::LayerColor* layer() const { return layer_; }

    // A picture on the panel at a design position in panel space (page k starts at x = 768 k).
    eng::Sprite* add(const std::string& picture, eng::Vec2 at);
    // Registers the next step (numbered from 1): the button a tap must hit, and what pulses
    // while the step is enabled (the button itself unless given) and between which scales.
    int addStep(eng::Sprite* button, eng::Node* pulsing = nullptr, float low = 0.9f, float high = 1.0f);
    // A further picture of the step (a slice on its plate): lit and dimmed with it.
    void alsoShows(int step, eng::Node* picture);

    int state(int step) const;
    eng::Sprite* button(int step) const;
    eng::Node* pulsing(int step) const;
    int steps() const { return static_cast<int>(steps_.size()); }

    // State 1 and the invitation pulse; this step alone looks usable.
    void enable(int step);
    // State 1 without a pulse; this step alone looks usable.
    void unlock(int step);
    // This step's pictures at full colour, every other step's dimmed (0: all dimmed, when the
    // work is on the character and no panel tool can be used).
    void light(int step);
    bool isLit(int step) const;
    static constexpr uint8_t kDimmed = 150;
    // The enabled step whose button contains the world point, or 0.
    int enabledStepAt(eng::Vec2 world) const;
    // State 2; the pulse stops.
    void take(int step);
    // Wait 0.5 s, then one page to the left in 1.0 s.
    void nextPage();

    // Forever: scale to `low` in 0.5 s, back to `high` in 0.5 s.
    static void pulse(eng::Node* node, float low, float high);

private:
    struct Step {
        eng::Sprite* button;
        eng::Node* pulsing;
        float low, high;
        int state = Locked;
        std::vector<eng::Node*> pictures;  // all that shows the step, button first
    };
    const Step* find(int step) const;
    eng::LayerColor* layer_ = nullptr;
    float sx_ = 1, sy_ = 1;
    std::vector<Step> steps_;
};
