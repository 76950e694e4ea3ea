#pragma once
// Pictures embedded in particle files: base64 of a gzip'd (or zlib'd, or plain) image.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Texture;

namespace particles_image {
// Bytes of base64 text (whitespace ignored); nothing on a stray character.
std::vector<unsigned char> decodeBase64(std::string_view text);
// Inflates gzip or zlib data; nothing when it is neither.
std::vector<unsigned char> inflate(const std::vector<unsigned char>& packed);
// A texture named `name` from the embedded data, decoded as the format of `pictureName` (the
// file's "textureFileName"; without one, a PNG), or null when it cannot be decoded.
std::shared_ptr<Texture> decode(const std::string& name, std::string_view base64, const std::string& pictureName);
}  // namespace particles_image

}  // namespace eng
