#include "atlas_index.h"
#include "decode_queue.h"
#include "gl_context.h"
#include "shared_pages.h"
#include "texture_storage.h"

#include <engine/assets.h>
#include <engine/picture.h>
#include <engine/renderer.h>
#include <engine/texture.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <deque>
#include <map>
#include <unordered_set>
#include <mutex>
#include <utility>

namespace eng {

namespace {
std::atomic<size_t> residentTotal{0}, residentTargets{0};
// The most bytes held at once, and how many of them render targets held then.
std::mutex peakMutex;
textures::Residency residentPeak;
std::atomic<bool> decodingAhead{true};
std::atomic<uint64_t> contents{0};
// GL textures given up while a batch may still draw from them, deleted before the next frame.
std::vector<unsigned>& retiredNames() {
    static auto* names = new std::vector<unsigned>();
    return *names;
}
void deleteRetiredNames() {
    auto& names = retiredNames();
    if (!names.empty()) glDeleteTextures(GLsizei(names.size()), names.data());
    names.clear();
}
// Every texture alive, for forgetting their GL names all at once.
struct Alive {
    std::mutex mutex;
    std::unordered_set<Texture*> all;
};
Alive& alive() {
    static auto* a = new Alive();
    return *a;
}
void noteAlive(Texture* t, bool on) {
    Alive& a = alive();
    std::lock_guard lock(a.mutex);
    if (on) a.all.insert(t);
    else a.all.erase(t);
}
// Decoded pictures not yet uploaded, oldest first (main thread).
std::deque<std::weak_ptr<Texture>>& waitingUpload() {
    static auto* q = new std::deque<std::weak_ptr<Texture>>();
    return *q;
}
// The same for pictures wanted ahead of a draw (Texture::getReadyAhead), which go up also in
// frames that draw nothing.
std::deque<std::weak_ptr<Texture>>& wantedUpload() {
    static auto* q = new std::deque<std::weak_ptr<Texture>>();
    return *q;
}
// The picture in `bytes`, read as the format `file`'s name says; empty when it is not one.
textures::Image decodeAs(const std::string& file, const std::vector<unsigned char>& bytes) {
    textures::Image image;
    auto picture = pictures::decode(pictures::formatOf(file), bytes.data(), bytes.size());
    if (picture) {
        image.width = picture->width;
        image.height = picture->height;
        image.rgba = std::move(picture->rgba);
    }
    return image;
}
}  // namespace

// A decoding on a background thread: the file's bytes in, premultiplied bottom-up pixels out.
struct Texture::DecodeJob {
    std::string file, path;  // the path taken on the main thread
    std::vector<unsigned char> encoded;
    std::mutex mutex;
    std::condition_variable doneSignal;
    bool done = false;
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;  // empty: broken

