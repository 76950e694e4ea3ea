// Sharing keeps a picture of the look: in an activity the picture file holds exactly the
// pixels of the frame that was drawn, at the window's pixel size, without the open settings
// fan; the flash, the click and the flying thumbnail follow. A folder that cannot be written
// gives a calm message and the game goes on. Where the pictures go, and that none is ever
// overwritten.
#include "scene_test_fixture.h"
#include "file_size_limit.h"
#include "headless/offscreen_view.h"

#include "app/Globals.h"
#include "bridge/Album.h"
#include "bridge/DesktopHost.h"
#include "bridge/KeepingThread.h"
#include "bridge/PictureKeeper.h"
#include "frame/Setting_Playarea.h"
#include "screens/LevelScreen.h"

#include <engine/texture.h>

#include <engine/picture.h>

#include <fstream>
#include <future>
#include <iterator>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

eng::Picture loadPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decoded = eng::pictures::decode(eng::pictures::Format::Png, bytes.data(), bytes.size());
    if (!decoded) return {};
    eng::Picture p;
    p.width = decoded->width;
    p.height = decoded->height;
    p.rgba = std::move(decoded->rgba);
    return p;
}

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

struct PictureOfTheLook : SceneTest {
    static constexpr int kViewW = 600, kViewH = 800;  // not the design grid: the window's pixels
    fs::path pictures;
    std::vector<std::string> log, said;

    void SetUp() override {
        ASSERT_TRUE(platform::offscreenGL().ready()) << platform::offscreenGL().error;
        SceneTest::SetUp();
        pictures = dir / "pictures";
        fs::create_directories(pictures);
        setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
        eng::director().setOpenGLView(std::make_unique<platform::OffscreenView>(kViewW, kViewH));
        eng::director().setDrawingEnabled(false);
        DesktopHost::Options o;
        o.headless = true;
        ASSERT_EQ(applyHostFlag(o.answers, "--host-gate", "pass"), "");
        o.pictures = pictures / "Velvarine";
        o.log = [this](const std::string& line) { log.push_back(line); };
        o.say = [this](const std::string& line) { said.push_back(line); };
        setHostPort(std::make_unique<DesktopHost>(o));
        Level_no = 1;
        show([] { return sceneForLevel(1); });
    }
    void TearDown() override {
        unsetenv("XDG_PICTURES_DIR");
        eng::director().setOpenGLView(nullptr);
        eng::textures::clear();
        SceneTest::TearDown();
    }
    static FanPanel* fan() { return Setting_Playarea_spa_screen; }
    // Opens the fan and lets it settle; then the share button can be pressed.
    void openFan() {
        tap(centreOf(fan()->getSettingsItem()));
        seconds(1.5f);
        ASSERT_TRUE(fan()->isOpen());
    }
    void pressShare() { tap(centreOf(fan()->getItem(FanPanel::Share))); }
    bool sawLine(const std::string& start) const {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }
};

TEST_F(PictureOfTheLook, ThePictureIsTheDrawnFrameWithoutTheFanAndTheFlashFollows) {
    openFan();
    pressShare();  // the picture is taken as the frame of the release is drawn

    // The same frame as a screenshot, once without the fan and the corner buttons (as pictures
    // are drawn) and once as the screen shows it.
    const eng::Picture withoutControls = eng::director().drawAndReadFrame(true);
    const eng::Picture onScreen = eng::director().drawAndReadFrame();
    const size_t nodesBefore = allNodes().size();

    // Once the file is written: the path in the log, the flash and the shutter's click.
    keptAndTold();
    const auto kept = filesIn(pictures / "Velvarine");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].extension(), ".png");
    EXPECT_TRUE(sawLine("picture " + kept[0].string())) << "a grown-up finds the path in the log";
    const eng::Picture picture = loadPng(kept[0]);
    ASSERT_EQ(picture.width, kViewW);
    ASSERT_EQ(picture.height, kViewH);
    EXPECT_TRUE(picture.rgba == withoutControls.rgba) << "the picture is the scene's own pixels";
    EXPECT_FALSE(picture.rgba == onScreen.rgba) << "the open fan would show";

    // The flash and the click; the thumbnail flies off and everything goes.
    EXPECT_EQ(timesPlayed("click.mp3"), 1u);
    EXPECT_GT(allNodes().size(), nodesBefore);
    const eng::Picture flashed = eng::director().drawAndReadFrame();
    const size_t middle = (size_t(kViewH / 2) * kViewW + kViewW / 8) * 4;
    EXPECT_GT(flashed.rgba[middle] + flashed.rgba[middle + 1] + flashed.rgba[middle + 2], 3 * 240);
    seconds(1.5f);
    EXPECT_EQ(allNodes().size(), nodesBefore);

    // A second picture is a second file; the first stays as it was.
    const std::string first = readFile(kept[0]);
    seconds(1.0f);  // the fan takes touches again
    pressShare();
    keptAndTold();
    EXPECT_EQ(filesIn(pictures / "Velvarine").size(), 2u);
    EXPECT_EQ(readFile(kept[0]), first);
}

