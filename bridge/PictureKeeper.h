#pragma once
// Where the desktop host keeps the child's pictures: a "Velvarine" folder in the user's
// pictures folder (XDG_PICTURES_DIR, from the environment or the user's folder list), else in
// the home folder. Each picture gets a date-time name of its own; nothing is ever overwritten,
// and a picture that cannot be written leaves no half file behind.
#include <engine/screen_picture.h>

#include <ctime>
#include <filesystem>
#include <string>

namespace picture_keeper {

// The folder the pictures go into (it may not exist yet).
std::filesystem::path folder();

struct Kept {
    bool ok = false;
    std::filesystem::path path;  // the picture, when kept
    std::string problem;         // why not, in a grown-up's words
};

// Writes the picture into `into` (made if missing), named after `when` (local time).
Kept keep(const eng::Picture& picture, const std::filesystem::path& into, std::time_t when);

}  // namespace picture_keeper
