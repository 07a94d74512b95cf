/*
 * Runs a text script against a DriverHost. run() first passes every line through parse(), which
 * checks names, argument counts and many argument values, so a malformed line stops the script
 * before anything has run. Setup commands at the head of the script then go before host_.start(),
 * and the rest follow it in order. execute() drives the host or looks objects up in the shown
 * World, writing answers to `out` and failures to `err`. The status is 0 for success, 1 for a
 * failed command and 2 for a line that does not parse.
 */
#include "backends/headless/Driver.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <set>

#include "backends/headless/DriverHost.h"
#include "engine/base/ParseReal.h"
#include "engine/scene/KeyboardFocus.h"
#include "engine/scene/PadButton.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "engine/text/Regex.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace {

// Commands that may come before the game starts, to set the scene it starts in.
const std::set<std::string, std::less<>> kSetupCommands = {"seed", "clock", "timeservice", "ads"};

// Both bounds are inclusive and count the words after the command name; equal bounds demand an
// exact number.
struct Shape {
    std::size_t minArgs;
    std::size_t maxArgs;
};

// Leaves `shape` untouched for an unknown name. A new command needs an entry here and a branch in
// execute(), because execute() returns 0 for a name it has no branch for.
bool shapeOf(std::string_view name, Shape& shape) {
    static const std::vector<std::pair<std::string_view, Shape>> kShapes = {
        {"seed", {1, 1}},       {"frames", {1, 1}},      {"wait", {1, 2}},
        {"clock", {1, 1}},      {"timeservice", {1, 1}}, {"click", {1, 1}},
        {"roll", {1, 1}},       {"label", {1, 1}},       {"labels", {0, 0}},
        {"record", {2, 2}},     {"key", {1, 1}},         {"expect", {2, 2}},
        {"screenshot", {1, 1}}, {"press", {1, 1}},       {"cards", {1, 1}},
        {"checkframe", {0, 0}}, {"autowin", {1, 1}},     {"testevent", {1, 1}},
        {"restart", {0, 0}},    {"ads", {1, 1}},         {"purchase", {1, 1}},
        {"expectkey", {2, 2}},  {"point", {1, 1}},       {"expecthidden", {1, 1}},
        {"pad", {1, 1}},        {"expectfocus", {1, 1}}, {"rect", {1, 1}},
    };
    for (const auto& [known, knownShape] : kShapes) {
        if (known == name) {
            shape = knownShape;
            return true;
        }
    }
    return false;
}

// parse() uses this to check a name and execute() to get the key, which it dereferences without a
// test. Both must keep using the same lookup.
std::optional<Key> keyNamed(std::string_view name) {
    static const std::vector<std::pair<std::string_view, Key>> kKeys = {
        {"space", Key::Space}, {"enter", Key::Enter}, {"escape", Key::Escape}, {"1", Key::Digit1},
        {"2", Key::Digit2},    {"3", Key::Digit3},    {"4", Key::Digit4},      {"5", Key::Digit5},
        {"6", Key::Digit6},    {"7", Key::Digit7},    {"8", Key::Digit8},      {"9", Key::Digit9},
    };
    for (const auto& [known, key] : kKeys) {
        if (known == name) {
            return key;
        }
    }
    // The letters and function keys that open panels ("j", "f11") and the focus keys
    // ("tab", "shift+tab", "up").
    for (int code = static_cast<int>(Key::A); code < static_cast<int>(Key::Other); ++code) {
        // The cast relies on the enumerators from Key::A up to, but not including, Key::Other
        // having consecutive codes. A key without a script name gives null and is passed over.
        const Key key = static_cast<Key>(code);
        if (const char* script = keyScriptName(key); script != nullptr && name == script) {
            return key;
        }
    }
    return std::nullopt;
}

// A script asking for more than this in one command is wrong: about 46 hours of play.
constexpr long long kMostFrames = 10'000'000;

