// The host bridge through a real JVM, both ways: every AdmobHelper operation reaches its Java
// method; the Java host's native callbacks, from its own thread or another one, change the
// globals and saved settings at the next frame; a host class lacking methods leaves the
// operations without effect and no Java exception pending.
#include "app/Globals.h"
#include "app/SavedSettings.h"
#include "bridge/AdmobHelper.h"
#include "bridge/jni/JniHostPort.h"

#include <engine/director.h>
#include <engine/store.h>

#include <gtest/gtest.h>

#include <jni.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <string>

namespace {

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;

// One JVM per process (a JVM cannot be made twice), with the twin host class on its class path.
JNIEnv* jvm() {
    if (g_env) return g_env;
    std::string classPath = std::string("-Djava.class.path=") + VELVARINE_HOST_CLASSES;
    std::string library = std::string("-Dvelvarine.native=") + VELVARINE_HOST_LIBRARY;
    JavaVMOption options[] = {{classPath.data(), nullptr}, {library.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 3;
    args.options = options;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&g_vm, &env, &args) != JNI_OK) return nullptr;
    g_env = static_cast<JNIEnv*>(env);
    return g_env;
}

struct JvmBridge : ::testing::Test {
    JNIEnv* env = nullptr;
    jclass hostClass = nullptr, driver = nullptr;
    std::filesystem::path dir;

    void SetUp() override {
        env = jvm();
        ASSERT_NE(env, nullptr) << "no JVM";
        hostClass = env->FindClass(kHostClassName);
        ASSERT_NE(hostClass, nullptr);
        driver = env->FindClass("com/velvarine/game/test/HostDriver");
        ASSERT_NE(driver, nullptr);
        // The first static call initialises the host class, which loads the game's library;
        // its JNI_OnLoad installs the JNI port.
        takeCalls();
        ASSERT_FALSE(env->ExceptionCheck());

        std::string pattern = (std::filesystem::temp_directory_path() / "velvarine-jvm-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        eng::Director::reset();
        resetGlobals();
        settings::open((dir / "settings.sqlite").string());
    }
    void TearDown() override {
        // The host the library's JNI_OnLoad installed, whatever port a test put in its place.
        if (env) installJniHost(g_vm, env);
        settings::store().close();
        eng::Director::reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        if (env) env->ExceptionClear();
    }

    std::string takeCalls() {
        jmethodID take = env->GetStaticMethodID(hostClass, "takeCalls", "()Ljava/lang/String;");
        auto s = static_cast<jstring>(env->CallStaticObjectMethod(hostClass, take));
        if (env->ExceptionCheck() || !s) return "<takeCalls failed>";
        const char* chars = env->GetStringUTFChars(s, nullptr);
        std::string out = chars;
        env->ReleaseStringUTFChars(s, chars);
        env->DeleteLocalRef(s);
        return out;
    }

    void setScaleLevel(float f) {
        jmethodID set = env->GetStaticMethodID(hostClass, "setScaleLevel", "(F)V");
        env->CallStaticVoidMethod(hostClass, set, f);
        ASSERT_FALSE(env->ExceptionCheck());
    }

    // The Java host calls a native callback, on its own thread or a new one.
    void hostCalls(const char* callback, bool newThread) {
        jmethodID m = env->GetStaticMethodID(driver, newThread ? "callFromNewThread" : "call", "(Ljava/lang/String;)V");
        jstring name = env->NewStringUTF(callback);
        env->CallStaticVoidMethod(driver, m, name);
        env->DeleteLocalRef(name);
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            ADD_FAILURE() << callback << " threw";
        }
    }

    static void frame() { eng::director().mainLoop(1.0f / 60); }
};

}  // namespace

