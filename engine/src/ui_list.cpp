#include <engine/ui.h>

#include <algorithm>

namespace eng::ui {

bool ListView::init() {
    if (!ScrollView::init()) return false;
    direction_ = Direction::VERTICAL;
    return true;
}

void ListView::pushBackCustomItem(Node* item) { insertCustomItem(item, items_.size()); }

void ListView::insertCustomItem(Node* item, size_t index) {
    if (!item || item->getParent()) return;
    inner_->addChild(item);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), RefPtr<Node>(item));
    refreshView();
}

void ListView::removeItem(size_t index) {
    if (index >= items_.size()) return;
    RefPtr<Node> item = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    if (item->getParent() == inner_.get()) item->removeFromParent();
    refreshView();
}

void ListView::removeAllItems() {
    while (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::setItemsMargin(float m) {
    margin_ = m;
    refreshView();
}

void ListView::refreshView() {
    if (!inner_) return;
    // An item the game took out of the list directly is no longer laid out.
    std::erase_if(items_, [this](const RefPtr<Node>& n) { return n->getParent() != inner_.get(); });
    bool horizontal = direction_ == Direction::HORIZONTAL;
    Size view = getContentSize();
    // Each item is measured by its box in the list, so scale, rotation and anchor all count.
    float total = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        Size b = items_[i]->getBoundingBox().size;
        total += (horizontal ? b.width : b.height) + (i + 1 < items_.size() ? margin_ : 0);
    }
    // The inner size is the larger of the view and the items.
    Size inner = horizontal ? Size{std::max(view.width, total), view.height} : Size{view.width, std::max(view.height, total)};
    resizeInner(inner, view.height);
    float cursor = 0;
    for (auto& item : items_) {
        Rect b = item->getBoundingBox();
        Vec2 shift = horizontal ? Vec2{cursor - b.minX(), inner.height / 2 - b.midY()}
                                : Vec2{inner.width / 2 - b.midX(), inner.height - cursor - b.maxY()};
        item->setPosition(item->getPosition() + shift);
        cursor += (horizontal ? b.size.width : b.size.height) + margin_;
    }
}

}  // namespace eng::ui
