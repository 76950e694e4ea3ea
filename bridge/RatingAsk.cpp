#include "bridge/RatingAsk.h"

#include "app/SavedSettings.h"

#include <engine/director.h>
#include <engine/node.h>

namespace rating {

namespace {
int dayOf(int64_t seconds) { return int(seconds / 86400); }

// Sits on the completion view's screen, invisible; when that screen goes, the question comes
// on the next one.
class WhenTheScreenGoes : public eng::Node {
public:
    using Node::init;
    bool init(std::function<void()> then) {
        Node::init();
        then_ = std::move(then);
        setLeftOutOfPictures(true);
        return true;
    }
    const char* typeName() const override { return "RatingWhenLeft"; }
    void onExit() override {
        if (then_) eng::director().post(std::move(then_));
        then_ = nullptr;
        Node::onExit();
    }

private:
    std::function<void()> then_;
};
}  // namespace

std::string whyNotAsk(const Record& r, int64_t nowSeconds) {
    if (r.rated) return "rated already";
    if (r.declines >= kDeclinesEnough) return "answered later twice";
    if (r.completionViews < kFirstView) return "completion view " + std::to_string(r.completionViews) + " of the first " +
                                               std::to_string(kFirstView - 1);
    if (r.askedDay > 0 && dayOf(nowSeconds) - r.askedDay < kDaysBetween) return "asked within seven days";
    return "";
}

void atCompletionView(const std::function<void(const std::string&)>& log, std::function<void()> ask,
                      int64_t nowSeconds) {
    Record r;
    r.completionViews = settings::loadInt(kCompletionViews) + 1;
    r.askedDay = settings::loadInt(kAskedDay);
    r.declines = settings::loadInt(kDeclines);
    r.rated = settings::loadBool(kRated);
    // Counted no further once it no longer matters: the key is written only while it does.
    if (r.completionViews <= kFirstView) settings::saveInt(kCompletionViews, r.completionViews);
    const std::string why = whyNotAsk(r, nowSeconds);
    if (!why.empty()) {
        if (log) log("rate not asked: " + why);
        return;
    }
    settings::saveInt(kAskedDay, dayOf(nowSeconds));
    if (log) log("rate asked");
    eng::Scene* scene = eng::director().getCurrentScene();
    if (!scene) return;
    auto waiter = eng::createWith<WhenTheScreenGoes>(std::move(ask));
    scene->addChild(waiter.get());
}

void answered(bool rated) {
    if (rated) settings::saveBool(kRated, true);
    else settings::saveInt(kDeclines, settings::loadInt(kDeclines) + 1);
}

}  // namespace rating
