#pragma once
// The child's album: every completion view keeps the look the child made (the scene as the
// view found it, bridge/LookPicture.h), the latest 60, the oldest going first. The album is
// seen in the game without the gate; only the grown-ups' corner deletes from it.
// Where the pictures lie is the host's: a folder on the desktop (an "Album" folder inside
// the pictures folder; headless only under --pictures), the browser's own storage on the web.
#include <engine/screen_picture.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace album {

inline constexpr size_t kKept = 60;

// A place that holds the pictures by name; names sort oldest first.
class Shelf {
public:
    virtual ~Shelf() = default;
    virtual std::vector<std::string> names() = 0;
    virtual std::optional<eng::Picture> load(const std::string& name) = 0;
    // The new picture's name, or nothing when it could not be kept.
    virtual std::optional<std::string> add(const eng::Picture& picture, std::time_t when) = 0;
    virtual bool remove(const std::string& name) = 0;
};

// The pictures as PNG files in `folder` (made when the first is kept).
std::unique_ptr<Shelf> folderShelf(std::filesystem::path folder);

// The album's shelf; without one the album is empty and keeps nothing.
void setShelf(std::unique_ptr<Shelf> shelf);
Shelf* shelf();

// How a grown-up takes a picture out of the game from the corner's album (the browser's share
// sheet or a download); without one (the desktop, whose album is a folder) the album has no
// share button.
void setSharer(std::function<void(const eng::Picture&)> share);
const std::function<void(const eng::Picture&)>& sharer();

// Keeps the picture, then lets the oldest go until kKept remain. Whether it was kept.
bool keep(const eng::Picture& picture, std::time_t when);
// keep() on the keeping thread (bridge/KeepingThread.h), so the frame that asks pays for a copy,
// not for the PNG and the disk. Every other album call (and the end of the program) waits for
// it first, so the album never shows a half-kept picture. Where there are no threads (the
// browser, whose shelf speaks to the page) it keeps at once.
void keepSoon(eng::Picture picture, std::time_t when);
// Waits until every picture given to keepSoon (and every other picture on the keeping thread)
// is kept, or could not be.
void settle();
// The pictures, oldest first (empty without a shelf).
std::vector<std::string> pictures();

}  // namespace album
