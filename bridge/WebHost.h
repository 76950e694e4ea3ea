#pragma once
// The host in a browser. The back, quit, rewarded-video and rating questions are asked by
// the page in its own friendly dialogs, which answer later (the game keeps running meanwhile);
// an answer reaches the game through the host callbacks, like any host's. More games, share
// and rate first pass the grown-up gate, which the game draws over the scene, then open
// nothing outside the game: they say what the phone would do, but sharing offers the picture
// of the look. The rating question comes only as bridge/RatingAsk.h allows. Every call is
// reported as a "host NAME" log line ("getScaleLevel" once per screen; "host gate pass|fail"
// first for the gated ones).
#include "bridge/GrownUpGate.h"
#include "bridge/HostPort.h"
#include "bridge/OncePerScreen.h"

#include <engine/screen_picture.h>

#include <cstdint>
#include <functional>
#include <string>

class WebHost : public HostPort {
public:
    struct Question {
        std::string kind;  // the host method that asks: "keybackNativeAdDialog", ...
        std::string text, yes, no;
    };
    using Answer = std::function<void(bool yes)>;
    struct Options {
        // Shows the question; calls answer once, on the main thread, when the player chooses.
        std::function<void(const Question&, Answer answer)> ask;
        // Shows the grown-up gate; by default the game's own (bridge/GateView.h). Tests answer it.
        GrownUpGate::Show askGrownUp;
        std::function<void(const std::string&)> log;  // "host NAME"
        std::function<void(const std::string&)> say;  // what the phone would do
        std::function<void()> quit;                   // the player chose to quit
        // Shares the picture of the look (the browser's share sheet, else a download).
        std::function<void(const eng::Picture&)> offerPicture;
        float scaleView = 1.0f;
    };

    explicit WebHost(Options options);

    bool callVoid(const host_methods::Method& m) override;
    std::optional<float> callFloat(const host_methods::Method& m) override;
    void forGrownUps(const std::string& what, const std::string& leadsTo, std::function<void()> open) override;

private:
    // What the operation does once it may (after the gate, for the gated ones).
    bool perform(const std::string& name);
    void offerPictureOfTheLook();
    void ask(const char* kind, const char* text, const char* yes, const char* no, std::function<void()> onYes,
             std::function<void()> onNo = {});
    void behindTheGate(const std::string& method, std::function<void()> open);

    Options options_;
    GrownUpGate gate_;
    bool asking_ = false;  // one dialog at a time: a second question while one shows is dropped
    OncePerScreen scaleAsked_;  // "getScaleLevel" is logged once per screen
};
