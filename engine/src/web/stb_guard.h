#pragma once
// What the browser's decoder (stb_image) is given: only files whose structure has been walked
// first. stb trusts a file's own counts in places (a Huffman table of more than 256 codes
// writes past its table; an empty first PNG data chunk copies into no buffer), so every
// segment or chunk it would read is checked here against the bytes that are really there.
// A file these checks refuse is no picture; a sound file passes unchanged, so what stb
// decodes from it is what it always decoded.
#include <cstddef>

namespace eng::pictures::stb_guard {

// A JPEG from its start marker to its end marker: every segment whole, no Huffman table over
// 256 codes, one baseline or progressive frame, and each scan naming components of that frame
// and only tables defined before it.
bool jpegIsWalkable(const unsigned char* data, size_t size);

// A PNG from its signature to its end chunk: every chunk whole, the header chunk first, and no
// empty image-data chunk.
bool pngIsWalkable(const unsigned char* data, size_t size);

}  // namespace eng::pictures::stb_guard
