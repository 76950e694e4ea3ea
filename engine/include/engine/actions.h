/*
 * Defines the actions that change a node over time and the manager that steps them. Timed actions
 * turn elapsed time into a progress t and do their work in update(t), so composites and easings
 * can drive other actions by calling the same method. An action object holds its own target and
 * progress, so it serves one node at a time; make a new one for each node. startWithTarget() must
 * come before any update, since that is where the target is set.
 */
#pragma once
// Actions run on the director's clock. An action's first step after runAction() sees no time
// pass, so a 0 s action completes on its first step; composites hand leftover time on.
#include <engine/node.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace eng {

// The target is a plain pointer that does not keep the node alive. It is null before the start and
// after stop().
class Action : public Ref {
public:
    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    Node* getTarget() const { return target_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    // Actions without a tag of their own share -1, so a lookup or removal by tag needs a tag set
    // first.
    int tag_ = -1;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return elapsed_; }
    // t runs from 0 to 1 over the duration.
    virtual void update(float t) = 0;

protected:
    // A negative duration counts as 0, so -1 behaves like an instant action.
    explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    float duration_;
    float elapsed_ = 0;
};

using ActionPtr = RefPtr<FiniteTimeAction>;

class MoveTo : public FiniteTimeAction {
public:
    static RefPtr<MoveTo> create(float d, Vec2 to) { return make<MoveTo>(d, to); }
    MoveTo(float d, Vec2 to) : FiniteTimeAction(d), to_(to) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
private:
    Vec2 from_, to_;
};

// Relative moves add their change per step, so overlapping ones sum.
class MoveBy : public FiniteTimeAction {
public:
    static RefPtr<MoveBy> create(float d, Vec2 by) { return make<MoveBy>(d, by); }
    MoveBy(float d, Vec2 by) : FiniteTimeAction(d), by_(by) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
private:
    Vec2 by_;
    // Progress already applied, so that a step adds only what is new since the one before.
    float last_ = 0;
};

class JumpBy : public FiniteTimeAction {
public:
    static RefPtr<JumpBy> create(float d, Vec2 by, float height, int jumps) { return make<JumpBy>(d, by, height, jumps); }
    JumpBy(float d, Vec2 by, float height, int jumps) : FiniteTimeAction(d), by_(by), height_(height), jumps_(jumps) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
private:
    Vec2 offsetAt(float t) const;
    Vec2 by_;
    float height_;
    int jumps_;
    // The jump's path is not a straight line, so the last offset itself is kept to work out the
    // next change.
    Vec2 lastOffset_;
};

