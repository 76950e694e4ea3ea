// Whatever happens to the store's files, a launch never shows an item unlocked that the child
// did not unlock: it shows what the last-good copy holds plus the later writes it can verify
// (their seals), and loses nothing of a sound last-good copy. The table runs over the kinds of
// damage a device gives: a file cut short, flipped bits, a write cut short by a kill whose
// journal was then lost or damaged, and both files damaged at once.
#include "game_fixture.h"
#include "killing_files.h"

#include "app/GameApp.h"
#include "app/SettingsKeys.h"

#include <functional>
#include <random>
#include <set>

namespace fs = std::filesystem;

namespace {

using StoreDamage = GameFixture;

void launch(const std::string& path) {
    GameApp& app = GameApp::createInstance();
    app.setStorePath(path);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
}

// Unlocked before the last-good copy, after it (written and returned), and in a write a kill
// cut short.
const std::vector<std::string> kBeforeCopy = {keys::Dress(2), keys::Lips(4), keys::NailLock(1, 2)};
const std::vector<std::string> kAfterCopy = {keys::Hair(2), keys::NailLock(2, 4), keys::BoyDressLock(3, 6)};
const std::vector<std::string> kInFlight = {keys::Crown(8), keys::Shadow(10), keys::BoyDressLock(4, 10)};

std::vector<std::pair<std::string, std::variant<int, bool>>> unlocking(const std::vector<std::string>& items) {
    std::vector<std::pair<std::string, std::variant<int, bool>>> out;
    for (const auto& key : items) out.emplace_back(key, true);
    return out;
}

// The lock keys (false at first run) that read as unlocked now.
std::set<std::string> unlockedNow() {
    std::set<std::string> out;
    for (const auto& [key, value] : keys::firstRunDefaults())
        if (std::holds_alternative<bool>(value) && !std::get<bool>(value) && settings::loadBool(key)) out.insert(key);
    return out;
}

void flipBit(const std::string& path, size_t at, int bit) {
    std::string bytes = GameFixture::readFile(path);
    if (at >= bytes.size()) return;
    bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
    GameFixture::writeFile(path, bytes);
}

void cutTo(const std::string& path, size_t length) { fs::resize_file(path, std::min<uintmax_t>(length, fs::file_size(path))); }

struct Damage {
    std::string what;
    bool copySound;     // the last-good copy is left as it was
    bool killMidWrite;  // a batch of kInFlight unlocks is killed at the `killAt`-th file change first
    long killAt = 0;
    std::function<void(const std::string& store, const std::string& copy)> apply;
    bool journalKept = false;
};

std::vector<Damage> damages(const std::string& storeBytes, size_t copySize, long batchChanges) {
    std::vector<Damage> out;
    const size_t storeSize = storeBytes.size();
    std::mt19937 random(2027);
    // Cut at every page edge and around it, inside the header, and a sweep of lengths.
    std::set<size_t> cuts = {0, 1, 16, 99, 100, 101, storeSize - 1};
    for (size_t page = 512; page <= storeSize; page += 512)
        for (size_t at : {page - 1, page, page + 1}) cuts.insert(at);
    for (size_t at = 0; at < storeSize; at += 997) cuts.insert(at);
    for (size_t at : cuts)
        if (at < storeSize)
            out.push_back({"store cut to " + std::to_string(at) + " bytes", true, false, 0,
                           [at](auto& store, auto&) { cutTo(store, at); }});
    // One flipped bit, at offsets over the whole file (headers, page headers, cells, free space).
    for (size_t at = 0; at < storeSize; at += 89) {
        const int bit = int(random() % 8);
        out.push_back({"store bit " + std::to_string(bit) + " of byte " + std::to_string(at) + " flipped", true, false, 0,
                       [at, bit](auto& store, auto&) { flipBit(store, at, bit); }});
    }
    // The lowest bit of each byte just before a row's key: where the row's record header says
    // what its values are (0 or 1 are kept as a type code alone), so a flip there turns a
    // locked item into an unlocked one, or "temp" from 1 to 0, with every page still sound.
    for (const std::string key : {keys::temp, "dress[4]", "lips[8]", "NailDecoration_Item_lock[3][3]", "Boy_DressUp_Item_lock[2][9]"})
        for (size_t at = storeBytes.find(key); at != std::string::npos; at = storeBytes.find(key, at + 1))
            for (size_t back = 1; back <= 4 && back <= at; ++back)
                out.push_back({"low bit flipped " + std::to_string(back) + " bytes before " + key + " at " + std::to_string(at), true, false, 0,
                               [where = at - back](auto& store, auto&) { flipBit(store, where, 0); }});
    // A batch killed at each file change it makes, its journal then lost or damaged.
    for (long k = 1; k <= batchChanges; ++k) {
        const std::string when = "batch killed at file change " + std::to_string(k) + ", ";
        out.push_back({when + "journal kept", true, true, k, [](auto&, auto&) {}, true});
        out.push_back({when + "journal deleted", true, true, k, [](auto& store, auto&) { fs::remove(store + "-journal"); }});
        for (size_t keep : {0, 28, 1024, 4100})
            out.push_back({when + "journal cut to " + std::to_string(keep), true, true, k, [keep](auto& store, auto&) {
                               if (fs::exists(store + "-journal")) cutTo(store + "-journal", keep);
                           }});
        for (size_t at : {0, 20, 600, 3000, 4200}) {
            out.push_back({when + "journal byte " + std::to_string(at) + " flipped", true, true, k, [at](auto& store, auto&) {
                               if (fs::exists(store + "-journal")) flipBit(store + "-journal", at, 3);
                           }});
        }
    }
    // Both files damaged.
    for (size_t at = 0; at < std::min(storeSize, copySize); at += 499) {
        out.push_back({"both bit-flipped at byte " + std::to_string(at), false, false, 0, [at](auto& store, auto& copy) {
                           flipBit(store, at, 5);
                           flipBit(copy, at, 5);
                       }});
        out.push_back({"store cut to " + std::to_string(at) + ", copy flipped at it", false, false, 0, [at](auto& store, auto& copy) {
                           cutTo(store, at);
                           flipBit(copy, at, 2);
                       }});
    }
    out.push_back({"both cut to 0 bytes", false, false, 0, [](auto& store, auto& copy) {
                       cutTo(store, 0);
                       cutTo(copy, 0);
                   }});
    return out;
}

// The file changes one batch of unlocks makes on the store as the launch leaves it.
long changesOfABatch(const std::string& path) {
    int fds[2];
    if (pipe(fds) != 0) return 0;
    killedWhile([&] {
        KillingFiles::install(-1);
        settings::open(path);
        const long opening = KillingFiles::changes;
        settings::saveAll(unlocking(kInFlight));
        const long batch = KillingFiles::changes - opening;
        if (write(fds[1], &batch, sizeof batch) != sizeof batch) _exit(3);
    });
    long changes = 0;
    if (read(fds[0], &changes, sizeof changes) != ssize_t(sizeof changes)) changes = 0;
    close(fds[0]);
    close(fds[1]);
    return changes;
}

}  // namespace

