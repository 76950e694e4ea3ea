// Sound: effect ids, stopping, volumes reaching playing effects, muted music, missing files and
// the runner's log lines, against the recording backend; then the real SDL mixer on the
// dummy driver and with no device at all.
#include <engine/assets.h>
#include <engine/audio.h>
#include <engine/director.h>
#include <engine/scene.h>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <unistd.h>

using namespace eng;
namespace fs = std::filesystem;
using Kind = RecordingAudioBackend::Kind;

namespace {

// A mono 16-bit PCM WAV of silence.
void writeWav(const fs::path& path, double seconds) {
    // At 22050 samples a second, 0.05 s gives 1102 samples once the fraction is cut off, and two
    // bytes a sample make 2204 bytes. Two seconds give 44100 samples and 88200 bytes.
    const uint32_t rate = 22050, samples = static_cast<uint32_t>(rate * seconds), bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Both helpers copy the number's bytes as they lie in memory. WAV fields are little-endian, so
    // this needs a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data chunk's header make 36, then the samples.
    u32(36 + bytes);
    out << "WAVEfmt ";
    // In order: length of the format chunk, PCM, one channel, sample rate, bytes a second, bytes a
    // sample frame, bits a sample. The last three must agree with the 16-bit mono data written
    // below.
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out << "data";
    u32(bytes);
    out << std::string(bytes, '\0');
}

// Asset files of every kind the game may meet, in a folder of their own.
struct SoundFiles {
    fs::path dir;
    SoundFiles() {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folder. The running test is known here because the fixture, and this member with it, is
        // built inside that test.
        dir = fs::temp_directory_path() / ("velvarine-audio-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by a run that died could have this very
        // name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeWav(dir / "Tap sound.wav", 0.05);
        writeWav(dir / "brush_loop.wav", 2.0);
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a test asks for the file.
        std::ofstream(dir / "broken.mp3") << "not a sound at all";
        std::ofstream(dir / "empty.mp3");
    }
    ~SoundFiles() { fs::remove_all(dir); }
};

// Audio and the asset settings belong to the whole process, so SetUp brings them to a known state
// and TearDown takes out whatever points back into this object.
struct AudioFixture : ::testing::Test {
    SoundFiles files;
    // Read while the fixture is being built, before SetUp points the root at the test's folder, so
    // TearDown can put it back.
    std::string oldRoot = assets::root();
    std::map<std::string, int> reported;
    std::vector<std::string> lines;
    // Borrowed: the backend itself is handed over to Audio. It is null after a backend of another
    // type is installed, and then neither rec nor callsFor may be used.
    RecordingAudioBackend* rec = nullptr;
    Audio& audio = Audio::getInstance();