class ScaleTo : public FiniteTimeAction {
public:
    // One factor for both axes; the other overload stretches them separately.
    static RefPtr<ScaleTo> create(float d, float s) { return make<ScaleTo>(d, s, s); }
    static RefPtr<ScaleTo> create(float d, float sx, float sy) { return make<ScaleTo>(d, sx, sy); }
    ScaleTo(float d, float sx, float sy) : FiniteTimeAction(d), toX_(sx), toY_(sy) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
private:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Turns the short way round to the target angle, in degrees.
class RotateTo : public FiniteTimeAction {
public:
    static RefPtr<RotateTo> create(float d, float deg) { return make<RotateTo>(d, deg); }
    RotateTo(float d, float deg) : FiniteTimeAction(d), to_(deg) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
private:
    // The signed turn still to make from from_. Going from 350 to 10 degrees, the short way is
    // +20, not -340.
    float from_ = 0, diff_ = 0, to_;
};

class RotateBy : public FiniteTimeAction {
public:
    static RefPtr<RotateBy> create(float d, float deg) { return make<RotateBy>(d, deg); }
    RotateBy(float d, float deg) : FiniteTimeAction(d), by_(deg) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
private:
    float by_, last_ = 0;
};

// Fades from the current opacity.
class FadeTo : public FiniteTimeAction {
public:
    static RefPtr<FadeTo> create(float d, uint8_t to) { return make<FadeTo>(d, to); }
    FadeTo(float d, uint8_t to) : FiniteTimeAction(d), to_(to) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
private:
    float from_ = 255;
    uint8_t to_;
};
// Only a factory for FadeTo, so the fade starts at the node's present opacity; on a node already
// at 255 it changes nothing visible.
struct FadeIn {
    static RefPtr<FadeTo> create(float d) { return FadeTo::create(d, 255); }
};
// Ends at opacity 0 but leaves the node in the scene. Follow it with RemoveSelf when the node is
// no longer needed.
struct FadeOut {
    static RefPtr<FadeTo> create(float d) { return FadeTo::create(d, 0); }
};

// Does nothing in update(); only its duration matters, as a gap before the next part of a
// Sequence.
class DelayTime : public FiniteTimeAction {
public:
    static RefPtr<DelayTime> create(float d) { return make<DelayTime>(d); }
    explicit DelayTime(float d) : FiniteTimeAction(d) {}
    void update(float) override {}
};

// An action of no duration that does its work once.
class InstantAction : public FiniteTimeAction {
public:
    // Clearing the flag at the start lets the same object fire again when a composite restarts it.
    void startWithTarget(Node* t) override { FiniteTimeAction::startWithTarget(t); fired_ = false; }
    void update(float) override {
        if (fired_) return;
        // Set before fire(), so that work which leads back into update() cannot run a second time.
        fired_ = true;
        fire();
    }
protected:
    InstantAction() : FiniteTimeAction(0) {}
    virtual void fire() = 0;
private:
    bool fired_ = false;
};

class Show : public InstantAction {
public:
    static RefPtr<Show> create() { return make<Show>(); }
protected:
    void fire() override { target_->setVisible(true); }
};
class Hide : public InstantAction {
public:
    static RefPtr<Hide> create() { return make<Hide>(); }
protected:
    void fire() override { target_->setVisible(false); }
};
class Place : public InstantAction {
public:
    static RefPtr<Place> create(Vec2 p) { return make<Place>(p); }
    explicit Place(Vec2 p) : p_(p) {}
protected:
    void fire() override { target_->setPosition(p_); }
private:
    Vec2 p_;
};
// Belongs at the end of a sequence: once the node has left its parent, that may have been the last
// reference to it.
class RemoveSelf : public InstantAction {
public:
    static RefPtr<RemoveSelf> create() { return make<RemoveSelf>(); }
protected:
    void fire() override { target_->removeFromParent(); }
};
class CallFunc : public InstantAction {
public:
    static RefPtr<CallFunc> create(std::function<void()> f) { return make<CallFunc>(std::move(f)); }
    explicit CallFunc(std::function<void()> f) : f_(std::move(f)) {}
protected:
    // An empty function is allowed and does nothing. The action keeps the function, and with it
    // whatever it captured, until the action itself is freed.
    void fire() override { if (f_) f_(); }
private:
    std::function<void()> f_;
};

// Shows the pictures one after another: frame i from (i-1) x delay, keeping the last one.
class Animate : public FiniteTimeAction {
public:
    static RefPtr<Animate> create(std::vector<std::string> frames, float delayPerFrame) {
        return make<Animate>(std::move(frames), delayPerFrame);
    }
    // Four frames at 0.1 s last 0.4 s, and an empty list lasts 0 s. The base is initialised first,
    // so the size is read before frames is moved away.
    Animate(std::vector<std::string> frames, float delay)
        : FiniteTimeAction(delay * static_cast<float>(frames.size())), frames_(std::move(frames)), delay_(delay) {}
    void startWithTarget(Node* t) override;
    void update(float t) override;
private:
    std::vector<std::string> frames_;
    float delay_;
    // Index of the frame on show; -1 is no valid index, so the first frame counts as a change too.
    int shown_ = -1;
};

// Runs its parts back to back; parts of 0 s run in the step in which the part before ends.
class Sequence : public FiniteTimeAction {
public:
    // Takes a list written in place; the overload below takes a vector put together at run time.
    static RefPtr<Sequence> create(std::initializer_list<ActionPtr> parts) { return make<Sequence>(std::vector<ActionPtr>(parts)); }
    static RefPtr<Sequence> create(std::vector<ActionPtr> parts) { return make<Sequence>(std::move(parts)); }
    explicit Sequence(std::vector<ActionPtr> parts);
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;
private:
    std::vector<ActionPtr> parts_;
    // When the parts begin, in seconds from the start. For a delay of 0.35, a scale of 0.6 and a
    // RemoveSelf these are 0, 0.35 and 0.95.
    std::vector<float> starts_;
    size_t current_ = 0;
    // Needed beside current_, because index 0 alone cannot tell a first part still waiting from
    // one already running.
    bool currentStarted_ = false;
};

// One body object serves all the passes, so a body must reset its own state in startWithTarget(),
// as InstantAction does.
class Repeat : public FiniteTimeAction {
public:
    static RefPtr<Repeat> create(ActionPtr body, unsigned times) { return make<Repeat>(std::move(body), times); }
    Repeat(ActionPtr body, unsigned times);
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;
private:
    ActionPtr body_;
    unsigned times_, done_ = 0;
};

// A body of 0 s runs once per frame.
class RepeatForever : public Action {
public:
    // This is not a FiniteTimeAction, so it cannot be a part of a Sequence, a Repeat or an ease.
    // It never reports being done and runs until it is removed.
    static RefPtr<RepeatForever> create(ActionPtr body) { return make<RepeatForever>(std::move(body)); }
    explicit RepeatForever(ActionPtr body) : body_(std::move(body)) {}
    void startWithTarget(Node* t) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
private:
    ActionPtr body_;
};

namespace ease {
float backOut(float t);
float backInOut(float t);
}  // namespace ease

// Bends the progress of another action. The inner action's step() is not used: this object keeps
// the time and hands on only start, stop and update.
class EaseAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* t) override { FiniteTimeAction::startWithTarget(t); inner_->startWithTarget(t); }
    void stop() override { inner_->stop(); FiniteTimeAction::stop(); }
    // The curve's result is passed on without a clamp, so a curve that goes past 1 carries the
    // inner action beyond its end value for a while.
    void update(float t) override { inner_->update(curve_(t)); }