// The frame that takes the picture pays for a copy of its pixels only: the PNG is written on
// the keeping thread, after the album's picture asked for before it, and the main thread hears
// of it in a later frame, even when the game was stopped meanwhile (the app in the background).
TEST_F(PictureOfTheLook, ThePictureIsWrittenOnTheKeepingThreadAfterTheAlbumsAndToldInALaterFrame) {
    // An album that notes whether the shared picture was already there when its own came.
    struct NotingShelf : album::Shelf {
        std::function<void()> adding;
        std::vector<std::string> names() override { return {}; }
        std::optional<eng::Picture> load(const std::string&) override { return std::nullopt; }
        std::optional<std::string> add(const eng::Picture&, std::time_t) override {
            adding();
            return "album.png";
        }
        bool remove(const std::string&) override { return false; }
    };
    auto shelf = std::make_unique<NotingShelf>();
    std::optional<bool> sharedBeforeAlbum;
    shelf->adding = [&] { sharedBeforeAlbum = !filesIn(pictures / "Velvarine").empty(); };
    album::setShelf(std::move(shelf));

    openFan();
    // The keeping thread is busy until the test lets it go.
    std::promise<void> letGo;
    std::shared_future<void> held = letGo.get_future().share();
    keeping_thread::post([held] { held.wait(); });
    album::keepSoon(eng::Picture{1, 1, {1, 2, 3, 255}}, 1798000000);
    pressShare();
    frames(3);
    EXPECT_TRUE(filesIn(pictures / "Velvarine").empty()) << "the frame wrote the PNG itself";
    EXPECT_FALSE(sawLine("picture"));

    eng::director().stopAnimation();
    letGo.set_value();
    keeping_thread::settle();
    EXPECT_EQ(filesIn(pictures / "Velvarine").size(), 1u) << "kept while the game is stopped";
    EXPECT_EQ(sharedBeforeAlbum, false) << "the album's picture, asked for first, is kept first";
    frames(1);
    EXPECT_FALSE(sawLine("picture")) << "told on the main thread, in a frame";
    EXPECT_EQ(timesPlayed("click.mp3"), 0u);
    eng::director().startAnimation();
    frames(1);
    EXPECT_TRUE(sawLine("picture " + filesIn(pictures / "Velvarine")[0].string()));
    EXPECT_EQ(timesPlayed("click.mp3"), 1u);
    album::setShelf(nullptr);
}

TEST_F(PictureOfTheLook, AFolderThatCannotBeWrittenGivesACalmMessageAndTheGameGoesOn) {
    // Where the pictures' folder should be there is a file of the player's own.
    writeFile(pictures / "Velvarine", "a note to keep");
    const auto settingsBefore = saved();
    openFan();
    pressShare();
    keptAndTold();

    EXPECT_EQ(readFile(pictures / "Velvarine"), "a note to keep");
    EXPECT_EQ(filesIn(pictures).size(), 1u) << "no half picture is left behind";
    EXPECT_TRUE(sawLine("picture not kept"));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("could not be kept"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("the game goes on"), std::string::npos) << said[0];

    frames(1);
    EXPECT_EQ(timesPlayed("click.mp3"), 0u) << "no flash for a picture that was not kept";
    EXPECT_EQ(saved(), settingsBefore);
    // The game goes on: the fan still closes, the activity still runs.
    seconds(1.0f);
    tap(centreOf(fan()->getSettingsItem()));
    EXPECT_FALSE(fan()->isOpen());
    EXPECT_NE(layer<ActivityLayer>(), nullptr);
}

