// Item locks shared by the dress-up and decoration activities: odd items free, even items
// behind a rewarded video whose unlock the host writes into the saved settings.
#include "game_fixture.h"

#include "app/SettingsKeys.h"
#include "bridge/HostCallbacks.h"
#include "bridge/ScriptedHost.h"
#include "frame/ItemLocks.h"

#include <engine/node.h>

#include <algorithm>

using namespace eng;

namespace {

struct ItemLocksTest : GameFixture {
    ScriptedHost* host = nullptr;
    RefPtr<Node> badgeOf2 = Node::create(), badgeOf4 = Node::create();

    void SetUp() override {
        GameFixture::SetUp();
        settings::open(storePath());
        for (int n = 2; n <= 10; n += 2) settings::saveBool(keys::Lips(n), false);  // as a fresh install has them
        host = &ScriptedHost::install();
        badgeOf2->setPosition(40, 30);
        badgeOf4->setPosition(40, 30);
    }
    // Lips of the makeup, with its count global and request flag.
    ItemLocks lipsLocks() {
        ItemLocks locks;
        locks.addKind(8, {keys::Lips, &lips_count, &getfree_LIPS_USE_var});
        locks.addBadge(8, 2, badgeOf2.get());
        locks.addBadge(8, 4, badgeOf4.get());
        return locks;
    }
    int videos() const { return static_cast<int>(std::count(host->calls.begin(), host->calls.end(), "callRewardedVideo")); }
};

}  // namespace

TEST_F(ItemLocksTest, OddItemsAreFreeEvenItemsLockedWhetherTheirKeyIsFalseOrMissing) {
    ItemLocks locks;
    locks.addKind(8, {keys::Lips, &lips_count, &getfree_LIPS_USE_var});
    // A nail tool whose keys the first run never writes.
    locks.addKind(5, {[](int n) { return keys::NailLock(5, n); }});
    for (int kind : {8, 5, 99}) {
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " item " << n);
            EXPECT_EQ(locks.isUnlocked(kind, n), n % 2 == 1);
        }
    }
}

TEST_F(ItemLocksTest, ALockedItemAsksForAVideoAndIsUsableOnceTheHostReportsItWatched) {
    ItemLocks locks = lipsLocks();
    EXPECT_FALSE(locks.use(8, 4));
    EXPECT_EQ(lips_count, 4);
    EXPECT_EQ(getfree_LIPS_USE_var, 1);
    EXPECT_EQ(videos(), 1);
    locks.hideUnlockedBadges();
    EXPECT_TRUE(badgeOf4->isVisible());

    host::callCppMethod();
    frames(1);  // the callback reaches the game at the next frame
    locks.hideUnlockedBadges();
    EXPECT_FALSE(badgeOf4->isVisible());
    EXPECT_EQ(badgeOf4->getPosition(), (Vec2{2000, 2000}));
    EXPECT_TRUE(badgeOf2->isVisible());
    EXPECT_EQ(badgeOf2->getPosition(), (Vec2{40, 30}));
    EXPECT_TRUE(locks.use(8, 4));
    EXPECT_EQ(videos(), 1);
    // A free item is used without the host.
    EXPECT_TRUE(locks.use(8, 3));
    EXPECT_EQ(lips_count, 3);
    EXPECT_EQ(videos(), 1);
}

TEST_F(ItemLocksTest, AHostThatAnswersDuringTheRequestStillUnlocksTheTouchedItem) {
    host->reactions["callRewardedVideo"] = [] { host::unlockRequestedItems(); };
    ItemLocks locks = lipsLocks();
    EXPECT_FALSE(locks.use(8, 2));
    locks.hideUnlockedBadges();
    EXPECT_FALSE(badgeOf2->isVisible());
    EXPECT_TRUE(locks.use(8, 2));
}

TEST_F(ItemLocksTest, AnUnlockOutlivesTheSceneAndTheProcess) {
    {
        ItemLocks locks = lipsLocks();
        locks.use(8, 6);
        host::callCppMethod();
        frames(1);
    }
    settings::store().close();
    resetGlobals();
    settings::open(storePath());
    RefPtr<Node> badgeOf6 = Node::create();
    ItemLocks again;
    again.addKind(8, {keys::Lips, &lips_count, &getfree_LIPS_USE_var});
    again.addBadge(8, 6, badgeOf6.get());
    again.hideUnlockedBadges();
    EXPECT_FALSE(badgeOf6->isVisible());
    EXPECT_TRUE(again.use(8, 6));
    EXPECT_FALSE(again.isUnlocked(8, 8));
    EXPECT_EQ(videos(), 1);
}

TEST_F(ItemLocksTest, AClearedBadgePutBackByTheActivityIsTakenAwayAgainAtTheNextPoll) {
    settings::saveBool(keys::Lips(2), true);
    ItemLocks locks = lipsLocks();
    locks.hideUnlockedBadges();
    badgeOf2->setPosition(40, 30);
    locks.hideUnlockedBadges();
    EXPECT_EQ(badgeOf2->getPosition(), (Vec2{2000, 2000}));
    EXPECT_FALSE(badgeOf2->isVisible());
}

TEST_F(ItemLocksTest, ThePollKeepsWhatTheSceneReadUntilTheHostReportsAnUnlock) {
    ItemLocks locks = lipsLocks();
    // Written behind the locks' back: the every-frame poll does not go to the store for it.
    settings::saveBool(keys::Lips(4), true);
    for (int i = 0; i < 3; ++i) locks.hideUnlockedBadges();
    EXPECT_TRUE(badgeOf4->isVisible());
    host::callCppMethod();
    frames(1);
    locks.hideUnlockedBadges();
    EXPECT_FALSE(badgeOf4->isVisible());
    EXPECT_TRUE(badgeOf2->isVisible());
}