protected:
    // The duration is read while inner still holds the action, as the base is initialised before
    // inner_ takes it over. A null inner is not allowed.
    EaseAction(ActionPtr inner, float (*curve)(float)) : FiniteTimeAction(inner->getDuration()), inner_(std::move(inner)), curve_(curve) {}
private:
    ActionPtr inner_;
    float (*curve_)(float);
};
class EaseBackOut : public EaseAction {
public:
    static RefPtr<EaseBackOut> create(ActionPtr a) { return make<EaseBackOut>(std::move(a)); }
    explicit EaseBackOut(ActionPtr a) : EaseAction(std::move(a), ease::backOut) {}
};
class EaseBackInOut : public EaseAction {
public:
    static RefPtr<EaseBackInOut> create(ActionPtr a) { return make<EaseBackInOut>(std::move(a)); }
    explicit EaseBackInOut(ActionPtr a) : EaseAction(std::move(a), ease::backInOut) {}
};

// Runs every running node's actions once per frame.
class ActionManager {
public:
    void add(Action* a, Node* target);
    void remove(Action* a);
    void removeAllFromTarget(Node* target);
    void removeByTag(int tag, Node* target);
    // The result is borrowed: the manager's entry holds the reference, so do not keep the pointer
    // beyond the action's removal.
    Action* getByTag(int tag, const Node* target) const;
    size_t countForTarget(const Node* target) const;
    // How many actions are still running or waiting, on any node.
    size_t liveCount() const;
    void update(float dt);
    // Drops the entries at once, without calling stop() on their actions.
    void clear() { entries_.clear(); }

private:
    struct Entry {
        RefPtr<Action> action;
        // Not an owning pointer, unlike the action beside it, so a node's entries must be removed
        // before the node is destroyed.
        Node* target;
        // Marks an action that has not been stepped yet, whose first step must see no time pass.
        bool fresh = true;
        // Actions such as RemoveSelf and CallFunc run in the middle of an update and can cause
        // removals. A mark leaves the vector's layout alone, where erasing would shift the
        // entries.
        bool dead = false;
    };
    std::vector<Entry> entries_;
};

}  // namespace eng