// Accepts only text that is a number from end to end: "12x" stops short of the end, and from_chars
// takes neither leading blanks nor a plus sign. A number too large for long long comes back as an
// error, not as a wrapped value. `value` may have been written even when the range test fails.
bool toInteger(const std::string& text, long long low, long long high, long long& value) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && value >= low && value <= high;
}

// Refuses negative, infinite and NaN times, so waitFrames() divides finite numbers only.
bool toSeconds(const std::string& text, double& value) {
    return parseReal(text, value) && std::isfinite(value) && value >= 0;
}

// The frames `wait` runs, or an error: a wait too long to run, or a positive one shorter
// than half a step, which would run nothing without saying so.
std::string waitFrames(const std::vector<std::string>& args, long long& frames) {
    double seconds = 0;
    double step = Driver::kFrameSeconds;
    if (!toSeconds(args[0], seconds) ||
        (args.size() == 2 && (!toSeconds(args[1], step) || step <= 0))) {
        return "'wait' needs seconds and an optional positive step";
    }
    // `wait 1 0.25` gives 4 frames. `wait 0.125 0.25` gives 0.5, which rounds up to 1, while `wait
    // 0.1 0.25` gives 0.4, which rounds to 0 and is refused below.
    const double count = std::round(seconds / step);
    // The cast to an integer needs a bounded value, and a tiny step can make the quotient huge or
    // infinite. Written as a negated comparison, the test would refuse NaN as well.
    if (!(count <= static_cast<double>(kMostFrames))) {
        return "'wait' of more than " + std::to_string(kMostFrames) + " frames";
    }
    frames = static_cast<long long>(count);
    // `wait 0` is allowed and runs nothing, since there the script asked for nothing.
    if (seconds > 0 && frames == 0) {
        return "'wait' shorter than half a step runs no frame";
    }
    return "";
}

// For arguments parse() has already checked.
double toDouble(const std::string& text) {
    double value = 0;
    parseReal(text, value);
    return value;
}

// Keeps each printed value on one line, so output can be read line by line. Backslashes already in
// the text pass through unchanged.
std::string escapeLines(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Prints a parent before its children, in child order. An inactive node ends the walk for its
// whole subtree, as nothing below it is shown.
void collectLabels(const Object& node, std::ostream& out) {
    if (!node.activeInHierarchy()) {
        return;
    }
    if (const Label* label = node.getComponent<Label>()) {
        out << node.name() << '\t' << escapeLines(label->text()) << '\n';
    }
    for (const auto& child : node.children()) {
        collectLabels(*child, out);
    }
}

// Searches depth first and returns the first match, so of two shown buttons with the same name or
// caption the earlier in the tree wins. A button that is not interactable is passed over, but its
// children are still searched.
Button* findButton(Object& node, const std::string& target, bool byCaption) {
    if (!node.activeInHierarchy()) {
        return nullptr;
    }
    if (Button* button = node.getComponent<Button>(); button != nullptr && button->interactable()) {
        if (byCaption) {
            if (const Label* caption = button->label();
                caption != nullptr && caption->text() == target) {
                return button;
            }
        } else if (node.name() == target) {
            return button;
        }
    }
    for (const auto& child : node.children()) {
        if (Button* found = findButton(*child, target, byCaption)) {
            return found;
        }
    }
    return nullptr;
}

// A stored value as `key` prints it and `expectkey` matches it: int:5, str:... or <absent>.
std::string storedValueText(const Store& store, const std::string& key) {
    const auto value = store.value(key);
    if (!value) {
        return "<absent>";
    }
    if (const auto* number = std::get_if<std::int32_t>(&*value)) {
        return "int:" + std::to_string(*number);
    }
    // Anything that is not a 32-bit integer is taken as a string; std::get would throw if the
    // store gained a third type.
    return "str:" + escapeLines(std::get<std::string>(*value));
}

// A design-unit number as a script reads it, to a tenth: whole numbers without a point.
std::string unitsText(float value) {
    // Rounding to tenths first lets the carry reach the whole part: 12.96 becomes 130 tenths and
    // prints as 13. The sign is written separately because integer division loses it: -0.5 is -5
    // tenths, whose whole part is 0. A value such as -0.04 rounds to 0 and prints without a sign.
    const long tenths = std::lround(value * 10);
    const std::string whole = (tenths < 0 ? "-" : "") + std::to_string(std::labs(tenths) / 10);
    const long tenth = std::labs(tenths) % 10;
    return tenth == 0 ? whole : whole + "." + std::to_string(tenth);
}

// Gives null when no object has the name, when it is hidden, or when it carries no label; callers
// report the three cases alike.
const Label* findLabel(const World& world, const std::string& name) {
    const Object* object = world.root().find(name);
    if (object == nullptr || !object->activeInHierarchy()) {
        return nullptr;
    }
    return object->getComponent<Label>();
}

// What `expect` reads from a shown object: a label's text, else a picture's name (the dice
// shows its face as the picture "dice/6").
std::optional<std::string> shownText(const World& world, const std::string& name) {
    // A label takes precedence over a picture on the same object. An empty label still returns a
    // value, so `expect` can tell empty text from nothing shown.
    if (const Label* label = findLabel(world, name); label != nullptr) {
        return label->text();
    }
    const Object* object = world.root().find(name);
    if (object == nullptr || !object->activeInHierarchy()) {
        return std::nullopt;
    }
    if (const Image* image = object->getComponent<Image>(); image != nullptr) {
        return image->picture();
    }
    return std::nullopt;
}

}  // namespace

