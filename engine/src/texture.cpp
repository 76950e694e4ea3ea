#include <engine/assets.h>
#include <engine/picture.h>
#include <engine/renderer.h>
#include <engine/texture.h>

#include <GLES2/gl2.h>

#include <atomic>
#include <climits>
#include <map>
#include <mutex>

namespace eng {

namespace {
std::atomic<size_t> residentTotal{0};
}

void Texture::countResident(bool resident) {
    const size_t bytes = resident ? size_t(width_) * size_t(height_) * 4 : 0;
    residentTotal += bytes;
    residentTotal -= residentBytes_;
    residentBytes_ = bytes;
}

void Texture::adoptGlName(unsigned name) {
    gl_ = name;
    uploaded_ = true;
    countResident(name != 0);
}

Texture::Texture(std::string name, int w, int h, std::vector<unsigned char> rgbaPremultiplied)
    : file_(std::move(name)), width_(w), height_(h), pixels_(std::move(rgbaPremultiplied)), decoded_(true), fromFile_(false) {}

Texture::~Texture() {
    // Without a current context this does nothing; the context took its textures with it.
    if (gl_) glDeleteTextures(1, &gl_);
    countResident(false);
}

bool Texture::ensureDecoded() {
    if (decoded_) return !broken_;
    decoded_ = true;
    if (encoded_.empty()) {
        auto bytes = assets::readFile(file_);
        if (bytes) encoded_ = std::move(*bytes);
    }
    auto picture = pictures::decode(pictures::formatOf(file_), encoded_.data(), encoded_.size());
    encoded_.clear();
    encoded_.shrink_to_fit();
    if (!picture) {
        broken_ = true;
        assets::reportMissing(file_);
        return false;
    }
    width_ = picture->width;
    height_ = picture->height;
    // Premultiplied, and turned so that row 0 is the bottom one, as GL counts rows.
    pixels_ = textures::premultipliedBottomUp(picture->rgba.data(), width_, height_);
    return true;
}

unsigned Texture::glName() {
    if (uploaded_) return gl_;
    if (broken_) return 0;
    // A texture made for a render target has no pixels of its own until it adopts one.
    if (decoded_ && pixels_.empty()) return 0;
    if (!ensureDecoded()) return 0;
    uploaded_ = true;
    glGenTextures(1, &gl_);
    glBindTexture(GL_TEXTURE_2D, gl_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    countResident(true);
    // The GL copy is the one we draw; a file's pixels can be decoded again if ever needed.
    if (fromFile_) {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
    return gl_;
}

void Texture::releaseGL() {
    if (gl_) glDeleteTextures(1, &gl_);
    gl_ = 0;
    uploaded_ = false;
    countResident(false);
    if (fromFile_ && !broken_) decoded_ = false;
}

bool Texture::bind(int unit) {
    unsigned name = glName();
    if (!name) return false;
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, name);
    return true;
}

namespace textures {

Image load(const std::string& file) {
    Image image;
    auto bytes = assets::readFile(file);
    auto picture = bytes ? pictures::decode(pictures::formatOf(file), bytes->data(), bytes->size()) : std::nullopt;
    if (picture) {
        image.width = picture->width;
        image.height = picture->height;
        image.rgba = std::move(picture->rgba);
    } else {
        assets::reportMissing(file);
    }
    return image;
}

std::vector<unsigned char> premultipliedBottomUp(const unsigned char* rgba, int w, int h) {
    const size_t stride = size_t(w) * 4;
    std::vector<unsigned char> out(stride * size_t(h));
    for (int y = 0; y < h; ++y) {
        const unsigned char* src = rgba + size_t(h - 1 - y) * stride;
        unsigned char* dst = out.data() + size_t(y) * stride;
        for (size_t i = 0; i < stride; i += 4) {
            unsigned a = src[i + 3];
            dst[i + 0] = static_cast<unsigned char>((src[i + 0] * a + 127) / 255);
            dst[i + 1] = static_cast<unsigned char>((src[i + 1] * a + 127) / 255);
            dst[i + 2] = static_cast<unsigned char>((src[i + 2] * a + 127) / 255);
            dst[i + 3] = static_cast<unsigned char>(a);
        }
    }
    return out;
}


namespace {
struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Texture>> byFile;  // null: missing or broken
};
Cache& cache() {
    static Cache* c = new Cache();  // outlives every sprite freed during static destruction
    return *c;
}

// The picture's size from its header, without decoding its pixels.
bool readHeader(const std::string& file, const std::vector<unsigned char>& bytes, int& w, int& h) {
    auto size = pictures::readSize(pictures::formatOf(file), bytes.data(), bytes.size());
    if (!size) return false;
    w = size->width;
    h = size->height;
    return true;
}
}  // namespace

std::shared_ptr<Texture> get(const std::string& file) {
    Cache& c = cache();
    {
        std::lock_guard lock(c.mutex);
        auto it = c.byFile.find(file);
        if (it != c.byFile.end()) return it->second;
    }
    std::shared_ptr<Texture> tex;
    auto bytes = assets::readFile(file);
    int w = 0, h = 0;
    if (bytes && readHeader(file, *bytes, w, h)) {
        tex = std::make_shared<Texture>(file, w, h);
        tex->setEncoded(std::move(*bytes));
    } else {
        assets::reportMissing(file);
    }
    std::lock_guard lock(c.mutex);
    return c.byFile.emplace(file, tex).first->second;
}

Size sizeOf(const std::string& file) {
    Cache& c = cache();
    {
        std::lock_guard lock(c.mutex);
        auto it = c.byFile.find(file);
        if (it != c.byFile.end()) return it->second ? it->second->size() : Size{};
    }
    auto bytes = assets::readFile(file);
    int w = 0, h = 0;
    if (bytes && readHeader(file, *bytes, w, h)) return {float(w), float(h)};
    assets::reportMissing(file);
    return {};
}

void releaseUnused() {
    Cache& c = cache();
    std::vector<std::shared_ptr<Texture>> unused;
    {
        std::lock_guard lock(c.mutex);
        for (auto it = c.byFile.begin(); it != c.byFile.end();) {
            // Missing pictures stay known as missing: they are reported once.
            if (it->second && it->second.use_count() == 1) {
                unused.push_back(std::move(it->second));
                it = c.byFile.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& tex : unused) tex->releaseGL();
}

size_t residentBytes() { return residentTotal; }

size_t cachedPictures() {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    return c.byFile.size();
}

void clear() {
    Cache& c = cache();
    std::map<std::string, std::shared_ptr<Texture>> old;
    {
        std::lock_guard lock(c.mutex);
        old.swap(c.byFile);
    }
    // Sprites may still hold some: they upload again, in whatever context is current then.
    for (auto& [file, tex] : old)
        if (tex) tex->releaseGL();
    Renderer::releaseShared();
}

}  // namespace textures

}  // namespace eng
