#pragma once
// The desktop stand-in for the host activity. With a window the dialogs are native message
// boxes; headless, nothing blocks and each dialog is answered as the runner's flags say.
// Every call is reported as a "host NAME" log line ("getScaleLevel" once per screen); the
// operations without a dialog say in one line what the phone would do. What leads out of the
// game waits behind the grown-up gate, which the game draws over the scene ("host gate
// pass|fail" comes first in the log); headless, --host-gate answers it instead, and without
// that flag the drawn gate waits for taps like a window's. The rating question comes only as
// bridge/RatingAsk.h allows. Sharing keeps a picture of the look (bridge/LookPicture.h,
// bridge/PictureKeeper.h, bridge/PictureTaken.h); headless only into --pictures' folder. The
// file is written on the keeping thread (bridge/KeepingThread.h); its "picture PATH" line and
// the flash come a few frames later, on the main thread.
#include "bridge/GrownUpGate.h"
#include "bridge/HostPort.h"
#include "bridge/OncePerScreen.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct HostAnswers {
    bool leaveOnBack = true;       // --host-back leave|stay
    bool watchVideo = true;        // --host-video watched|ignored
    bool rate = false;             // --host-rate rated|later
    bool quitOnExit = false;       // --host-exit stay|quit
    float scaleView = 1.0f;        // --scale-view F
    std::optional<bool> gatePasses;  // --host-gate pass|fail; headless without it: the drawn gate
};

// Applies one runner flag ("--host-back", "leave", ...) to the answers. Returns an error
// message for an unknown flag or value, or "" when all is well.
std::string applyHostFlag(HostAnswers& answers, const std::string& flag, const std::string& value);

class DesktopHost : public HostPort {
public:
    struct Options {
        bool headless = false;
        HostAnswers answers;
        std::function<void(const std::string&)> log;  // "host NAME" (the runner adds the time)
        std::function<void(const std::string&)> say;  // what the phone would do; default: stderr
        std::function<void()> quit;                   // the player quits; default: an SDL quit event
        // Where shared pictures go (--pictures DIR). With a window, by default the user's
        // pictures folder; headless, nowhere without it.
        std::optional<std::filesystem::path> pictures;
        // The gate's numbers: from this seed (a headless run's own, so a run repeats exactly),
        // else from the machine's random device.
        std::optional<uint64_t> gateSeed;
    };

    explicit DesktopHost(Options options);

    bool callVoid(const host_methods::Method& m) override;
    std::optional<float> callFloat(const host_methods::Method& m) override;
    void forGrownUps(const std::string& what, const std::string& leadsTo, std::function<void()> open) override;

private:
    // Asks a yes/no question; headless (or when no box can be shown) the flag's answer holds.
    bool ask(const char* title, const char* question, const char* yes, const char* no, bool flagAnswer);
    void say(const std::string& line);
    void log(const std::string& method);
    // The grown-up gate in front of `method`, then `open` if it passes.
    void behindTheGate(const std::string& method, std::function<void()> open);
    // The rating question itself, after the gate.
    void askForRating();
    // The operation itself, after its log line (and the gate).
    bool perform(const std::string& name);
    // The picture of the look, kept in the pictures folder (the file on the keeping thread).
    void keepPictureOfTheLook();

    Options options_;
    GrownUpGate gate_;
    // The screen that last asked for the banner factor: (scene address, its arrival number),
    // so that a new scene at a reused address still counts as a new screen.
    OncePerScreen scaleAsked_;  // "getScaleLevel" is logged once per screen
};