// Splits a line into words and checks them without touching the host. On failure `error` is set
// and `command` may be half filled, so the caller must drop it.
bool Driver::parse(const std::string& text, int line, Command& command, std::string& error) {
    command = {line, {}, {}};
    std::size_t at = 0;
    std::vector<std::string> words;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r')) {
            ++at;
        }
        if (at >= text.size()) {
            break;
        }
        // A quote opens an argument only at the start of a word after the command name, so a"b
        // stays one plain word. `click "Start now"` yields the single argument Start now behind
        // its \x01 mark. There is no escape for a quote inside quotes.
        if (text[at] == '"' && !words.empty()) {
            const std::size_t close = text.find('"', at + 1);
            if (close == std::string::npos) {
                error = "unclosed quote";
                return false;
            }
            words.push_back(text.substr(at + 1, close - at - 1));
            words.back().insert(0, 1, '\x01');  // marks a quoted argument
            at = close + 1;
            continue;
        }
        // The pattern of expect and expectkey is the rest of the line, blanks included.
        if (words.size() == 2 && (words[0] == "expect" || words[0] == "expectkey")) {
            // `expect title Level 3` yields the pattern "Level 3" as one argument. Spaces and
            // carriage returns at the end are dropped, so a script with Windows line ends matches
            // the same text.
            std::string rest = text.substr(at);
            while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ')) {
                rest.pop_back();
            }
            words.push_back(rest);
            break;
        }
        const std::size_t end = text.find_first_of(" \t\r", at);
        words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? text.size() : end;
    }
    if (words.empty()) {
        error = "empty command";
        return false;
    }
    command.name = words[0];
    command.args.assign(words.begin() + 1, words.end());
    Shape shape{};
    if (!shapeOf(command.name, shape)) {
        error = "unknown command '" + command.name + "'";
        return false;
    }
    if (command.args.size() < shape.minArgs || command.args.size() > shape.maxArgs) {
        error = "wrong number of arguments for '" + command.name + "'";
        return false;
    }
    constexpr long long kInt32Low = std::numeric_limits<std::int32_t>::min();
    constexpr long long kInt32High = std::numeric_limits<std::int32_t>::max();
    long long integer = 0;
    const std::string first = command.args.empty() ? "" : command.args[0];
    // execute() dereferences the result of this lookup, so a name that fails must be stopped here;
    // the same holds for `pad` below.
    if (command.name == "press" && !keyNamed(first)) {
        error =
            "'press' needs space, enter, escape, a digit 1 to 9, a letter, f10 to f12, tab, "
            "shift+tab, up, down, left or right, not '" +
            first + "'";
        return false;
    }
    if (command.name == "pad" && !padButtonNamed(first)) {
        error = "'pad' needs a, b, x, y, start, back, up, down, left or right, not '" + first + "'";
        return false;
    }
    // execute() converts this with std::stoi, which throws on text that is no number or does not
    // fit; the check here keeps that from happening.
    if (command.name == "record" && !toInteger(command.args[1], kInt32Low, kInt32High, integer)) {
        error = "'record' needs an attribute and a whole number of 32 bits";
        return false;
    }
    // These limits fit the conversions in execute(): `roll 2147483648` is refused here because
    // std::stoi could not hold it. `seed` ends at the long long maximum, the widest value
    // toInteger() can read.
    const std::map<std::string_view, long long> kHighest = {
        {"seed", std::numeric_limits<long long>::max()},
        {"frames", kMostFrames},
        {"roll", kInt32High},
        {"cards", kInt32High},
        {"autowin", kInt32High},
        {"testevent", kInt32High}};
    if (const auto highest = kHighest.find(command.name);
        highest != kHighest.end() && !toInteger(first, 0, highest->second, integer)) {
        error = "'" + command.name + "' needs a whole number from 0 to " +
                std::to_string(highest->second) + ", not '" + first + "'";
        return false;
    }
    long long frames = 0;
    if (command.name == "wait") {
        // The count itself is thrown away. advance() works it out again with the same division and
        // rounding, so the two must stay alike for this limit to hold there.
        error = waitFrames(command.args, frames);
        if (!error.empty()) {
            return false;
        }
    }
    // Compiling the pattern now reports a bad one with its line number before the game starts.
    if (command.name == "expectkey" && !Regex::compiles(command.args[1])) {
        error =
            "'expectkey' needs a regular expression that compiles, not '" + command.args[1] + "'";
        return false;
    }
    // execute() dereferences the parsed time unchecked, so a text that does not parse must fail
    // here.
    if (command.name == "clock" && !DateTime::parseIso(first)) {
        error = "'clock' needs a time like 2027-01-05T07:59:30+08:00, not '" + first + "'";
        return false;
    }
    return true;
}

