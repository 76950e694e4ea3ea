#pragma once
// The asset tool's atlas index ("atlases.txt" in the asset root): which page holds a picture,
// and where on it. Pictures it does not name are files of their own.
#include <optional>
#include <string>

namespace eng::atlas_index {

struct Place {
    std::string page;       // the page's file name
    int pageWidth = 0, pageHeight = 0;
    int x = 0, y = 0;       // the picture's top-left pixel on the page
    int width = 0, height = 0;
};

// Where `picture` lies, read from the index of the current asset root (read again whenever the
// root changes). None without an index, or for a picture it does not name.
std::optional<Place> find(const std::string& picture);

}  // namespace eng::atlas_index
