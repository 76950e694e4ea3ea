#include "bridge/LookPicture.h"

#include <engine/director.h>

namespace look_picture {

namespace {
struct Kept {
    const void* scene = nullptr;
    uint64_t arrival = 0;
    eng::Picture picture;
};
Kept& kept() {
    static Kept k;
    return k;
}
}  // namespace

void takeAtCompletionView() {
    eng::Scene* scene = eng::director().getCurrentScene();
    Kept& k = kept();
    k.scene = scene;
    k.arrival = scene ? scene->arrivalOrder() : 0;
    k.picture = eng::director().drawAndReadFrame(true);
}

const eng::Picture* completionPicture() {
    eng::Scene* scene = eng::director().getCurrentScene();
    const Kept& k = kept();
    if (!scene || k.picture.empty() || k.scene != scene || k.arrival != scene->arrivalOrder()) return nullptr;
    return &k.picture;
}

void pictureOfTheLook(std::function<void(const eng::Picture&)> done) {
    if (const eng::Picture* p = completionPicture()) {
        done(*p);
        return;
    }
    eng::director().pictureOfNextFrame(std::move(done));
}

}  // namespace look_picture
