// The host bridge: every operation reaches its host method, the banner factor is taken only
// when it is usable, the native callbacks take effect on the main thread at the next frame
// (an unlock is saved at once),
// and a watched video unlocks exactly what was asked for.
#include "game_fixture.h"
#include "killing_files.h"

#include "app/GameApp.h"
#include "app/SettingsKeys.h"
#include "app/StateDump.h"
#include "bridge/AdmobHelper.h"
#include "bridge/DesktopHost.h"
#include "bridge/HostCallbacks.h"
#include "bridge/RatingAsk.h"
#include "bridge/ScriptedHost.h"

#include <csignal>
#include <cmath>
#include <iostream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct HostBridge : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        settings::open(storePath());
    }
};

struct Operation {
    void (*call)();
    const char* hostMethod;
};
const Operation kOperations[] = {
    {AdmobHelper::keybackNativeAdDialog, "keybackNativeAdDialog"},
    {AdmobHelper::getScale_View, "getScaleLevel"},
    {AdmobHelper::moreGames, "moreGames"},
    {AdmobHelper::rateUs, "rateUs"},
    {AdmobHelper::shareApp, "shareApp"},
    {AdmobHelper::exitDialog, "extiDialog"},
    {AdmobHelper::showAdFullScreen, "showFullAd"},
    {AdmobHelper::RateUS_PopUp, "RateUS_PopUp"},
    {AdmobHelper::hint_rewarded, "callRewardedVideo"},
    {AdmobHelper::AppLovin_FullAd, "AppLovin_FullAd"},
};

}  // namespace

TEST_F(HostBridge, EveryOperationCallsItsHostMethod) {
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.hostMethod);
        ScriptedHost& host = ScriptedHost::install();
        op.call();
        EXPECT_EQ(host.calls, std::vector<std::string>{op.hostMethod});
    }
}

TEST_F(HostBridge, AHostLackingAMethodOrNoHostAtAllChangesNothing) {
    ScriptedHost& host = ScriptedHost::install();
    for (const Operation& op : kOperations) host.lacking.insert(op.hostMethod);
    const std::string globals = globalsJson(), saved = settingsJson();
    for (const Operation& op : kOperations) op.call();
    setHostPort(nullptr);
    for (const Operation& op : kOperations) op.call();
    frames(1);
    EXPECT_EQ(globalsJson(), globals);
    EXPECT_EQ(settingsJson(), saved);
}

TEST_F(HostBridge, OnlyAUsableBannerFactorIsKept) {
    struct Case {
        const char* what;
        bool lacking;
        float answer;
        float expected;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"host lacks getScaleLevel", true, 0.8f, 1.0f},
        {"a banner factor", false, 0.85f, 0.85f},
        {"1.0: no factor yet, the screens keep asking", false, 1.0f, 1.0f},
        {"NaN", false, nan, 1.0f},
        {"zero would fold the screen away", false, 0.0f, 1.0f},
        {"negative would turn it upside down", false, -0.5f, 1.0f},
        {"larger than the screen", false, 3.0f, 1.0f},
        {"infinite", false, INFINITY, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scale_view = 1.0f;
        ScriptedHost& host = ScriptedHost::install();
        if (c.lacking) host.lacking.insert("getScaleLevel");
        host.scaleLevel = c.answer;
        AdmobHelper::getScale_View();
        EXPECT_EQ(scale_view, c.expected);
    }
}

// Globals change at the start of the next frame; an unlock is saved at once, since no frame
// may come (the app in the background).
TEST_F(HostBridge, CallbacksTakeEffectAtTheNextFrameAndUnlocksAtOnceFromAnyThread) {
    struct Case {
        const char* name;
        std::function<bool()> effect;
        bool atOnce;
    };
    const Case cases[] = {
        {"KeybackCalled", [] { return Is_keyBackClicked; }, false},
        {"AppRated", [] { return Is_App_Rated; }, false},
        {"callCppMethod", [] { return settings::loadBool("UserDefault_LevelVideo[0]"); }, true},
    };
    for (bool otherThread : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (otherThread ? " from another thread" : ""));
            resetGlobals();
            settings::store().close();
            std::filesystem::remove(storePath());
            settings::open(storePath());
            if (otherThread) std::thread([&] { EXPECT_TRUE(host::callByName(c.name)); }).join();
            else EXPECT_TRUE(host::callByName(c.name));
            EXPECT_EQ(c.effect(), c.atOnce);
            frames(1);
            EXPECT_TRUE(c.effect());
        }
    }
}