    void SetUp() override {
        assets::setRoot(files.dir.string());
        assets::resetReported();
        assets::setMissingHook([this](const std::string& f) { ++reported[f]; });
        // The observer has to be set after this call, because install() clears it. A test that
        // installs another backend later therefore goes on without log lines.
        install(std::make_unique<RecordingAudioBackend>());
        audio.setObserver([this](const AudioEvent& e) { lines.push_back(describe(e)); });
    }
    // Puts a backend in at full volume; rec is set when it is a recording one.
    void install(std::unique_ptr<AudioBackend> backend) {
        // The pointer must be taken before the move below, which leaves backend empty.
        rec = dynamic_cast<RecordingAudioBackend*>(backend.get());
        audio.setBackend(std::move(backend));
        // With no observer, the two volume calls add nothing to lines. They are needed because
        // Audio outlives a test and could still hold the volumes the last one set.
        audio.setObserver(nullptr);
        audio.setEffectsVolume(1);
        audio.setBackgroundMusicVolume(1);
        // Drops what the set-up itself caused, so tests count only their own calls.
        if (rec) rec->clearCalls();
    }
    void TearDown() override {
        // The observer and the missing-file hook both capture this fixture and must be gone before
        // it is destroyed.
        audio.setObserver(nullptr);
        audio.setBackend(nullptr);
        assets::setMissingHook(nullptr);
        assets::resetReported();
        assets::setRoot(oldRoot);
    }
    size_t callsFor(Kind kind, unsigned id) const {
        size_t n = 0;
        // The comparison is added as 0 or 1, so n counts the calls that match both kind and id.
        for (auto& c : rec->calls()) n += c.kind == kind && c.id == id;
        return n;
    }
};

}  // namespace

using Sound = AudioFixture;

// Three rounds of five names and five more plays on another backend give twenty ids, which must
// all differ. Names that cannot be played, the empty one included, use up an id like the others.
TEST_F(Sound, EveryEffectGetsAFreshNonZeroIdWhateverItsFile) {
    std::set<unsigned> seen;
    auto expectFresh = [&](unsigned id) {
        EXPECT_NE(id, 0u);
        // insert() reports false in second when the id was in the set already, which is how a
        // repeat is caught.
        EXPECT_TRUE(seen.insert(id).second) << "id " << id << " handed out twice";
    };
    for (int round = 0; round < 3; ++round)
        for (const char* f : {"Tap sound.wav", "brush_loop.wav", "missing.mp3", "broken.mp3", ""})
            expectFresh(audio.playEffect(f, round == 1));
    audio.stopAllEffects();
    // A new backend (the runner installs its own) does not start the count again.
    install(std::make_unique<NullAudioBackend>());
    for (int i = 0; i < 5; ++i) expectFresh(audio.playEffect("Tap sound.wav"));
}

// Three kinds of id are set up: one still looping, one that ran out by itself and one whose file
// does not exist. Stopping the last two must not hit the loop.
TEST_F(Sound, StoppingAnUnknownOrFinishedIdLeavesOtherEffectsAlone) {
    unsigned loop = audio.playEffect("brush_loop.wav", true);
    unsigned tap = audio.playEffect("Tap sound.wav");
    unsigned missing = audio.playEffect("missing.mp3");
    // The recording backend plays nothing in real time, so the test says when the effect ends.
    rec->finish(tap);
    EXPECT_FALSE(audio.isEffectPlaying(tap));
    EXPECT_FALSE(audio.isEffectPlaying(missing));

    // A finished effect, one that never sounded, zero, a made-up number, and the finished one a
    // second time.
    for (unsigned id : {tap, missing, 0u, 987654u, tap}) audio.stopEffect(id);
    // An assertion, since the lines below dereference this voice.
    ASSERT_NE(rec->voice(loop), nullptr);
    EXPECT_TRUE(audio.isEffectPlaying(loop));

    audio.pauseEffect(loop);
    EXPECT_TRUE(rec->voice(loop)->paused);
    EXPECT_TRUE(audio.isEffectPlaying(loop)) << "a paused effect is still there to resume";
    audio.resumeEffect(loop);
    EXPECT_FALSE(rec->voice(loop)->paused);

    audio.stopEffect(loop);
    EXPECT_EQ(rec->voice(loop), nullptr);
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    // A second stop of the same id must pass without effect.
    audio.stopEffect(loop);
    EXPECT_EQ(rec->voiceCount(), 0u);
}

// What a voice plays at is its own gain times the effects volume: 0.5 x 0.4 = 0.2 and 1 x 0.4 =
// 0.4. The gain has to be remembered for each effect so that the product can be worked out anew.
TEST_F(Sound, EffectsVolumeReachesEffectsAlreadyPlaying) {
    unsigned half = audio.playEffect("brush_loop.wav", true, 1, 0, 0.5f);
    unsigned full = audio.playEffect("brush_loop.wav", true);
    unsigned done = audio.playEffect("Tap sound.wav");
    rec->finish(done);
    unsigned stopped = audio.playEffect("Tap sound.wav");
    audio.stopEffect(stopped);

    audio.setEffectsVolume(0.4f);
    EXPECT_FLOAT_EQ(rec->voice(half)->volume, 0.2f);
    EXPECT_FLOAT_EQ(rec->voice(full)->volume, 0.4f);
    EXPECT_EQ(callsFor(Kind::EffectVolume, done) + callsFor(Kind::EffectVolume, stopped), 0u)
        << "ended effects are not touched";
    unsigned later = audio.playEffect("Tap sound.wav", false, 1, 0, 0.5f);
    EXPECT_FLOAT_EQ(rec->voice(later)->volume, 0.2f);
    // The recorded call carries the gain that was passed, 0.5, while the voice above holds the
    // product, 0.2.
    EXPECT_FLOAT_EQ(rec->calls().back().gain, 0.5f);

    audio.setEffectsVolume(0);
    EXPECT_FLOAT_EQ(rec->voice(full)->volume, 0);
    EXPECT_TRUE(audio.isEffectPlaying(full)) << "silence is not a stop";
    // Seven is clamped to 1. The half-gain voice comes back from silence to 0.5, which works only
    // if its gain is kept apart: scaling its current volume of 0 would leave it at 0.
    audio.setEffectsVolume(7);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1);
    EXPECT_FLOAT_EQ(rec->voice(half)->volume, 0.5f);
}

