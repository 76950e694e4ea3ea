#pragma once
// The desktop stand-in for the host activity. With a window the dialogs are native message
// boxes; headless, nothing blocks and each dialog is answered as the runner's flags say.
// Every call is reported as a "host NAME" log line ("getScaleLevel" once per screen); the
// operations without a dialog say in one line what the phone would do. What leads out of the
// game waits behind the grown-up gate ("host gate pass|fail" comes first in the log), and
// sharing keeps a picture of the look (bridge/PictureKeeper.h, bridge/PictureTaken.h).
#include "bridge/GrownUpGate.h"
#include "bridge/HostPort.h"
#include "bridge/OncePerScreen.h"

#include <cstdint>
#include <functional>
#include <string>

struct HostAnswers {
    bool leaveOnBack = true;       // --host-back leave|stay
    bool watchVideo = true;        // --host-video watched|ignored
    bool rate = false;             // --host-rate rated|later
    bool quitOnExit = false;       // --host-exit stay|quit
    float scaleView = 1.0f;        // --scale-view F
    bool gatePasses = true;        // --host-gate pass|fail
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
    };

    explicit DesktopHost(Options options);

    bool callVoid(const host_methods::Method& m) override;
    std::optional<float> callFloat(const host_methods::Method& m) override;

private:
    // Asks a yes/no question; headless (or when no box can be shown) the flag's answer holds.
    bool ask(const char* title, const char* question, const char* yes, const char* no, bool flagAnswer);
    void say(const std::string& line);
    void log(const std::string& method);
    // Shows the grown-up gate's question and gives back what was tapped (nothing: closed).
    std::optional<size_t> askGrownUp(const GateQuestion& q, const std::string& method);
    // The operation itself, after its log line (and the gate).
    bool perform(const std::string& name);
    // The picture of the frame about to be drawn, kept in the pictures folder.
    void keepPictureOfTheLook();

    Options options_;
    GrownUpGate gate_;
    // The screen that last asked for the banner factor: (scene address, its arrival number),
    // so that a new scene at a reused address still counts as a new screen.
    OncePerScreen scaleAsked_;  // "getScaleLevel" is logged once per screen
};
