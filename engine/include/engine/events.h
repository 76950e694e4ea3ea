#pragma once
// Touch and key events. Touch listeners are asked top-down in drawing order; a listener that
// returns true from onTouchBegan claims the touch and alone gets its moves, end and cancel.
#include <engine/math.h>
#include <engine/ref.h>

#include <functional>
#include <map>
#include <vector>

namespace eng {

class Node;

class Touch {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // Design coordinates; the names mirror the engine's older API used by the screens.
    Vec2 getLocationInView() const { return location_; }

private:
    friend class EventDispatcher;
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

class Event {
public:
    enum class Kind { Touch, Keyboard };
    explicit Event(Kind k) : kind_(k) {}
    Kind kind() const { return kind_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // A touch cancel because the touch's scene is going, not one the system made during play.
    bool isSceneGoing() const { return sceneGoing_; }

private:
    friend class EventDispatcher;
    Kind kind_;
    bool stopped_ = false;
    bool sceneGoing_ = false;
};

enum class KeyCode : int { None = 0, Back = 6, Escape = 6, Enter = 35, Space = 59 };

class EventListener : public Ref {
public:
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool removed_ = false;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static RefPtr<EventListenerTouchOneByOne> create() { return make<EventListenerTouchOneByOne>(); }
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

private:
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static RefPtr<EventListenerKeyboard> create() { return make<EventListenerKeyboard>(); }
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
public:
    // The listener is asked in the drawing order of its node, while the node is running.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    // While switched off, arriving events are dropped; claims made before are kept.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // root: the running scene whose drawing order decides priority.
    void dispatchTouch(Node* root, TouchPhase phase, int id, Vec2 location);
    void dispatchKey(Node* root, bool pressed, KeyCode code);
    // Cancels every claimed touch because the scene changes under the fingers: the cancel's
    // event says so (isSceneGoing).
    void cancelAllTouches();
    // Gives a claimed touch to another listener as if it began where it is now: the listeners
    // holding it see it cancelled, the new one is asked to begin it and keeps it if it claims it.
    // Safe from inside a handler of that touch.
    void handOverTouch(const Touch* touch, EventListenerTouchOneByOne* to);
    void clear();
    // How many listeners are registered and how many touches are claimed right now.
    size_t listenerCount() const;
    size_t claimedTouchCount() const { return claims_.size(); }

private:
    std::vector<EventListener*> inDrawingOrder(Node* root, bool touch) const;
    void purgeRemoved();

    std::vector<RefPtr<EventListener>> listeners_;
    struct Claim {
        Touch touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;
    };
    std::map<int, Claim> claims_;
    bool enabled_ = true;
    int dispatching_ = 0;
};

}  // namespace eng
