#pragma once
// The host port on the real host activity, through JNI. Needs jni.h and nothing else, so it
// builds for Android as it is and runs in tests against a desktop JVM.
#include "bridge/HostPort.h"

#include <jni.h>

// The host activity, as JNI names classes.
inline constexpr const char* kHostClassName = "com/velvarine/game/HostActivity";

class JniHostPort : public HostPort {
public:
    // hostClass: a global reference to the host class when the caller has one (taken while
    // the app's class loader is at hand), or null to look the class up by name on every call.
    JniHostPort(JavaVM* vm, const char* className = kHostClassName, jclass hostClass = nullptr);
    ~JniHostPort() override;

    bool callVoid(const host_methods::Method& m) override;
    std::optional<float> callFloat(const host_methods::Method& m) override;

private:
    struct Lookup;
    template <class F>
    bool withMethod(const host_methods::Method& m, F&& call);

    JavaVM* vm_;
    const char* className_;
    jclass hostClass_;
};

// Called from JNI_OnLoad: keeps the VM and a global reference to the host class, and installs
// the JNI port as the game's host.
void installJniHost(JavaVM* vm, JNIEnv* env);
