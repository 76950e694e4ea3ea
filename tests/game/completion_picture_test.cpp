// The picture sharing keeps at a completion view: the look as the view found it, without its
// dimmer, balloons, corner buttons or the fan it opens, however long the view has been up.
#include "scene_test_fixture.h"
#include "headless/offscreen_view.h"

#include "activities/BackSpa.h"
#include "bridge/AdmobHelper.h"
#include "bridge/Album.h"
#include "bridge/DesktopHost.h"
#include "bridge/LookPicture.h"

#include <engine/texture.h>

using namespace eng;

namespace {

struct CompletionPicture : SceneTest {
    std::vector<std::string> log;
    std::filesystem::path pictures;

    void SetUp() override {
        ASSERT_TRUE(platform::offscreenGL().ready()) << platform::offscreenGL().error;
        SceneTest::SetUp();
        pictures = dir / "pictures";
        director().setOpenGLView(std::make_unique<platform::OffscreenView>(192, 256));
        director().setDrawingEnabled(false);
        DesktopHost::Options o;
        o.headless = true;
        ASSERT_EQ(applyHostFlag(o.answers, "--host-gate", "pass"), "");
        o.pictures = pictures;
        o.log = [this](const std::string& line) { log.push_back(line); };
        o.say = [](const std::string&) {};
        setHostPort(std::make_unique<DesktopHost>(o));
    }
    void TearDown() override {
        director().setOpenGLView(nullptr);
        textures::clear();
        SceneTest::TearDown();
    }
    std::string png(const Picture& p) const {
        const auto file = dir / "expected.png";
        EXPECT_TRUE(writePng(p, file.string()));
        return readFile(file);
    }
    std::string shared() {
        log.clear();
        AdmobHelper::shareApp();
        frames(2);
        keptAndTold();
        for (const std::string& line : log)
            if (line.rfind("picture ", 0) == 0) return readFile(line.substr(8));
        ADD_FAILURE() << "no picture kept";
        return "";
    }
};

TEST_F(CompletionPicture, SharingKeepsTheSceneAsTheViewFoundIt) {
    show([] { return BackSpa::createScene(); });
    auto* spa = layer<BackSpa>();
    ASSERT_NE(spa, nullptr);
    seconds(1);
    const Picture before = director().drawAndReadFrame(true);
    ASSERT_FALSE(before.empty());

    spa->ComleteView(0);
    seconds(3);  // the balloons are up, the dimmer and the fan are there
    const Picture covered = director().drawAndReadFrame(true);
    ASSERT_NE(covered.rgba, before.rgba) << "the test sees the view at all";
    ASSERT_NE(look_picture::completionPicture(), nullptr);

    const std::string expected = png(before);
    EXPECT_EQ(shared(), expected) << "the picture is the scene before the view opened";
    seconds(2);
    EXPECT_EQ(shared(), expected) << "and stays so while the view is up";

    // On another screen the completion picture is no more: sharing takes that screen's frame.
    show([] { return BackSpa::createScene(); });
    EXPECT_EQ(look_picture::completionPicture(), nullptr);
    EXPECT_NE(shared(), expected);
}

}  // namespace

TEST_F(CompletionPicture, EveryCompletionViewKeepsTheLookInTheAlbumByItself) {
    album::setShelf(album::folderShelf(dir / "album"));
    show([] { return BackSpa::createScene(); });
    auto* spa = layer<BackSpa>();
    ASSERT_NE(spa, nullptr);
    seconds(1);
    const Picture before = director().drawAndReadFrame(true);
    spa->ComleteView(0);
    seconds(1);
    const auto kept = album::pictures();
    ASSERT_EQ(kept.size(), 1u) << "no share asked, no gate: kept all the same";
    auto picture = album::shelf()->load(kept[0]);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->rgba, before.rgba) << "the scene as the view found it";
    album::setShelf(nullptr);
}
