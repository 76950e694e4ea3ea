#pragma once
// The fan-out settings panel shared by the main screen and the activities: five one-item menus
// stacked on one point; the settings button fans the other four out in a line and back.
#include <engine/menu.h>
#include <engine/scene.h>

#include <array>
#include <string>

class FanPanel : public eng::Layer {
public:
    enum Tag { Settings = 1, Second = 2, Sound = 3, Share = 4, More = 5 };

    // The one handler of all five items; it switches on the item's tag.
    void panel_clicked(eng::Ref* item);
    void panel_desable();
    void panel_enable(float dt);

    eng::MenuItemImage* getSettingsItem() const { return items_[0]; }
    eng::MenuItemImage* getItem(Tag tag) const;
    bool isOpen() const { return open_; }

protected:
    // How the two panels differ.
    struct Style {
        eng::Vec2 itemsAt;            // where all five stand, in the panel
        std::string secondPicture;    // rate or menu button
        bool settingsTurns;           // the settings item turns 180 degrees with the fan
        bool soundPulses;
        bool shareTapsAgain;
        float moreMiddleScale;        // the more item's middle pulse step, times s
    };
    bool initFan(const Style& style);
    // 1 down, 2 up, 3 right, 4 left; read each time the fan moves.
    virtual int fanDirection() const = 0;
    // The second item: rate on the main screen, back to the levels in an activity.
    virtual void secondClicked(eng::MenuItemImage* item) = 0;

    float s = 1;
    // Three-step pulse: to s * a in t1, to s * b in t2, to s in t3.
    void pulse(eng::Node* item, float a, float t1, float b, float t2, float t3);

private:
    void toggleFan();
    void toggleSound(eng::MenuItemImage* item);

    Style style_;
    bool open_ = false;
    int menuCount_ = 5;
    // In fan order: settings, second, sound, share, more.
    std::array<eng::MenuItemImage*, 5> items_{};
    std::array<eng::Menu*, 5> menus_{};
};
