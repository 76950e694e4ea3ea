#include "scene_test_fixture.h"
#include "test_gl.h"

#include "app/GrownUpsSettings.h"
#include "app/PlayTime.h"
#include "bridge/Album.h"
#include "activities/BackSpa.h"
#include "screens/AlbumView.h"
#include "screens/GrownUpsCorner.h"
#include "screens/Mainscreen.h"
#include "screens/RestingScreen.h"

#include <engine/texture.h>

using namespace eng;

struct Shots : SceneTest, ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(Shots, Take) {
    ASSERT_TRUE(ProcessGL::ready());
    auto [w, h] = GetParam();
    const std::string tag = std::to_string(w) + "x" + std::to_string(h);
    director().setOpenGLView(std::make_unique<TestView>(w, h));
    album::setShelf(album::folderShelf(dir / "album"));
    play_time::reload();
    show([] { return BackSpa::createScene(); });
    seconds(1);
    layer<BackSpa>()->ComleteView(0);
    seconds(1);
    show([] { return Mainscreen::createScene(); });
    seconds(2);
    auto shot = [&](const std::string& name) { writePng(director().drawAndReadFrame(), "/tmp/corner_shots/" + name + "_" + tag + ".png"); };
    shot("main");
    album_view::show(album_view::Mode::Child);
    frames(3);
    shot("album");
    album_view::show(album_view::Mode::GrownUp);
    frames(3);
    shot("album_grownup");
    dynamic_cast<Node*>(director().getCurrentScene())->removeAllChildren();
    show([] { return Mainscreen::createScene(); });
    seconds(2);
    grown_ups::setPlayMinutes(30);
    grown_ups_corner::open();
    frames(3);
    shot("corner");
    tap({384, 812.5f - 125 * 4});
    frames(2);
    shot("corner_startover");
    show([] { return RestingScreen::createScene(); });
    seconds(1);
    shot("resting");
    grown_ups::setPlayMinutes(15);
    settings::saveAll({{play_time::kDayKey, play_time::localDay(std::time(nullptr))}, {play_time::kSecondsKey, 15 * 60 - 60}});
    play_time::reload();
    show([] { return BackSpa::createScene(); });
    seconds(1);
    shot("clock");
    album::setShelf(nullptr);
    director().setOpenGLView(nullptr);
    textures::clear();
}
INSTANTIATE_TEST_SUITE_P(Sizes, Shots, ::testing::Values(std::pair{768, 1024}, std::pair{390, 520}));
