#pragma once
// What both picture readers (the desktop's and the browser's) share: the size check.
namespace eng::pictures {

// Whether a w x h picture is within the limits (no side over the largest texture, no more
// pixels than the budget), checked before anything is allocated for it.
bool withinLimits(long long w, long long h);

}  // namespace eng::pictures