// Reads the script to its end before running any of it. Execution then stops at the first command
// that fails and returns its status.
int Driver::run(std::istream& script, std::ostream& out, std::ostream& err) {
    std::vector<Command> commands;
    std::string text;
    int line = 0;
    while (std::getline(script, text)) {
        // Blank and comment lines count too, so the number in a message is the line's place in the
        // script.
        ++line;
        const std::size_t first = text.find_first_not_of(" \t\r");
        // A # starts a comment only as the first character after blanks; later in a line it
        // belongs to the command.
        if (first == std::string::npos || text[first] == '#') {
            continue;
        }
        Command command;
        std::string error;
        if (!parse(text.substr(first), line, command, error)) {
            err << "line " << line << ": " << error << '\n';
            return 2;
        }
        commands.push_back(std::move(command));
    }

    std::size_t next = 0;
    // Stops at the first command that is not a setup command. A `seed` or `clock` further down
    // still runs, but in its place after the start. A script of setup commands alone starts the
    // game all the same.
    while (next < commands.size() && kSetupCommands.contains(commands[next].name)) {
        if (int status = execute(commands[next++], out, err); status != 0) {
            return status;
        }
    }
    host_.start();
    for (; next < commands.size(); ++next) {
        if (int status = execute(commands[next], out, err); status != 0) {
            return status;
        }
    }
    return 0;
}

