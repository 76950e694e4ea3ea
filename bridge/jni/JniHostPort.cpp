#include "bridge/jni/JniHostPort.h"

namespace {
// The calling thread's JNI environment, attaching it for the call when it is not attached.
class ThreadEnv {
public:
    explicit ThreadEnv(JavaVM* vm) : vm_(vm) {
        if (!vm_) return;
        void* env = nullptr;
        jint rc = vm_->GetEnv(&env, JNI_VERSION_1_6);
        if (rc == JNI_EDETACHED) {
            if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return;
            attached_ = true;
        } else if (rc != JNI_OK) {
            return;
        }
        env_ = static_cast<JNIEnv*>(env);
    }
    ~ThreadEnv() {
        if (attached_) vm_->DetachCurrentThread();
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;
    JNIEnv* get() const { return env_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

// A failed lookup or a host method that threw leaves an exception; the game must not carry
// it into its next JNI call, so it is cleared here.
bool cleared(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}
}  // namespace

JniHostPort::JniHostPort(JavaVM* vm, const char* className, jclass hostClass)
    : vm_(vm), className_(className), hostClass_(hostClass) {}

// The global class reference is kept: the host class lives as long as the process, and the
// port may be destroyed during exit, when calling into the VM is no longer safe.
JniHostPort::~JniHostPort() = default;

template <class F>
bool JniHostPort::withMethod(const host_methods::Method& m, F&& call) {
    ThreadEnv thread(vm_);
    JNIEnv* env = thread.get();
    if (!env) return false;
    jclass cls = hostClass_;
    jclass local = nullptr;
    if (!cls) {
        local = env->FindClass(className_);
        if (cleared(env) || !local) return false;
        cls = local;
    }
    jmethodID id = env->GetStaticMethodID(cls, m.name, m.signature);
    bool found = !cleared(env) && id;
    bool returned = false;
    if (found) {
        call(env, cls, id);
        returned = !cleared(env);
    }
    if (local) env->DeleteLocalRef(local);
    return found && returned;
}

bool JniHostPort::callVoid(const host_methods::Method& m) {
    return withMethod(m, [](JNIEnv* env, jclass cls, jmethodID id) { env->CallStaticVoidMethod(cls, id); });
}

std::optional<float> JniHostPort::callFloat(const host_methods::Method& m) {
    float value = 0;
    bool ok = withMethod(m, [&](JNIEnv* env, jclass cls, jmethodID id) { value = env->CallStaticFloatMethod(cls, id); });
    if (!ok) return std::nullopt;
    return value;
}

void installJniHost(JavaVM* vm, JNIEnv* env) {
    jclass global = nullptr;
    if (env) {
        // Looked up now: on Android a thread the game starts itself sees only the system
        // classes, while JNI_OnLoad runs with the app's class loader.
        jclass local = env->FindClass(kHostClassName);
        if (cleared(env)) local = nullptr;
        if (local) {
            global = static_cast<jclass>(env->NewGlobalRef(local));
            env->DeleteLocalRef(local);
        }
    }
    setHostPort(std::make_unique<JniHostPort>(vm, kHostClassName, global));
}