TEST_F(Sound, MutingTheMusicKeepsItPlaying) {
    audio.playBackgroundMusic("brush_loop.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.setBackgroundMusicVolume(0);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(rec->musicVolume(), 0);
    EXPECT_EQ(callsFor(Kind::StopMusic, 0), 0u);
    audio.setBackgroundMusicVolume(1);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1);

    audio.pauseBackgroundMusic();
    // Paused music counts as not playing, unlike a paused effect, which still does.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "resuming does not bring stopped music back";
}

// For each bad file a preload and two plays make three requests but one report. The plays still
// return different ids, so callers can stop them like any other.
TEST_F(Sound, AMissingOrBrokenFileIsReportedOnceAndPlaysNothing) {
    for (const char* f : {"missing.mp3", "broken.mp3", "empty.mp3"}) {
        SCOPED_TRACE(f);
        audio.preloadEffect(f);
        unsigned a = audio.playEffect(f, true);
        unsigned b = audio.playEffect(f);
        EXPECT_NE(a, b);
        EXPECT_EQ(rec->voice(a), nullptr);
        EXPECT_FALSE(audio.isEffectPlaying(a));
        audio.stopEffect(a);
        // operator[] adds a zero for a name that was not reported, so a missing report shows up as
        // 0 against 1.
        EXPECT_EQ(reported[f], 1);
    }
    audio.playBackgroundMusic("missing music.mp3");
    audio.playBackgroundMusic("missing music.mp3");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(reported["missing music.mp3"], 1);

    audio.preloadEffect("Tap sound.wav");
    audio.playEffect("Tap sound.wav");
    EXPECT_EQ(reported.count("Tap sound.wav"), 0u);
}

// Twelve calls give ten lines: starting and pausing music leave none. A missing file and an
// unknown id are still logged, pitch, pan and gain are left out, and volumes are printed without
// trailing zeros.
TEST_F(Sound, TheObserverSeesTheRunnersLogLines) {
    unsigned tap = audio.playEffect("Tap sound.wav");
    unsigned loop = audio.playEffect("brush_loop.wav", true, 1.2f, -0.5f, 0.8f);
    unsigned lost = audio.playEffect("missing.mp3");
    audio.playBackgroundMusic("brush_loop.wav");
    audio.pauseBackgroundMusic();
    audio.stopEffect(loop);
    audio.stopEffect(424242);
    audio.stopAllEffects();
    audio.setBackgroundMusicVolume(0.5f);
    audio.setEffectsVolume(0);
    audio.setEffectsVolume(0.3f);
    audio.setBackgroundMusicVolume(1);
    auto id = [](unsigned v) { return std::to_string(v); };
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "sound Tap sound.wav " + id(tap),
                         "sound brush_loop.wav " + id(loop) + " loop",
                         "sound missing.mp3 " + id(lost),
                         "stop-sound " + id(loop),
                         "stop-sound 424242",
                         "stop-sound all",
                         "volume music 0.5",
                         "volume effects 0",
                         "volume effects 0.3",
                         "volume music 1",
                     }));
}

