#include "frame/ScrollHint.h"

#include <algorithm>
#include <cmath>

namespace frame {

void hintScrolls(eng::ui::ScrollView* view, float distance) {
    const float range = view->getInnerContainerSize().height - view->getContentSize().height;
    if (range <= 0) return;
    const float percent = 100 * std::min(distance, range) / range;
    const float topY = -range;
    const float peekY = -range + range * percent / 100;  // the content's place at the end of the peek
    view->scheduleOnce([view, percent, topY, peekY](float) {
        // A child who has scrolled it already knows.
        if (view->isScrolling() || view->isAutoScrolling()) return;
        if (std::fabs(view->getInnerContainerPosition().y - topY) > 0.5f) return;
        view->scrollToPercentVertical(percent, kHintSeconds, true);
        view->scheduleOnce([view, peekY](float) {
            // Back only if nobody caught it on the way: then it is still where the peek ended.
            if (view->isScrolling() || view->isAutoScrolling()) return;
            if (std::fabs(view->getInnerContainerPosition().y - peekY) > 0.5f) return;
            view->scrollToTop(kHintSeconds, true);
        }, kHintSeconds + 0.15f, "scroll_hint_back");
    }, kHintDelay, "scroll_hint");
}

}  // namespace frame
