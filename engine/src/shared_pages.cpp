#include "shared_pages.h"

#include <engine/texture.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace eng::shared_pages {

namespace {
// Cells in shelves: rows of cells of about one height, filled left to right, stacked upwards.
struct Packer {
    std::weak_ptr<Texture> texture;
    const Texture* key = nullptr;
    struct Shelf {
        int y, h, x;
    };
    std::vector<Shelf> shelves;
    std::vector<Cell> free;  // given back, to be used again
    int top = 0, live = 0;

    std::optional<Cell> take(int w, int h) {
        // A cell given back first, the smallest that holds it.
        auto best = free.end();
        for (auto it = free.begin(); it != free.end(); ++it)
            if (it->w >= w && it->h >= h && (best == free.end() || it->w * it->h < best->w * best->h)) best = it;
        if (best != free.end()) {
            const Cell c = *best;
            free.erase(best);
            return c;
        }
        for (Shelf& s : shelves)
            if (s.h >= h && s.h <= h + h / 2 && s.x + w <= kPageSide) {
                const Cell c{s.x, s.y, w, s.h};
                s.x += w;
                return c;
            }
        if (top + h > kPageSide || w > kPageSide) return std::nullopt;
        shelves.push_back({top, h, w});
        top += h;
        return Cell{0, shelves.back().y, w, h};
    }
};

// Tall enough for `rows`, in whole steps.
void grow(Texture& page, int rows) {
    const int wanted = (rows + kRowStep - 1) / kRowStep * kRowStep;
    if (page.height() < wanted) page.growBlankPage(wanted);
}

struct Registry {
    std::mutex mutex;
    std::vector<Packer> pages;
};
Registry& registry() {
    static auto* r = new Registry();  // outlives pictures freed during static destruction
    return *r;
}
}  // namespace

std::optional<Place> reserve(int w, int h) {
    if (w <= 0 || h <= 0 || w > kLargestSide || h > kLargestSide) return std::nullopt;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.pages, [](const Packer& p) { return p.texture.expired(); });
    for (Packer& p : r.pages) {
        auto page = p.texture.lock();
        if (!page) continue;
        if (auto cell = p.take(w + 2, h + 2)) {
            ++p.live;
            grow(*page, p.top);
            return Place{std::move(page), *cell, cell->x + 1, cell->y + 1};
        }
    }
    // No page has room: a new one.
    auto page = std::make_shared<Texture>(Texture::BlankPage{}, "shared page", kPageSide, 0);
    Packer& p = r.pages.emplace_back();
    p.texture = page;
    p.key = page.get();
    auto cell = p.take(w + 2, h + 2);
    if (!cell) return std::nullopt;
    ++p.live;
    grow(*page, p.top);
    return Place{std::move(page), *cell, cell->x + 1, cell->y + 1};
}

void giveBack(const Texture* page, const Cell& cell) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (Packer& p : r.pages) {
        if (p.key != page) continue;
        p.free.push_back(cell);
        if (--p.live == 0) {
            p.shelves.clear();
            p.free.clear();
            p.top = 0;
        }
        return;
    }
}

void releaseGL() {
    std::vector<std::shared_ptr<Texture>> alive;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        for (Packer& p : r.pages)
            if (auto page = p.texture.lock()) alive.push_back(std::move(page));
    }
    for (auto& page : alive) page->releaseGL();
}

int pagesAlive() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return int(std::count_if(r.pages.begin(), r.pages.end(), [](const Packer& p) { return !p.texture.expired(); }));
}

}  // namespace eng::shared_pages
