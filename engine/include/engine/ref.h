#pragma once
// Intrusive reference counting for scene-graph objects. The tree holds RefPtrs; layers keep
// plain observing pointers to what they created, valid while the node is in the tree.
#include <cassert>
#include <cstddef>
#include <utility>

namespace eng {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;
    void retain() { ++refs_; }
    void release() {
        assert(refs_ > 0);
        if (--refs_ == 0) delete this;
    }
    int referenceCount() const { return refs_; }

private:
    int refs_ = 0;
};

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    template <class U>
    RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }
    T* detach() { return std::exchange(p_, nullptr); }

private:
    T* p_ = nullptr;
};

// Creates a node held by a RefPtr; the count starts at one owner.
template <class T, class... A>
RefPtr<T> make(A&&... a) { return RefPtr<T>(new T(std::forward<A>(a)...)); }

}  // namespace eng
