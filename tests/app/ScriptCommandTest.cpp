// Reading script lines: every command with good arguments, and the lines a tester gets wrong.

#include "app/ScriptCommand.h"

#include <gtest/gtest.h>

namespace rimblade {
namespace {

using Kind = ScriptCommand::Kind;

// Each row holds a line and the whole command it must parse to, so the fields a command does not
// use are checked too: empty text, 0 and the default limit. The rows also fix the reading rules: a
// comment after # is dropped, outer blanks, tabs and a trailing carriage return are ignored, and
// key and screenshot arguments keep their inner spaces.
TEST(ScriptCommandTest, GoodLinesGiveTheirCommand) {
    struct Case {
        const char* line;
        Kind kind;
        const char* text;
        double number;
        double timeout;
    };
    // The expected limit for rows whose line gives none, read from the class so that a changed
    // default needs no edit here. Rows such as wait and clock carry it as well, because the field
    // is compared for every command.
    const double d = ScriptCommand::kDefaultTimeout;
    const Case cases[] = {
        {"wait 12", Kind::Wait, "", 12, d},
        {"  wait   0  # nothing", Kind::Wait, "", 0, d},
        {"wait_s 1.5", Kind::WaitSeconds, "", 1.5, d},
        {"until Playing", Kind::Until, "Playing", 0, d},
        {"until GameOver 90", Kind::Until, "GameOver", 0, 90},
        {"until FinishState 0.5", Kind::Until, "FinishState", 0, 0.5},
        {"until_scene Character 5", Kind::UntilScene, "Character", 0, 5},
        {"until_loads 3", Kind::UntilLoads, "", 3, d},
        {"until_clickable PlayBtn 2", Kind::UntilClickable, "PlayBtn", 0, 2},
        {"tap", Kind::Tap, "", 0, d},
        {"key Escape", Kind::Key, "Escape", 0, d},
        {"key Keypad Enter  # the keypad's", Kind::Key, "Keypad Enter", 0, d},
        {"\tclick RestartBtn\r", Kind::Click, "RestartBtn", 0, d},
        {"state", Kind::State, "", 0, d},
        {"prefs", Kind::Prefs, "", 0, d},
        {"clock -86400", Kind::Clock, "", -86400, d},
        {"clock 21600.5", Kind::Clock, "", 21600.5, d},
        {"zone 5.5", Kind::Zone, "", 5.5, d},
        {"screenshot out/my shot.png", Kind::Screenshot, "out/my shot.png", 0, d},
        {"orientation landscape", Kind::Orientation, "landscape", 0, d},
        {"quit", Kind::Quit, "", 0, d},
    };
    for (const Case& c : cases) {
        // The 7 is arbitrary; the last check in the loop shows that the parser stores the line
        // number it is handed.
        const ParsedLine parsed = ParseScriptLine(c.line, 7);
        const auto* command = std::get_if<ScriptCommand>(&parsed);
        // A fatal check, because the lines below dereference the pointer. The first row that does
        // not parse therefore ends the test, and later rows are not tried.
        ASSERT_NE(command, nullptr) << c.line;
        EXPECT_EQ(command->kind, c.kind) << c.line;
        EXPECT_EQ(command->text, c.text) << c.line;
        EXPECT_DOUBLE_EQ(command->number, c.number) << c.line;
        EXPECT_DOUBLE_EQ(command->timeout, c.timeout) << c.line;
        EXPECT_EQ(command->line, 7) << c.line;
    }
}

// An ad event names its network, format and event; a message keeps its own spacing.
TEST(ScriptCommandTest, AnAdEventKeepsItsWordsAndTheRestOfTheLineAsItsMessage) {
    struct Case {
        const char* line;
        const char* network;
        const char* format;
        const char* event;
        const char* message;
    };
    // In the second row the two blanks before "Ad" only separate words and go, the two inside the
    // message stay, and the comment is cut together with the blank before it. In the third a
    // trailing tab is trimmed while "No fill" keeps its space.
    const Case cases[] = {
        {"ad veltra rewarded ready", "veltra", "rewarded", "ready", ""},
        {"ad google rewarded failed_to_show  Ad  already shown # why", "google", "rewarded",
         "failed_to_show", "Ad  already shown"},
        {"  ad facebook banner failed No fill\t", "facebook", "banner", "failed", "No fill"},
    };
    for (const Case& c : cases) {
        const ParsedLine parsed = ParseScriptLine(c.line, 2);
        const auto* command = std::get_if<ScriptCommand>(&parsed);
        ASSERT_NE(command, nullptr) << c.line;
        EXPECT_EQ(command->kind, ScriptCommand::Kind::Ad);
        // The network has no field of its own: it arrives in the general text field, while format,
        // event and message have theirs.
        EXPECT_EQ(command->text, c.network) << c.line;
        EXPECT_EQ(command->format, c.format) << c.line;
        EXPECT_EQ(command->event, c.event) << c.line;
        EXPECT_EQ(command->message, c.message) << c.line;
    }
}

// Such lines must give NoCommand, which is neither a command nor an error. The lone carriage
// return is what an empty line of a CRLF file leaves once its newline has been taken off.
TEST(ScriptCommandTest, BlankAndCommentLinesHoldNoCommand) {
    for (const char* line : {"", "   ", "# a comment", "   # indented comment", "\r"}) {
        EXPECT_TRUE(std::holds_alternative<NoCommand>(ParseScriptLine(line, 1))) << line;
    }
}

TEST(ScriptCommandTest, BadLinesSayWhatIsWrong) {
    struct Case {
        const char* line;
        const char* message;  // a part of the message
    };
    // Some rows sit just beside accepted lines: wait takes 0, but a time limit of 0 is refused,
    // and game states and ad networks are case-sensitive like command names. A surplus argument
    // gets the same message as a missing one, as with "until Playing 5 6" and "until".
    const Case cases[] = {
        {"jump", "unknown command 'jump'"},
        {"Wait 3", "unknown command 'Wait'"},  // names are case-sensitive
        {"wait", "needs exactly one number"},
        {"wait 1 2", "needs exactly one number"},
        {"wait -1", "whole number of frames"},
        {"wait 1.5", "whole number of frames"},
        {"wait ten", "whole number of frames"},
        {"wait_s -0.5", "0 or more"},
        {"wait_s nan", "seconds"},
        {"until", "needs a name"},
        {"until Paused", "'Paused' is no game state"},
        {"until playing", "'playing' is no game state"},
        {"until Playing 0", "time limit"},
        {"until Playing soon", "time limit"},
        {"until Playing 5 6", "needs a name"},
        {"until_loads two", "needs a whole number"},
        {"until_clickable", "needs a name"},
        {"tap now", "takes no argument"},
        {"state full", "takes no argument"},
        {"key", "needs exactly one name"},
        {"click Play Button", "needs exactly one name"},
        {"clock", "needs exactly one number"},
        {"clock 1e12", "out of range"},
        {"zone 30", "out of range"},
        {"screenshot", "needs a file name"},
        {"quit now", "takes no argument"},
        {"ad facebook rewarded", "needs a network, a format and an event"},
        {"ad admob rewarded loaded", "'admob' is no network"},
        {"ad google video2 loaded", "'video2' is no format"},
        {"ad Facebook banner loaded", "'Facebook' is no network"},
        {"orientation", "needs portrait or landscape"},
        {"orientation upright", "needs portrait or landscape"},
        {"orientation portrait now", "needs portrait or landscape"},
    };
    for (const Case& c : cases) {
        const ParsedLine parsed = ParseScriptLine(c.line, 3);
        const auto* error = std::get_if<ScriptLineError>(&parsed);
        // Null both when the line parsed as a command and when it held none, so a bad line that is
        // silently skipped fails here too.
        ASSERT_NE(error, nullptr) << c.line;
        // Only a part has to match, so the wording around it may change without touching the
        // table.
        EXPECT_NE(error->message.find(c.message), std::string::npos)
            << c.line << " -> " << error->message;
    }
}

}  // namespace
}  // namespace rimblade