// Runs whole frames of exactly `step` seconds, so the time played can differ from the time asked:
// 1 second at a step of 0.3 gives 3.33, hence 3 frames and 0.9 seconds.
void Driver::advance(double seconds, double step) {
    // parse() has bounded the count.
    const auto frames = static_cast<long long>(std::round(seconds / step));
    for (long long i = 0; i < frames; ++i) {
        host_.runFrame(step);
    }
}

// Expects a command that parse() accepted: it converts and dereferences arguments without testing
// them again. A failure names the script line and returns 1.
int Driver::execute(const Command& command, std::ostream& out, std::ostream& err) {
    const auto fail = [&](const std::string& why) {
        err << "line " << command.line << ": " << command.name << ": " << why << '\n';
        return 1;
    };
    const std::string arg = command.args.empty() ? "" : command.args[0];
    // The \x01 mark must not reach a name lookup or a message, so those use `plainArg`; `quoted`
    // keeps the fact that the argument was quoted.
    const bool quoted = !arg.empty() && arg[0] == '\x01';
    const std::string plainArg = quoted ? arg.substr(1) : arg;
    // Asked for anew with each command, since a command before it may have changed what is shown.
    // It can be null, and the lookups below then treat every object as absent.
    World* world = host_.shownWorld();

    if (command.name == "seed") {
        host_.seed(std::stoull(arg));
    } else if (command.name == "frames") {
        // advance() divides the product by the same step and rounds, which removes the
        // floating-point error: `frames 7` runs 7 frames.
        advance(static_cast<double>(std::stoll(arg)) * kFrameSeconds, kFrameSeconds);
    } else if (command.name == "wait") {
        const double step = command.args.size() == 2 ? toDouble(command.args[1]) : kFrameSeconds;
        advance(toDouble(arg), step);
    } else if (command.name == "clock") {
        const auto parsed = DateTime::parseIso(arg);
        host_.setDeviceClock(parsed->local, parsed->offsetSeconds);
    } else if (command.name == "timeservice") {
        if (std::string error = host_.setTimeService(arg); !error.empty()) {
            return fail(error);
        }
    } else if (command.name == "click") {
        // `click "Start"` looks for a button whose caption reads Start, `click Start` for a button
        // object named Start. The press itself may also be refused, and that fails the command
        // with the same message.
        Button* button = world != nullptr ? findButton(world->root(), plainArg, quoted) : nullptr;
        if (button == nullptr || !button->press()) {
            return fail("no shown, interactable button " +
                        std::string(quoted ? "reading " : "named ") + "'" + plainArg + "'");
        }
    } else if (command.name == "point") {
        const Object* target = world != nullptr ? world->root().find(plainArg) : nullptr;
        if (target == nullptr || !target->activeInHierarchy()) {
            return fail("no shown object named '" + plainArg + "' to point at");
        }
        // Aims at the middle of the object: a rectangle at 100, 40 of size 60 by 20 puts the
        // pointer at 130, 50. Only a move is sent, no press.
        const Rect rect = target->worldRect();
        world->dispatchInput(
            {InputEvent::Kind::PointerMove, {rect.x + rect.w / 2, rect.y + rect.h / 2}});
    } else if (command.name == "expecthidden") {
        const Object* object = world != nullptr ? world->root().find(plainArg) : nullptr;
        // An object that does not exist counts as hidden, so a misspelt name passes too.
        if (object != nullptr && object->activeInHierarchy()) {
            return fail("'" + plainArg + "' is shown");
        }
    } else if (command.name == "roll") {
        if (std::string error = host_.roll(std::stoi(arg)); !error.empty()) {
            return fail(error);
        }
    } else if (command.name == "restart") {
        host_.restart();
    } else if (command.name == "press") {
        host_.pressKey(*keyNamed(arg));
    } else if (command.name == "pad") {
        // A pad button is turned into its key and takes the same way into the host as `press`.
        host_.pressKey(padKey(*padButtonNamed(arg)));
    } else if (command.name == "expectfocus") {
        const Button* focused = world != nullptr ? world->focus().focused(*world) : nullptr;
        // With no focus or no world the name is "none", so `expectfocus none` checks that nothing
        // holds the focus.
        const std::string name = focused != nullptr ? focused->object().name() : "none";
        if (name != plainArg) {
            return fail("the focus is on '" + name + "', not on '" + plainArg + "'");
        }
    } else if (command.name == "record") {
        if (std::string error = host_.setRecord(arg, std::stoi(command.args[1])); !error.empty()) {
            return fail(error);
        }
    } else if (command.name == "autowin" || command.name == "testevent") {
        // The command's name doubles as the setting's name, so the two commands share this branch.
        if (std::string error = host_.setDeveloperSetting(command.name, std::stoi(arg));
            !error.empty()) {
            return fail(error);
        }
    } else if (command.name == "cards") {
        if (std::string error = host_.setCards(std::stoi(arg)); !error.empty()) {
            return fail(error);
        }
    } else if (command.name == "label") {
        const Label* label = world != nullptr ? findLabel(*world, plainArg) : nullptr;
        if (label == nullptr) {
            return fail("no shown label named '" + plainArg + "'");
        }
        out << escapeLines(label->text()) << '\n';
    } else if (command.name == "rect") {
        const Object* object = world != nullptr ? world->root().find(plainArg) : nullptr;
        // Unlike `label` and `expect`, this asks only that the object exists, so a hidden object
        // can be measured as well.
        if (object == nullptr) {
            return fail("no object named '" + plainArg + "'");
        }
        const Rect at = object->worldRect();
        out << plainArg << '\t' << unitsText(at.x) << ' ' << unitsText(at.y) << ' '
            << unitsText(at.w) << ' ' << unitsText(at.h) << '\n';
    } else if (command.name == "labels") {
        if (world != nullptr) {
            collectLabels(world->root(), out);
        }
    } else if (command.name == "key") {
        out << plainArg << '=' << storedValueText(host_.store(), plainArg) << '\n';
    } else if (command.name == "expectkey") {
        // The whole value must match: int:14 must not pass for int:140.
        const std::string shown = storedValueText(host_.store(), plainArg);
        // The group keeps both anchors around the whole pattern. Without it, int:1|int:2 would tie
        // ^ to the first choice and $ to the second, and int:14 would pass.
        if (!Regex::find(shown, "^(?:" + command.args[1] + ")$")) {
            return fail("key '" + plainArg + "' holds '" + shown + "', which does not match " +
                        command.args[1]);
        }
    } else if (command.name == "expect") {
        const std::optional<std::string> shown =
            world != nullptr ? shownText(*world, plainArg) : std::nullopt;
        if (!shown) {
            return fail("no shown label or picture named '" + plainArg + "'");
        }
        // The pattern is not anchored here, so a match within the text is enough: 14 also matches
        // a label reading 140. A script that means the whole text writes ^ and $ itself.
        if (!Regex::find(*shown, command.args[1])) {
            return fail("'" + plainArg + "' reads '" + escapeLines(*shown) +
                        "', which does not match " + command.args[1]);
        }
    } else if (command.name == "ads") {
        if (std::string error = host_.ads(arg); !error.empty()) {
            return fail(error);
        }
    } else if (command.name == "purchase") {
        if (std::string error = host_.purchase(arg); !error.empty()) {
            return fail(error);
        }
    } else if (command.name == "screenshot") {
        if (std::string error = host_.screenshot(plainArg); !error.empty()) {
            return fail(error);
        }
    } else if (command.name == "checkframe") {
        if (std::string error = host_.checkFrame(); !error.empty()) {
            return fail(error);
        }
    }
    // Flushing after each successful command lets a program reading the output through a pipe see
    // the answer before the next command runs.
    out.flush();
    return 0;
}
