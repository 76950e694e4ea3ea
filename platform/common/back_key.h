#pragma once
// The back key as the window gives it to the game: a release counts only after a press the
// window saw. A press that went to a question on top (a message box, the page's dialog) leaves
// its release without one, and the game must not take that release for a back of its own.
namespace platform {

class BackKeyPairs {
public:
    // Whether the game gets this press (a held key's repeats do not count).
    bool press() {
        if (down_) return false;
        down_ = true;
        return true;
    }
    // Whether the game gets this release.
    bool release() {
        const bool had = down_;
        down_ = false;
        return had;
    }

private:
    bool down_ = false;
};

}  // namespace platform
