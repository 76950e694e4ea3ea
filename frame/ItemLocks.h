#pragma once
// Item locks of the dress-up and decoration activities. Items are numbered 1..10 per kind
// (a category, a decoration tool): odd items are always free, an even item is usable only
// while its saved-settings key reads true. A locked item asks the host for a rewarded video;
// the host's callCppMethod writes the key once the video is watched, and the scene, which
// calls hideUnlockedBadges every frame, takes the badge off. The next touch applies the item.
// The keys are read when a kind is added (as the scene is built) and again only after the host
// has reported an unlock, so the every-frame poll compares in memory.
//
// Usage: describe each kind once (its key, and the globals the host's callback reads), hang
// the badges on the even items, call use() when an item is touched and hideUnlockedBadges()
// from the scene's every-frame lock poll.
#include <engine/math.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Node;
}

class ItemLocks {
public:
    struct Kind {
        // The saved-settings key of item n (keys:: in app/SettingsKeys.h).
        std::function<std::string(int n)> key;
        // Global that holds the number of the item of this kind touched last; may be null.
        int* count = nullptr;
        // Global set to 1 when a locked item of this kind asks for a video; may be null
        // (kinds whose key the host's callback always writes).
        int* requestFlag = nullptr;
    };

    // Badges of unlocked items are hidden and moved to `badgeAway` (in their parent's space).
    explicit ItemLocks(eng::Vec2 badgeAway = {2000, 2000}) : away_(badgeAway) {}

    // Kinds are known by the number the activity gives them (category or tool number).
    void addKind(int kind, Kind k);

    static bool isFreeNumber(int n) { return n % 2 != 0; }
    // Odd items without reading a key; even items while their key reads true. An unknown
    // kind is locked for its even items.
    bool isUnlocked(int kind, int n) const;

    // A touch on item n of `kind`: stores n in the kind's count global, then tells whether the
    // item may be applied. A locked item sets the kind's request flag and then asks the host
    // for a rewarded video (flag first, so even a host that answers at once unlocks it).
    bool use(int kind, int n);

    // Marks item n of `kind` with a badge (a node the activity made, usually "Getfree.png").
    void addBadge(int kind, int n, eng::Node* badge);
    eng::Node* badge(int kind, int n) const;

    // The every-frame poll: the badge of every item whose key reads true is hidden and moved
    // away. A key never goes back to false while a scene runs, so a cleared badge is not read
    // again, only kept away.
    void hideUnlockedBadges();

private:
    // The saved states again if the host reported an unlock since they were read.
    void refreshIfUnlockReported() const;
    bool keyReads(int kind, int n) const;

    struct Badge {
        eng::Node* node;
        bool cleared = false;
    };
    std::map<int, Kind> kinds_;
    // In the order they were added: (kind, n) -> badge.
    std::vector<std::pair<std::pair<int, int>, Badge>> badges_;
    // (kind, n) -> its key read true, for the even items read so far.
    mutable std::map<std::pair<int, int>, bool> saved_;
    mutable unsigned readAtReport_ = 0;
    eng::Vec2 away_;
};
