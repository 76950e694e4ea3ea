/*
 * Runs timed changes on nodes, from moves and fades to frame animation and composites of these. On
 * each pass the manager steps its live actions; a finite action adds up the time and turns it into
 * progress from 0 to 1, which its update applies to the target. Starting must come before the
 * first update, because it records the values to interpolate from. Composites start, advance and
 * stop their parts themselves, so a part gets no manager entry of its own. Removal only marks an
 * entry dead; erasing waits for the end of the manager's pass.
 */
#include <engine/actions.h>
#include <engine/sprite.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
// Sixty steps of 1/60 s must end a 1 s action on the 60th frame despite float rounding.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

bool FiniteTimeAction::isDone() const { return elapsed_ + kTimeSlack >= duration_; }

// --- timing ---
void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void FiniteTimeAction::step(float dt) {
    elapsed_ += dt;
    // isDone is asked first, so a duration of 0 gives 1 and is never divided by, and the last step
    // lands exactly on 1 even when the summed steps fall just short.
    update(isDone() ? 1.0f : clamp01(elapsed_ / duration_));
}

// --- moves ---
void MoveTo::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    from_ = t->getPosition();
}
void MoveTo::update(float t) { target_->setPosition(from_ + (to_ - from_) * t); }

void MoveBy::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    last_ = 0;
}
void MoveBy::update(float t) {
    // Adds only the part gained since the last update, so other moves of the node in the meantime
    // are kept. With by_.x at 100, updates at 0.25 and 0.5 add 25 each.
    target_->setPosition(target_->getPosition() + by_ * (t - last_));
    last_ = t;
}

Vec2 JumpBy::offsetAt(float t) const {
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    if (t >= 1.0f) frac = 0;
    // A parabola that is 0 at both ends of a hop and peaks at height_ in its middle. With 2 jumps,
    // t = 0.25 gives frac 0.5 and the full height; t = 0.5 gives frac 0, back on the ground line.
    float lift = height_ * 4 * frac * (1 - frac);
    return {by_.x * t, by_.y * t + lift};
}
void JumpBy::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    lastOffset_ = {};
}
void JumpBy::update(float t) {
    Vec2 o = offsetAt(t);
    target_->setPosition(target_->getPosition() + (o - lastOffset_));
    lastOffset_ = o;
}

// --- scale, rotation, fades ---
void ScaleTo::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    fromX_ = t->getScaleX();
    fromY_ = t->getScaleY();
}
void ScaleTo::update(float t) {
    target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

void RotateTo::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    from_ = std::fmod(t->getRotation(), 360.0f);
    diff_ = std::fmod(to_ - from_, 360.0f);
    // Takes the shorter way round. From 350 to 10 the difference is -340, which becomes +20, so
    // the node ends at 370, the same angle as 10.
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}
void RotateTo::update(float t) { target_->setRotation(from_ + diff_ * t); }

void RotateBy::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    last_ = 0;
}
void RotateBy::update(float t) {
    target_->setRotation(target_->getRotation() + by_ * (t - last_));
    last_ = t;
}

void FadeTo::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    from_ = t->getOpacity();
}
void FadeTo::update(float t) {
    float v = from_ + (static_cast<float>(to_) - from_) * t;
    // Clamped before the cast because progress from an overshooting ease can push the value
    // outside 0 to 255.
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))));
}

// --- frame animation ---
void Animate::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    // -1 matches no frame, so the first update sets a picture even when that is frame 0.
    shown_ = -1;
}
void Animate::update(float t) {
    if (frames_.empty()) return;
    int n = static_cast<int>(frames_.size());
    // With 4 frames of 0.1 s, t = 0.5 gives index 2, and t = 1 gives 4, which is clamped to 3. The
    // small addition keeps a quotient just under a whole number from showing the previous frame.
    // Without a delay the last frame is shown at once.
    int i = delay_ > 0 ? static_cast<int>(std::floor(t * duration_ / delay_ + 1e-4f)) : n - 1;
    i = std::clamp(i, 0, n - 1);
    if (i == shown_) return;
    shown_ = i;
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setTexture(frames_[static_cast<size_t>(i)]);
}

// --- composites ---
namespace {
float totalDuration(const std::vector<ActionPtr>& parts) {
    float d = 0;
    for (auto& p : parts) d += p->getDuration();
    return d;
}
}  // namespace

// The base class is initialised before parts_, so the total is taken while `parts` is still
// filled. starts_ then holds each part's offset: durations 1, 0.5 and 2 give 0, 1 and 1.5.
Sequence::Sequence(std::vector<ActionPtr> parts) : FiniteTimeAction(totalDuration(parts)), parts_(std::move(parts)) {
    float at = 0;
    for (auto& p : parts_) {
        starts_.push_back(at);
        at += p->getDuration();
    }
}

void Sequence::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the current part can be running: earlier ones were stopped as they ended, later ones
    // have not started.
    if (current_ < parts_.size() && currentStarted_) parts_[current_]->stop();
    FiniteTimeAction::stop();
}

