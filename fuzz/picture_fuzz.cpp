// Pictures as the game reads them: the first byte picks the format the file's name would
// say (even: ".png", odd: ".jpg"), the rest is the file.
#include <engine/picture.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    using eng::pictures::Format;
    const Format format = data[0] % 2 == 0 ? Format::Png : Format::Jpeg;
    auto header = eng::pictures::readSize(format, data + 1, size - 1);
    auto picture = eng::pictures::decode(format, data + 1, size - 1);
    if (picture) {
        // What the decoder gives must be what the header said, and all of it there.
        if (!header || header->width != picture->width || header->height != picture->height ||
            picture->rgba.size() != size_t(picture->width) * size_t(picture->height) * 4)
            __builtin_trap();
    }
    return 0;
}