TEST_F(JvmBridge, EveryOperationReachesItsJavaMethod) {
    struct Operation {
        void (*call)();
        const char* javaMethod;
    };
    const Operation ops[] = {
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
    for (const Operation& op : ops) {
        op.call();
        EXPECT_EQ(takeCalls(), op.javaMethod);
        EXPECT_FALSE(env->ExceptionCheck()) << op.javaMethod;
    }

    setScaleLevel(0.75f);
    AdmobHelper::getScale_View();
    EXPECT_FLOAT_EQ(scale_view, 0.75f);
    setScaleLevel(1.0f);
}

TEST_F(JvmBridge, JavaCallbacksChangeTheGameAtTheNextFrameFromAnyThread) {
    for (bool newThread : {false, true}) {
        SCOPED_TRACE(newThread ? "from a second Java thread" : "from the host's thread");
        resetGlobals();
        Level_no = 5;
        getfree_LIPS_USE_var = 1, lips_count = 4;

        hostCalls("KeybackCalled", newThread);
        hostCalls("AppRated", newThread);
        hostCalls("callCppMethod", newThread);
        hostCalls("TimerStart", newThread);
        EXPECT_FALSE(Is_keyBackClicked);
        EXPECT_FALSE(Is_App_Rated);
        EXPECT_TRUE(settings::loadBool("UserDefault_LevelVideo[5]")) << "an unlock is saved at once";

        frame();
        EXPECT_TRUE(Is_keyBackClicked);
        EXPECT_TRUE(Is_App_Rated);
        EXPECT_TRUE(settings::loadBool("lips[4]"));
        settings::saveBool("UserDefault_LevelVideo[5]", false);
    }
}

// Several Java threads call back at once, first before any frame has run, then while another
// thread runs frames. Under ThreadSanitizer (tools/tsan_bridge.sh) this shows no race; here
// it shows that the waiting callbacks coalesce and every unlock is saved.
TEST_F(JvmBridge, CallbacksFromSeveralJavaThreadsBeforeAndDuringFrames) {
    jmethodID many = env->GetStaticMethodID(driver, "callFromThreads", "(Ljava/lang/String;II)V");
    ASSERT_NE(many, nullptr);
    auto fromThreads = [&](const char* callback, int threads, int times) {
        jstring name = env->NewStringUTF(callback);
        env->CallStaticVoidMethod(driver, many, name, jint(threads), jint(times));
        env->DeleteLocalRef(name);
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            ADD_FAILURE() << callback << " threw";
        }
    };
    Level_no = 3;
    fromThreads("KeybackCalled", 4, 300);
    fromThreads("AppRated", 4, 300);
    fromThreads("callCppMethod", 4, 20);
    EXPECT_LE(eng::director().posted().size(), 2u) << "repeats coalesce while no frame runs";
    EXPECT_TRUE(settings::loadBool("UserDefault_LevelVideo[3]"));
    frame();
    EXPECT_TRUE(Is_keyBackClicked);
    EXPECT_TRUE(Is_App_Rated);

    resetGlobals();
    Level_no = 9;
    // A screen polls the globals and an item's lock every frame, as the game's screens do.
    auto scene = eng::Scene::create();
    int seen = 0;
    scene->schedule([&](float) { seen += Is_keyBackClicked + Level_no + settings::loadBool("UserDefault_LevelVideo[9]"); }, "poll");
    eng::director().runWithScene(scene.get());
    std::atomic<bool> stop{false};
    std::thread frames([&] {
        while (!stop) frame();
    });
    fromThreads("KeybackCalled", 4, 300);
    fromThreads("callCppMethod", 4, 20);
    stop = true;
    frames.join();
    frame();
    EXPECT_TRUE(Is_keyBackClicked);
    EXPECT_TRUE(settings::loadBool("UserDefault_LevelVideo[9]"));
    EXPECT_GT(seen, 0);
}

TEST_F(JvmBridge, AHostClassLackingMethodsLeavesEveryOperationWithoutEffect) {
    for (const char* className : {"com/velvarine/game/test/LackingHost", "com/velvarine/game/NoSuchHost"}) {
        SCOPED_TRACE(className);
        JniHostPort port(g_vm, className);
        for (auto m : {host_methods::keybackNativeAdDialog, host_methods::moreGames, host_methods::rateUs,
                       host_methods::extiDialog, host_methods::callRewardedVideo}) {
            EXPECT_FALSE(port.callVoid(m)) << m.name;
            EXPECT_FALSE(env->ExceptionCheck()) << m.name;
        }
        EXPECT_EQ(port.callFloat(host_methods::getScaleLevel), std::nullopt);
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_EQ(takeCalls(), "") << "the real host was reached";
    }
    // Through AdmobHelper: scale_view stays 1.0, nothing else moves.
    setHostPort(std::make_unique<JniHostPort>(g_vm, "com/velvarine/game/test/LackingHost"));
    AdmobHelper::getScale_View();
    AdmobHelper::rateUs();
    frame();
    EXPECT_EQ(scale_view, 1.0f);
    EXPECT_FALSE(env->ExceptionCheck());
}