    void run() {
        if (encoded.empty()) {
            if (auto bytes = assets::readPath(path)) encoded = std::move(*bytes);
        }
        textures::Image image = decodeAs(file, encoded);
        std::vector<unsigned char> px;
        if (!image.empty()) px = textures::premultipliedBottomUp(image.rgba.data(), image.width, image.height);
        std::lock_guard lock(mutex);
        encoded = {};
        width = image.width;
        height = image.height;
        pixels = std::move(px);
        done = true;
        doneSignal.notify_all();
    }
    bool isDone() {
        std::lock_guard lock(mutex);
        return done;
    }
};

void Texture::countResident(bool resident) {
    textures::noteContentChanged();
    const size_t bytes = resident ? size_t(texture_storage::extent(width_)) * size_t(texture_storage::extent(height_)) * 4 : 0;
    const size_t total = residentTotal += bytes - residentBytes_;
    if (renderTarget_) residentTargets += bytes - residentBytes_;
    residentBytes_ = bytes;
    if (bytes > 0) {
        std::lock_guard lock(peakMutex);
        if (total > residentPeak.bytes) residentPeak = {total, residentTargets};
    }
}

void Texture::adoptGlName(unsigned name) {
    renderTarget_ = true;
    gl_ = name;
    uploaded_ = true;
    countResident(name != 0);
}

Texture::Texture(std::string file, int w, int h) : file_(std::move(file)), width_(w), height_(h) { noteAlive(this, true); }

Texture::Texture(std::string name, int w, int h, std::vector<unsigned char> rgbaPremultiplied)
    : file_(std::move(name)), width_(w), height_(h), pixels_(std::move(rgbaPremultiplied)), decoded_(true), fromFile_(false) {
    noteAlive(this, true);
}

Texture::Texture(BlankPage, std::string name, int w, int h)
    : file_(std::move(name)), width_(w), height_(h), decoded_(true), fromFile_(false), blank_(true) {
    noteAlive(this, true);
}

Texture::~Texture() {
    noteAlive(this, false);
    // Without a current context this does nothing; the context took its textures with it.
    if (gl_) glDeleteTextures(1, &gl_);
    countResident(false);
    if (sharesPage_) shared_pages::giveBack(page_.get(), {cell_.x, cell_.y, cell_.w, cell_.h});
}

bool Texture::shareAPage() {
    if (page_) return sharesPage_;
    auto place = shared_pages::reserve(width_, height_);
    if (!place) return false;
    const auto& c = place->cell;
    cell_ = {c.x, c.y, c.w, c.h};
    sharesPage_ = true;
    page_ = std::move(place->page);
    return true;
}

void Texture::growBlankPage(int h) {
    if (!blank_ || h <= height_) return;
    const int oldW = texture_storage::extent(width_), oldH = texture_storage::extent(height_);
    height_ = h;
    if (!gl_) return;
    if (!currentGLContext()) {
        // Not ours to delete here: the storage is made anew when next drawn, its pictures with it.
        gl_ = 0;
        uploaded_ = false;
        countResident(false);
        return;
    }
    GLint boundFbo = 0, boundTex = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFbo);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTex);
    const GLuint old = gl_;
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, old, 0);
    const bool readable = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl_ = 0;
    uploaded_ = false;
    uploadStep(0);  // the taller storage
    if (readable) {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, oldW, oldH);
        --generation_;  // what lay on it still does
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(boundFbo));
    glDeleteFramebuffers(1, &fbo);
    // A batch not drawn yet may still name the old storage (with the places it had there).
    retiredNames().push_back(old);
    glBindTexture(GL_TEXTURE_2D, GLuint(boundTex) == old ? gl_ : GLuint(boundTex));
}

// Its pixels with their border into its cell of the page, whose storage is bound.
bool Texture::putOnSharedPage() {
    const int W = cell_.w, H = cell_.h;
    std::vector<unsigned char> block(size_t(W) * size_t(H) * 4);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int sx = std::clamp(x - 1, 0, width_ - 1), sy = std::clamp(y - 1, 0, height_ - 1);
            std::copy_n(&pixels_[(size_t(sy) * size_t(width_) + size_t(sx)) * 4], 4, &block[(size_t(y) * size_t(W) + size_t(x)) * 4]);
        }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, cell_.x, cell_.y, W, H, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    return true;
}

bool Texture::ensureDecoded() {
    if (decoded_) return !broken_;
    decoded_ = true;
    textures::Image image;
    if (auto job = std::exchange(job_, nullptr)) {
        std::unique_lock lock(job->mutex);
        job->doneSignal.wait(lock, [&] { return job->done; });
        image.width = job->width;
        image.height = job->height;
        pixels_ = std::move(job->pixels);
    } else {
        if (encoded_.empty()) {
            auto bytes = assets::readFile(file_);
            if (bytes) encoded_ = std::move(*bytes);
        }
        image = decodeAs(file_, encoded_);
        // Premultiplied, and turned so that row 0 is the bottom one, as GL counts rows.
        if (!image.empty()) pixels_ = textures::premultipliedBottomUp(image.rgba.data(), image.width, image.height);
    }
    encoded_.clear();
    encoded_.shrink_to_fit();
    if (pixels_.empty()) {
        broken_ = true;
        assets::reportMissing(file_);
        return false;
    }
    width_ = image.width;
    height_ = image.height;
    return true;
}

