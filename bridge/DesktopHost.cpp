#include "bridge/DesktopHost.h"

#include "bridge/HostCallbacks.h"
#include "bridge/PhoneWouldDo.h"
#include "bridge/PictureKeeper.h"
#include "bridge/PictureTaken.h"

#include <engine/director.h>

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <vector>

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
    else if (flag == "--host-gate") ok = pick(value, "pass", "fail", a.gatePasses);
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

namespace {
// What the grown-up is told each gated operation leads to.
const char* leadsTo(const std::string& method) {
    if (method == "shareApp") return "This keeps a picture of the game in your pictures folder.";
    if (method == "moreGames") return "This opens the page with more games.";
    return "This opens the game's rating page.";
}
}  // namespace

std::optional<size_t> DesktopHost::askGrownUp(const GateQuestion& q, const std::string& method) {
    if (options_.headless) {
        // A wrong choice, not a closed box: the answer is checked as a grown-up's would be.
        if (options_.answers.gatePasses) return q.answer;
        return (q.answer + 1) % q.choices.size();
    }
    std::vector<std::string> labels;
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (int c : q.choices) labels.push_back(std::to_string(c));
    for (size_t i = 0; i < labels.size(); ++i) buttons.push_back({0, int(i), labels[i].c_str()});
    buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, -1, "Close"});
    const std::string message = q.text + "\n\n" + leadsTo(method);
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = SDL_GetKeyboardFocus();
    box.title = "For grown-ups";
    box.message = message.c_str();
    box.numbuttons = int(buttons.size());
    box.buttons = buttons.data();
    int answer = -1;
    // No box, no way out of the game: the gate stays shut.
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        say(std::string("host: the grown-up question cannot be shown (") + SDL_GetError() + ")");
        return std::nullopt;
    }
    if (answer < 0) return std::nullopt;
    return size_t(answer);
}

void DesktopHost::keepPictureOfTheLook() {
    // Copies, not the host: the wish outlives this call and may outlive the host.
    auto log = options_.log;
    auto tell = options_.say;
    const bool headless = options_.headless;
    eng::director().pictureOfNextFrame([log, tell, headless](const eng::Picture& picture) {
        auto speak = [&](const std::string& line) {
            if (tell) tell(line);
            else std::cerr << line << "\n";
        };
        picture_keeper::Kept kept = picture_keeper::keep(picture, picture_keeper::folder(), std::time(nullptr));
        if (kept.ok) {
            if (log) log("picture " + kept.path.string());
            speak("host: the picture is kept as " + kept.path.string());
            // The flash starts with the next frame: this one is the picture, as it was drawn.
            auto shown = std::make_shared<eng::Picture>(picture);
            eng::director().post([shown] { showPictureTaken(*shown); });
            return;
        }
        if (log) log("picture not kept: " + kept.problem);
        speak("host: the picture could not be kept: " + kept.problem + ". Nothing else has changed; the game goes on.");
        if (!headless) {
            // Short lines: the desktop's message box does not wrap.
            const std::string calm = "The picture could not be kept:\n" + kept.problem +
                                     ".\n\nNothing else has changed; the game goes on.";
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Velvarine", calm.c_str(), SDL_GetKeyboardFocus());
        }
    });
}

bool DesktopHost::callVoid(const host_methods::Method& m) {
    const std::string name = m.name;
    if (GrownUpGate::guards(name)) {
        // The desktop's dialog answers before it returns, so the host is still there for `open`.
        gate_.guard(
            name, [&](const GateQuestion& q, const GrownUpGate::Answer& answer) { answer(askGrownUp(q, name)); },
            options_.log, [&] { perform(name); });
        return true;
    }
    log(name);
    return perform(name);
}

bool DesktopHost::perform(const std::string& name) {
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
    } else if (name == "shareApp") {
        keepPictureOfTheLook();
    } else if (const char* line = whatThePhoneWouldDo(name)) {
        say(line);
    } else {
        return false;
    }
    return true;
}

std::optional<float> DesktopHost::callFloat(const host_methods::Method& m) {
    if (std::strcmp(m.name, host_methods::getScaleLevel.name) != 0) return std::nullopt;
    if (scaleAsked_.firstOnThisScreen()) log(m.name);
    return options_.answers.scaleView;
}
