/*
 * Turns the text of an input script into timed events for scripted play. Loading reads the file,
 * parses it line by line and logs the warnings; each line goes through small readers that take
 * words from one stream in order. A malformed line ends the parse with an error naming file and
 * line, while a press outside the screen merely adds a warning and stays in the script.
 */
#include "app/game/input_script.hpp"

#include <sstream>
#include <string>

#include "app/game/number_text.hpp"
#include "app/game/text_file.hpp"
#include "engine/base/format.hpp"

namespace app {

namespace {

using Kind = engine::ScriptedInput::Kind;
using Event = engine::ScriptedInput::Event;

// Times stay within what a run may last, coordinates within what a float holds with room to spare.
constexpr double kMaxTime = 1e6;
constexpr double kMaxCoordinate = 1e9;

// Takes the next word as a number and accepts both ends of the range. A missing word leaves value
// as it was, an unreadable one sets it to 0; both answer false.
bool ReadNumber(std::istringstream& words, double& value, double min, double max) {
    std::string word;
    if (!(words >> word)) {
        return false;
    }
    std::optional<double> number = FiniteNumber(word);
    value = number.value_or(0);
    return number && *number >= min && *number <= max;
}

bool ReadCoordinate(std::istringstream& words, double& value) {
    return ReadNumber(words, value, -kMaxCoordinate, kMaxCoordinate);
}

// Reads "X Y" as a screen point or "w X Z" as a world point on the ground.
bool ReadPoint(std::istringstream& words, Event& event) {
    // The place is remembered because telling the two forms apart uses up a word that may be the X
    // coordinate.
    std::streampos at = words.tellg();
    std::string word;
    if (words >> word && word == "w") {
        double x = 0, z = 0;
        if (!ReadCoordinate(words, x) || !ReadCoordinate(words, z)) {
            return false;
        }
        event.worldPoint = engine::Vec3{static_cast<float>(x), 0, static_cast<float>(z)};
        return true;
    }
    // The word was not "w", so it is read again as a number. The clear comes first because seekg
    // does nothing on a failed stream, which is what a line ending after its verb leaves.
    words.clear();
    words.seekg(at);
    double x = 0, y = 0;
    if (!ReadCoordinate(words, x) || !ReadCoordinate(words, y)) {
        return false;
    }
    event.position = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// Fills the event as it reads, so after a false answer it may be half set and problem holds the
// reason.
bool ReadEvent(const std::string& line, Event& event, std::string& problem) {
    std::istringstream words(line);
    double time = 0;
    if (!ReadNumber(words, time, 0, kMaxTime)) {
        problem = "expected a time in seconds from 0 to 1000000";
        return false;
    }
    event.time = time;
    std::string verb;
    // A line holding just a time leaves the verb empty and ends in the unknown event message.
    words >> verb;
    if (verb == "press" || verb == "move") {
        event.kind = verb == "press" ? Kind::Press : Kind::Move;
        if (!ReadPoint(words, event)) {
            problem = "expected X Y or w X Z (finite numbers) after '" + verb + "'";
            return false;
        }
    } else if (verb == "release") {
        event.kind = Kind::Release;
    } else if (verb == "key") {
        std::string state;
        // The key's name is not checked here; it is one word, so it cannot contain spaces.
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
    // Leftover words are refused, a trailing remark too: "2 release # up" fails with "unexpected
    // '#' at the end".
    if (words >> extra) {
        problem = "unexpected '" + extra + "' at the end";
        return false;
    }
    return true;
}

// A world point passes unchecked, as it gets its screen place when the script plays. The far edges
// are outside: on a 720 wide screen x may be 719.5 but not 720.
bool OnScreen(const Event& event, engine::Vec2 screen) {
    return event.worldPoint || (event.position.x >= 0 && event.position.y >= 0 &&
                                event.position.x < screen.x && event.position.y < screen.y);
}

}  // namespace

InputScript ParseInputScript(std::string_view text, std::string_view fileName,
                             engine::Vec2 screen) {
    InputScript script;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank lines and remarks are skipped, so messages give the line as an
        // editor shows it.
        ++number;
        std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        Event event{0, Kind::Release, {}, {}, {}};
        std::string problem;
        const std::string where = std::string(fileName) + ":" + std::to_string(number) + ": ";
        if (!ReadEvent(line, event, problem)) {
            throw InputScriptError(where + problem);
        }
        // Moves are not checked, so a drag may leave the screen without a warning.
        if (event.kind == Kind::Press && !OnScreen(event, screen)) {
            script.warnings.push_back(where + engine::Format("press at ({0}, {1}) is outside the "
                                                             "{2}x{3} screen",
                                                             event.position.x, event.position.y,
                                                             screen.x, screen.y));
        }
        script.events.push_back(std::move(event));
    }
    return script;
}

InputScript LoadInputScript(const std::filesystem::path& file, engine::Vec2 screen,
                            engine::Log& log) {
    std::string text;
    try {
        text = ReadTextFile(file);
    } catch (const TextFileError& e) {
        // Rethrown as the parser's own error type, so callers handle an unreadable file and a bad
        // line alike.
        throw InputScriptError(e.what());
    }
    InputScript parsed = ParseInputScript(text, file.string(), screen);
    for (const std::string& warning : parsed.warnings) {
        log.Warning(warning);
    }
    return parsed;
}

}  // namespace app
