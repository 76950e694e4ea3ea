#pragma once
// The words of the host's yes/no questions, the same in the desktop's message boxes and the
// page's dialogs.
#include <engine/director.h>

#include <cstring>

namespace host_questions {

// The back question names where back leads: from the activities' list to the main screen,
// from an activity to that list.
inline const char* back() {
    const eng::Scene* scene = eng::director().getCurrentScene();
    const bool onTheList = scene && !scene->getChildren().empty() &&
                           std::strcmp(scene->getChildren().front()->typeName(), "LevelScreen") == 0;
    return onTheList ? "Go back to the main screen?" : "Leave this activity?";
}
inline constexpr const char* kQuit = "Quit the game?";
inline constexpr const char* kVideo = "Watch a short video to unlock this item?";
inline constexpr const char* kRate = "Do you like the game? Please rate it.";

}  // namespace host_questions