void Sequence::update(float t) {
    float now = t * duration_;
    if (t >= 1.0f) now = duration_;
    Node* target = target_;
    // One long step may finish several parts, and each still gets its final update of 1. With
    // parts of 1 s and 0.5 s at now = 1.2, the first is completed and stopped, then the second
    // starts and is set to 0.2 / 0.5 = 0.4.
    while (current_ < parts_.size()) {
        auto& part = parts_[current_];
        if (!currentStarted_) {
            part->startWithTarget(target);
            currentStarted_ = true;
        }
        float d = part->getDuration();
        float local = now - starts_[current_];
        bool ends = local + kTimeSlack >= d || t >= 1.0f;
        part->update(ends ? 1.0f : (d > 0 ? clamp01(local / d) : 1.0f));
        // A part may stop this very action (e.g. a callback calling stopAllActions).
        if (target_ != target) return;
        if (!ends) return;
        part->stop();
        ++current_;
        currentStarted_ = false;
    }
}

Repeat::Repeat(ActionPtr body, unsigned times)
    : FiniteTimeAction(body->getDuration() * static_cast<float>(times)), body_(std::move(body)), times_(times) {}

void Repeat::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    done_ = 0;
    if (times_ > 0) body_->startWithTarget(t);
}

void Repeat::stop() {
    // The body is started exactly while runs remain; after the last run, update has already
    // stopped it.
    if (done_ < times_) body_->stop();
    FiniteTimeAction::stop();
}

void Repeat::update(float t) {
    Node* target = target_;
    float d = body_->getDuration();
    // Progress counted in runs: 4 times at t = 0.6 is 2.4, so two runs are complete and the third
    // stands at 0.4. The slack below is divided by d to be in the same unit.
    float runs = t >= 1.0f ? static_cast<float>(times_) : (duration_ > 0 ? t * static_cast<float>(times_) : 0);
    while (done_ < times_) {
        bool ends = d <= 0 || runs + kTimeSlack / d >= static_cast<float>(done_ + 1) || t >= 1.0f;
        if (!ends) {
            body_->update(clamp01(runs - static_cast<float>(done_)));
            return;
        }
        body_->update(1.0f);
        if (target_ != target) return;
        body_->stop();
        ++done_;
        if (done_ < times_) body_->startWithTarget(target);
        if (d <= 0 && t < 1.0f) return;  // instant bodies: one run per step until the end
    }
}

void RepeatForever::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    body_->startWithTarget(t);
}

void RepeatForever::stop() {
    body_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    Node* target = target_;
    body_->step(dt);
    // Carry the time past the body's end into the next run; a 0 s body runs once per frame.
    for (int guard = 0; guard < 64 && target_ == target && body_->isDone(); ++guard) {
        // Read before the restart, which sets the elapsed time back to 0. A 0.5 s body at 0.6 s
        // passes 0.1 s on to its next run.
        float over = body_->getElapsed() - body_->getDuration();
        body_->stop();
        body_->startWithTarget(target);
        if (body_->getDuration() <= 0 || over <= kTimeSlack) break;
        body_->step(over);
    }
}

// --- easing ---
namespace ease {
// Overshoots before settling: 0 maps to 0 and 1 to 1, but t = 0.5 already gives about 1.09.
// Whatever takes the result must cope with values above 1.
float backOut(float t) {
    const float s = 1.70158f;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
// Overshoots at both ends, about -0.1 at t = 0.25 and 1.1 at t = 0.75; the two halves meet at 0.5.
float backInOut(float t) {
    const float s = 1.70158f * 1.525f;
    t *= 2;
    if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
    t -= 2;
    return (t * t * ((s + 1) * t + s)) / 2 + 1;
}
}  // namespace ease

// --- manager ---
void ActionManager::add(Action* a, Node* target) {
    if (!a || !target) return;
    remove(a);  // an action object runs on one target at a time
    // The entry goes in before the start, so a lookup or removal made while the action starts
    // finds it.
    entries_.push_back({RefPtr<Action>(a), target});
    a->startWithTarget(target);
}

void ActionManager::remove(Action* a) {
    for (auto& e : entries_)
        if (!e.dead && e.action.get() == a) {
            // Marked, not erased, because this may be called from inside update, whose index loop
            // needs the entries to stay in place.
            e.dead = true;
            e.action->stop();
        }
}

void ActionManager::removeAllFromTarget(Node* target) {
    for (auto& e : entries_)
        if (!e.dead && e.target == target) {
            e.dead = true;
            e.action->stop();
        }
}

void ActionManager::removeByTag(int tag, Node* target) {
    for (auto& e : entries_)
        if (!e.dead && e.target == target && e.action->getTag() == tag) {
            // Only the first live match goes, in the order the actions were added.
            e.dead = true;
            e.action->stop();
            return;
        }
}

Action* ActionManager::getByTag(int tag, const Node* target) const {
    for (auto& e : entries_)
        if (!e.dead && e.target == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::countForTarget(const Node* target) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [&](const Entry& e) { return !e.dead && e.target == target; }));
}

size_t ActionManager::liveCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void ActionManager::update(float dt) {
    // Index loop: actions started by callbacks during this pass are appended and get their first step now.
    for (size_t i = 0; i < entries_.size(); ++i) {
        // An action whose target is not running keeps its entry and its elapsed time, and goes on
        // once the target runs again.
        if (entries_[i].dead || !entries_[i].target->isRunning()) continue;
        // The extra reference keeps the action alive through its own step. Entries are looked up
        // by index again afterwards, since an action added meanwhile may move the vector's
        // storage.
        RefPtr<Action> a = entries_[i].action;
        // The first step passes no time, so a new action begins at its starting value instead of a
        // frame ahead.
        float step = entries_[i].fresh ? 0.0f : dt;
        entries_[i].fresh = false;
        a->step(step);
        if (!entries_[i].dead && a->isDone()) {
            entries_[i].dead = true;
            a->stop();
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace eng
