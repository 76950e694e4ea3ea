// The host activity's native methods, exported under the JNI naming rule for
// com.velvarine.game.HostActivity (kHostClassName), and the library's JNI_OnLoad. Each one
// only hands its callback to the game, which applies it on the main thread (HostCallbacks.h).
#include "bridge/HostCallbacks.h"
#include "bridge/jni/JniHostPort.h"

#include <jni.h>

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    installJniHost(vm, static_cast<JNIEnv*>(env));
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_velvarine_game_HostActivity_TimerStart(JNIEnv*, jobject) { host::TimerStart(); }
JNIEXPORT void JNICALL Java_com_velvarine_game_HostActivity_AppRated(JNIEnv*, jobject) { host::AppRated(); }
JNIEXPORT void JNICALL Java_com_velvarine_game_HostActivity_KeybackCalled(JNIEnv*, jobject) { host::KeybackCalled(); }
JNIEXPORT void JNICALL Java_com_velvarine_game_HostActivity_LevelScreenCalled(JNIEnv*, jobject) {
    host::LevelScreenCalled();
}
JNIEXPORT void JNICALL Java_com_velvarine_game_HostActivity_NextLevelCalled(JNIEnv*, jobject) {
    host::NextLevelCalled();
}
JNIEXPORT void JNICALL Java_com_velvarine_game_HostActivity_callCppMethod(JNIEnv*, jobject) {
    host::callCppMethod();
}

}  // extern "C"
