/*
 * Parses session text into a Session, one line at a time, and stops at the first bad line with a
 * SessionError. Reader counts lines, checks the header and passes the remaining content lines to
 * ReadLine, which chooses by the first word. Position in the file carries meaning: settings belong
 * before the first frame, while input and later screen lines attach to the most recent frame. The
 * helpers take words off the front of a view, so each read continues where the last one ended, and
 * End refuses what is left over.
 */
#include "app/game/session_file.hpp"
#include "app/game/text_file.hpp"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <type_traits>

#include "app/game/number_text.hpp"

namespace app {

namespace {

using Kind = engine::InputEventKind;
constexpr int kMaxSide = 16384;

// Succeeds only when the whole word is the number: "12x" and an empty word fail. from_chars also
// refuses a minus sign for an unsigned type, so a seed of -1 is an error.
template <class Number>
bool ReadWhole(std::string_view word, Number& value) {
    // The browser's standard library has no floating-point from_chars.
#if defined(__EMSCRIPTEN__)
    constexpr bool kStrtod = std::is_floating_point_v<Number>;
#else
    constexpr bool kStrtod = false;
#endif
    if constexpr (kStrtod) {
        std::optional<double> number = FiniteNumber(word);
        if (number) {
            value = static_cast<Number>(*number);
        }
        return number.has_value();
    } else {
        auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        return result.ec == std::errc() && result.ptr == word.data() + word.size();
    }
}

// NaN differs from itself, and infinity minus infinity is NaN, so both fail. The check is needed
// because from_chars accepts words such as "inf" and "nan".
bool Finite(double value) {
    return value == value && value - value == 0;
}

// Splits off the first word of a line; the rest keeps its inner spaces.
std::string_view NextWord(std::string_view& rest) {
    const std::size_t start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    // With no blank left the search gives npos, and min turns that into a word that runs to the
    // end.
    const std::size_t end = std::min(rest.find_first_of(" \t"), rest.size());
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

// Dropping the carriage return lets files with CRLF line ends read the same.
std::string_view Trim(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

class Reader {
public:
    // Only a view of the name is kept, so the caller's text must outlive the reader.
    explicit Reader(std::string_view fileName) : fileName_(fileName) {}

    [[noreturn]] void Fail(const std::string& problem) const {
        throw SessionError(std::string(fileName_) + ":" + std::to_string(line_) + ": " + problem);
    }

    Session Read(std::string_view text) {
        bool header = false;
        while (!text.empty()) {
            const std::size_t end = std::min(text.find('\n'), text.size());
            std::string_view line = Trim(text.substr(0, end));
            // A last line may lack its newline, and the bound keeps the step over it inside the
            // text: for "abc", end is 3 and 3 characters go, not 4.
            text.remove_prefix(std::min(end + 1, text.size()));
            // Blank and comment lines count too, so messages name the line an editor shows.
            ++line_;
            if (line.empty() || line[0] == '#') {
                continue;
            }
            if (!header) {
                if (line != kSessionHeader) {
                    Fail("not a session file (its first line is not '" +
                         std::string(kSessionHeader) + "')");
                }
                header = true;
                continue;
            }
            ReadLine(line);
        }
        if (!header) {
            Fail("not a session file (it is empty)");
        }
        // The session is moved out, so a Reader serves for one Read.
        return std::move(session_);
    }

private:
    void ReadLine(std::string_view line) {
        std::string_view rest = line;
        const std::string_view word = NextWord(rest);
        if (word == "frame") {
            Session::Frame frame;
            // NaN would pass both range comparisons, so Finite has to refuse it.
            if (!ReadWhole(NextWord(rest), frame.seconds) || !Finite(frame.seconds) ||
                frame.seconds < 0 || frame.seconds > 1e6) {
                Fail("expected 'frame SECONDS' with a length from 0 to 1000000");
            }
            End(rest);
            session_.frames.push_back(std::move(frame));
        } else if (word == "screen") {
            // The braces fix the order of the two reads from left to right, so the first word is
            // the width; as plain function arguments their order would be unspecified.
            std::pair<int, int> size{ReadSide(rest), ReadSide(rest)};
            End(rest);
            // Before any frame this is the starting size; later it is a change that belongs to the
            // last frame read.
            if (session_.frames.empty()) {
                std::tie(session_.screenWidth, session_.screenHeight) = size;
            } else {
                session_.frames.back().screen = size;
            }
        } else if (word == "seed" || word == "scene" || word == "ads") {
            if (!session_.frames.empty()) {
                Fail("'" + std::string(word) + "' belongs before the first frame");
            }
            ReadSetting(word, rest);
        } else if (word == "press" || word == "move" || word == "release" || word == "cancel" ||
                   word == "key") {
            if (session_.frames.empty()) {
                Fail("input before the first frame");
            }
            session_.frames.back().events.push_back(ReadEvent(word, rest));
        } else {
            Fail("unknown line '" + std::string(word) +
                 "' (session settings, frame, screen, press, move, release, cancel or key)");
        }
    }

    void ReadSetting(std::string_view word, std::string_view rest) {
        if (word == "seed") {
            if (!ReadWhole(NextWord(rest), session_.seed)) {
                Fail("expected 'seed N' with a whole number");
            }
        } else if (word == "scene") {
            // A scene name may hold spaces, so it takes the rest of the line; emptying rest lets
            // the End check below pass.
            session_.scene = std::string(Trim(rest));
            rest = {};
        } else {
            const std::string_view provider = NextWord(rest);
            // The rate is tested as !(rate >= 0) because comparisons with NaN are false, and NaN
            // would slip past a plain rate < 0.
            if ((provider != "simulated" && provider != "dummy") ||
                !ReadWhole(NextWord(rest), session_.adFill) || !(session_.adFill >= 0) ||
                session_.adFill > 1) {
                Fail("expected 'ads simulated|dummy RATE' with a rate from 0 to 1");
            }
            session_.ads = provider == "dummy" ? AdsProvider::Dummy : AdsProvider::Simulated;
        }
        End(rest);
    }

    SessionEvent ReadEvent(std::string_view word, std::string_view rest) {
        SessionEvent event;
        if (word == "press" || word == "move") {
            event.kind = word == "press" ? Kind::Press : Kind::Move;
            // The conditions run from left to right, so X is read before Y and the finite checks
            // see values already read.
            if (!ReadWhole(NextWord(rest), event.position.x) ||
                !ReadWhole(NextWord(rest), event.position.y) || !Finite(event.position.x) ||
                !Finite(event.position.y)) {
                Fail("expected '" + std::string(word) + " X Y' with finite numbers");
            }
            End(rest);
        } else if (word == "release" || word == "cancel") {
            event.kind = word == "release" ? Kind::Release : Kind::Cancel;
            End(rest);
        } else {
            const std::string_view state = NextWord(rest);
            // The name is the rest of the line, so "key down left shift" gives the key "left
            // shift" and no End check is needed.
            event.key = std::string(Trim(rest));
            if ((state != "down" && state != "up") || event.key.empty()) {
                Fail("expected 'key down NAME' or 'key up NAME'");
            }
            event.kind = state == "down" ? Kind::KeyDown : Kind::KeyUp;
        }
        return event;
    }

    int ReadSide(std::string_view& rest) {
        int side = 0;
        if (!ReadWhole(NextWord(rest), side) || side < 1 || side > kMaxSide) {
            Fail("expected 'screen W H' with sides from 1 to 16384");
        }
        return side;
    }

    void End(std::string_view rest) const {
        if (!Trim(rest).empty()) {
            Fail("unexpected '" + std::string(Trim(rest)) + "' at the end");
        }
    }

    std::string_view fileName_;
    int line_ = 0;
    Session session_;
};

}  // namespace

Session ReadSession(std::string_view text, std::string_view fileName) {
    return Reader(fileName).Read(text);
}

Session ReadSessionFile(const std::filesystem::path& file) {
    std::string text;
    // The error changes type here so that callers can catch SessionError for an unreadable file
    // and for bad content alike.
    try {
        text = ReadTextFile(file);
    } catch (const TextFileError& e) {
        throw SessionError(e.what());
    }
    return ReadSession(text, file.string());
}

}  // namespace app
