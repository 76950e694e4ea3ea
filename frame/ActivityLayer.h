#pragma once
// The activity frame: settings panel, background, tool panel with one enabled tool at a time,
// in-hand tools with their park place, finishing a step, the looping tool sound, the
// celebration, the completion view and the corner buttons. An activity states only what differs.
#include "frame/ScreenLayer.h"
#include "frame/StripGuide.h"
#include "frame/Twinkle.h"

#include <engine/menu.h>
#include <engine/sprite.h>
#include <engine/ui.h>

#include <map>
#include <string>
#include <vector>

class Setting_Playarea;

// Where the tool list sits and how its buttons look.
struct ToolPanelSpec {
    std::string buttonFormat;  // e.g. "Back_Spa_MainTool_%d.png"
    int buttons = 6;
    float listDrop = 500;      // D: the list's bottom is at 512 * sy - D
    float listHeight = 300;    // H
    float margin = 100;        // M
    bool panelPicture = true;  // "Makeup_Main_Panel.png" behind the list
};

class ActivityLayer : public ScreenLayer {
public:
    // Tool panel.
    void MainTool_Button_Desable();
    void Main_Button_clicked(eng::Ref* sender, eng::ui::Button::TouchEventType type);
    // A drag out of an enabled tool button across the strip: picked as by a tap, and in the finger.
    void toolDraggedOut(eng::ui::Button* button, eng::Touch* touch);
    // Corner buttons.
    void MoreGame_clicked(eng::Ref* sender);
    void RateUs_clicked(eng::Ref* sender);
    // Celebration at the celebration position: a random effect and praise word.
    void Particle(float dt);
    // A celebration at the present celebration position after `delay` seconds. Each is a
    // schedule of its own: a later one never cancels one still waiting.
    void celebrateAfter(float delay);
    // Completion view over the whole scene, and its dimmer's handler (which does nothing).
    void ComleteView(float dt);
    void BlackBG_clicked(eng::Ref* sender);
    // Whether the completion view has opened on this screen (the day's play time waits for it).
    bool completionViewShown() const { return completionViewShown_; }

    int getCurrentTool() const { return currentTool; }
    Setting_Playarea* getSettingPanel() const { return settingPanel; }
    const std::vector<eng::ui::Button*>& getToolButtons() const { return toolButtons; }

private:
    bool completionViewShown_ = false;

protected:
    // Frame set-up: screen grid, back key to the level screen, the settings panel.
    bool initActivity(int openMode, Setting_Playarea*& panelGlobal, int panelZ = 1000, eng::Vec2 panelAt = {0, 0});
    // Full-screen background and the sparkle effect over it.
    void addBackground(const std::string& picture);
    // The character container: a nearly clear colour layer over the grid that holds the
    // character, its spots and most in-hand tools.
    eng::LayerColor* addCharacterContainer(int z = 1);
    // A sprite at a design position, scaled by the grid, added to `parent` at z.
    eng::Sprite* placeSprite(eng::Node* parent, const std::string& picture, eng::Vec2 at, int z);
    // The panel picture and list of tool buttons; their handler is Main_Button_clicked.
    void buildToolPanel(const ToolPanelSpec& spec);
    // The end of a tool activity's creation: only tool 1 ready, touches and keys wired, banner
    // scaling started, the More and Rate-us buttons at their design places.
    void finishCreation(eng::Vec2 more, eng::Vec2 rate);
    // Enables tool button n at full opacity; the strip shows it and it invites a tap.
    void enableToolButton(int n);
    // Brings tool button n into view and lets it pulse until a tool is picked.
    void guideTo(int n);
    void addCornerButtons(eng::Vec2 more, eng::Vec2 rate);

    // An in-hand tool: a grid-scaled picture waiting at its park place (design units), coming to
    // `start` (design units) when its button is picked, and going back to the park X after its step.
    eng::Sprite* addInHandTool(eng::Node* parent, int tag, const std::string& picture, eng::Vec2 park, eng::Vec2 start,
                               int z = 100, eng::Vec2 anchor = {0.5f, 0.5f});
    // An in-hand tool waits at x = parkX at its working height and comes to `start` when picked.
    void registerTool(int tag, eng::Node* sprite, eng::Vec2 start, float parkX = 1200);
    eng::Node* toolSprite(int tag) const;
    // The tool follows the finger; one still flying in from its park place is taken over at once.
    void holdTool(int tag, eng::Vec2 at);
    // Called after the common part of a pick; by default brings the tool in.
    virtual void onToolPicked(int tag);
    // The places the tool in hand still has to reach that the child may not see (never-shown
    // drops, spots under the tool); they twinkle after a while without progress. None by default.
    virtual std::vector<const eng::Node*> hiddenPlacesLeft(int /*tool*/) const { return {}; }
    // The spots of `spots` whose tag is `tag`: the usual way of telling the places left.
    static std::vector<const eng::Node*> spotsTagged(const std::vector<eng::Sprite*>& spots, int tag);

    // Ends the step of `tag`: sound off, tool 100, tool home, celebration, next button.
    // next = 0 enables nothing; completeDelay >= 0 schedules the completion view too.
    void finishStep(int tag, int next, float particleDelay = 1.0f, float completeDelay = -1);
    // Sends a tool back to its park place after 0.3 s.
    void parkTool(int tag);

    // The looping tool sound runs only while a tool works.
    void startToolSound(const std::string& file);
    void stopToolSound();
    // Every touch end silences the tool; so does leaving, or the next activity's first stroke
    // would find the loop flag still set and stay silent.
    void onTouchEnded(eng::Touch*, eng::Event*) override { stopToolSound(); }
    // A finger still working when the screen goes: the tool falls silent, with no word of its end.
    void onTouchLeftBehind(eng::Touch*, eng::Event*) override;
    void onExit() override;

    // How many of a step's pieces carry `tag`. A step's progress is what is done on the character:
    // a tool picked again mid-step counts its done pieces afresh, so its step can always end.
    static int countTagged(const std::vector<eng::Sprite*>& pieces, int tag);

    // Calls f(index, spot) for each spot whose box meets the marker's and whose tag is `tag`.
    template <class Spot, class F>
    static void forEachSpotHit(const std::vector<Spot*>& spots, const eng::Node* marker, int tag, F&& f) {
        const eng::Rect hit = marker->getBoundingBox();
        for (size_t i = 0; i < spots.size(); ++i)
            if (spots[i]->getTag() == tag && spots[i]->getBoundingBox().intersectsRect(hit)) f(i, spots[i]);
    }

    // The plain spot rule of the lather, towel and dryer steps: every spot the marker meets with
    // tag `from` takes tag `to`, fades in or out over `seconds` and keeps the tool's loop going.
    // Gives how many spots turned on this move.
    enum class Fade { In, Out };
    int turnSpots(const std::vector<eng::Sprite*>& spots, const eng::Node* marker, int from, int to, Fade fade,
                  float seconds, const std::string& loopSound);

    int currentTool = 0;
    eng::Vec2 celebrationPos{384, 512};
    int celebrationsScheduled_ = 0;
    Setting_Playarea* settingPanel = nullptr;
    std::vector<eng::ui::Button*> toolButtons;
    eng::ui::ListView* toolList = nullptr;
    eng::Sprite* toolPanelPicture = nullptr;  // "Makeup_Main_Panel.png", when the panel has one
    frame::StripGuide stripGuide;
    frame::Twinkle twinkle;

private:
    struct InHand {
        eng::Node* sprite;
        eng::Vec2 start;
        float parkX;
    };
    std::map<int, InHand> tools_;
};
