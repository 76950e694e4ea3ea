#include "bridge/GateView.h"

#include "bridge/DrawnCard.h"

#include <engine/audio.h>
#include <engine/director.h>
#include <engine/scene.h>
#include <engine/text.h>

using namespace eng;

namespace {
constexpr int kOverTheScene = 1 << 19;  // under the picture-taken flash, over all else
using namespace drawn;
constexpr Color4B kKeyDown{246, 160, 198, 255}, kBox{255, 255, 255, 255};

class GateLayer;
GateLayer* current = nullptr;

class GateLayer : public Node {
public:
    using Node::init;
    bool init(GateQuestion q, GrownUpGate::Answer answer) {
        Node::init();
        attempt_ = std::make_unique<GateAttempt>(std::move(q));
        answer_ = std::move(answer);
        setLeftOutOfPictures(true);
        const Size win = director().getWinSize();
        addChild(LayerColor::create(kDimmer, win.width, win.height).get());
        const Rect card = gate_layout::card();
        addChild(panel({card.origin.x - 8, card.origin.y - 8, card.size.width + 16, card.size.height + 16}, kEdge).get());
        addChild(panel(card, kCard).get());

        auto title = words("For grown-ups", 50, kPink);
        title->setPosition(384, card.maxY() - 46);
        addChild(title.get());
        const GateQuestion& question = attempt_->question();
        const text::Style style = gate_view::sentenceStyle(question.sentence);
        auto sentence = words(question.sentence, style.size, kInk, style.maxWidth);
        sentence->setAnchorPoint({0.5f, 1});
        sentence->setPosition(384, gate_view::kSentenceTop);
        addChild(sentence.get());

        if (question.waitSeconds == 0) {
            for (int place = 0; place < 3; ++place) {
                const Rect box = gate_layout::answerBox(place);
                addChild(panel({box.origin.x - 4, box.origin.y - 4, box.size.width + 8, box.size.height + 8}, kEdge).get());
                addChild(panel(box, kBox).get());
            }
            for (int d = 0; d <= 9; ++d) {
                auto key = panel(gate_layout::digitKey(d), kKey);
                keys_[d] = key.get();
                addChild(key.get());
                auto digit = words(std::to_string(d), 64, kInk);
                digit->setPosition(middle(gate_layout::digitKey(d)));
                addChild(digit.get());
            }
        }
        if (question.waitSeconds == 0) {
            addChild(panel(gate_layout::okKey(), kEdge).get());
            auto ok = words("OK", 50, colors::White);
            ok->setPosition(middle(gate_layout::okKey()));
            addChild(ok.get());
        }
        addChild(panel(gate_layout::closeKey(), kClose).get());
        auto close = words("Close", 44, kInk);
        close->setPosition(middle(gate_layout::closeKey()));
        addChild(close.get());

        auto touch = EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(true);
        touch->onTouchBegan = [this](Touch* t, Event*) {
            pressed_ = gate_layout::at(t->getLocation());
            light(true);
            return true;  // every touch is the gate's while it shows
        };
        touch->onTouchEnded = [this](Touch* t, Event*) {
            light(false);
            // A key counts when the finger lifts on the key it went down on.
            const gate_layout::Tap lifted = gate_layout::at(t->getLocation());
            if (lifted.kind == pressed_.kind && lifted.digit == pressed_.digit) take(lifted);
        };
        touch->onTouchCancelled = [this](Touch*, Event*) { light(false); };
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(touch.get(), this);
        auto keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [](KeyCode, Event* e) { e->stopPropagation(); };
        keys->onKeyReleased = [this](KeyCode code, Event* e) {
            e->stopPropagation();
            if (code == KeyCode::Back) finish(attempt_->close());
        };
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys.get(), this);
        return true;
    }

    const char* typeName() const override { return "GrownUpGate"; }
    const GateQuestion& question() const { return attempt_->question(); }

    ~GateLayer() override {
        if (current == this) current = nullptr;
        finish(GateAttempt::State::Closed, false);
    }

    void onExit() override {
        // The scene goes with the gate still up: it was not answered, so it is closed.
        finish(GateAttempt::State::Closed, false);
        Node::onExit();
    }

    // Another way out asks while this one shows: this one is closed.
    void closeNow() { finish(GateAttempt::State::Closed); }

private:
    void light(bool on) {
        if (pressed_.kind == gate_layout::Tap::Kind::Digit && keys_[pressed_.digit])
            keys_[pressed_.digit]->setColor(on ? Color3B{kKeyDown.r, kKeyDown.g, kKeyDown.b} : Color3B{kKey.r, kKey.g, kKey.b});
    }

    void take(gate_layout::Tap tap) {
        const size_t before = attempt_->typed().size();
        const GateAttempt::State state = attempt_->press(tap);
        if (attempt_->typed().size() > before) {
            Audio::getInstance().playEffect("click.mp3");
            const int place = int(before);
            auto digit = words(attempt_->typed().substr(before, 1), 64, kInk);
            digit->setPosition(middle(gate_layout::answerBox(place)));
            addChild(digit.get());
        }
        finish(state);
    }

    void finish(GateAttempt::State state, bool remove = true) {
        if (state == GateAttempt::State::Open || !answer_) return;
        if (current == this) current = nullptr;
        GrownUpGate::Answer answer = std::move(answer_);
        answer_ = nullptr;
        if (remove && getParent()) removeFromParent();
        answer(state == GateAttempt::State::Passed ? GateResult::Passed
               : state == GateAttempt::State::Wrong ? GateResult::Wrong
                                                    : GateResult::Closed);
    }

    std::unique_ptr<GateAttempt> attempt_;
    GrownUpGate::Answer answer_;
    gate_layout::Tap pressed_;
    LayerColor* keys_[10] = {};
};
}  // namespace

namespace gate_view {

text::Style sentenceStyle(const std::string& sentence) {
    text::Style style;
    style.font = kFont;
    style.size = 42;
    style.maxWidth = gate_layout::card().size.width - 60;
    const float room = kSentenceTop - (gate_layout::answerBox(0).maxY() + 16);
    auto height = [&] { return float(text::lines(sentence, style).size()) * style.size * style.lineSpacing; };
    while (style.size > 28 && height() > room) style.size -= 2;
    return style;
}

void show(const GateQuestion& question, GrownUpGate::Answer answer) {
    Scene* scene = director().getCurrentScene();
    if (!scene) {
        if (answer) answer(GateResult::Closed);
        return;
    }
    // One gate at a time: a second way out asked while one shows closes the first.
    if (current) current->closeNow();
    auto layer = createWith<GateLayer>(question, std::move(answer));
    current = layer.get();
    scene->addChild(layer.get(), kOverTheScene);
}

const GateQuestion* showing() { return current ? &current->question() : nullptr; }

}  // namespace gate_view
