#pragma once
// How the game extends the runner without touching it: its own command-line flags, script
// lines and dump sections, things to do right after start-up and at the end, and lines for
// the event log.
// Register everything before platform::run(); nothing here needs SDL or GL.
#include <engine/events.h>
#include <engine/math.h>

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace platform {

// What a script line or a start-up step may do to the running game (headless runs only).
class Session {
public:
    virtual ~Session() = default;
    // Runs n frames of 1/60 s.
    virtual void frames(int n) = 0;
    // Queues a touch of the one finger (id 0) for the next frame, without running it.
    virtual void queueTouch(eng::TouchPhase phase, eng::Vec2 design) = 0;
    virtual void queueKey(eng::KeyCode code) = 0;
    virtual bool fingerDown() const = 0;
};

// Returns an error message, or "" when all is well.
using FlagHandler = std::function<std::string(const std::string& value)>;
using LineHandler = std::function<std::string(Session&, const std::vector<std::string>& args)>;
using StartupHandler = std::function<std::string(Session&)>;
using EndingHandler = std::function<void(Session&)>;
// The JSON text of a dump section's value (an object, array, number, ...).
using DumpSection = std::function<std::string()>;

struct Extensions {
    struct Flag {
        std::string name;       // "--store"
        std::string valueName;  // "PATH"; empty for a flag without a value
        std::string help;
        FlagHandler apply;      // called once after parsing, before launch, if the flag was given
    };
    struct Line {
        std::string word;  // first word of the script line, e.g. "host"
        LineHandler run;
    };
    struct Section {
        std::string key;  // e.g. "settings"
        DumpSection value;
    };

    std::vector<Flag> flags;
    std::vector<Line> lines;
    std::vector<Section> sections;
    std::vector<StartupHandler> startup;  // after start-up, before the script, in order
    // After the script and its screenshot, before the run lets the game go, in order: work the
    // game still has under way finishes and lands in the log.
    std::vector<EndingHandler> ending;
    // What the dump and the log call a scene; by default its first child's type name.
    std::function<std::string(eng::Scene*)> sceneName;
    // Read every event-log line as it is made, with or without a --log file (the random
    // player listens for what the game plays).
    std::vector<std::function<void(const std::string& event)>> logWatchers;

    void addFlag(std::string name, std::string valueName, std::string help, FlagHandler apply) {
        flags.push_back({std::move(name), std::move(valueName), std::move(help), std::move(apply)});
    }
    void addLine(std::string word, LineHandler run) { lines.push_back({std::move(word), std::move(run)}); }
    void addDumpSection(std::string key, DumpSection value) { sections.push_back({std::move(key), std::move(value)}); }
    void addStartup(StartupHandler h) { startup.push_back(std::move(h)); }
    void addEnding(EndingHandler h) { ending.push_back(std::move(h)); }
    void watchLog(std::function<void(const std::string&)> w) { logWatchers.push_back(std::move(w)); }
};

Extensions& extensions();

// Writes "T event" to the --log file (T: virtual or real time in seconds). Does nothing without one.
void log(const std::string& event);

// The name of a scene as the dump and the log give it.
std::string sceneName(eng::Scene* scene);

namespace json {
// A JSON number: integers without a point, others with up to four decimals.
std::string number(double v);
}  // namespace json

}  // namespace platform