// A video watched with every kind of item asked for unlocks 17 items in one write: a kill at
// any moment of it leaves all of them unlocked or none.
TEST_F(HostBridge, AVideosUnlocksLandTogetherWhereverAKillComes) {
    settings::store().close();
    {
        GameApp& app = GameApp::createInstance();
        app.setStorePath(storePath());
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        settings::store().close();
    }
    const std::string pristine = storePath() + ".pristine";
    std::filesystem::copy_file(storePath(), pristine);
    auto askForEverything = [] {
        Level_no = 3;
        for (int* flag : {&getfree_dress_var, &getfree_hair_var, &getfree_earing_var, &getfree_shoes_var, &getfree_flower_var,
                          &getfree_crown_var, &getfree_EYE_LENCE_USE_var, &getfree_EYE_LASH_USE_var, &getfree_EYE_LINER_USE_var,
                          &getfree_EYE_SHADOW_USE_var, &getfree_BLUSH_USE_var, &getfree_HAIR_USE_var, &getfree_EARING_USE_var,
                          &getfree_LIPS_USE_var, &getfree_CROWN_USE_var})
            *flag = 1;
        for (int* count : {&dress_count, &hair_count, &earing_count, &shoes_count, &flower_count, &crown_count, &lence_count,
                           &lash_count, &liner_count, &shadow_count, &blush_count, &makeuphair_count, &makeupearing_count,
                           &lips_count, &makeupcrown_count})
            *count = 4;
        NailDecoration_MainTool_clicked = 2, NailDecoration_SubTool_clicked = 6;
        Boy_DressUp_MainTool_clicked = 3, Boy_DressUp_SubTool_clicked = 8;
    };
    std::vector<std::string> unlocked = {keys::NailLock(2, 6), keys::BoyDressLock(3, 8)};
    for (keys::ItemKey kind : keys::DressUpKinds)
        if (kind != keys::Wings) unlocked.push_back(kind(4));
    for (keys::ItemKey kind : keys::MakeupKinds) unlocked.push_back(kind(4));
    // The moments a kill can come: every file change the unlocking makes.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_FALSE(killedWhile([&] {
        KillingFiles::install(-1);
        settings::open(storePath());
        askForEverything();
        const long before = KillingFiles::changes;
        host::unlockRequestedItems();
        const long changes = KillingFiles::changes - before;
        if (write(fds[1], &changes, sizeof changes) != sizeof changes) _exit(3);
    }));
    long changes = 0;
    ASSERT_EQ(read(fds[0], &changes, sizeof changes), ssize_t(sizeof changes));
    close(fds[0]);
    close(fds[1]);
    std::cout << unlocked.size() << " unlocks of one video: " << changes << " file changes\n";
    for (long at = 1; at <= changes; ++at) {
        SCOPED_TRACE("killed at file change " + std::to_string(at) + " of " + std::to_string(changes));
        settings::store().close();
        std::filesystem::remove(storePath());
        std::filesystem::copy_file(pristine, storePath());
        ASSERT_TRUE(killedWhile([&] {
            KillingFiles::install(-1);
            settings::open(storePath());
            askForEverything();
            KillingFiles::killAt = KillingFiles::changes + at;
            host::unlockRequestedItems();
            raise(SIGKILL);
        }));
        ASSERT_EQ(settings::open(storePath()).kind, settings::OpenResult::Kind::Opened);
        size_t landed = 0;
        for (const auto& key : unlocked) landed += settings::loadBool(key);
        EXPECT_TRUE(landed == 0 || landed == unlocked.size()) << landed << " of " << unlocked.size() << " unlocks";
        EXPECT_EQ(settings::loadBool("UserDefault_LevelVideo[3]"), true);
    }
}

