#pragma once
// The scene-graph node: placement, boxes, space conversion, children, actions and schedules.
#include <engine/math.h>
#include <engine/ref.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Action;
class Renderer;

// Creates a node of type T, runs its init() and hands back nothing if that fails.
template <class T, class... A>
RefPtr<T> createWith(A&&... a) {
    RefPtr<T> p(new T());
    if (!p->init(std::forward<A>(a)...)) return nullptr;
    return p;
}

class Node : public Ref {
public:
    using Callback = std::function<void(float)>;

    static RefPtr<Node> create() { return createWith<Node>(); }
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // What the runner's dump calls this node.
    virtual const char* typeName() const { return "Node"; }
    // The picture file this node shows, if any.
    virtual const std::string* pictureFile() const { return nullptr; }
    // Enabled flag of buttons and menu items; nothing for other nodes.
    virtual std::optional<bool> enabledState() const { return std::nullopt; }

    // --- tree ---
    void addChild(Node* child);
    void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, int tag);
    // Removal stops the subtree's actions, schedules and listeners; the nodes are freed only
    // after the current frame's callbacks, so plain pointers held by layers stay valid until then.
    void removeFromParent();
    void removeChild(Node* child);
    void removeChildByTag(int tag);
    void removeAllChildren();
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void reorderChild(Node* child, int localZ);
    // Children in drawing order: negative z first, then the rest; equal z by arrival.
    std::vector<Node*> sortedChildren() const;
    // Whether `a` is drawn after (above) `b`, both in one tree: the order drawing follows.
    static bool drawnAbove(const Node* a, const Node* b);

    // --- placement ---
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degreesClockwise) { rotation_ = degreesClockwise; }
    float getRotation() const { return rotation_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Visible with every ancestor.
    bool isShown() const;
    // Shown on the screen but never in a picture the player keeps (controls over the scene).
    void setLeftOutOfPictures(bool on) { leftOutOfPictures_ = on; }
    bool isLeftOutOfPictures() const { return leftOutOfPictures_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& getName() const { return name_; }
    // Scenes and layers are placed by their lower-left corner whatever their anchor point.
    void setIgnoreAnchorPointForPosition(bool on) { ignoreAnchorForPosition_ = on; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    // --- spaces ---
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // Screen point of the anchor.
    Vec2 getWorldPosition() const;
    // Own content only, in the parent's space, after scale and rotation.
    Rect getBoundingBox() const;
    // Own content only, in screen space.
    Rect getWorldBoundingBox() const;

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduler (named; scheduling a name again restarts it) ---
    void schedule(Callback cb, const std::string& name);                  // every frame
    void schedule(Callback cb, float interval, const std::string& name);  // every interval
    void schedule(Callback cb, float interval, unsigned repeat, float delay, const std::string& name);
    void scheduleOnce(Callback cb, float delay, const std::string& name);
    void unschedule(const std::string& name);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& name) const;

    // --- life ---
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions, schedules and event listeners of this node and its subtree.
    void cleanup();

    // --- drawing ---
    // This node is drawn at its opacity times parentOpacity; its children at their own (opacity
    // does not cascade).
    virtual void visit(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity);
    virtual void draw(Renderer&, const Affine& /*world*/, uint8_t /*displayedOpacity*/) {}
    uint64_t arrivalOrder() const { return arrival_; }

protected:
    void setParent(Node* p) { parent_ = p; }
    void detachChild(size_t index);
    void cleanupSelf();

    std::vector<RefPtr<Node>> children_;
    Node* parent_ = nullptr;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    bool leftOutOfPictures_ = false;
    bool running_ = false;
    bool ignoreAnchorForPosition_ = false;
    int tag_ = -1;
    int localZ_ = 0;
    uint64_t arrival_ = 0;
    std::string name_;
};

}  // namespace eng