void Texture::decodeAhead() {
    if (decodingAhead) startDecoding();
}

void Texture::getReadyAhead() {
    if (readyToDraw()) return;
    if (page_ && !sharesPage_) return page_->getReadyAhead();
    startDecoding();
    // Without decoding threads it decodes as it goes up.
    auto& wanted = wantedUpload();
    const auto self = weak_from_this();
    if (std::none_of(wanted.begin(), wanted.end(), [&](const std::weak_ptr<Texture>& w) { return !w.owner_before(self) && !self.owner_before(w); }))
        wanted.push_back(self);
}

void Texture::startDecoding() {
    if (!fromFile_ || decoded_ || job_ || !decode_queue::available()) return;
    job_ = std::make_shared<DecodeJob>();
    job_->file = file_;
    job_->path = assets::fullPath(file_);
    job_->encoded = std::move(encoded_);
    encoded_ = {};
    decode_queue::submit([job = job_] { job->run(); });
}

bool Texture::decodeDone() const { return !job_ || job_->isDone(); }

namespace {
// Fills the texels past a w x h picture in its longer storage with copies of its last column
// and row, so that sampling at its edge gives what a clamped texture of its own size would.
void repeatEdges(const unsigned char* pixels, int w, int h) {
    const int W = texture_storage::extent(w), H = texture_storage::extent(h);
    const size_t stride = size_t(w) * 4;
    const auto rowStart = [&](int y) { return pixels + size_t(y) * stride; };
    const auto rowLast = [&](int y) { return rowStart(y + 1) - 4; };  // its last texel
    std::vector<unsigned char> block;
    if (W > w) {
        for (int y = 0; y < h; ++y)
            for (int x = w; x < W; ++x) block.insert(block.end(), rowLast(y), rowLast(y) + 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, w, 0, W - w, h, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    }
    if (H > h) {
        block.clear();
        for (int y = h; y < H; ++y) {
            block.insert(block.end(), rowStart(h - 1), rowStart(h));
            for (int x = w; x < W; ++x) block.insert(block.end(), rowLast(h - 1), rowLast(h - 1) + 4);
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, h, W, H - h, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
    }
}
}  // namespace

bool Texture::uploadStep(size_t maxBytes) {
    if (uploaded_ || broken_) return true;
    if (blank_) {
        gl_ = texture_storage::newBoundTexture();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture_storage::extent(width_), texture_storage::extent(height_), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        ++generation_;
        uploaded_ = true;
        countResident(true);
        return true;
    }
    if (!decodeDone()) return false;
    // A texture made for a render target has no pixels of its own until it adopts one.
    if (decoded_ && pixels_.empty()) return true;
    if (!ensureDecoded()) return true;
    if (sharesPage_) {
        const unsigned name = page_->glName();
        if (!name) return true;
        glBindTexture(GL_TEXTURE_2D, name);
        putOnSharedPage();
        textures::noteContentChanged();
        pageGeneration_ = page_->generation_;
        uploaded_ = true;
        if (fromFile_) {
            pixels_.clear();
            pixels_.shrink_to_fit();
        }
        return true;
    }
    const size_t stride = size_t(width_) * 4;
    const int rows = int(std::clamp(maxBytes / std::max<size_t>(stride, 1), size_t(1), size_t(height_)));
    const int storedW = texture_storage::extent(width_), storedH = texture_storage::extent(height_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!gl_) {
        gl_ = texture_storage::newBoundTexture();
        const bool whole = rows >= height_ && storedW == width_ && storedH == height_;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, storedW, storedH, 0, GL_RGBA, GL_UNSIGNED_BYTE, whole ? pixels_.data() : nullptr);
        uploadedRows_ = whole ? height_ : 0;
        countResident(true);
    } else {
        glBindTexture(GL_TEXTURE_2D, gl_);
    }
    textures::noteContentChanged();
    if (uploadedRows_ < height_) {
        const int n = std::min(rows, height_ - uploadedRows_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, uploadedRows_, width_, n, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels_.data() + size_t(uploadedRows_) * stride);
        uploadedRows_ += n;
        if (uploadedRows_ < height_) return false;
        repeatEdges(pixels_.data(), width_, height_);
    }
    uploaded_ = true;
    // The GL copy is the one we draw; a file's pixels can be decoded again if ever needed.
    if (fromFile_) {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
    return true;
}

TexCoords Texture::texCoords() const {
    if (sharesPage_) {
        // Live: the page may have grown since.
        const float W = float(texture_storage::extent(page_->width())), H = float(texture_storage::extent(page_->height()));
        const int x = cell_.x + 1, y = cell_.y + 1;
        return {float(x) / W, float(y) / H, float(x + width_) / W, float(y + height_) / H};
    }
    if (page_) return coords_;
    return {0, 0, texture_storage::uEnd(width_), texture_storage::uEnd(height_)};
}

void Texture::placeOnPage(std::shared_ptr<Texture> page, int x, int y) {
    page_ = std::move(page);
    pageSize_ = page_ ? page_->size() : Size{};
    coords_ = {};
    if (!page_) return;
    // The page's rows go up bottom row first; its storage may be longer than it (texture_storage.h).
    const int pageH = page_->height();
    const float W = float(texture_storage::extent(page_->width())), H = float(texture_storage::extent(pageH));
    coords_ = {float(x) / W, float(pageH - y - height_) / H, float(x + width_) / W, float(pageH - y) / H};
}

bool Texture::readyToDraw() const {
    if (broken_) return true;  // it draws nothing, at once
    if (sharesPage_) return uploaded_ && page_->readyToDraw() && pageGeneration_ == page_->generation_;
    if (page_) return page_->readyToDraw();
    return uploaded_;
}

unsigned Texture::glName() {
    if (sharesPage_) {
        const unsigned name = page_->glName();
        if (uploaded_ && pageGeneration_ != page_->generation_) {
            // The page's storage was made anew: its pixels go there again.
            uploaded_ = false;
            if (fromFile_ && !broken_) decoded_ = false;
        }
        if (name && !uploaded_) {
            ensureDecoded();
            uploadStep(SIZE_MAX);
        }
        return name && uploaded_ ? name : 0;
    }
    if (page_) {
        unsigned name = page_->glName();
        if (name && page_->size() == pageSize_) return name;
        // A missing, broken or resized page: this picture's own file serves instead.
        placeOnPage(nullptr);
    }
    if (uploaded_) return gl_;
    // Whatever is left of it at once: it is to be drawn now.
    ensureDecoded();
    uploadStep(SIZE_MAX);
    return uploaded_ ? gl_ : 0;
}

void Texture::releaseGL() {
    if (gl_ && !renderTarget_) glDeleteTextures(1, &gl_);  // a render texture deletes its own
    gl_ = 0;
    uploaded_ = false;
    uploadedRows_ = 0;
    countResident(false);
    if (fromFile_ && !broken_ && decoded_) {
        decoded_ = false;
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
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
    auto bytes = assets::readFile(file);
    Image image = bytes ? decodeAs(file, *bytes) : Image{};
    if (image.empty()) assets::reportMissing(file);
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
    std::map<std::string, std::weak_ptr<Texture>> pages;    // atlas pages, held by their pictures
};

// The picture at its place on an atlas page (cache locked).
std::shared_ptr<Texture> onPage(Cache& c, const std::string& file, const atlas_index::Place& at) {
    std::shared_ptr<Texture> page = c.pages[at.page].lock();
    if (!page) {
        page = std::make_shared<Texture>(at.page, at.pageWidth, at.pageHeight);
        c.pages[at.page] = page;
        page->decodeAhead();
        if (decodingAhead && decode_queue::available()) waitingUpload().push_back(page);
    }
    auto tex = std::make_shared<Texture>(file, at.width, at.height);
    tex->placeOnPage(page, at.x, at.y);
    return tex;
}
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
    if (auto at = atlas_index::find(file)) {
        std::lock_guard lock(c.mutex);
        auto it = c.byFile.find(file);
        if (it != c.byFile.end()) return it->second;
        return c.byFile.emplace(file, onPage(c, file, *at)).first->second;
    }
    std::shared_ptr<Texture> tex;
    auto bytes = assets::readFile(file);
    int w = 0, h = 0;
    if (bytes && readHeader(file, *bytes, w, h)) {
        tex = std::make_shared<Texture>(file, w, h);
        tex->shareAPage();
        tex->setEncoded(std::move(*bytes));
        tex->decodeAhead();
        if (decodingAhead && decode_queue::available()) waitingUpload().push_back(tex);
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
    if (auto at = atlas_index::find(file)) return {float(at->width), float(at->height)};
    auto bytes = assets::readFile(file);
    int w = 0, h = 0;
    if (bytes && readHeader(file, *bytes, w, h)) return {float(w), float(h)};
    assets::reportMissing(file);
    return {};
}

void setDecodeAhead(bool on) { decodingAhead = on; }

namespace {
using Clock = std::chrono::steady_clock;

Clock::time_point budgetEnd(double budgetMs) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(budgetMs));
}

void uploadFrom(std::deque<std::weak_ptr<Texture>>& queue, Clock::time_point until) {
    constexpr size_t kPart = 256 * 1024;  // bytes per upload call: a big page goes up in parts
    for (auto it = queue.begin(); it != queue.end() && Clock::now() < until;) {
        auto tex = it->lock();
        bool done = !tex;
        while (!done && Clock::now() < until) {
            if (tex->uploadStep(kPart)) done = true;
            else if (!tex->decodeDone()) break;  // still decoding: the next one meanwhile
        }
        it = done ? queue.erase(it) : std::next(it);
    }
}
}  // namespace

void uploadSome(double budgetMs) {
    deleteRetiredNames();
    const auto until = budgetEnd(budgetMs);
    uploadFrom(wantedUpload(), until);
    uploadFrom(waitingUpload(), until);
}

void uploadWantedAhead(double budgetMs) {
    if (wantedUpload().empty()) return;
    deleteRetiredNames();
    uploadFrom(wantedUpload(), budgetEnd(budgetMs));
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

void forgetAllGL() {
    std::vector<Texture*> all;
    {
        Alive& a = alive();
        std::lock_guard lock(a.mutex);
        all.assign(a.all.begin(), a.all.end());
    }
    for (Texture* t : all) t->releaseGL();
    deleteRetiredNames();
    // The cache's pictures decode again on other threads meanwhile, and go up over the next frames.
    Cache& c = cache();
    std::vector<std::shared_ptr<Texture>> cached;
    {
        std::lock_guard lock(c.mutex);
        for (auto& [file, tex] : c.byFile)
            if (tex) cached.push_back(tex);
        for (auto& [file, page] : c.pages)
            if (auto p = page.lock()) cached.push_back(std::move(p));
    }
    for (auto& tex : cached) {
        tex->decodeAhead();
        if (decodingAhead && decode_queue::available()) waitingUpload().push_back(tex);
    }
}

uint64_t contentVersion() { return contents; }
void noteContentChanged() { ++contents; }

size_t residentBytes() { return residentTotal; }

Residency peakResidency() {
    std::lock_guard lock(peakMutex);
    return residentPeak;
}

std::vector<std::string> cachedFiles() {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    std::vector<std::string> files;
    for (const auto& [file, tex] : c.byFile)
        if (tex) files.push_back(file);
    return files;
}

void clear() {
    Cache& c = cache();
    std::map<std::string, std::shared_ptr<Texture>> old;
    std::vector<std::shared_ptr<Texture>> pages;
    {
        std::lock_guard lock(c.mutex);
        old.swap(c.byFile);
        for (auto& [file, page] : c.pages)
            if (auto p = page.lock()) pages.push_back(std::move(p));
        c.pages.clear();
    }
    // Sprites may still hold some: they upload again, in whatever context is current then.
    for (auto& [file, tex] : old)
        if (tex) tex->releaseGL();
    for (auto& page : pages) page->releaseGL();
    shared_pages::releaseGL();
    deleteRetiredNames();
    Renderer::releaseShared();
}

}  // namespace textures

}  // namespace eng