// The pictures folder: XDG_PICTURES_DIR from the environment, else from the user's folder
// list, else the home folder; always a Velvarine folder inside.
TEST(PictureKeeper, PicturesGoIntoTheUsersPicturesFolderElseHome) {
    const fs::path base = fs::temp_directory_path() / ("velvarine-keeper-" + std::to_string(getpid()));
    fs::create_directories(base / "config");
    const fs::path list = base / "config" / "user-dirs.dirs";
    struct Case {
        const char* environment;  // XDG_PICTURES_DIR, or null
        const char* userDirs;     // the folder list's text, or null for no list
        fs::path expected;
    };
    const Case cases[] = {
        {"/srv/family/pictures", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/srv/family/pictures/Velvarine"},
        {nullptr, "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/anna/Bilder/Velvarine"},
        {nullptr, "XDG_PICTURES_DIR=\"/data/photos\"\n", "/data/photos/Velvarine"},
        {nullptr, "XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/anna/Velvarine"},
        {nullptr, nullptr, "/home/anna/Velvarine"},
    };
    setenv("HOME", "/home/anna", 1);
    setenv("XDG_CONFIG_HOME", (base / "config").c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.string());
        if (c.environment) setenv("XDG_PICTURES_DIR", c.environment, 1);
        else unsetenv("XDG_PICTURES_DIR");
        fs::remove(list);
        if (c.userDirs) std::ofstream(list) << c.userDirs;
        EXPECT_EQ(picture_keeper::folder(), c.expected);
    }
    std::error_code ec;
    fs::remove_all(base, ec);
}

TEST(PictureKeeper, PicturesOfOneSecondGetNamesOfTheirOwn) {
    const fs::path into = fs::temp_directory_path() / ("velvarine-keeper-" + std::to_string(getpid())) / "Velvarine";
    eng::Picture red{2, 1, {255, 0, 0, 255, 255, 0, 0, 255}}, blue{1, 1, {0, 0, 255, 255}};
    const std::time_t when = 1798000000;
    auto first = picture_keeper::keep(red, into, when);
    auto second = picture_keeper::keep(blue, into, when);
    ASSERT_TRUE(first.ok) << first.problem;
    ASSERT_TRUE(second.ok) << second.problem;
    EXPECT_NE(first.path, second.path);
    EXPECT_EQ(loadPng(first.path).rgba, red.rgba);
    EXPECT_EQ(loadPng(second.path).rgba, blue.rgba);
    EXPECT_FALSE(picture_keeper::keep(eng::Picture{}, into, when).ok) << "nothing drawn, nothing kept";
    std::error_code ec;
    fs::remove_all(into.parent_path(), ec);
}

// A full disk: the picture is not kept, nothing of it is left in the folder, and the reason
// is one a grown-up can act on.
TEST(PictureKeeper, APictureTheDiskCannotTakeIsNotKeptAndLeavesNothing) {
    const fs::path into = fs::temp_directory_path() / ("velvarine-keeper-full-" + std::to_string(getpid())) / "Velvarine";
    fs::create_directories(into);
    eng::Picture big{256, 256, std::vector<unsigned char>(256 * 256 * 4)};
    unsigned x = 7;
    for (auto& c : big.rgba) c = static_cast<unsigned char>((x = x * 1103515245u + 12345u) >> 16);
    for (rlim_t room : {rlim_t(0), rlim_t(100), rlim_t(20000)}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
        picture_keeper::Kept kept;
        {
            FileSizeLimit full(room);
            kept = picture_keeper::keep(big, into, 1798000000);
        }
        EXPECT_FALSE(kept.ok);
        EXPECT_NE(kept.problem.find("cannot be written"), std::string::npos) << kept.problem;
        EXPECT_TRUE(fs::is_empty(into)) << "a part of a picture was left";
    }
    std::error_code ec;
    fs::remove_all(into.parent_path(), ec);
}

}  // namespace
