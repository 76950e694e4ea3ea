// A reset director is a fresh one: nothing of the last run's input state carries over.
#include "scene_fixture.h"

#include <engine/events.h>

using namespace eng;

TEST(DirectorReset, SwitchesDispatchBackOnWhenTheLastSceneEndedInAnInputPause) {
    Director::reset();
    director().runWithScene(Scene::create());
    director().getEventDispatcher().setEnabled(false);
    Director::reset();
    EXPECT_TRUE(director().getEventDispatcher().isEnabled());
    Director::reset();
}
