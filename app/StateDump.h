#pragma once
// The runner's dump sections of the game's state, as JSON text.
#include <string>

// Every saved key and its value: {"dress[2]":false,"temp":1,...}.
std::string settingsJson();
// Every global by name: numbers, booleans, and panel references as null or the panel's class.
std::string globalsJson();
