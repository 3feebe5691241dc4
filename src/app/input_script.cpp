/*
 * Parses a text script into timed input events. ParseInputScript goes line by line; ReadEvent
 * takes the time and the verb, and ReadPoint and ReadNumber read what follows. These helpers
 * answer false on bad text, and ParseInputScript throws at the first such line, so a partial list
 * is never returned. Events keep the order of their lines, and their times are not compared.
 */
#include "app/input_script.hpp"

#include <cstdlib>
#include <sstream>
#include <string>

namespace app {

namespace {

using Kind = engine::ScriptedInput::Kind;
using Event = engine::ScriptedInput::Event;

// The whole word must be a number: for "1.5s" strtod stops at the "s", short of the end, and the
// word is refused.
bool ReadNumber(std::istringstream& words, double& value) {
    std::string word;
    if (!(words >> word)) {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size();
}

// Reads "X Y" as a screen point or "w X Z" as a world point on the ground.
bool ReadPoint(std::istringstream& words, Event& event) {
    // The place is kept because the first word may be X itself: "360 640" is read once to look for
    // "w", then again from here.
    std::streampos at = words.tellg();
    std::string word;
    if (words >> word && word == "w") {
        double x = 0, z = 0;
        if (!ReadNumber(words, x) || !ReadNumber(words, z)) {
            return false;
        }
        event.worldPoint = engine::Vec3{static_cast<float>(x), 0, static_cast<float>(z)};
        return true;
    }
    // Reading the last word of a line leaves the end state set, so it is cleared before going
    // back.
    words.clear();
    words.seekg(at);
    double x = 0, y = 0;
    if (!ReadNumber(words, x) || !ReadNumber(words, y)) {
        return false;
    }
    event.position = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

bool ReadEvent(const std::string& line, Event& event, std::string& problem) {
    std::istringstream words(line);
    double time = 0;
    if (!ReadNumber(words, time) || time < 0) {
        problem = "expected a time in seconds";
        return false;
    }
    event.time = time;
    std::string verb;
    words >> verb;
    if (verb == "press" || verb == "move") {
        event.kind = verb == "press" ? Kind::Press : Kind::Move;
        if (!ReadPoint(words, event)) {
            problem = "expected X Y or w X Z after '" + verb + "'";
            return false;
        }
    } else if (verb == "release") {
        event.kind = Kind::Release;
    } else if (verb == "key") {
        std::string state;
        if (!(words >> event.key >> state) || (state != "down" && state != "up")) {
            problem = "expected 'key NAME down' or 'key NAME up'";
            return false;
        }
        event.kind = state == "down" ? Kind::KeyDown : Kind::KeyUp;
    } else {
        problem = "unknown event '" + verb + "' (press, move, release or key)";
        return false;
    }
    std::string extra;
    if (words >> extra) {
        problem = "unexpected '" + extra + "' at the end";
        return false;
    }
    return true;
}

}  // namespace

std::vector<Event> ParseInputScript(std::string_view text, std::string_view fileName) {
    std::vector<Event> events;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // "\r" counts as blank, so empty lines of a file with Windows line ends are skipped too.
        std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        // Release is only a starting value; ReadEvent sets the kind for every line it accepts.
        Event event{0, Kind::Release, {}, {}, {}};
        std::string problem;
        if (!ReadEvent(line, event, problem)) {
            throw InputScriptError(std::string(fileName) + ":" + std::to_string(number) + ": " +
                                   problem);
        }
        events.push_back(std::move(event));
    }
    return events;
}

}  // namespace app