// The rewarded video's answer arrives while the app is in the background, and the app is
// killed there before any frame runs: the unlock is on disk all the same.
TEST_F(HostBridge, AnUnlockInTheBackgroundSurvivesAKillThere) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        GameApp& app = GameApp::createInstance();
        app.setStorePath(storePath());
        app.applicationDidFinishLaunching();
        Level_no = 6;
        getfree_LIPS_USE_var = 1, lips_count = 8;
        app.applicationDidEnterBackground();
        std::thread([] { host::callCppMethod(); }).join();
        char done = 1;
        if (write(fds[1], &done, 1) != 1) _exit(3);
        for (;;) pause();
    }
    close(fds[1]);
    char done = 0;
    ASSERT_EQ(read(fds[0], &done, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(settings::open(storePath()).kind, settings::OpenResult::Kind::Opened);
    EXPECT_TRUE(settings::loadBool("UserDefault_LevelVideo[6]"));
    EXPECT_TRUE(settings::loadBool("lips[8]"));
    EXPECT_FALSE(settings::loadBool("lips[6]"));
}

TEST_F(HostBridge, CallbacksWithoutAnEffectChangeNothing) {
    Level_no = 3;
    const std::string globals = globalsJson(), saved = settingsJson();
    for (const char* name : {"TimerStart", "LevelScreenCalled", "NextLevelCalled"}) EXPECT_TRUE(host::callByName(name));
    EXPECT_FALSE(host::callByName("callcppmethod"));
    EXPECT_FALSE(host::callByName(""));
    frames(1);
    EXPECT_EQ(globalsJson(), globals);
    EXPECT_EQ(settingsJson(), saved);
}

TEST_F(HostBridge, AWatchedVideoWithNothingAskedForWritesTheThreeCurrentKeys) {
    host::unlockRequestedItems();
    std::map<std::string, eng::KeyValueStore::Value> expected = {
        {"UserDefault_LevelVideo[0]", true},
        {"NailDecoration_Item_lock[0][0]", true},
        {"Boy_DressUp_Item_lock[0][0]", true},
    };
    EXPECT_EQ(saved(), expected);

    Level_no = 7;
    NailDecoration_MainTool_clicked = 2, NailDecoration_SubTool_clicked = 4;
    Boy_DressUp_MainTool_clicked = 3, Boy_DressUp_SubTool_clicked = 10;
    host::unlockRequestedItems();
    EXPECT_TRUE(settings::loadBool("UserDefault_LevelVideo[7]"));
    EXPECT_TRUE(settings::loadBool("NailDecoration_Item_lock[2][4]"));
    EXPECT_TRUE(settings::loadBool("Boy_DressUp_Item_lock[3][10]"));
    EXPECT_EQ(saved().size(), 6u);
}

TEST_F(HostBridge, EachItemKindUnlocksItsOwnKey) {
    struct Kind {
        int& flag;
        int& count;
        const char* key;
    };
    const Kind kinds[] = {
        {getfree_dress_var, dress_count, "dress"},
        {getfree_hair_var, hair_count, "hair"},
        {getfree_earing_var, earing_count, "earning"},
        {getfree_shoes_var, shoes_count, "shoes"},
        {getfree_flower_var, flower_count, "flower"},
        {getfree_crown_var, crown_count, "crown"},
        {getfree_EYE_LENCE_USE_var, lence_count, "lence"},
        {getfree_EYE_LASH_USE_var, lash_count, "lash"},
        {getfree_EYE_LINER_USE_var, liner_count, "liner"},
        {getfree_EYE_SHADOW_USE_var, shadow_count, "shadow"},
        {getfree_BLUSH_USE_var, blush_count, "blush"},
        {getfree_HAIR_USE_var, makeuphair_count, "makeuphair"},
        {getfree_EARING_USE_var, makeupearing_count, "makeupearing"},
        {getfree_LIPS_USE_var, lips_count, "lips"},
        {getfree_CROWN_USE_var, makeupcrown_count, "makeupcrown"},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.key);
        resetGlobals();
        settings::store().close();
        std::filesystem::remove(storePath());
        settings::open(storePath());
        k.count = 6;
        host::unlockRequestedItems();  // not asked for yet: stays locked
        EXPECT_EQ(saved().count(std::string(k.key) + "[6]"), 0u);
        k.flag = 2;  // only 1 means asked for
        host::unlockRequestedItems();
        EXPECT_EQ(saved().count(std::string(k.key) + "[6]"), 0u);
        k.flag = 1;
        host::unlockRequestedItems();
        EXPECT_TRUE(settings::loadBool(std::string(k.key) + "[6]"));
        EXPECT_EQ(saved().size(), 4u) << "another kind was unlocked too";
    }
}

TEST_F(HostBridge, RequestsAreNeverClearedSoLaterVideosUnlockTheCurrentItems) {
    getfree_dress_var = 1, dress_count = 4;
    getfree_hair_var = 1, hair_count = 6;
    host::callCppMethod();
    frames(1);
    EXPECT_TRUE(settings::loadBool("dress[4]"));
    EXPECT_TRUE(settings::loadBool("hair[6]"));

    dress_count = 8;
    host::callCppMethod();
    frames(1);
    EXPECT_TRUE(settings::loadBool("dress[8]"));
    EXPECT_EQ(getfree_dress_var, 1);
}

