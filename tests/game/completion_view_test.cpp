// The completion view over a finished activity: the fan opens, balloons and cheering, a dimmer
// that takes every touch below the settings panel, and the rating dialog until the player rated.
#include "scene_test_fixture.h"

#include "activities/BackSpa.h"
#include "activities/HairSpa.h"
#include "bridge/HostCallbacks.h"
#include "frame/Setting_Playarea.h"

#include <engine/particles.h>

#include <algorithm>
#include <string>

using namespace eng;

namespace {

struct CompletionView : SceneTest {
    BackSpa* spa = nullptr;
    void showCompleted() {
        show([] { return BackSpa::createScene(); });
        spa = layer<BackSpa>();
        ASSERT_NE(spa, nullptr);
        spa->ComleteView(0);
        frames();
    }
    LayerColor* veil() const {
        for (auto& c : spa->getChildren())
            if (auto* v = dynamic_cast<LayerColor*>(c.get()); v && c->getLocalZOrder() == 999) return v;
        return nullptr;
    }
};

}  // namespace

TEST_F(CompletionView, OpensTheFanAndDimsTheSceneWithBalloonsAndCheering) {
    showCompleted();
    Setting_Playarea* panel = spa->getSettingPanel();
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"tap_sound.mp3", "cheering.mp3"}));

    LayerColor* v = veil();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->getOpacity(), 0) << "the veil is fully transparent";
    EXPECT_EQ(v->getContentSize(), (Size{768, 1024}));

    struct Balloon {
        const char* file;
        float x;
        Color3B colour;
    };
    const Balloon expected[] = {{"ballon_Red.plist", 100, colors::Red},
                                {"ballon_Green.plist", 200, colors::Green},
                                {"ballon_Purple.plist", 300, colors::Magenta},
                                {"ballon_Blue.plist", 400, colors::Blue}};
    for (const auto& b : expected) {
        SCOPED_TRACE(b.file);
        std::vector<Node*> found = nodesShowing(b.file);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->getPosition(), (Vec2{b.x, 0}));
        EXPECT_EQ(found[0]->getColor(), b.colour);
        EXPECT_EQ(found[0]->getLocalZOrder(), 100);
        EXPECT_TRUE(static_cast<ParticleSystem*>(found[0])->isLoaded());
    }
    std::vector<Node*> dimmer = nodesShowing("black_bg.png");
    ASSERT_EQ(dimmer.size(), 1u);
    EXPECT_EQ(dimmer[0]->getOpacity(), 150);
    const Rect covers = dimmer[0]->getWorldBoundingBox();
    EXPECT_LE(covers.minX(), 0);
    EXPECT_LE(covers.minY(), 0);
    EXPECT_GE(covers.maxX(), 768);
    EXPECT_GE(covers.maxY(), 1024) << "doubled about the corner, the dimmer covers the screen";
    EXPECT_TRUE(missingAssets.empty()) << missingAssets.front();
}

TEST_F(CompletionView, AsksForTheRatingUntilTheHostSaysThePlayerRated) {
    showCompleted();
    EXPECT_EQ(hostCalls("RateUS_PopUp"), 1);
    showCompleted();
    EXPECT_EQ(hostCalls("RateUS_PopUp"), 2) << "every view asks while not rated";

    host::AppRated();
    frames();
    EXPECT_TRUE(Is_App_Rated);
    showCompleted();
    show([] { return HairSpa::createScene(); });
    layer<HairSpa>()->ComleteView(0);
    EXPECT_EQ(hostCalls("RateUS_PopUp"), 2) << "after rating, no view asks again";
}

TEST_F(CompletionView, OffersTheAdvertisementOnAboutThreeInFour) {
    show([] { return BackSpa::createScene(); });
    spa = layer<BackSpa>();
    constexpr int kViews = 400;
    for (int i = 0; i < kViews; ++i) spa->ComleteView(0);
    const double share = hostCalls("showFullAd") / double(kViews);
    EXPECT_GT(share, 0.70);
    EXPECT_LT(share, 0.80);
}