// The real mixer, on the dummy driver the tests run with (it plays in real time, silently).
TEST_F(Sound, AnIncomingScreensEffectsAreAskedToDecodeAheadAsItsListSays) {
    std::ofstream(files.dir / "sounds-ahead.txt") << "# effects\n[Bubbles]\nTap sound.wav\nbrush_loop.wav\n[Other]\nbroken.mp3\n";
    // The type name is what ties this layer to the [Bubbles] section of the list.
    struct Bubbles : Layer {
        const char* typeName() const override { return "Bubbles"; }
    };
    Director::reset();
    auto first = Scene::create();
    first->addChild(Layer::create().get());  // a screen the list does not name
    director().runWithScene(first.get());
    auto bubbles = Scene::create();
    bubbles->addChild(createWith<Bubbles>().get());
    director().replaceSceneWithFade(bubbles.get(), 0.3f);
    // One frame of a 0.3 s fade: the request has to go out while the fade is still running, before
    // the new screen is fully in.
    director().mainLoop(1.0f / 60);
    std::vector<std::string> ahead;
    for (auto& c : rec->calls())
        if (c.kind == Kind::DecodeAhead) ahead.push_back(c.file);
    // Comparing the whole list proves the order of the section and that broken.mp3 from [Other]
    // was not asked for.
    EXPECT_EQ(ahead, (std::vector<std::string>{"Tap sound.wav", "brush_loop.wav"}));
    Director::reset();
}

TEST_F(Sound, TheSdlMixerPlaysEndsAndStopsEffects) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // From here rec is null, so the checks go through Audio's own answers.
    install(makeSdlAudioBackend());
    // Decoded ahead or not, a sound plays the same, and a broken one is still reported once.
    audio.decodeAhead({"Tap sound.wav", "broken.mp3", "nowhere.wav"});
    unsigned loop = audio.playEffect("brush_loop.wav", true, 1, 0.7f, 0.5f);
    unsigned tap = audio.playEffect("Tap sound.wav");
    unsigned broken = audio.playEffect("broken.mp3");
    EXPECT_TRUE(audio.isEffectPlaying(loop));
    EXPECT_FALSE(audio.isEffectPlaying(broken));
    EXPECT_EQ(reported["broken.mp3"], 1);

    // 50 ms of sound; a generous bound, this only proves that an ended effect is noticed.
    for (int i = 0; i < 100 && audio.isEffectPlaying(tap); ++i) SDL_Delay(20);
    // The wait above gives up after 100 x 20 ms = 2 s, so an end that goes unnoticed fails here
    // instead of hanging.
    EXPECT_FALSE(audio.isEffectPlaying(tap));
    audio.stopEffect(tap);
    EXPECT_TRUE(audio.isEffectPlaying(loop));

    // More effects at once than the mixer starts with channels for.
    std::vector<unsigned> many;
    for (int i = 0; i < 40; ++i) many.push_back(audio.playEffect("brush_loop.wav", true));
    // With the first loop still running, 41 effects sound together, and none may be dropped or cut
    // off to make room.
    for (unsigned id : many) EXPECT_TRUE(audio.isEffectPlaying(id));
    audio.setEffectsVolume(0.2f);
    audio.stopEffect(loop);
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    EXPECT_TRUE(audio.isEffectPlaying(many.front()));

    audio.playBackgroundMusic("brush_loop.wav");
    audio.setBackgroundMusicVolume(0);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopAllEffects();
    for (unsigned id : many) EXPECT_FALSE(audio.isEffectPlaying(id));
    audio.shutdown();
}

TEST_F(Sound, WithoutASoundDeviceEverythingIsSilentAndNothingBreaks) {
    // With audio already started in this process, changing the driver variable would no longer
    // keep a device away.
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "this process already has a sound device";
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer getenv returned.
    std::string saved = before ? before : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    install(makeSdlAudioBackend());
    unsigned a = audio.playEffect("Tap sound.wav");
    unsigned b = audio.playEffect("broken.mp3");
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(reported["broken.mp3"], 1) << "broken files are still found out";
    EXPECT_EQ(reported.count("Tap sound.wav"), 0u);
    audio.playBackgroundMusic("brush_loop.wav");
    audio.setBackgroundMusicVolume(0);
    // The music's state is kept even though no device plays it, so game code that asks gets the
    // same answer as with sound.
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopEffect(a);
    audio.stopAllEffects();
    audio.shutdown();
    // The pointer is only compared with null here, which tells a variable that was unset from one
    // that was set but empty.
    if (before)
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
}