// The desktop host without a window: dialogs answered by the runner's flags.
TEST_F(HostBridge, HeadlessDesktopHostAnswersAsTheFlagsSay) {
    struct Case {
        const char* flag;
        const char* value;
        void (*operation)();
        std::function<bool()> happened;
    };
    bool quit = false;
    const Case cases[] = {
        {"--host-back", "leave", AdmobHelper::keybackNativeAdDialog, [] { return Is_keyBackClicked; }},
        {"--host-back", "stay", AdmobHelper::keybackNativeAdDialog, [] { return Is_keyBackClicked; }},
        {"--host-video", "watched", AdmobHelper::hint_rewarded, [] { return settings::loadBool("UserDefault_LevelVideo[0]"); }},
        {"--host-video", "ignored", AdmobHelper::hint_rewarded, [] { return settings::loadBool("UserDefault_LevelVideo[0]"); }},
        {"--host-rate", "rated", AdmobHelper::RateUS_PopUp, [] { return Is_App_Rated; }},
        {"--host-rate", "later", AdmobHelper::RateUS_PopUp, [] { return Is_App_Rated; }},
        {"--host-exit", "quit", AdmobHelper::exitDialog, [&] { return quit; }},
        {"--host-exit", "stay", AdmobHelper::exitDialog, [&] { return quit; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " " + c.value);
        resetGlobals();
        quit = false;
        settings::store().close();
        std::filesystem::remove(storePath());
        settings::open(storePath());
        // The rating is asked at the third completion view, once its screen has gone.
        settings::saveInt(rating::kCompletionViews, rating::kFirstView - 1);
        eng::director().runWithScene(eng::Scene::create());
        DesktopHost::Options o;
        o.headless = true;
        ASSERT_EQ(applyHostFlag(o.answers, c.flag, c.value), "");
        ASSERT_EQ(applyHostFlag(o.answers, "--host-gate", "pass"), "");
        o.quit = [&] { quit = true; };
        o.say = [](const std::string&) {};
        setHostPort(std::make_unique<DesktopHost>(o));
        c.operation();
        eng::director().replaceScene(eng::Scene::create());
        frames(3);
        const bool yes = std::string("leave watched rated quit").find(c.value) != std::string::npos;
        EXPECT_EQ(c.happened(), yes);
    }
}

TEST_F(HostBridge, HeadlessDefaultsLeaveWatchLaterAndStay) {
    DesktopHost::Options o;
    o.headless = true;
    bool quit = false;
    o.quit = [&] { quit = true; };
    o.say = [](const std::string&) {};
    setHostPort(std::make_unique<DesktopHost>(o));
    AdmobHelper::keybackNativeAdDialog();
    AdmobHelper::hint_rewarded();
    AdmobHelper::RateUS_PopUp();
    AdmobHelper::exitDialog();
    AdmobHelper::getScale_View();
    frames(1);
    EXPECT_TRUE(Is_keyBackClicked);
    EXPECT_TRUE(settings::loadBool("UserDefault_LevelVideo[0]"));
    EXPECT_FALSE(Is_App_Rated);
    EXPECT_FALSE(quit);
    EXPECT_EQ(scale_view, 1.0f);
}

TEST_F(HostBridge, DesktopHostLogsEveryCallAndTheBannerQuestionOncePerScreen) {
    std::vector<std::string> log, said;
    DesktopHost::Options o;
    o.headless = true;
    ASSERT_EQ(applyHostFlag(o.answers, "--scale-view", "0.9"), "");
    ASSERT_EQ(applyHostFlag(o.answers, "--host-gate", "pass"), "");
    o.answers.leaveOnBack = false;
    o.log = [&](const std::string& line) { log.push_back(line); };
    o.say = [&](const std::string& line) { said.push_back(line); };
    setHostPort(std::make_unique<DesktopHost>(o));

    eng::director().runWithScene(eng::Scene::create());
    AdmobHelper::getScale_View();
    EXPECT_FLOAT_EQ(scale_view, 0.9f);
    scale_view = 1.0f;
    AdmobHelper::getScale_View();
    AdmobHelper::moreGames();
    AdmobHelper::keybackNativeAdDialog();
    eng::director().replaceScene(eng::Scene::create());
    frames(1);
    AdmobHelper::getScale_View();
    AdmobHelper::getScale_View();
    const std::vector<std::string> expected = {"host getScaleLevel", "host gate pass", "host moreGames",
                                               "host keybackNativeAdDialog", "host getScaleLevel"};
    EXPECT_EQ(log, expected);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("more games"), std::string::npos);
}

TEST_F(HostBridge, BadHostFlagValuesAreRefused) {
    const std::pair<const char*, const char*> bad[] = {
        {"--host-back", "yes"}, {"--host-video", ""},     {"--host-rate", "Rated"}, {"--host-exit", "leave"},
        {"--scale-view", "x"},  {"--scale-view", "0.8x"}, {"--scale-view", "nan"},  {"--host-other", "leave"},
    };
    for (auto [flag, value] : bad) {
        HostAnswers a;
        EXPECT_NE(applyHostFlag(a, flag, value), "") << flag << " " << value;
    }
}