// The view opens the fan as a press would, but one the player left open stays open: pressed
// again it would fold the way on back under the gear.
TEST_F(CompletionView, KeepsAFanThePlayerLeftOpen) {
    show([] { return BackSpa::createScene(); });
    spa = layer<BackSpa>();
    tap({60, 960});
    seconds(1.5f);
    ASSERT_TRUE(spa->getSettingPanel()->isOpen());
    spa->ComleteView(0);
    seconds(1.5f);
    EXPECT_TRUE(spa->getSettingPanel()->isOpen());
}

TEST_F(CompletionView, TouchesBelowTheDimmerDoNothingButThePanelWorks) {
    showCompleted();
    seconds(1.5f);  // the fan has opened and its pause is over
    const size_t callsBefore = host->calls.size();
    const size_t soundsBefore = soundsPlayed().size();

    tap(centreOf(spa->getToolButtons()[0]));  // the enabled soap
    tap({160, 50});                            // More
    tap({280, 50});                            // Rate us
    tap({384, 512});                           // the dimmer itself, in the middle
    drag({300, 600}, {500, 300}, 10);          // over the back
    EXPECT_EQ(spa->getCurrentTool(), 0);
    EXPECT_EQ(soundsPlayed().size(), soundsBefore);
    EXPECT_EQ(hostCalls("moreGames") + hostCalls("rateUs"), 0);
    for (size_t i = callsBefore; i < host->calls.size(); ++i) EXPECT_EQ(host->calls[i], "getScaleLevel");
    EXPECT_FALSE(director().isInTransition());

    // The fan stands above the dimmer: sound (720), share (600) and the menu button (840) work.
    tap({60, 720});
    EXPECT_FALSE(is_music_on);
    seconds(1.1f);
    tap({60, 600});
    EXPECT_EQ(hostCalls("shareApp"), 1);
    seconds(1.1f);
    host->reactions["keybackNativeAdDialog"] = [] { host::KeybackCalled(); };
    tap({60, 840});
    seconds(1.0f);
    EXPECT_EQ(hostCalls("keybackNativeAdDialog"), 1);
    EXPECT_STREQ(director().getCurrentScene()->getChildren()[0]->typeName(), "LevelScreen");
}

TEST_F(CompletionView, DimmerPressDoesNothing) {
    showCompleted();
    seconds(1.5f);
    const size_t callsBefore = host->calls.size();
    const size_t soundsBefore = soundsPlayed().size();
    const size_t childrenBefore = spa->getChildrenCount();
    for (Vec2 at : {Vec2{384, 512}, Vec2{10, 10}, Vec2{760, 1015}, Vec2{700, 100}}) tap(at);
    spa->BlackBG_clicked(nullptr);
    frames();
    EXPECT_EQ(soundsPlayed().size(), soundsBefore);
    for (size_t i = callsBefore; i < host->calls.size(); ++i) EXPECT_EQ(host->calls[i], "getScaleLevel");
    EXPECT_EQ(spa->getChildrenCount(), childrenBefore);
    EXPECT_STREQ(director().getCurrentScene()->getChildren()[0]->typeName(), "BackSpa");
}

// Squeezed for a banner, the view still covers the whole screen and its panel still answers.
TEST_F(CompletionView, CoversTheScreenUnderABannerSqueeze) {
    host->scaleLevel = 0.9f;
    showCompleted();
    seconds(1.5f);
    const Rect covers = nodesShowing("black_bg.png").at(0)->getWorldBoundingBox();
    EXPECT_LE(covers.minY(), 0);
    EXPECT_GE(covers.maxY(), 1024);
    EXPECT_GE(covers.maxX(), 768);
    tap(centreOf(spa->getToolButtons()[0]));
    EXPECT_EQ(spa->getCurrentTool(), 0);
    tap(centreOf(spa->getSettingPanel()->getItem(FanPanel::Sound)));
    EXPECT_FALSE(is_music_on);
}
