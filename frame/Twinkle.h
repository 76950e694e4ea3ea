#pragma once
// Shows the work left: while a tool is in hand and nothing has been done for a while, each place
// still to do twinkles briefly, and again every few seconds until the step is done. It only
// shows; what counts as done is the activity's business. By default a place done is progress;
// where work shows bit by bit (a layer fading in, drops growing) the activity says how far it is.
#include <engine/node.h>

#include <functional>
#include <vector>

namespace frame {

// The pieces of a step that `left` says are still to do, as the places a twinkle shows.
template <class Piece, class Left>
std::vector<const eng::Node*> piecesLeft(const std::vector<Piece*>& pieces, Left&& left) {
    std::vector<const eng::Node*> out;
    for (const Piece* p : pieces)
        if (left(p)) out.push_back(p);
    return out;
}

class Twinkle {
public:
    static constexpr float kIdleSeconds = 3.0f;   // no progress this long: the first twinkle
    static constexpr float kAgainSeconds = 3.0f;  // then again this often
    static constexpr int kSparkleTag = 0x7717;

    // The places still to do (none: nothing to show, e.g. no tool in hand).
    using Places = std::function<std::vector<const eng::Node*>()>;
    // Any change of this figure is progress.
    using Progress = std::function<float()>;
    // Watches every frame on `host`, which also holds the sparkles (at z `z`). Without a
    // progress figure, the number of places left is the figure.
    void watch(eng::Node* host, Places places, int z, Progress progress = nullptr);
    // A figure of how the places look (opacity, size, shown or not): it changes as work on them shows.
    static float lookOf(const std::vector<const eng::Node*>& places);

private:
    void tick(float dt);
    void sparkleAt(const eng::Node* place);

    eng::Node* host_ = nullptr;
    Places places_;
    Progress progress_;
    int z_ = 0;
    float figure_ = 0;
    float idle_ = 0;
};

}  // namespace frame
