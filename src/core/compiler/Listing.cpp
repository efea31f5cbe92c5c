/*
 * Words compiled blocks as text, one line per step. FillText writes the opening and closing lines
 * around the Routine, ListBlock walks the byte pairs and numbers them, and StepText words a single
 * pair. All of them append to one list, so the order of the calls is the order of the listing.
 */
#include "core/compiler/Listing.h"

#include <array>

#include "core/compiler/CommandByte.h"
#include "core/editor/DataType.h"
#include "core/editor/Format.h"

namespace Mendrova {

namespace {

// The texts of the listing, as the vehicle's manual words them.
namespace Text {
constexpr const char* StartSequence = "Start motion sequence";
constexpr const char* BasicMotion = "Basic motion";
constexpr const char* Subroutine1 = "Subroutine 1";
constexpr const char* Subroutine2 = "Subroutine 2";
constexpr const char* EndSequence = "End motion sequence";
constexpr const char* RepeatStartYes = "Repeat start: YES\t";
constexpr const char* RepeatStartNo = "Repeat start: NO \t";
constexpr const char* Calibrate = "\t\tCalibrate the sensor";
constexpr const char* Cycles = "Cycles";
constexpr const char* Seconds = "S";

// By command 0..8; padded so that most end in the same column before their TAB.
constexpr std::array<const char*, 9> Commands = {
    "",
    "Go         ",
    "Right turn ",
    "Left turn  ",
    "Pulse      ",
    "Repeat     ",
    "Subroutine\xEF\xBC\x91",  // ends in the full-width digit one
    "Subroutine 2",
    "Touch senser",
};

// Indexed by a sensor step's parameter, in the order of TSensorCondition.
constexpr std::array<const char*, 8> Sensors = {
    "Unitil both sensors detect white color",
    "Until one of the sensors detect white color",
    "Unitl both sensors detect black color",
    "Until one of the sensors detect black color",
    "Until the left sensor detect white color",
    "Until the left sensor detect black color",
    "Until the right sensor detect white color",
    "Until the right sensor detect black color",
};
}  // namespace Text

std::string StepText(std::uint8_t b, std::uint8_t p, std::string_view decimalSeparator)
{
    const int command = CommandByte::CommandOf(b);
    std::string text;
    // The command field can hold 0 to 15 but the table ends at 8. Other values add no name, though
    // a condition may still add its text.
    if (command >= 1 && command < int(Text::Commands.size()))
        text = std::string(Text::Commands[command]) + '\t';

    // Must be tested before the conditions, since a repeat end can carry its column's time bits:
    // 0x15 with parameter 5 is 005 cycles, not 0.5 seconds.
    if (command == CommandByte::RepeatEnd) {
        // The parameter of a repeat end is its count, whatever condition bits it carries.
        text += FormatDigits(p, 3) + ' ' + Text::Cycles;
    } else if (CommandByte::ConditionOf(b) == CommandByte::TimeCondition) {
        // The parameter counts tenths, so 15 is written as 1.5 before the unit.
        text += FormatFixed(p / 10.0, 2, 1, decimalSeparator) + ' ' + Text::Seconds;
    } else if (CommandByte::ConditionOf(b) == CommandByte::SensorCondition) {
        // Calibration replaces the text, dropping the command's name; the other tests are added
        // after it. A parameter above 8 adds nothing.
        if (p == int(TSensorCondition::Calibrate))
            text = Text::Calibrate;
        else if (p < Text::Sensors.size())
            text += Text::Sensors[p];
    }

    // The prefix comes last because an empty text means there is nothing to list. A bare 0x80
    // still gets a line, as the repeat start itself must show.
    if (!text.empty() || CommandByte::IsRepeatStart(b))
        text.insert(0, CommandByte::IsRepeatStart(b) ? Text::RepeatStartYes : Text::RepeatStartNo);
    return text;
}

}  // namespace

// An index outside 0 to 7 throws std::out_of_range, so the calibration must not be asked for here.
const char* SensorText(int condition) { return Text::Sensors.at(condition); }

void ListBlock(int depth, const TCommandBlock& block, const TCommandBlock& sub1, const TCommandBlock& sub2,
               std::string_view decimalSeparator, TTextLines& lines)
{
    // Each call counts from 1, so a subroutine has its own numbering and the Routine resumes its
    // own afterwards.
    int n = 0;
    // A stray odd byte at the end is no step.
    for (std::size_t i = 0; i + 1 < block.size(); i += 2) {
        const std::uint8_t b = block[i];
        const std::uint8_t p = block[i + 1];
        ++n;  // a step without a line keeps its number
        const std::string text = StepText(b, p, decimalSeparator);
        if (!text.empty())
            lines.push_back(FormatDigits(n, 2) + ". \t" + text);

        // The call's own line is already written, so the subroutine follows it. Inside a
        // subroutine a call keeps its line but is not expanded, which stops two subroutines that
        // call each other from recursing forever.
        if (depth == 1 && CommandByte::CommandOf(b) == CommandByte::CallSub1) {
            lines.insert(lines.end(), {"", Text::Subroutine1});
            ListBlock(2, sub1, sub1, sub2, decimalSeparator, lines);
        } else if (depth == 1 && CommandByte::CommandOf(b) == CommandByte::CallSub2) {
            lines.insert(lines.end(), {"", Text::Subroutine2});
            ListBlock(3, sub2, sub1, sub2, decimalSeparator, lines);
        }
    }
    // Repeats the Routine's heading, since its remaining steps come next. It appears even when the
    // call was the last step.
    if (depth == 2 || depth == 3)
        lines.insert(lines.end(), {"", Text::BasicMotion});
}

TTextLines FillText(const TCommandBlock& routine, const TCommandBlock& sub1, const TCommandBlock& sub2,
                    std::string_view decimalSeparator)
{
    // An empty Routine still gives five lines: these three, a blank one and the end line.
    TTextLines lines = {Text::StartSequence, "", Text::BasicMotion};
    ListBlock(1, routine, sub1, sub2, decimalSeparator, lines);
    lines.insert(lines.end(), {"", Text::EndSequence});
    return lines;
}

}  // namespace Mendrova
