#include "bridge/DesktopHost.h"

#include "bridge/HostCallbacks.h"

#include <engine/director.h>

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <iostream>

namespace {
bool pick(const std::string& value, const char* yes, const char* no, bool& out) {
    if (value == yes) out = true;
    else if (value == no) out = false;
    else return false;
    return true;
}
}  // namespace

std::string applyHostFlag(HostAnswers& a, const std::string& flag, const std::string& value) {
    bool ok = false;
    if (flag == "--host-back") ok = pick(value, "leave", "stay", a.leaveOnBack);
    else if (flag == "--host-video") ok = pick(value, "watched", "ignored", a.watchVideo);
    else if (flag == "--host-rate") ok = pick(value, "rated", "later", a.rate);
    else if (flag == "--host-exit") ok = pick(value, "quit", "stay", a.quitOnExit);
    else if (flag == "--scale-view") {
        float f = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), f);
        ok = ec == std::errc() && end == value.data() + value.size() && std::isfinite(f);
        if (ok) a.scaleView = f;
        if (!ok) return "not a number: " + value;
    } else {
        return "not a host flag: " + flag;
    }
    return ok ? "" : "unknown answer: " + value;
}

DesktopHost::DesktopHost(Options options) : options_(std::move(options)) {}

void DesktopHost::say(const std::string& line) {
    if (options_.say) options_.say(line);
    else std::cerr << line << "\n";
}

void DesktopHost::log(const std::string& method) {
    if (options_.log) options_.log("host " + method);
}

bool DesktopHost::ask(const char* title, const char* question, const char* yes, const char* no, bool flagAnswer) {
    if (options_.headless) return flagAnswer;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, no},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, yes},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GetKeyboardFocus();
    box.title = title;
    box.message = question;
    box.numbuttons = 2;
    box.buttons = buttons;
    int answer = -1;
    if (SDL_ShowMessageBox(&box, &answer) != 0) return flagAnswer;
    return answer == 1;
}

bool DesktopHost::callVoid(const host_methods::Method& m) {
    const std::string name = m.name;
    log(name);
    const HostAnswers& a = options_.answers;
    if (name == "keybackNativeAdDialog") {
        if (ask("Velvarine", "Leave this activity?", "Leave", "Stay", a.leaveOnBack)) host::KeybackCalled();
    } else if (name == "extiDialog") {
        if (ask("Velvarine", "Quit the game?", "Quit", "Stay", a.quitOnExit)) {
            if (options_.quit) {
                options_.quit();
            } else {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        }
    } else if (name == "callRewardedVideo") {
        if (ask("Velvarine", "Watch a short video to unlock this item?", "Yes", "No", a.watchVideo))
            host::callCppMethod();
    } else if (name == "RateUS_PopUp") {
        if (ask("Velvarine", "Do you like the game? Please rate it.", "Rate", "Later", a.rate)) host::AppRated();
    } else if (name == "moreGames") {
        say("host: the phone would open the page with more games");
    } else if (name == "rateUs") {
        say("host: the phone would open the game's rating page");
    } else if (name == "shareApp") {
        say("host: the phone would offer to share the game");
    } else if (name == "showFullAd") {
        say("host: the phone would show a full-screen advertisement");
    } else if (name == "AppLovin_FullAd") {
        say("host: the phone would show a full-screen advertisement (second network)");
    } else {
        return false;
    }
    return true;
}

std::optional<float> DesktopHost::callFloat(const host_methods::Method& m) {
    if (std::strcmp(m.name, host_methods::getScaleLevel.name) != 0) return std::nullopt;
    // Screens ask every frame until a factor arrives: one log line per screen is enough.
    eng::Scene* scene = eng::Director::getInstance().getCurrentScene();
    uint64_t arrival = scene ? scene->arrivalOrder() : 0;
    if (scene != scaleScene_ || arrival != scaleSceneArrival_) {
        scaleScene_ = scene;
        scaleSceneArrival_ = arrival;
        log(m.name);
    }
    return options_.answers.scaleView;
}
