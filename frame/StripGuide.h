#pragma once
// Keeps the next tool in sight. When tool buttons are offered (enabled for the next step), their
// scrolling strip glides to show them and they pulse until one is picked. A strip a finger is
// dragging is never moved from under it: the glide waits until the finger lets go.
#include <engine/ui.h>

#include <vector>

namespace frame {

class StripGuide {
public:
    static constexpr float kGlideSeconds = 0.5f;

    // The strip of tool buttons and the buttons' resting scale.
    void attach(eng::ui::ScrollView* strip, float restScale);
    // The button is on offer: bring it into view and invite a tap.
    void offer(eng::ui::Button* button);
    // Every offer ends (a tool was picked, or all buttons were locked): the pulses stop.
    void withdrawAll();

private:
    void bringIntoView();

    eng::ui::ScrollView* strip_ = nullptr;
    float restScale_ = 1;
    std::vector<eng::ui::Button*> offered_;
    bool glidePending_ = false;
};

}  // namespace frame
