#include "frame/DrawnOnTop.h"

#include <algorithm>

namespace frame {

namespace {
std::vector<const eng::Node*> chainFromRoot(const eng::Node* n) {
    std::vector<const eng::Node*> chain;
    for (; n; n = n->getParent()) chain.push_back(n);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// Siblings draw by z, then by arrival.
bool siblingAbove(const eng::Node* a, const eng::Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() > b->getLocalZOrder();
    return a->arrivalOrder() > b->arrivalOrder();
}
}  // namespace

bool drawnAbove(const eng::Node* a, const eng::Node* b) {
    if (a == b) return false;
    const auto ca = chainFromRoot(a), cb = chainFromRoot(b);
    size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) ++i;
    // One inside the other: a child with negative z is drawn before its parent, the rest after.
    if (i == ca.size()) return cb[i]->getLocalZOrder() < 0;
    if (i == cb.size()) return ca[i]->getLocalZOrder() >= 0;
    return siblingAbove(ca[i], cb[i]);
}

}  // namespace frame
