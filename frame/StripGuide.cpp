#include "frame/StripGuide.h"

#include "frame/Invite.h"

#include <algorithm>

namespace frame {

namespace {
constexpr const char* kWatch = "strip_guide";
constexpr float kEdgeRoom = 20;  // the button does not stop flush with the strip's edge
}  // namespace

void StripGuide::attach(eng::ui::ScrollView* strip, float restScale) {
    strip_ = strip;
    restScale_ = restScale;
}

void StripGuide::offer(eng::ui::Button* button) {
    if (!button) return;
    if (std::find(offered_.begin(), offered_.end(), button) == offered_.end()) offered_.push_back(button);
    invite(button, restScale_);
    if (!strip_ || glidePending_) return;
    glidePending_ = true;
    // Checked each frame until the strip is free: no finger dragging it, no bounce under way.
    strip_->schedule([this](float) { bringIntoView(); }, kWatch);
}

void StripGuide::withdrawAll() {
    for (auto* b : offered_) stopInviting(b, restScale_);
    offered_.clear();
}

void StripGuide::bringIntoView() {
    if (strip_->isScrolling() || strip_->isAutoScrolling()) return;
    glidePending_ = false;
    strip_->unschedule(kWatch);
    if (offered_.empty() || strip_->getDirection() != eng::ui::ScrollView::Direction::HORIZONTAL) return;

    // The offered buttons' extent along the strip, in the content's space.
    float left = offered_.front()->getBoundingBox().minX(), right = offered_.front()->getBoundingBox().maxX();
    for (auto* b : offered_) {
        left = std::min(left, b->getBoundingBox().minX());
        right = std::max(right, b->getBoundingBox().maxX());
    }
    const float view = strip_->getContentSize().width;
    const float range = strip_->getInnerContainerSize().width - view;
    if (range <= 0) return;
    const float shown = -strip_->getInnerContainerPosition().x;  // content x at the view's left edge
    float target = shown;
    if (right - left + 2 * kEdgeRoom >= view || left < shown) target = left - kEdgeRoom;
    else if (right > shown + view) target = right + kEdgeRoom - view;
    target = std::clamp(target, 0.0f, range);
    if (target == shown) return;
    strip_->scrollToPercentHorizontal(100 * target / range, kGlideSeconds, true);
}

}  // namespace frame
