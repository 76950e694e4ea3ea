#pragma once
// Where pictures overlap, a tap belongs to the one the child sees: the one drawn on top. The
// hand-made hit tests of the activities collect every picture under the finger and let only
// this one react, so a tap never fires two buttons at once.
#include <engine/node.h>

#include <vector>

namespace frame {

// The node of `hits` drawn on top, or null when there is none.
template <class T>
T* drawnOnTop(const std::vector<T*>& hits) {
    T* top = nullptr;
    for (T* n : hits)
        if (!top || eng::Node::drawnAbove(n, top)) top = n;
    return top;
}

}  // namespace frame
