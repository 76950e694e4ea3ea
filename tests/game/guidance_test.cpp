// The small cues that show a young child what to do next: the next tool scrolled into view and
// pulsing, a tool dragged straight out of its button, hidden work twinkling, the level list
// showing that it scrolls, the celebration above its dimmer, one praise voice at a time and one
// button per tap.
#include "scene_test_fixture.h"

#include "activities/BackSpa.h"
#include "frame/Praise.h"

#include <engine/audio.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

using Guidance = SceneTest;

}  // namespace

// ---- One praise voice at a time ---------------------------------------------------------------

TEST_F(Guidance, ANewPraiseStopsTheOneStillBeingSaid) {
    show([] { return BackSpa::createScene(); });
    auto* spa = layer<BackSpa>();
    audio->clearCalls();
    std::vector<unsigned> said;
    for (int tap = 0; tap < 6; ++tap) {
        spa->Particle(0);
        frames();
        for (auto& c : audio->calls())
            if (c.kind == RecordingAudioBackend::Kind::PlayEffect && c.file.ends_with(".mp3") &&
                (said.empty() || c.id > said.back()))
                said.push_back(c.id);
    }
    ASSERT_EQ(said.size(), 6u);
    for (size_t i = 0; i + 1 < said.size(); ++i) EXPECT_EQ(audio->voice(said[i]), nullptr) << "praise " << i + 1;
    EXPECT_NE(audio->voice(said.back()), nullptr) << "the newest is heard";

    // Words said together stay together, and go together.
    praise::say({"ohwow.mp3", "Lovely.mp3"});
    const unsigned ohWow = audio->calls()[audio->calls().size() - 2].id, word = audio->calls().back().id;
    EXPECT_NE(audio->voice(ohWow), nullptr);
    EXPECT_NE(audio->voice(word), nullptr);
    praise::say("cool.mp3");
    EXPECT_EQ(audio->voice(ohWow), nullptr);
    EXPECT_EQ(audio->voice(word), nullptr);
}