TEST_F(StoreDamage, NoDamageMakesUpAnUnlockOrLosesWhatTheLastGoodCopyHolds) {
    const std::string store = storePath(), copy = settings::lastGoodPath(store);
    // The files every case starts from, kept aside.
    const fs::path pristine = dir / "pristine";
    fs::create_directories(pristine);
    launch(store);
    ASSERT_TRUE(settings::saveAll(unlocking(kBeforeCopy)));
    ASSERT_TRUE(settings::saveLastGood());
    for (const auto& key : kAfterCopy) ASSERT_TRUE(settings::saveBool(key, true));
    settings::store().close();
    fs::copy_file(store, pristine / "store");
    fs::copy_file(copy, pristine / "copy");
    const long batchChanges = changesOfABatch(store);
    ASSERT_GT(batchChanges, 2);

    std::set<std::string> mayShow(kBeforeCopy.begin(), kBeforeCopy.end());
    mayShow.insert(kAfterCopy.begin(), kAfterCopy.end());
    size_t restored = 0, fresh = 0, opened = 0;
    for (const Damage& d : damages(readFile(pristine / "store"), fs::file_size(pristine / "copy"), batchChanges)) {
        SCOPED_TRACE(d.what);
        settings::store().close();
        for (auto& entry : fs::directory_iterator(dir))
            if (entry.path() != pristine) fs::remove_all(entry.path());
        fs::copy_file(pristine / "store", store);
        fs::copy_file(pristine / "copy", copy);
        if (d.killMidWrite) {
            ASSERT_TRUE(killedWhile([&] {
                KillingFiles::install(-1);
                settings::open(store);
                KillingFiles::killAt = KillingFiles::changes + d.killAt;
                settings::saveAll(unlocking(kInFlight));
            }));
        }
        d.apply(store, copy);

        const settings::OpenResult r = settings::open(store);
        ++(r.kind == settings::OpenResult::Kind::Restored ? restored : r.kind == settings::OpenResult::Kind::Opened ? opened : fresh);
        settings::store().close();
        launch(store);
        EXPECT_EQ(settings::loadInt(keys::temp), 1);
        std::set<std::string> allowed = mayShow;
        // The batch in flight at the kill may land, as with any kill; nothing else.
        if (d.killMidWrite) allowed.insert(kInFlight.begin(), kInFlight.end());
        for (const auto& key : unlockedNow()) EXPECT_TRUE(allowed.count(key)) << key << " shows unlocked, never having been unlocked";
        if (d.copySound) {
            for (const auto& key : kBeforeCopy) EXPECT_TRUE(settings::loadBool(key)) << key << " of the last-good copy was lost";
        }
        // With its journal, a batch cut short is rolled back; without it, a torn batch may show
        // some of its unlocks (each one verified by its seal, none made up).
        if (d.killMidWrite && d.journalKept) {
            size_t landed = 0;
            for (const auto& key : kInFlight) landed += settings::loadBool(key);
            EXPECT_TRUE(landed == 0 || landed == kInFlight.size()) << landed << " of the batch's unlocks: a batch lands whole or not at all";
        }
    }
    std::cout << "damage cases: opened " << opened << ", restored " << restored << ", started over " << fresh << "\n";
}
