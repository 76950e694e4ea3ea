#pragma once
// The first-run block: writes the saved-settings defaults unless "temp" holds exactly 1.
// Any other value (a fresh install reads 0) runs it again and resets every item lock.
// The block is one durable transaction with "temp" last: a launch killed part-way leaves
// nothing of it, and the next launch runs it whole.

// Returns whether the defaults were written.
bool writeFirstRunDefaultsIfNeeded();
